// How well a caption reads on its background, in the toolkit's colours: the rule itself is the
// game's view rule of model/contrast.hpp, which the web page follows too.
#pragma once

#include "model/contrast.hpp"

#include <QColor>

namespace zarnith {

// The ratio that normal text needs to be read comfortably.
inline constexpr double readableContrast = contrast::readable;

// 0 for black to 1 for white, from the linear light of the sRGB channels.
double relativeLuminance(const QColor& colour);
// (lighter + 0.05) / (darker + 0.05): 1 for two equal colours, 21 for black on white.
double contrastRatio(const QColor& a, const QColor& b);
// The text colour itself when it reads on the background at `ratio` or better; else the colour
// of the same hue and saturation made just dark enough (or light enough, when the background is
// dark or darkening cannot get there) to read at `ratio`.
QColor readableOn(const QColor& text, const QColor& background, double ratio = readableContrast);

// Whether the desktop's high-contrast setting is on, where Qt tells (from Qt 6.10); Qt 6.4,
// Debian 12's, does not, and then it is never on.
bool desktopAsksForContrast();

} // namespace zarnith
