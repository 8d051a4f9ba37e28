// The opponents' attacks. Each opponent strikes with one attack, or with one of two chosen by
// its own HP: above the threshold the weaker one, at or below it the stronger one.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zarnith {

struct Strike {
    std::string_view message;
    int damage = 0;
    bool kills = false; // the player's HP becomes 0, whatever it was
    int drain = 0;      // the opponent's HP rises by this much after the damage
};

struct Attack {
    std::string_view code;
    std::optional<int> threshold; // none for an opponent with one attack
    Strike weaker;
    Strike stronger{};
};

inline constexpr auto attacks = std::to_array<Attack>({
    {"1", {}, {"The enemy used strike", 1}},
    {"2", {}, {"The enemy used Aqua breath", 2}},
    {"3", {}, {"The enemy used Flame breath", 3}},
    {"4", 6, {"The enemy used Air breath", 3}, {"The enemy used Whirlwind", 6}},
    {"5", 8, {"The enemy used Sandstorm", 6}, {"The enemy used Gaia", 10}},
    {"6", 7, {"The enemy used Death strike", 8}, {"The enemy used Death", 0, true}},
    {"t1", {}, {"The enemy used strike", 1}},
    {"t2", {}, {"The enemy used strike", 1}},
    {"t3", {}, {"The enemy used Water Strike", 2}},
    {"t4", {}, {"The enemy used Aqua breath", 2}},
    {"t5", {}, {"The enemy used Power Strike", 3}},
    {"t6", {}, {"The enemy used Flame breath", 3}},
    {"t7", {}, {"The enemy used Power Strike", 4}},
    {"t8", {}, {"The enemy used frost strike", 5}},
    {"t9", {}, {"The enemy used Drain", 6, false, 3}},
    {"t10", 7, {"The enemy used Death strike", 8}, {"The enemy used Death", 0, true}},
});
static_assert(attacks.size() == 16, "one row per opponent");

inline constexpr std::string_view attackTitle = "Opponent attacks";

} // namespace zarnith
