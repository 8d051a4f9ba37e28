// The instructions: eight help topics.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

// The controls are built with *this after the GameScreen base, and they all exist by the time the
// constructor's body attaches handlers to them. Nothing here is read by the game's rules; the only
// state that changes is the caption of help.
class InstScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::Inst;
    explicit InstScreen(Run& run);

    // clang-format off
    Button Command9{*this, {.name = "Command9", .caption = "Money and Shop", .place = {360, 4080, 1215, 495}, .focus = 7}};
    Button Command8{*this, {.name = "Command8", .caption = "Inventory", .place = {360, 3600, 1215, 495}, .focus = 6}};
    Button Command7{*this, {.name = "Command7", .caption = "Elements", .place = {360, 3120, 1215, 495}, .focus = 5}};
    // Takes focus last, after the eight topics at 0 to 7, although it is declared among them.
    Button Command6{*this, {.name = "Command6", .caption = "<<Back", .place = {360, 5520, 975, 495}, .focus = 8}};
    Button Command5{*this, {.name = "Command5", .caption = "A battle!", .place = {360, 2640, 1215, 495}, .focus = 4}};
    Button Command4{*this, {.name = "Command4", .caption = "Resting...", .place = {360, 2160, 1215, 495}, .focus = 3}};
    Button Command3{*this, {.name = "Command3", .caption = "The status screen", .place = {360, 1680, 1215, 495}, .focus = 2}};
    Button Command2{*this, {.name = "Command2", .caption = "The tower", .place = {360, 1200, 1215, 495}, .focus = 1}};
    Button Command1{*this, {.name = "Command1", .caption = "The campaign", .place = {360, 720, 1215, 495}, .focus = 0}};
    // This caption serves the first visit only; backClick puts the same words back for later ones.
    Label help{*this, {.name = "help", .caption = "Click on the topic you want to learn about.", .place = {2520, 1680, 2895, 2655}}};
    Label Label1{*this, {.name = "Label1", .caption = "Instructions", .place = {2160, 600, 2175, 375},
        .look = {.text = colour::red, .font = {.points = 18, .bold = true, .italic = true, .charset = 161}}}};
    // clang-format on

private:
    // An ordinary function and not a Task, because it opens no box and has nothing to wait for.
    void backClick();
};

} // namespace zarnith
