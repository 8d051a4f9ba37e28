// The start screen: the greeting and the choice of element.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

// Greets the player with a message box and turns the chosen element into a starting level on the
// status screen. The option buttons only hold the choice; clicking OK runs chooseElement, which
// reads them, writes the level and moves on to the main menu.
class StartScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::Start;
    explicit StartScreen(Run& run);

    Task load() override;

    // clang-format off
    Button ok{*this, {.name = "ok", .caption = "OK", .place = {3000, 1800, 855, 615}, .focus = 5}};
    // Saved games key their lines by these names, as in Start.water, and the loader refuses an
    // unknown control, so renaming one breaks older saves.
    OptionButton fire{*this, {.name = "fire", .caption = "fire", .place = {840, 960, 1000, 650},
        .focus = 1, .look = {.text = colour::red}}};
    // Declared second but holds the lowest focus number, 0, so declaration order and focus order
    // differ here.
    OptionButton water{*this, {.name = "water", .caption = "water", .place = {840, 1560, 1000, 650},
        .focus = 0, .look = {.text = colour::blue}}};
    OptionButton wind{*this, {.name = "wind", .caption = "wind", .place = {840, 2280, 1000, 650},
        .focus = 2, .look = {.text = colour::green}}};
    OptionButton earth{*this, {.name = "earth", .caption = "earth", .place = {840, 2880, 1000, 650},
        .focus = 3, .look = {.text = colour::yellow}}};
    // The Holy Sage, the same picture as his portrait on the battle screen.
    Image Image1{*this, {.name = "Image1", .place = {4080, 1560, 1995, 1500}, .look = {.picture = "holy-sage"}}};
    Label Label1{*this, {.name = "Label1",
        .caption = "Welcome! Please select the element that suits you the best.After you have made "
                   "your selection click OK.",
        .place = {2160, 360, 3495, 615}}};
    Label Label2{*this, {.name = "Label2",
        .caption = "Please don't click too many times consecutively because errors may occur.This "
                   "game needs patience!",
        .place = {600, 4920, 2175, 1215}}};
    // clang-format on

private:
    // Overwrites the level caption rather than adding to it: with water selected WX becomes 5, a
    // repeated click leaves it at 5, and the other elements keep their captions. Spells are not
    // touched here; elementWatch on the status screen enables them from the level on its tick.
    void chooseElement();
};

} // namespace zarnith
