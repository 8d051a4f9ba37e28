// The seven items the player can use in battle, each counted on the inventory screen.
#pragma once

#include "screens/battle/bat.hpp"
#include "screens/elements.hpp"
#include "screens/inv.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zarnith {

enum class ItemEffect {
    Heal,              // the player's HP rises by the amount, capped at the maximum HP
    Restore,           // the player's HP and MP take their maximums
    Damage,            // the opponent's HP falls by the amount, whatever its weaknesses
    RemoveResistances, // every weakness flag that reads "0" becomes neutral
    Kill,              // the opponent's HP becomes 0
};

// Count is last and names no item: it is the number of items.
enum class ItemId : std::uint8_t {
    Herb,
    Fruit,
    HolyWater,
    Blast,
    Hurricane,
    XWeakPotion,
    DeathPowder,
    Count
};
inline constexpr std::size_t itemCount = static_cast<std::size_t>(ItemId::Count);

struct Item {
    ItemId id;
    Button BatScreen::*button;
    Label InvScreen::*count;
    ItemEffect effect;
    int amount;
    std::string_view message;
};

inline constexpr auto items = std::to_array<Item>({
    {ItemId::Herb, &BatScreen::i1, &InvScreen::i1, ItemEffect::Heal, 5, "Used Herb"},
    {ItemId::Fruit, &BatScreen::i2, &InvScreen::i2, ItemEffect::Heal, 10, "Used Fruit"},
    {ItemId::HolyWater, &BatScreen::i3, &InvScreen::i3, ItemEffect::Restore, 0, "Used Holy Water"},
    {ItemId::Blast, &BatScreen::i4, &InvScreen::i4, ItemEffect::Damage, 3, "Used Blast"},
    {ItemId::Hurricane, &BatScreen::i5, &InvScreen::i5, ItemEffect::Damage, 6, "Used Hurricane"},
    {ItemId::XWeakPotion, &BatScreen::i6, &InvScreen::i6, ItemEffect::RemoveResistances, 0,
     "Used X-Weak Potion"},
    {ItemId::DeathPowder, &BatScreen::dp, &InvScreen::id_, ItemEffect::Kill, 0,
     "Used Death Powder"},
});
static_assert(items.size() == itemCount, "one row per item");
static_assert(
    [] {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (static_cast<std::size_t>(items[i].id) != i)
                return false;
        }
        return true;
    }(),
    "the items are listed in the order of their ids");

// The order in which the X-Weak Potion clears the resistances: wind, water, fire, earth.
inline constexpr auto resistanceOrder = std::to_array<Label BatScreen::*>(
    {&BatScreen::oa, &BatScreen::ow, &BatScreen::of, &BatScreen::oe});
static_assert(resistanceOrder.size() == elementCount, "one flag per element");

inline constexpr std::string_view itemTitle = "Item";

} // namespace zarnith
