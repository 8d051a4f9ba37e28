// The sixteen opponents of the game, one record each: the six campaign mages and the ten
// guardians of the tower, with everything that a battle against one of them reads: its code,
// name, HP and weaknesses, its portrait, where it is met and its taunt, its attacks and what
// its defeat pays.
#pragma once

#include "screens/battle/bat.hpp"
#include "screens/inv.hpp"
#include "screens/stats.hpp"
#include "screens/towr.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace zarnith {

enum class OpponentId : std::uint8_t {
    // The campaign, levels 1 to 6.
    HolySage,
    WaterMage,
    FireMage,
    WindMage,
    EarthMage,
    Hades,
    // The tower, floors 1 to 10. Floors 2, 4 and 6 repeat the first three mages of the
    // campaign, without their portraits.
    MadBeast,
    TowerSage,
    AquaticSerpent,
    TowerWaterMage,
    ElectricBuffalo,
    TowerFireMage,
    TreeOfHell,
    FrostFreak,
    WizardOfTheLightness,
    WizardOfTheDarkness,
    // Last, naming no opponent: the number of opponents.
    Count,
};
inline constexpr std::size_t opponentCount = static_cast<std::size_t>(OpponentId::Count);

// A weakness flag is "1" (weak), "0" (resistant) or empty (neutral).
struct Weaknesses {
    std::string_view fire;
    std::string_view water;
    std::string_view wind;
    std::string_view earth;
};

enum class Where : std::uint8_t { Campaign, Tower };

// Where the opponent is met: a campaign level or a tower floor, counted from 1.
struct Meeting {
    Where where;
    int number;
};

// What a campaign opponent says as the battle begins, in a box of its own title.
struct Taunt {
    std::string_view text;
    std::string_view title;
};

struct Strike {
    std::string_view message;
    int damage = 0;
    bool kills = false; // the player's HP becomes 0, whatever it was
    int drain = 0;      // the opponent's HP rises by this much after the damage
};

// The opponent strikes with one attack, or with one of two chosen by its own HP: above the
// threshold the weaker one, at or below it the stronger one.
struct Attack {
    std::optional<int> threshold; // none for an opponent with one attack
    Strike weaker;
    Strike stronger{};
};

struct Gift {
    Label InvScreen::*count = nullptr;
    int amount = 0;
};

// A campaign level 1 to 5, paid in this order: the message, the key, the EXP, the element of
// the beaten mage (unless it is complete), the next level, the items, the money.
struct LevelReward {
    std::string_view message;
    std::string_view title;
    OptionButton StatsScreen::*key;
    int exp;
    Label StatsScreen::*element; // none for the Holy Sage
    std::array<Gift, 6> gifts;   // unused places have no count
    int money;
};

// The final level, paid in this order every time it is won: the message, the Black Key, the
// EXP, the congratulation under the game's own title, the main menu's message, the money. The
// campaign stays at the final level.
struct FinalReward {
    std::string_view message;
    std::string_view title;
    OptionButton StatsScreen::*key;
    int exp;
    std::string_view congratulation;
    int money;
};

// Floors 1 to 9 of the tower, paid in this order: the message, the EXP, the opening of the next
// floor when this one is the highest open, the fight counter, the money. Floor 9 has no
// counter and pays its money only with the opening of floor 10.
struct FloorReward {
    int exp;
    Label TowrScreen::*counter; // none for floor 9
    int moneyEveryWin;
    int moneyOnOpening;
};

// The tenth floor, paid in this order every time it is won: the message, the EXP, the tower
// marked as cleared, the money.
struct TopFloorReward {
    std::string_view message;
    int exp;
    int cleared;
    int money;
};

using Reward = std::variant<LevelReward, FinalReward, FloorReward, TopFloorReward>;

struct Opponent {
    OpponentId id;
    std::string_view code; // what the maps write into Bat.OPP
    std::string_view name;
    int hp;
    Weaknesses weaknesses;
    Image BatScreen::*portrait; // the campaign opponents only
    Meeting met;
    Taunt taunt; // the campaign opponents only
    Attack attack;
    Reward reward;
};

inline constexpr std::string_view floorMessage = "Defeated the enemy";
inline constexpr std::string_view towerTitle = "Tower";
inline constexpr std::string_view attackTitle = "Opponent attacks";

namespace roster {

using enum OpponentId;
using B = BatScreen;
using S = StatsScreen;
using I = InvScreen;
using T = TowrScreen;
constexpr Strike strike{"The enemy used strike", 1};
constexpr Strike deathStrike{"The enemy used Death strike", 8};
constexpr Strike death{"The enemy used Death", 0, true};

// clang-format off
inline constexpr auto opponents = std::to_array<Opponent>({
    {HolySage, "1", "Holy Sage", 8, {"1", "1", "1", "1"}, &B::hs, {Where::Campaign, 1},
     {"I am the holy sage,You will be blessed if you defeat me", "Holy Sage "},
     {{}, strike},
     LevelReward{"Good.Now take this key and this bag to continue your journey", "Holy Sage",
                 &S::wk, 10, nullptr, {{{&I::i1, 2}, {&I::i2, 1}, {&I::i3, 1}}}, 10}},
    {WaterMage, "2", "Water Mage", 9, {"0", "0", "1", ""}, &B::ww, {Where::Campaign, 2},
     {"I control the water,can you stop my waves?", "Water Mage"},
     {{}, {"The enemy used Aqua breath", 2}},
     LevelReward{"Noo.Well the other mages will crush you!", "Water Mage", &S::blk, 10, &S::WX,
                 {{{&I::i1, 1}, {&I::i2, 1}, {&I::i4, 2}}}, 10}},
    {FireMage, "3", "Fire Mage", 13, {"0", "1", "1", "0"}, &B::fw, {Where::Campaign, 3},
     {"I am the Fire Mage, you will be burned to ashes", "Fire Mage"},
     {{}, {"The enemy used Flame breath", 3}},
     LevelReward{"Very well, but the other mages will show you no mercy!", "Fire Mage", &S::rk,
                 10, &S::FX, {{{&I::i4, 3}, {&I::i5, 1}}}, 10}},
    {WindMage, "4", "Wind Mage", 17, {"1", "", "0", "0"}, &B::aw, {Where::Campaign, 4},
     {"I'll cast a twister that will blow you to the hell!", "Wind Mage "},
     {6, {"The enemy used Air breath", 3}, {"The enemy used Whirlwind", 6}},
     LevelReward{"...The final mage will beat you for sure!", "Wind Mage", &S::gk, 10, &S::AX,
                 {{{&I::i4, 1}, {&I::i5, 2}, {&I::i2, 1}}}, 10}},
    {EarthMage, "5", "Earth Mage", 20, {"0", "", "", "0"}, &B::ew, {Where::Campaign, 5},
     {"Can you stand my earthquakes?", "Earth Mage "},
     {8, {"The enemy used Sandstorm", 6}, {"The enemy used Gaia", 10}},
     LevelReward{"You are really a good wizard,but now starts the real thing...", "Earth Mage",
                 &S::yk, 15, &S::EX,
                 {{{&I::i5, 2}, {&I::i4, 2}, {&I::i1, 2}, {&I::i2, 2}, {&I::i3, 1}, {&I::i6, 1}}},
                 10}},
    {Hades, "6", "Hades", 25, {"0", "0", "0", "0"}, &B::hads, {Where::Campaign, 6},
     {"Welcome to Hell.I'm your worst nightmare.Are you ready to Rest In Peace?", "Hades"},
     {7, deathStrike, death},
     FinalReward{"Be damned wizard,you stopped me now,but I will return someday!!!", "Hades",
                 &S::bk, 20, "Congratulations,you cleared,the final level!", 20}},
    {MadBeast, "t1", "Mad Beast", 3, {"", "", "", ""}, nullptr, {Where::Tower, 1}, {},
     {{}, strike}, FloorReward{5, &T::to1, 5, 0}},
    {TowerSage, "t2", "Holy Sage", 8, {"1", "1", "1", "1"}, nullptr, {Where::Tower, 2}, {},
     {{}, strike}, FloorReward{5, &T::to2, 5, 0}},
    {AquaticSerpent, "t3", "Aquatic Serpent", 6, {"0", "", "1", ""}, nullptr, {Where::Tower, 3}, {},
     {{}, {"The enemy used Water Strike", 2}}, FloorReward{5, &T::to3, 5, 0}},
    {TowerWaterMage, "t4", "Water Mage", 9, {"0", "0", "1", ""}, nullptr, {Where::Tower, 4}, {},
     {{}, {"The enemy used Aqua breath", 2}}, FloorReward{5, &T::to4, 5, 0}},
    {ElectricBuffalo, "t5", "Electric Buffalo", 10, {"", "1", "", "1"}, nullptr, {Where::Tower, 5}, {},
     {{}, {"The enemy used Power Strike", 3}}, FloorReward{5, &T::to5, 5, 0}},
    {TowerFireMage, "t6", "Fire Mage", 13, {"0", "1", "1", "0"}, nullptr, {Where::Tower, 6}, {},
     {{}, {"The enemy used Flame breath", 3}}, FloorReward{5, &T::to6, 5, 0}},
    {TreeOfHell, "t7", "Tree of Hell", 15, {"1", "0", "", ""}, nullptr, {Where::Tower, 7}, {},
     {{}, {"The enemy used Power Strike", 4}}, FloorReward{5, &T::to7, 5, 0}},
    {FrostFreak, "t8", "The Frost Freak", 18, {"1", "1", "0", "0"}, nullptr, {Where::Tower, 8}, {},
     {{}, {"The enemy used frost strike", 5}}, FloorReward{5, &T::to8, 5, 0}},
    {WizardOfTheLightness, "t9", "Wizard of the Lightness", 20, {"", "", "", ""}, nullptr,
     {Where::Tower, 9}, {}, {{}, {"The enemy used Drain", 6, false, 3}},
     FloorReward{5, nullptr, 0, 10}},
    {WizardOfTheDarkness, "t10", "Wizard of the Darkness", 25, {"0", "0", "0", "0"}, nullptr,
     {Where::Tower, 10}, {}, {7, deathStrike, death},
     TopFloorReward{"Congratulations,you cleared the 10th level of the Tower", 10, 100, 20}},
});
// clang-format on

} // namespace roster

using roster::opponents;
static_assert(opponents.size() == opponentCount, "one record per opponent");

// Each record sits at the place of its id, so that a lookup indexes.
constexpr bool inIdOrder() {
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        if (static_cast<std::size_t>(opponents[i].id) != i)
            return false;
    }
    return true;
}
static_assert(inIdOrder(), "the opponents are listed in the order of their ids");

constexpr const Opponent& opponent(OpponentId id) {
    return opponents[static_cast<std::size_t>(id)];
}

// How many opponents are met in the campaign (one on each level) or in the tower (one on each
// floor).
constexpr std::size_t opponentsMetIn(Where where) {
    std::size_t count = 0;
    for (const Opponent& o : opponents)
        count += o.met.where == where ? 1 : 0;
    return count;
}

// The opponent whose code is exactly this text ("1" to "6", "t1" to "t10"), or none. Codes are
// compared as text: "01", " 1" and "T1" name no opponent.
std::optional<OpponentId> opponentByCode(std::string_view code);

} // namespace zarnith
