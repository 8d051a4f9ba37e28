// The sixteen opponents of the game: six campaign mages and the ten guardians of the tower.
#pragma once

#include "battle/bat.hpp"

#include <array>
#include <string_view>

namespace zarnith {

// One opponent as a battle starts against it. A weakness flag is "1" (weak), "0" (resistant)
// or empty (neutral); only the six campaign opponents have a portrait.
struct Opponent {
    std::string_view code;
    std::string_view name;
    int hp;
    std::string_view fire;
    std::string_view water;
    std::string_view wind;
    std::string_view earth;
    Image BatScreen::*portrait;
};

// The roster in the order in which the set-up compares the opponent code with it. Floors 2, 4
// and 6 of the tower repeat the first three mages of the campaign, without their portraits.
inline constexpr auto roster = std::to_array<Opponent>({
    {"t9", "Wizard of the Lightness", 20, "", "", "", "", nullptr},
    {"t8", "The Frost Freak", 18, "1", "1", "0", "0", nullptr},
    {"t7", "Tree of Hell", 15, "1", "0", "", "", nullptr},
    {"t10", "Wizard of the Darkness", 25, "0", "0", "0", "0", nullptr},
    {"6", "Hades", 25, "0", "0", "0", "0", &BatScreen::hads},
    {"1", "Holy Sage", 8, "1", "1", "1", "1", &BatScreen::hs},
    {"t1", "Mad Beast", 3, "", "", "", "", nullptr},
    {"t2", "Holy Sage", 8, "1", "1", "1", "1", nullptr},
    {"2", "Water Mage", 9, "0", "0", "1", "", &BatScreen::ww},
    {"t3", "Aquatic Serpent", 6, "0", "", "1", "", nullptr},
    {"t4", "Water Mage", 9, "0", "0", "1", "", nullptr},
    {"t5", "Electric Buffalo", 10, "", "1", "", "1", nullptr},
    {"3", "Fire Mage", 13, "0", "1", "1", "0", &BatScreen::fw},
    {"4", "Wind Mage", 17, "1", "", "0", "0", &BatScreen::aw},
    {"5", "Earth Mage", 20, "0", "", "", "0", &BatScreen::ew},
    {"t6", "Fire Mage", 13, "0", "1", "1", "0", nullptr},
});
static_assert(roster.size() == 16, "six campaign opponents and ten tower opponents");

// The six campaign portraits, all at one place on the battle screen.
inline constexpr auto portraits =
    std::to_array<Image BatScreen::*>({&BatScreen::hs, &BatScreen::ww, &BatScreen::fw,
                                       &BatScreen::aw, &BatScreen::ew, &BatScreen::hads});
static_assert(portraits.size() == 6, "one portrait per campaign opponent");

// The opponent whose code is exactly this text, or none.
const Opponent* findOpponent(std::string_view code);

} // namespace zarnith
