// What the player does on the main menu before a battle (give EXP, buy, rest), and which of
// those the search weighs: in groups tried in turn, a group only when no choice of the groups
// before it wins the battle, so that EXP, money and tents are spent only when a battle needs
// them (spent later, the same clicks do as much).
#pragma once

#include "tools/solve/profile.hpp"
#include "tools/solve/sim.hpp"

#include <array>
#include <vector>

namespace zarnith::solve {

// The Give EXP buttons in the order of Prep::give.
inline constexpr std::array<const char*, 6> giveButtons = {"Stats.HE", "Stats.MPE", "Stats.FE",
                                                           "Stats.WE", "Stats.AE",  "Stats.EE"};

// The element levels at which a spell is learned: the three the status screen teaches by level,
// then the complete element, whose spell needs its key as well.
std::array<long, 4> spellLevels();
// The clicks of Give EXP that the EXP held pays for, and how far a maximum can still grow.
int expUnits(const Profile& p);
int roomToGrow(long maximum);

// Give EXP, buy, then rest, in this order.
struct Prep {
    std::array<int, 6> give{}; // HP, MP, fire, water, wind, earth: clicks of Give EXP
    std::array<int, 5> buy{};  // herb, fruit, blast, tent, death powder: the shop's goods
    bool rest = false;
    int actions() const;
    bool empty() const { return actions() == 0; }
    friend bool operator==(const Prep&, const Prep&) = default;
};

// The groups of preps for a battle from a main menu that holds `p`: nothing; a rest; EXP given
// (all of it between HP and MP in a few mixes, or to the next spell of any element, with the
// rest between HP and MP); shopping (herbs, or every mix of blasts and fruits that leaves too
// little for one more, or the Death Powder).
std::vector<std::vector<Prep>> prepGroups(const Profile& p);

// Plays the prep from the main menu, writing its lines; false when the game refuses a step or
// does not end on the main menu.
bool applyPrep(Sim& sim, const Prep& prep, Lines* out);

// Whether the player can rest: a tent held, or the money to buy one.
bool canRest(const Profile& p);

} // namespace zarnith::solve
