/*
 * Turns places in twips into whole pixels through one zoom factor shared by the whole program,
 * which setZoom replaces and later conversions read.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>

namespace zarnith {

namespace {
double zoomFactor = 1.0;

int pixels(int twips) {
    return static_cast<int>(std::lround(twips * zoomFactor / twipsPerPixel));
}
} // namespace

void setZoom(double factor) {
    zoomFactor = factor;
}

double zoom() {
    return zoomFactor;
}

QRect toPixels(const Place& place) {
    return {pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height)};
}

QPoint keepReachable(const QRect& frame, const QRect& available) {
    const auto along = [](int at, int length, int start, int room) {
        // The outer max lets the start win on too small an area: at 50, length 300, start 0, room
        // 200 gives min(50, -100), then 0.
        return std::max(std::min(at, start + room - length), start);
    };
    return {along(frame.x(), frame.width(), available.x(), available.width()),
            along(frame.y(), frame.height(), available.y(), available.height())};
}

} // namespace zarnith
