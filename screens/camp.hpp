// The campaign map: six levels played in order, and the watcher that opens the next one.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

// Defined in camp.cpp: enter takes it by reference, so the name alone is enough here.
struct CampLevel;

// The progress lives in the caption of lv. A won battle only writes that caption; the buttons
// follow on a later tick of Timer1.
class CampScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::camp;
    explicit CampScreen(Run& run);

    // clang-format off
    OptionButton Option1{*this, {.name = "Option1", .caption = "Level1", .place = {720, 2640, 855, 255}, .focus = 1}};
    // Options 2 to 6 start disabled and open when lv reaches their number: lv at 3 enables Option3
    // and disables Option2. The narrator looks them up by these name strings, so a renamed one
    // would drop out of its news.
    OptionButton Option2{*this, {.name = "Option2", .caption = "Level2", .place = {1800, 4080, 855, 255}, .enabled = false, .focus = 2}};
    OptionButton Option3{*this, {.name = "Option3", .caption = "Level3", .place = {4440, 4080, 855, 255}, .enabled = false, .focus = 3}};
    OptionButton Option4{*this, {.name = "Option4", .caption = "Level4", .place = {4920, 2400, 855, 255}, .enabled = false, .focus = 4}};
    OptionButton Option5{*this, {.name = "Option5", .caption = "Level5", .place = {2640, 1560, 855, 195}, .enabled = false, .focus = 5}};
    OptionButton Option6{*this, {.name = "Option6", .caption = "Final Level", .place = {2640, 2640, 1215, 495}, .enabled = false, .visible = false, .focus = 6,
        .look = {.text = colour::darkRed, .back = Paint::menuText()}}};
    // The help route finds this button by the name "Command1" to leave the map.
    Button Command1{*this, {.name = "Command1", .caption = "<<Back", .place = {360, 4800, 735, 495}, .focus = 14}};
    // The thirteen blanks make the label break the line before "Life".
    Label Label2{*this, {.name = "Label2", .caption = "Sanctuary of             Life", .place = {600, 2880, 1095, 375}, .look = {.text = colour::white}}};
    Label Label3{*this, {.name = "Label3", .caption = "Temple of water", .place = {1680, 4440, 1215, 255}, .look = {.text = colour::blue}}};
    Label Label4{*this, {.name = "Label4", .caption = "Temple of fire", .place = {4440, 4440, 975, 255}, .look = {.text = colour::red}}};
    Label Label5{*this, {.name = "Label5", .caption = "Temple of wind", .place = {4800, 2640, 1095, 255}, .look = {.text = colour::green}}};
    Label Label6{*this, {.name = "Label6", .caption = "Temple of Earth", .place = {2520, 1800, 1215, 255}, .look = {.text = colour::yellow}}};
    Label Label7{*this, {.name = "Label7", .caption = "Castle of Hades", .place = {2640, 3120, 1215, 255}, .visible = false,
        .look = {.text = Paint::fixed(255, 128, 128), .back = Paint::menuText()}}};
    Label Label8{*this, {.name = "Label8", .caption = "The campaign", .place = {1800, 360, 2775, 495},
        .look = {.text = colour::darkRed, .font = {.points = 18, .bold = true, .italic = true}}}};
    Label Label1{*this, {.name = "Label1", .caption = "Doube click the level you'll enter", .place = {1800, 960, 2895, 255},
        .look = {.text = Paint::highlight(), .font = {.points = 8.25, .bold = true}}}};
    // A won level writes its own number plus one, so beating level 2 writes 3. FinalReward leaves
    // the value alone, so it stays at 6 after the last battle.
    Label lv{*this, {.name = "lv", .caption = "1", .place = {240, 240, 615, 375}, .visible = false}};
    Timer Timer1{*this, {.name = "Timer1"}};
    // clang-format on

private:
    // Writes OPP before it enables st; while st is enabled the battle screen refuses the player's
    // clicks.
    Task enter(const CampLevel& level);
    // Repeats the same settings on each tick while lv stands still. With lv at 1 no step matches,
    // so the buttons keep their declared states.
    void progressWatch();
};

} // namespace zarnith
