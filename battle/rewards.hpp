// What each victory pays and how it moves the campaign or the tower on.
#pragma once

#include "screens/inv.hpp"
#include "screens/stats.hpp"
#include "screens/towr.hpp"

#include <array>
#include <string_view>

namespace zarnith {

struct Gift {
    Label InvScreen::*count = nullptr;
    int amount = 0;
};

// A campaign level 1 to 5, paid in this order: the message, the key, the EXP, the element of
// the beaten mage (unless it is complete), the next level, the items, the money.
struct LevelReward {
    std::string_view code;
    std::string_view message;
    std::string_view title;
    OptionButton StatsScreen::*key;
    int exp;
    Label StatsScreen::*element; // none for the Holy Sage
    int nextLevel;
    std::array<Gift, 6> gifts; // unused places have no count
    int money;
};

inline constexpr auto levelRewards = std::to_array<LevelReward>({
    {"1",
     "Good.Now take this key and this bag to continue your journey",
     "Holy Sage",
     &StatsScreen::wk,
     10,
     nullptr,
     2,
     {{{&InvScreen::i1, 2}, {&InvScreen::i2, 1}, {&InvScreen::i3, 1}}},
     10},
    {"2",
     "Noo.Well the other mages will crush you!",
     "Water Mage",
     &StatsScreen::blk,
     10,
     &StatsScreen::WX,
     3,
     {{{&InvScreen::i1, 1}, {&InvScreen::i2, 1}, {&InvScreen::i4, 2}}},
     10},
    {"3",
     "Very well, but the other mages will show you no mercy!",
     "Fire Mage",
     &StatsScreen::rk,
     10,
     &StatsScreen::FX,
     4,
     {{{&InvScreen::i4, 3}, {&InvScreen::i5, 1}}},
     10},
    {"4",
     "...The final mage will beat you for sure!",
     "Wind Mage",
     &StatsScreen::gk,
     10,
     &StatsScreen::AX,
     5,
     {{{&InvScreen::i4, 1}, {&InvScreen::i5, 2}, {&InvScreen::i2, 1}}},
     10},
    {"5",
     "You are really a good wizard,but now starts the real thing...",
     "Earth Mage",
     &StatsScreen::yk,
     15,
     &StatsScreen::EX,
     6,
     {{{&InvScreen::i5, 2},
       {&InvScreen::i4, 2},
       {&InvScreen::i1, 2},
       {&InvScreen::i2, 2},
       {&InvScreen::i3, 1},
       {&InvScreen::i6, 1}}},
     10},
});
static_assert(levelRewards.size() == 5, "campaign levels 1 to 5");

// The final level, Hades, paid in this order every time it is won: his message, the Black Key,
// the EXP, the congratulation under the game's own title, the main menu's message, the money.
// The campaign stays at the final level.
struct FinalReward {
    std::string_view code;
    std::string_view message;
    std::string_view title;
    OptionButton StatsScreen::*key;
    int exp;
    std::string_view congratulation;
    int money;
};

inline constexpr FinalReward finalReward{
    "6",     "Be damned wizard,you stopped me now,but I will return someday!!!",
    "Hades", &StatsScreen::bk,
    20,      "Congratulations,you cleared,the final level!",
    20};

// Floors 1 to 9 of the tower, paid in this order: the message, the EXP, the opening of the next
// floor when this one is the highest open, the fight counter, the money. Floor 9 has no
// counter and pays its money only with the opening of floor 10.
struct FloorReward {
    std::string_view code;
    int floor;
    int exp;
    Label TowrScreen::*counter; // none for floor 9
    int moneyEveryWin;
    int moneyOnOpening;
};

inline constexpr auto floorRewards = std::to_array<FloorReward>({
    {"t1", 1, 5, &TowrScreen::to1, 5, 0},
    {"t2", 2, 5, &TowrScreen::to2, 5, 0},
    {"t3", 3, 5, &TowrScreen::to3, 5, 0},
    {"t4", 4, 5, &TowrScreen::to4, 5, 0},
    {"t5", 5, 5, &TowrScreen::to5, 5, 0},
    {"t6", 6, 5, &TowrScreen::to6, 5, 0},
    {"t7", 7, 5, &TowrScreen::to7, 5, 0},
    {"t8", 8, 5, &TowrScreen::to8, 5, 0},
    {"t9", 9, 5, nullptr, 0, 10},
});
static_assert(floorRewards.size() == 9, "tower floors 1 to 9");

inline constexpr std::string_view floorMessage = "Defeated the enemy";
inline constexpr std::string_view towerTitle = "Tower";

// The tenth floor, paid in this order every time it is won: the message, the EXP, the tower
// marked as cleared, the money.
struct TopFloorReward {
    std::string_view code;
    std::string_view message;
    int exp;
    int cleared;
    int money;
};

inline constexpr TopFloorReward topFloorReward{
    "t10", "Congratulations,you cleared the 10th level of the Tower", 10, 100, 20};

} // namespace zarnith
