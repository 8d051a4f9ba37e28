#include "model/contrast.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zarnith::contrast {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

struct Hsl {
    double hue = 0; // 0 to 1
    double saturation = 0;
    double lightness = 0;
};

Hsl toHsl(Rgb colour) {
    const double r = colour.red / 255.0;
    const double g = colour.green / 255.0;
    const double b = colour.blue / 255.0;
    const double most = std::max({r, g, b});
    const double least = std::min({r, g, b});
    Hsl hsl;
    hsl.lightness = (most + least) / 2;
    const double spread = most - least;
    if (spread <= 0)
        return hsl;
    hsl.saturation = hsl.lightness < 0.5 ? spread / (most + least) : spread / (2 - most - least);
    double hue = 0;
    if (most == r)
        hue = (g - b) / spread + (g < b ? 6 : 0);
    else if (most == g)
        hue = (b - r) / spread + 2;
    else
        hue = (r - g) / spread + 4;
    hsl.hue = hue / 6;
    return hsl;
}

double channel(double p, double q, double t) {
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

std::uint8_t byte(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

// The colour with the same hue and saturation at another lightness, in 8-bit channels.
Rgb atLightness(const Hsl& hsl, double lightness) {
    if (hsl.saturation <= 0)
        return {byte(lightness), byte(lightness), byte(lightness)};
    const double q = lightness < 0.5 ? lightness * (1 + hsl.saturation)
                                     : lightness + hsl.saturation - lightness * hsl.saturation;
    const double p = 2 * lightness - q;
    return {byte(channel(p, q, hsl.hue + 1.0 / 3)), byte(channel(p, q, hsl.hue)),
            byte(channel(p, q, hsl.hue - 1.0 / 3))};
}

// The lightness nearest to `from`, towards `to`, at which the colour reads at `wanted`; none
// when even `to` does not get there. Luminance grows with lightness, so the ratio is monotonic
// along the way and a bisection finds the edge.
std::optional<double> lightnessFor(const Hsl& text, Rgb background, double wanted, double from,
                                   double to) {
    if (ratio(atLightness(text, to), background) < wanted)
        return std::nullopt;
    double near = from;
    double far = to;
    for (int step = 0; step < 24; ++step) {
        const double middle = (near + far) / 2;
        if (ratio(atLightness(text, middle), background) >= wanted)
            far = middle;
        else
            near = middle;
    }
    return far;
}

} // namespace

double relativeLuminance(Rgb colour) {
    return 0.2126 * linear(colour.red / 255.0) + 0.7152 * linear(colour.green / 255.0) +
           0.0722 * linear(colour.blue / 255.0);
}

double ratio(Rgb a, Rgb b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

Rgb readableOn(Rgb text, Rgb background, double wanted) {
    if (ratio(text, background) >= wanted)
        return text;
    const Hsl hsl = toHsl(text);
    // Text lighter than its background first tries to get lighter still, and darker text darker.
    const bool lighter = relativeLuminance(text) > relativeLuminance(background);
    for (const double end : {lighter ? 1.0 : 0.0, lighter ? 0.0 : 1.0}) {
        if (const auto found = lightnessFor(hsl, background, wanted, hsl.lightness, end))
            return atLightness(hsl, *found);
    }
    // No lightness of this hue reads there: the better of black and white.
    constexpr Rgb black{0, 0, 0};
    constexpr Rgb white{255, 255, 255};
    return ratio(black, background) >= ratio(white, background) ? black : white;
}

} // namespace zarnith::contrast
