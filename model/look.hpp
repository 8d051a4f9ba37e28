// How a control looks: place and size in twips, colours, font and border. The game never reads
// any of this at run time; the desktop view draws it.
#pragma once

#include <cstdint>
#include <string_view>

namespace zarnith {

// One pixel is 15 twips at the design resolution.
inline constexpr int twipsPerPixel = 15;

struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A colour is the toolkit's default, a system colour, or a fixed red, green, blue.
struct Paint {
    enum class Kind : std::uint8_t { Default, Fixed, MenuText, Highlight };
    Kind kind = Kind::Default;
    Rgb rgb{};

    static constexpr Paint fixed(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return {Kind::Fixed, {r, g, b}};
    }
    static constexpr Paint menuText() { return {Kind::MenuText, {}}; }
    static constexpr Paint highlight() { return {Kind::Highlight, {}}; }
    friend bool operator==(const Paint&, const Paint&) = default;
};

struct Font {
    std::string_view face = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    int charset = 0; // 161 is the Greek character set
};

struct Look {
    Paint text{};
    Paint back{};
    Font font{};
    bool border = false;
    // The picture an image shows: the name of its artwork, "holy-sage" for assets/holy-sage.svg.
    std::string_view picture{};
};

// Colours that the control tables name by word.
namespace colour {
inline constexpr Paint red = Paint::fixed(255, 0, 0);
inline constexpr Paint green = Paint::fixed(0, 255, 0);
inline constexpr Paint blue = Paint::fixed(0, 0, 255);
inline constexpr Paint yellow = Paint::fixed(255, 255, 0);
inline constexpr Paint white = Paint::fixed(255, 255, 255);
inline constexpr Paint black = Paint::fixed(0, 0, 0);
inline constexpr Paint darkRed = Paint::fixed(192, 0, 0);
inline constexpr Paint maroon = Paint::fixed(128, 0, 0);
inline constexpr Paint teal = Paint::fixed(0, 128, 128);
} // namespace colour

} // namespace zarnith
