// What a settled state holds for the player, read from the run's controls as the player sees
// them: growth, HP and MP, money and items, keys and progress. The solver compares states by it
// (one state at least as strong as another in every value) and words its hints with it; it
// derives nothing the game would compute.
#pragma once

#include "model/run.hpp"

#include <array>
#include <string>

namespace zarnith::solve {

enum Item { Herb, Fruit, HolyWater, Blast, Hurricane, XWeak, DeathPowder, Tent, itemCount };

struct Profile {
    long exp = 0;
    long maxHp = 0, maxMp = 0, hp = 0, mp = 0;
    long money = 0;
    std::array<long, itemCount> items{};
    std::array<long, 4> elements{}; // fire, water, wind, earth; a complete element counts 50
    unsigned keys = 0;              // White, Blue, Red, Green, Yellow, Black: bits 0 to 5
    long campaign = 1;              // the open campaign level
    long tower = 1;               // the tower's progress: the highest floor open, 100 when cleared
    std::array<long, 8> fights{}; // victories on floors 1 to 8
    bool finalWon = false;        // the main menu shows "A message"
    bool powderOnSale = true;

    friend bool operator==(const Profile&, const Profile&) = default;
};

Profile profileOf(const Run& run);

// Whether `a` is at least as far on as `b` in every way that matters to what can still be
// done: the same progress, no floor fought more often, and no value lower.
bool dominates(const Profile& a, const Profile& b);

// The element names as the game shows them on the status screen, lower case: "fire".
inline constexpr std::array<const char*, 4> elementNames = {"fire", "water", "wind", "earth"};
inline constexpr std::array<const char*, itemCount> itemNames = {
    "Herb", "Fruit", "Holy Water", "Blast", "Hurricane", "X-Weak Potion", "Death Powder", "Tent"};

} // namespace zarnith::solve
