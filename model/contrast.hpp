// How well a caption reads on its background, without a toolkit: the relative luminance of a
// colour and the contrast ratio of two, as the usual accessibility guidelines measure them (1:1
// to 21:1), and a colour of the same hue that reads well enough. The desktop's View > Readable
// Colours and the page's draw every caption by this one rule.
#pragma once

#include "model/look.hpp"

namespace zarnith::contrast {

// The ratio that normal text needs to be read comfortably.
inline constexpr double readable = 4.5;

// 0 for black to 1 for white, from the linear light of the sRGB channels.
double relativeLuminance(Rgb colour);
// (lighter + 0.05) / (darker + 0.05): 1 for two equal colours, 21 for black on white.
double ratio(Rgb a, Rgb b);
// The text colour itself when it reads on the background at `wanted` or better; else the colour
// of the same hue and saturation made just dark enough (or light enough, when the background is
// dark or darkening cannot get there) to read at `wanted`; else the better of black and white.
Rgb readableOn(Rgb text, Rgb background, double wanted = readable);

// The grey of the game's windows, behind every caption that has no background of its own.
inline constexpr Rgb windowGrey{239, 239, 239};

} // namespace zarnith::contrast
