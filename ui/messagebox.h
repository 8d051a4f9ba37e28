// The game's message box: a modal box with one OK button, one of four icon kinds and a title.
#pragma once

#include "model/host.hpp"

#include <QMessageBox>

namespace zarnith {

class MessageBox : public QMessageBox {
    Q_OBJECT

public:
    explicit MessageBox(const Box& box, QWidget* parent = nullptr);

    static QMessageBox::Icon iconFor(zarnith::Icon icon);
    // The narrowest box whose title bar shows the whole title: the title in a bold title-bar
    // face, beside the window's icon and its buttons.
    static int widthForTitle(const QString& title);
};

} // namespace zarnith
