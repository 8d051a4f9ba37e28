// The seven items the player can use in battle, each counted on the inventory screen.
#pragma once

#include "screens/battle/bat.hpp"
#include "screens/inv.hpp"

#include <array>
#include <string_view>

namespace zarnith {

enum class ItemEffect {
    Heal,              // the player's HP rises by the amount, capped at the maximum HP
    Restore,           // the player's HP and MP take their maximums
    Damage,            // the opponent's HP falls by the amount, whatever its weaknesses
    RemoveResistances, // every weakness flag that reads "0" becomes neutral
    Kill,              // the opponent's HP becomes 0
};

struct Item {
    Button BatScreen::*button;
    Label InvScreen::*count;
    ItemEffect effect;
    int amount;
    std::string_view message;
};

inline constexpr auto items = std::to_array<Item>({
    {&BatScreen::i1, &InvScreen::i1, ItemEffect::Heal, 5, "Used Herb"},
    {&BatScreen::i2, &InvScreen::i2, ItemEffect::Heal, 10, "Used Fruit"},
    {&BatScreen::i3, &InvScreen::i3, ItemEffect::Restore, 0, "Used Holy Water"},
    {&BatScreen::i4, &InvScreen::i4, ItemEffect::Damage, 3, "Used Blast"},
    {&BatScreen::i5, &InvScreen::i5, ItemEffect::Damage, 6, "Used Hurricane"},
    {&BatScreen::i6, &InvScreen::i6, ItemEffect::RemoveResistances, 0, "Used X-Weak Potion"},
    {&BatScreen::dp, &InvScreen::id_, ItemEffect::Kill, 0, "Used Death Powder"},
});
static_assert(items.size() == 7, "six items and the Death Powder");

// The order in which the X-Weak Potion clears the resistances: wind, water, fire, earth.
inline constexpr auto resistanceOrder = std::to_array<Label BatScreen::*>(
    {&BatScreen::oa, &BatScreen::ow, &BatScreen::of, &BatScreen::oe});
static_assert(resistanceOrder.size() == 4, "one flag per element");

inline constexpr std::string_view itemTitle = "Item";

} // namespace zarnith
