// The player's spells: sixteen elemental spells, four levels of each element, and the two super
// spells Life and Death.
#pragma once

#include "screens/battle/bat.hpp"
#include "screens/elements.hpp"
#include "screens/stats.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace zarnith {

// What a level of elemental spell costs and deals against a weak, neutral or resistant
// opponent. The cost is both the MP needed and the MP charged.
struct SpellLevel {
    int mp;
    int weak;
    int neutral;
    int resistant;
};

inline constexpr auto spellLevels = std::to_array<SpellLevel>({
    {1, 2, 1, 1},
    {3, 5, 3, 1},
    {5, 8, 6, 4},
    {8, 12, 10, 8},
});
static_assert(spellLevels.size() == spellLevelCount, "one row per level of spell");

// An elemental spell: its battle button, the status-screen button that tells it is learned,
// the opponent's weakness flag of its element, its level, and a resistant damage of its own
// where it differs from its level's.
struct Spell {
    Button BatScreen::*button;
    Button StatsScreen::*learned;
    Label BatScreen::*flag;
    int level;
    std::optional<int> resistant{};
};

inline constexpr auto spells = std::to_array<Spell>({
    {&BatScreen::F1, &StatsScreen::F1, &BatScreen::of, 1},
    {&BatScreen::F2, &StatsScreen::F2, &BatScreen::of, 2},
    {&BatScreen::F3, &StatsScreen::F3, &BatScreen::of, 3},
    {&BatScreen::F4, &StatsScreen::F4, &BatScreen::of, 4},
    {&BatScreen::W1, &StatsScreen::W1, &BatScreen::ow, 1},
    {&BatScreen::W2, &StatsScreen::W2, &BatScreen::ow, 2},
    {&BatScreen::W3, &StatsScreen::W3, &BatScreen::ow, 3},
    {&BatScreen::W4, &StatsScreen::W4, &BatScreen::ow, 4},
    {&BatScreen::A1, &StatsScreen::A1, &BatScreen::oa, 1},
    // Air breath cuts through a wind-resistant opponent better than the other level-2 spells.
    {&BatScreen::A2, &StatsScreen::A2, &BatScreen::oa, 2, 2},
    {&BatScreen::A3, &StatsScreen::A3, &BatScreen::oa, 3},
    {&BatScreen::A4, &StatsScreen::A4, &BatScreen::oa, 4},
    {&BatScreen::E1, &StatsScreen::E1, &BatScreen::oe, 1},
    {&BatScreen::E2, &StatsScreen::E2, &BatScreen::oe, 2},
    {&BatScreen::E3, &StatsScreen::E3, &BatScreen::oe, 3},
    {&BatScreen::E4, &StatsScreen::E4, &BatScreen::oe, 4},
});
static_assert(spells.size() == elementCount * spellLevelCount,
              "a spell of every level for every element");

// The MP an elemental spell needs and charges.
int spellCost(const Spell& spell);

// The damage of an elemental spell against the opponent's flag of its element: the weak damage
// for exactly "1", the resistant damage for exactly "0", the neutral damage for anything else.
int spellDamage(const Spell& spell, std::string_view flag);

// The super spells: Life sets the player's HP to the maximum, Death the opponent's HP to 0.
inline constexpr int lifeCost = 5;
inline constexpr int deathCost = 20;

inline constexpr std::string_view castPrefix = "Casted ";
inline constexpr std::string_view spellTitle = "Spell";
inline constexpr std::string_view superSpellTitle = "Super Spell";
inline constexpr std::string_view notEnoughMp = "Not enough MP for this spell";

} // namespace zarnith
