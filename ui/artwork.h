// The game's pictures and icons, drawn as SVG files and embedded in the program.
#pragma once

#include "model/control.hpp"
#include "model/screen.hpp"

#include <QIcon>
#include <QString>

namespace zarnith {

class Artwork {
public:
    // The picture that an image control shows, as a resource path; empty when it has none.
    static QString pictureFor(const Control& image);
    // The icon of a screen's window: its own when it has one, else the game's icon.
    static QIcon windowIcon(const Screen& screen);
    static QIcon gameIcon();
};

} // namespace zarnith
