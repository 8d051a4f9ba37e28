// The hint: the next step of the shortest way found from where the player is, in the game's
// words ("Buy 2 Herb in the Shop. Enter Level3. Cast Firestorm 2 times, then use Blast."), or,
// when the game is proved stuck, that the final level can no longer be won and why. It is
// computed on a copy of the state, so the game itself never changes, within a bound of states
// looked at, so that the answer does not depend on the machine. A player who does what the
// hints tell stays on the way the first of them found (tools/solve/plan), unless a search finds
// a shorter one: the same state asked afresh may get another step of a way as short.
#pragma once

#include "model/run.hpp"
#include "model/snapshot.hpp"
#include "session/timeline.hpp"
#include "tools/solve/search.hpp"

#include <optional>
#include <string>

namespace zarnith::solve {

// What a hint may cost: the states looked at, and those kept for each number of battles.
struct HintBudget {
    long looked = 30000;
    std::size_t beam = 3;
};

struct Hint {
    std::string text;
    Lines lines;          // what the text tells, as console lines from the state it was asked in
    bool ends = false;    // the lines end a battle (a victory, a Retreat or a defeat)
    std::size_t told = 0; // the battle's turns that the text tells
    bool stuck = false;   // the final level is proved out of reach from the state
};

Hint hintOf(const Snapshot& state, const HintBudget& budget = {});

// The hint for a game with its timeline: a stuck game's answer offers to go back to the latest
// point from which the final level can still be won, "Go back to before Level2, 3 battles ago,
// from where it can?".
struct HintWithWayBack {
    Hint hint;
    std::optional<std::size_t> backTo; // the point offered, numbered from the timeline's first
    std::string offer;                 // the sentence that offers it
};
HintWithWayBack hintOf(const Snapshot& state, const Timeline& timeline,
                       const HintBudget& budget = {});

// The hint's words for the run as it is now.
std::string hintFor(const Run& run);
std::string hintFor(const Snapshot& state);

} // namespace zarnith::solve
