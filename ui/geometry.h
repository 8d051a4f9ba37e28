// The one mapping from the game's twips to the pixels of a window.
#pragma once

#include "model/look.hpp"

#include <QRect>

namespace zarnith {

// A place in twips as a rectangle in device-independent pixels, 15 twips to the pixel; Qt
// scales these pixels for high-DPI screens.
QRect toPixels(const Place& place);

} // namespace zarnith
