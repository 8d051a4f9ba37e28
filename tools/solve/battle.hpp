// A battle as a search of its own: from a battle that has just been set up, the fewest actions
// (spells, items, Focus) that win it. The opponent's answer to each action is fixed by the
// state, so the battle is a tree of states that the real game unfolds, searched breadth first;
// states that are the same, or no better than one already met no later, are looked at once.
#pragma once

#include "model/snapshot.hpp"
#include "tools/solve/profile.hpp"
#include "tools/solve/sim.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace zarnith::solve {

struct Victory {
    Snapshot state;                 // the main menu after the victory, settled
    Profile profile;                // what it holds
    std::vector<std::string> casts; // the actions by their buttons' captions, in order
    Lines lines;                    // the console lines from the start of the battle
};

struct BattleLimits {
    int depth = 14;       // actions at most
    long states = 40000;  // states looked at, at most
    int slack = 0;        // also keep victories this many actions longer than the shortest
    std::size_t keep = 4; // victories kept, the shortest first, none weaker than another
};

struct BattleResult {
    std::vector<Victory> victories;
    long looked = 0;
    bool exhausted = false; // every state within the depth was looked at
};

// `start` is the battle screen, shown and settled, as entering a level or floor leaves it.
BattleResult fight(Sim& sim, const Snapshot& start, const BattleLimits& limits);

} // namespace zarnith::solve
