// Which steps of View > Zoom the screen has room for: a step is offered only where every window
// of the game, in the window manager's frame, fits the screen's available area whole, so that
// no zoom ever puts a control where the player cannot see it.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace zarnith {

// The size of the largest window of the game at the zoom step: the tallest and the widest
// client area, with the menu bar of a screen that has one.
QSize largestWindowAt(double step);

// Whether the step fits: every window, framed, within the available area.
bool zoomFits(double step, const QRect& available, const QMargins& frame);

// The step to use on that area: the one asked for where it fits, else the largest that fits
// (the smallest where none does).
double fittingZoom(double wanted, const QRect& available, const QMargins& frame);

} // namespace zarnith
