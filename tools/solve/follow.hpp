// A player who follows only the hints: asks for one, does exactly what it tells, and asks
// again, until the final level is won or the hint has nothing to tell. It counts the battles
// it fights, so that how far the hints are from the shortest way can be measured.
#pragma once

#include "model/snapshot.hpp"
#include "tools/solve/hint.hpp"
#include "tools/solve/sim.hpp"

#include <string>
#include <vector>

namespace zarnith::solve {

struct Followed {
    std::vector<std::string> hints; // in the order they were given
    int battles = 0;                // fought to their end, the one under way at the start too
    bool reached = false;           // the final level is won
    Snapshot end;                   // where the player stopped
};

// From a settled state; at most `hints` hints, each within the budget.
Followed follow(const Snapshot& start, const HintBudget& budget, int hints);

} // namespace zarnith::solve
