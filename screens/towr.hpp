// The tower: ten floors that open one by one; floors 1 to 8 close after ten victories.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

// Defined in towr.cpp; a reference in enter needs no more than this declaration.
struct TowerFloor;

// Progress and victories are kept in hidden labels, and two timers turn them into enabled or
// disabled floor buttons. One timer opens the floor that the progress names, the other closes
// floors whose counter has reached ten. Entering a floor hands its opponent's code to the battle
// screen.
class TowrScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::towr;
    explicit TowrScreen(Run& run);

    // clang-format off
    OptionButton Option1{*this, {.name = "Option1", .caption = "Floor1", .place = {885, 795, 1005, 500}, .focus = 0}};
    OptionButton Option2{*this, {.name = "Option2", .caption = "Floor2", .place = {885, 1305, 1000, 500}, .enabled = false, .focus = 1}};
    OptionButton Option3{*this, {.name = "Option3", .caption = "Floor3", .place = {885, 1800, 1000, 495}, .enabled = false, .focus = 2}};
    OptionButton Option4{*this, {.name = "Option4", .caption = "Floor4", .place = {885, 2295, 1000, 495}, .enabled = false, .focus = 3}};
    OptionButton Option5{*this, {.name = "Option5", .caption = "Floor5", .place = {885, 2805, 1000, 495}, .enabled = false, .focus = 4}};
    OptionButton Option6{*this, {.name = "Option6", .caption = "Floor6", .place = {885, 3300, 1000, 495}, .enabled = false, .focus = 5}};
    OptionButton Option7{*this, {.name = "Option7", .caption = "Floor7", .place = {885, 3795, 1000, 495}, .enabled = false, .focus = 6}};
    OptionButton Option8{*this, {.name = "Option8", .caption = "Floor8", .place = {885, 4305, 1000, 495}, .enabled = false, .focus = 7}};
    OptionButton Option9{*this, {.name = "Option9", .caption = "Floor9", .place = {885, 4800, 1000, 495}, .enabled = false, .focus = 8}};
    // Opens when l reads 10. It has no victory counter, so closeFloors skips it, as it does
    // Option9.
    OptionButton Option10{*this, {.name = "Option10", .caption = "Floor10", .place = {885, 5295, 1000, 495}, .enabled = false, .focus = 9}};
    Button back{*this, {.name = "back", .caption = "<<Back", .place = {3240, 5160, 975, 495}, .focus = 12}};
    Label Label2{*this, {.name = "Label2", .caption = "The Tower", .place = {2280, 120, 2295, 615},
        .look = {.text = colour::maroon, .font = {.points = 18, .bold = true, .italic = true}}}};
    Label Label1{*this, {.name = "Label1", .caption = "Double click a floor to enter. Only floors that were passed can be selected.", .place = {3000, 960, 2775, 735},
        .look = {.font = {.points = 8.25, .bold = true}}}};
    // From 2 to 10 the value opens the floor of that number by exact match: a jump from 3 to 5
    // would leave floor 4 closed. The value 100 is what the status screen waits for before it
    // shows Life.
    Label l{*this, {.name = "l", .caption = "1", .place = {480, 5880, 1095, 615}, .visible = false}};
    // The counters to1 to to8 are reached through the reward of each floor's opponent, so the
    // pairing of counter and floor is decided there and not by these names.
    Label to1{*this, {.name = "to1", .caption = "0", .place = {5640, 1800, 1215, 495}, .visible = false}};
    Label to2{*this, {.name = "to2", .caption = "0", .place = {5640, 3480, 1215, 495}, .visible = false}};
    Label to3{*this, {.name = "to3", .caption = "0", .place = {5760, 2520, 1215, 495}, .visible = false}};
    Label to4{*this, {.name = "to4", .caption = "0", .place = {5640, 4440, 1215, 495}, .visible = false}};
    Label to5{*this, {.name = "to5", .caption = "0", .place = {3840, 4320, 1215, 495}, .visible = false}};
    Label to6{*this, {.name = "to6", .caption = "0", .place = {3600, 3600, 1215, 495}, .visible = false}};
    Label to7{*this, {.name = "to7", .caption = "0", .place = {2880, 2280, 1215, 495}, .visible = false}};
    Label to8{*this, {.name = "to8", .caption = "0", .place = {2160, 3240, 1215, 495}, .visible = false}};
    Timer Timer1{*this, {.name = "Timer1"}};
    // Runs closeFloors. While l still names a floor, Timer1 enables that button on every tick, so
    // a closing lasts only once the progress has moved on.
    Timer Timer2{*this, {.name = "Timer2"}};
    // clang-format on

private:
    // Hides the tower, shows the battle and writes the opponent's code before it enables st. The
    // click handlers keep a reference to the floor, valid because the table has static storage.
    void enter(const TowerFloor& floor);
    // Only enables, and starts at 2 since Option1 is enabled from the outset. Progress k maps to
    // index k - 1: with l at 4, floors[3] opens Option4.
    void openFloors();
    // Compares with "at least ten", so a counter that has passed 10 still closes its floor.
    void closeFloors();
};

} // namespace zarnith
