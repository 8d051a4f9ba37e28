// The battle screen: the player's current HP and MP, the opponent, the spell and item columns,
// Focus and Retreat, and the timers that carry a battle from one turn to the next.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

struct Spell;
struct Item;
struct Opponent;
struct LevelReward;
struct FinalReward;
struct FloorReward;
struct TopFloorReward;

class BatScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::Bat;
    // What Focus gathers, never above the maximum MP.
    static constexpr int focusMp = 4;
    explicit BatScreen(Run& run);
    // Whether the battle is between turns: the set-up, the after-turn step, the opponent's
    // attack or the victory pending, or the player at 0 HP or below before the defeat watch
    // acts. Meanwhile the battle's actions are refused (see turn_guard.cpp).
    bool turnInMotion() const;
    bool accepts(const Control* control) const override;

    // clang-format off
    Label Label1{*this, {.name = "Label1", .caption = "HP", .place = {360, 0, 375, 255}, .look = {.border = true}}};
    Label HP{*this, {.name = "HP", .caption = "5", .place = {720, 0, 375, 375}, .look = {.border = true}}};
    Label Label4{*this, {.name = "Label4", .caption = "/", .place = {1080, 0, 135, 375}, .look = {.border = true}}};
    Label mh{*this, {.name = "mh", .caption = "5", .place = {1200, 0, 375, 375}, .look = {.border = true}}};
    Label Label2{*this, {.name = "Label2", .caption = "MP", .place = {360, 480, 375, 255}, .look = {.border = true}}};
    Label MP{*this, {.name = "MP", .caption = "5", .place = {720, 480, 375, 375}, .look = {.border = true}}};
    Label Label5{*this, {.name = "Label5", .caption = "/", .place = {1080, 480, 135, 375}, .look = {.border = true}}};
    Label mm{*this, {.name = "mm", .caption = "5", .place = {1200, 480, 375, 375}, .look = {.border = true}}};
    // The spell buttons lie within the frame's area but are placed on the screen itself.
    Frame att{*this, {.name = "att", .caption = "Spells", .place = {120, 840, 1455, 4695}}};
    Button F1{*this, {.name = "F1", .caption = "Flare", .place = {240, 1080, 1215, 255}, .visible = false, .focus = 0}};
    Button F2{*this, {.name = "F2", .caption = "Flame breath", .place = {240, 1320, 1215, 255}, .visible = false, .focus = 1}};
    Button F3{*this, {.name = "F3", .caption = "Firestorm", .place = {240, 1560, 1215, 255}, .visible = false, .focus = 2}};
    Button F4{*this, {.name = "F4", .caption = "Inferno", .place = {240, 1800, 1215, 255}, .visible = false, .focus = 3}};
    Button W1{*this, {.name = "W1", .caption = "Bubble", .place = {240, 2040, 1215, 255}, .visible = false, .focus = 4}};
    Button W2{*this, {.name = "W2", .caption = "Aqua breath", .place = {240, 2280, 1215, 255}, .visible = false, .focus = 5}};
    Button W3{*this, {.name = "W3", .caption = "Water turbine", .place = {240, 2520, 1215, 255}, .visible = false, .focus = 6}};
    Button W4{*this, {.name = "W4", .caption = "Tsunami", .place = {240, 2760, 1215, 255}, .visible = false, .focus = 7}};
    Button A1{*this, {.name = "A1", .caption = "Typhoon", .place = {240, 3000, 1215, 255}, .visible = false, .focus = 8}};
    Button A2{*this, {.name = "A2", .caption = "Air breath", .place = {240, 3240, 1215, 255}, .visible = false, .focus = 9}};
    Button A3{*this, {.name = "A3", .caption = "Whirlwind", .place = {240, 3480, 1215, 255}, .visible = false, .focus = 10}};
    Button A4{*this, {.name = "A4", .caption = "Cyclone", .place = {240, 3720, 1215, 255}, .visible = false, .focus = 11}};
    Button E1{*this, {.name = "E1", .caption = "Quake", .place = {240, 3960, 1215, 255}, .visible = false, .focus = 12}};
    Button E2{*this, {.name = "E2", .caption = "Land breath", .place = {240, 4200, 1215, 255}, .visible = false, .focus = 13}};
    Button E3{*this, {.name = "E3", .caption = "Sandstorm", .place = {240, 4440, 1215, 255}, .visible = false, .focus = 14}};
    Button E4{*this, {.name = "E4", .caption = "Gaia", .place = {240, 4680, 1215, 255}, .visible = false, .focus = 15}};
    Button S1{*this, {.name = "S1", .caption = "Life", .place = {240, 4920, 1215, 255}, .visible = false, .focus = 16,
        .look = {.font = {.italic = true, .charset = 161}}}};
    Button S2{*this, {.name = "S2", .caption = "Death", .place = {240, 5160, 1215, 255}, .visible = false, .focus = 17,
        .look = {.font = {.italic = true, .charset = 161}}}};
    Frame Frame1{*this, {.name = "Frame1", .caption = "Items", .place = {1560, 840, 1335, 4695}}};
    Button i1{*this, {.name = "i1", .caption = "Herb", .place = {120, 1320, 1095, 255}, .parent = "Frame1", .visible = false, .focus = 18}};
    Button i2{*this, {.name = "i2", .caption = "Fruit", .place = {120, 1560, 1095, 255}, .parent = "Frame1", .visible = false, .focus = 19}};
    Button i3{*this, {.name = "i3", .caption = "Holy Water", .place = {120, 1800, 1095, 255}, .parent = "Frame1", .visible = false, .focus = 20}};
    Button i4{*this, {.name = "i4", .caption = "Blast", .place = {120, 2040, 1095, 255}, .parent = "Frame1", .visible = false, .focus = 21}};
    Button i5{*this, {.name = "i5", .caption = "Hurricane", .place = {120, 2280, 1095, 255}, .parent = "Frame1", .visible = false, .focus = 22}};
    Button i6{*this, {.name = "i6", .caption = "X-Weak Potion", .place = {120, 2520, 1095, 375}, .parent = "Frame1", .visible = false, .focus = 23}};
    Button dp{*this, {.name = "dp", .caption = "Death Powder", .place = {120, 2880, 1095, 495}, .parent = "Frame1", .visible = false, .focus = 24,
        .look = {.font = {.italic = true, .charset = 161}}}};
    Button Command2{*this, {.name = "Command2", .caption = "Focus", .place = {120, 5640, 1455, 375}, .focus = 25}};
    Button Command1{*this, {.name = "Command1", .caption = "Retreat", .place = {120, 6120, 1455, 375}, .focus = 26}};
    Label OPP{*this, {.name = "OPP", .place = {4320, 120, 975, 375}, .visible = false}};
    Label ONA{*this, {.name = "ONA", .place = {4200, 1200, 2055, 375}}};
    Label Label3{*this, {.name = "Label3", .caption = "Opponent's HP", .place = {4320, 1800, 855, 375}}};
    Label OH{*this, {.name = "OH", .place = {5280, 1800, 975, 375}, .look = {.border = true}}};
    // The player's picture, and the portraits of the six campaign opponents, all at one place.
    Image Image1{*this, {.name = "Image1", .place = {3000, 2640, 1995, 1500}, .look = {.picture = "player"}}};
    Image hs{*this, {.name = "hs", .place = {5040, 2640, 1995, 1500}, .visible = false, .look = {.picture = "holy-sage"}}};
    Image ww{*this, {.name = "ww", .place = {5040, 2640, 1995, 1500}, .visible = false, .look = {.picture = "water-mage"}}};
    Image fw{*this, {.name = "fw", .place = {5040, 2640, 1995, 1500}, .visible = false, .look = {.picture = "fire-mage"}}};
    Image aw{*this, {.name = "aw", .place = {5040, 2640, 1995, 1500}, .visible = false, .look = {.picture = "wind-mage"}}};
    Image ew{*this, {.name = "ew", .place = {5040, 2640, 1995, 1500}, .visible = false, .look = {.picture = "earth-mage"}}};
    Image hads{*this, {.name = "hads", .place = {5040, 2640, 1995, 1500}, .visible = false, .look = {.picture = "hades"}}};
    // The weakness flags against fire, water, wind and earth: "1", "0" or empty.
    Label of{*this, {.name = "of", .place = {5400, 4200, 1215, 495}, .visible = false}};
    Label ow{*this, {.name = "ow", .place = {1680, 5640, 1215, 495}, .visible = false}};
    Label oa{*this, {.name = "oa", .place = {6240, 5160, 1215, 495}, .visible = false}};
    Label oe{*this, {.name = "oe", .place = {1800, 240, 1215, 495}, .visible = false}};
    Timer oi{*this, {.name = "oi"}};
    Timer st{*this, {.name = "st", .enabled = false}};
    Timer os{*this, {.name = "os"}};
    Timer tpo{*this, {.name = "tpo"}};
    Timer Timer1{*this, {.name = "Timer1"}};
    Timer th{*this, {.name = "th"}};
    Timer ot{*this, {.name = "ot", .enabled = false}};
    Timer ta{*this, {.name = "ta", .enabled = false}};
    Timer tk{*this, {.name = "tk", .enabled = false}};
    Timer tm{*this, {.name = "tm"}}; // it has no handler
    // clang-format on

private:
    // The set-up of a battle and the opponent's portrait.
    void setUpOpponent();
    void showPortrait();
    // The turn cycle: the player's fixed actions, the after-turn step and the defeat watch.
    Task focusClick();
    Task retreatClick();
    void afterTurn();
    Task defeatWatch();
    Task defeat();
    // What the screen shows of the player: maximums, spells learned and items held.
    void showMaximums();
    void showLearnedSpells();
    void showHeldItems();
    // The player's spells and items.
    Task cast(const Spell& spell);
    Task castLife();
    Task castDeath();
    Task use(const Item& item);
    // The opponent's turn.
    Task opponentStrikes();
    // The victory and its rewards.
    Task victory();
    Task pay(const Opponent& beaten, const LevelReward& reward);
    Task pay(const Opponent& beaten, const FinalReward& reward);
    Task pay(const Opponent& beaten, const FloorReward& reward);
    Task pay(const Opponent& beaten, const TopFloorReward& reward);
};

} // namespace zarnith
