// How well a caption reads on its background: the relative luminance of a colour and the
// contrast ratio of two, as the usual accessibility guidelines measure them (1:1 to 21:1), and a
// colour of the same hue that reads well enough.
#pragma once

#include <QColor>

namespace zarnith {

// The ratio that normal text needs to be read comfortably.
inline constexpr double readableContrast = 4.5;

// 0 for black to 1 for white, from the linear light of the sRGB channels.
double relativeLuminance(const QColor& colour);
// (lighter + 0.05) / (darker + 0.05): 1 for two equal colours, 21 for black on white.
double contrastRatio(const QColor& a, const QColor& b);
// The text colour itself when it reads on the background at `ratio` or better; else the colour
// of the same hue and saturation made just dark enough (or light enough, when the background is
// dark or darkening cannot get there) to read at `ratio`.
QColor readableOn(const QColor& text, const QColor& background, double ratio = readableContrast);

} // namespace zarnith
