// The status screen: maximum HP and MP, unspent EXP, the four element levels, the spells
// learned, the keys owned and the two super spells, with the watchers that derive them.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

// Declared here so that giveExp can take a reference. The definition in stats.cpp stays outside
// the unnamed namespace there, or it would be a different type.
struct Growth;

// The labels are the stored state: levels, EXP and maxima are kept as captions and parsed when
// needed. Give EXP clicks change the numbers, and the timers then derive from them which buttons
// are enabled or visible. A click therefore takes full effect only after the next tick. Once a
// label holds completeMark it must not be read with number() again, which is why the watcher that
// writes the mark also stops itself and disables the matching Give EXP button.
class StatsScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::Stats;
    explicit StatsScreen(Run& run);

    // The mark that a complete element level, or a maximum HP or MP at its limit, shows instead
    // of a number. Nothing parses a label once it holds the mark.
    static constexpr std::string_view completeMark = "100%";

    // clang-format off
    Timer Timer8{*this, {.name = "Timer8"}};
    // Runs superSpellWatch and is never stopped by this class, so a key or a cleared tower is
    // noticed whenever it comes.
    Timer Timer7{*this, {.name = "Timer7"}};
    Button back{*this, {.name = "back", .caption = "<<Back", .place = {240, 5040, 1095, 615}, .focus = 6}};
    Frame Frame1{*this, {.name = "Frame1", .caption = "Keys", .place = {4920, 2880, 1815, 2775}}};
    // For all six keys, being enabled is the record of ownership, so enabling one for another
    // reason would grant it. This one allows W4 once water is complete.
    OptionButton blk{*this, {.name = "blk", .caption = "Blue Key", .place = {240, 600, 1215, 255}, .parent = "Frame1", .enabled = false, .focus = 26, .look = {.text = colour::blue}}};
    // Belongs to no element: superSpellWatch shows the death button when this key is enabled.
    OptionButton bk{*this, {.name = "bk", .caption = "Black Key", .place = {240, 2200, 1335, 255}, .parent = "Frame1", .enabled = false, .focus = 30, .look = {.text = colour::black}}};
    OptionButton yk{*this, {.name = "yk", .caption = "Yellow Key", .place = {240, 1800, 1455, 375}, .parent = "Frame1", .enabled = false, .focus = 29, .look = {.text = colour::yellow}}};
    OptionButton gk{*this, {.name = "gk", .caption = "Green Key", .place = {240, 1400, 1335, 375}, .parent = "Frame1", .enabled = false, .focus = 28, .look = {.text = colour::green}}};
    OptionButton rk{*this, {.name = "rk", .caption = "Red Key", .place = {240, 1000, 1215, 375}, .parent = "Frame1", .enabled = false, .focus = 27, .look = {.text = colour::red}}};
    // No watcher in this class reads this key; a click only shows its description.
    OptionButton wk{*this, {.name = "wk", .caption = "White Key", .place = {240, 200, 1335, 255}, .parent = "Frame1", .enabled = false, .focus = 25, .look = {.text = colour::white}}};
    Timer Timer6{*this, {.name = "Timer6"}};
    // Watches HP. At 25 it marks HX, disables HE and stops; Timer6 does the same for MP, MX and
    // MPE.
    Timer Timer5{*this, {.name = "Timer5"}};
    Button death{*this, {.name = "death", .caption = "Death", .place = {6000, 1080, 855, 495}, .visible = false, .focus = 24}};
    Button LIFE{*this, {.name = "LIFE", .caption = "Life", .place = {6000, 600, 855, 495}, .visible = false, .focus = 23}};
    // Each click moves 5 EXP into WX, so going from level 0 to the complete level of 50 takes ten
    // clicks. The other three elements work alike.
    Button WE{*this, {.name = "WE", .caption = "Give EXP here", .place = {2160, 2520, 1215, 255}, .focus = 1}};
    Button FE{*this, {.name = "FE", .caption = "Give EXP here", .place = {960, 2520, 1215, 255}, .focus = 0}};
    Button AE{*this, {.name = "AE", .caption = "Give EXP here", .place = {3360, 2520, 1215, 255}, .focus = 2}};
    Button EE{*this, {.name = "EE", .caption = "Give EXP here", .place = {4560, 2520, 1215, 255}, .focus = 3}};
    Button MPE{*this, {.name = "MPE", .caption = "Give EXP here", .place = {2520, 3240, 1215, 255}, .focus = 5}};
    // Each click adds 1 to HP and 5 to HX. From the initial 5 to the limit of 25 that is 20
    // clicks, which cost 100 EXP.
    Button HE{*this, {.name = "HE", .caption = "Give EXP here", .place = {2520, 2880, 1215, 255}, .focus = 4}};
    Timer Timer4{*this, {.name = "Timer4"}};
    Timer Timer3{*this, {.name = "Timer3"}};
    Timer Timer2{*this, {.name = "Timer2"}};
    // Timer1 to Timer4 watch fire, water, wind and earth in that order. Each stops at level 50,
    // after a last pass that leaves the first three spells enabled.
    Timer Timer1{*this, {.name = "Timer1"}};
    Button E1{*this, {.name = "E1", .caption = "Quake", .place = {4560, 480, 1215, 375}, .enabled = false, .focus = 19}};
    Button E2{*this, {.name = "E2", .caption = "Land breath", .place = {4560, 840, 1215, 375}, .enabled = false, .focus = 20}};
    Button E4{*this, {.name = "E4", .caption = "Gaia", .place = {4560, 1560, 1215, 375}, .enabled = false, .focus = 22}};
    // The third spell of an element needs level 35; the first needs 5 and the second 20. Falling
    // below a threshold would disable the spell again while the watcher runs.
    Button E3{*this, {.name = "E3", .caption = "Sandstorm", .place = {4560, 1200, 1215, 375}, .enabled = false, .focus = 21}};
    Button A1{*this, {.name = "A1", .caption = "Typhoon", .place = {3360, 480, 1215, 375}, .enabled = false, .focus = 15}};
    Button A2{*this, {.name = "A2", .caption = "Air breath", .place = {3360, 840, 1215, 375}, .enabled = false, .focus = 16}};
    Button A3{*this, {.name = "A3", .caption = "Whirlwind", .place = {3360, 1200, 1215, 375}, .enabled = false, .focus = 17}};
    Button A4{*this, {.name = "A4", .caption = "Cyclone", .place = {3360, 1560, 1215, 375}, .enabled = false, .focus = 18}};
    Button W1{*this, {.name = "W1", .caption = "Bubble", .place = {2160, 480, 1215, 375}, .enabled = false, .focus = 11}};
    Button W3{*this, {.name = "W3", .caption = "Water turbine", .place = {2160, 1200, 1215, 375}, .enabled = false, .focus = 13}};
    Button W2{*this, {.name = "W2", .caption = "Aqua breath", .place = {2160, 720, 1215, 495}, .enabled = false, .focus = 12}};
    Button W4{*this, {.name = "W4", .caption = "Tsunami", .place = {2160, 1560, 1215, 375}, .enabled = false, .focus = 14}};
    // The fourth spell needs two things: FX showing the mark and rk enabled. Timer8 checks both.
    Button F4{*this, {.name = "F4", .caption = "Inferno", .place = {960, 1560, 1215, 375}, .enabled = false, .focus = 10}};
    Button F1{*this, {.name = "F1", .caption = "Flare", .place = {960, 480, 1215, 375}, .enabled = false, .focus = 7}};
    Button F2{*this, {.name = "F2", .caption = "Flame breath", .place = {960, 840, 1215, 375}, .enabled = false, .focus = 8}};
    Button F3{*this, {.name = "F3", .caption = "Firestorm", .place = {960, 1200, 1215, 375}, .enabled = false, .focus = 9}};
    Label Label14{*this, {.name = "Label14", .caption = "MP8", .place = {600, 1680, 495, 255}}};
    Label Label13{*this, {.name = "Label13", .caption = "MP6", .place = {600, 1320, 375, 255}}};
    Label Label9{*this, {.name = "Label9", .caption = "MP3", .place = {600, 960, 375, 255}}};
    Label Label8{*this, {.name = "Label8", .caption = "MP1", .place = {600, 600, 375, 255}}};
    // Shared by spells, super spells and keys: each click replaces the previous text.
    Label Help{*this, {.name = "Help", .place = {1680, 4560, 2415, 1095}}};
    Label Label15{*this, {.name = "Label15", .caption = "???", .place = {6120, 0, 495, 255}, .look = {.text = colour::teal}}};
    Label MX{*this, {.name = "MX", .caption = "0", .place = {1920, 3240, 495, 255}, .look = {.border = true}}};
    // Counts EXP spent on HP, not HP itself. At the limit this label takes the mark, while HP
    // keeps its number and can still be parsed.
    Label HX{*this, {.name = "HX", .caption = "0", .place = {1920, 2880, 495, 255}, .look = {.border = true}}};
    Label Label12{*this, {.name = "Label12", .caption = "Exp.", .place = {1320, 3240, 375, 255}}};
    Label Label11{*this, {.name = "Label11", .caption = "Exp.", .place = {1320, 2880, 375, 255}}};
    Label Label10{*this, {.name = "Label10", .caption = "Exp.", .place = {480, 2040, 495, 375},
        .look = {.font = {.points = 9.75, .bold = true, .charset = 161}}}};
    Label MP{*this, {.name = "MP", .caption = "5", .place = {600, 3240, 495, 255}}};
    Label HP{*this, {.name = "HP", .caption = "5", .place = {600, 2880, 495, 255}}};
    Label Label7{*this, {.name = "Label7", .caption = "MP", .place = {240, 3240, 255, 255}}};
    Label Label6{*this, {.name = "Label6", .caption = "HP", .place = {240, 2880, 255, 255}}};
    Label exp{*this, {.name = "exp", .caption = "0", .place = {600, 4320, 735, 375}, .look = {.border = true}}};
    Label Label5{*this, {.name = "Label5", .caption = "Current Exp", .place = {0, 4320, 615, 375}}};
    Label WX{*this, {.name = "WX", .caption = "0", .place = {2160, 1920, 1215, 495}, .look = {.border = true}}};
    // Holds the level and the EXP spent in one number, so its row in growths has no separate spent
    // label. The start screen sets it to 5 if fire is chosen; nine clicks then complete it.
    Label FX{*this, {.name = "FX", .caption = "0", .place = {960, 1920, 1215, 495}, .look = {.border = true}}};
    Label AX{*this, {.name = "AX", .caption = "0", .place = {3360, 1920, 1215, 495}, .look = {.border = true}}};
    Label EX{*this, {.name = "EX", .caption = "0", .place = {4560, 1920, 1215, 495}, .look = {.border = true}}};
    Label Label4{*this, {.name = "Label4", .caption = "Earth", .place = {4920, 0, 375, 255}, .look = {.text = colour::yellow}}};
    Label Label3{*this, {.name = "Label3", .caption = "Wind", .place = {3600, 0, 495, 255}, .look = {.text = colour::green}}};
    Label Label2{*this, {.name = "Label2", .caption = "Water", .place = {2520, 0, 495, 255}, .look = {.text = colour::blue}}};
    Label Label1{*this, {.name = "Label1", .caption = "Fire", .place = {1440, 0, 375, 255}, .look = {.text = colour::red}}};
    // clang-format on

private:
    // With exp at 0 it shows a box and changes nothing. The reference must outlive that wait,
    // which holds because the rows of growths have static storage.
    Task giveExp(const Growth& growth);
    // The index is a position in elements: 0 fire, 1 water, 2 wind, 3 earth.
    void elementWatch(int element);
    // Index 0 is HP and 1 is MP, the order of limits.
    void limitWatch(int limit);
    // Only enables. It cannot contend with elementWatch, which disables the fourth spell below 50
    // only, because the mark it looks for is written in the pass that stops that watcher.
    void levelFourWatch();
    // Only ever shows the two buttons, so they stay visible even if the condition later ceases to
    // hold.
    void superSpellWatch();
};

} // namespace zarnith
