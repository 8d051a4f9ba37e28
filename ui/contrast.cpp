#include "contrast.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zarnith {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The colour with the same hue and HSL saturation at another lightness, in the 8-bit channels
// that the screen shows.
QColor atLightness(const QColor& colour, double lightness) {
    const QColor hsl = colour.toHsl();
    const QColor rgb =
        QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), static_cast<float>(lightness))
            .toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

// The lightness nearest to `from`, towards `to`, at which the colour reads at `ratio`; none when
// even `to` does not get there. Luminance grows with lightness, so the ratio is monotonic along
// the way and a bisection finds the edge.
std::optional<double> lightnessFor(const QColor& text, const QColor& background, double ratio,
                                   double from, double to) {
    if (contrastRatio(atLightness(text, to), background) < ratio)
        return std::nullopt;
    double near = from;
    double far = to;
    for (int step = 0; step < 24; ++step) {
        const double middle = (near + far) / 2;
        if (contrastRatio(atLightness(text, middle), background) >= ratio)
            far = middle;
        else
            near = middle;
    }
    return far;
}

} // namespace

double relativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableOn(const QColor& text, const QColor& background, double ratio) {
    if (contrastRatio(text, background) >= ratio)
        return text;
    const double lightness = text.toHsl().lightnessF();
    // Text lighter than its background first tries to get lighter still, and darker text darker.
    const bool lighter = relativeLuminance(text) > relativeLuminance(background);
    const std::optional<double> first = lighter
                                            ? lightnessFor(text, background, ratio, lightness, 1)
                                            : lightnessFor(text, background, ratio, lightness, 0);
    if (first)
        return atLightness(text, *first);
    const std::optional<double> second = lighter
                                             ? lightnessFor(text, background, ratio, lightness, 0)
                                             : lightnessFor(text, background, ratio, lightness, 1);
    if (second)
        return atLightness(text, *second);
    // No lightness of this hue reads there: the better of black and white.
    return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

} // namespace zarnith
