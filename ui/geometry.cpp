#include "geometry.h"

#include <cmath>

namespace zarnith {

namespace {
int pixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / twipsPerPixel));
}
} // namespace

QRect toPixels(const Place& place) {
    return {pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height)};
}

} // namespace zarnith
