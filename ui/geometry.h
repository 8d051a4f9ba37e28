// The one mapping from the game's twips to the pixels of a window.
#pragma once

#include "model/look.hpp"
#include "session/commands.hpp"

#include <QRect>

namespace zarnith {

// A place in twips as a rectangle in device-independent pixels, 15 twips to the pixel at the
// zoom of 1, and as many more as View > Zoom asks; Qt scales these pixels for high-DPI screens.
QRect toPixels(const Place& place);

// View > Zoom (its steps: zoomSteps, session/commands.hpp): the factor by which every window, its
// controls, fonts and pictures are drawn larger. A view's choice; the game never knows.
void setZoom(double factor);
double zoom();

// Where a window's frame goes on a screen's available area: where it is when it fits there,
// else moved in just enough to fit, and on an area too small for it at its top left, so that
// its title bar can always be reached.
QPoint keepReachable(const QRect& frame, const QRect& available);

} // namespace zarnith
