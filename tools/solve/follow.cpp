/*
 * Repeats a cycle of asking for a hint and replaying its lines on one simulated game, each hint
 * drawn from the state the last one left.
 */
#include "tools/solve/follow.hpp"

#include "tools/solve/hint.hpp"
#include "tools/solve/profile.hpp"

namespace zarnith::solve {

Followed follow(const Snapshot& start, const HintBudget& budget, int hints) {
    Followed followed;
    Sim sim;
    sim.reset(start);
    for (int n = 0; n < hints; ++n) {
        if (profileOf(sim.run()).finalWon && shownName(sim.run()) == "sel") {
            followed.reached = true;
            break;
        }
        const Hint hint = hintOf(sim.snapshot(), budget);
        followed.hints.push_back(hint.text);
        // An empty, refused or unsettled hint stops here, already listed but with no battle
        // counted.
        if (hint.lines.empty() || !sim.play(hint.lines) || !sim.run().settled())
            break;
        followed.battles += hint.ends ? 1 : 0;
    }
    followed.end = sim.snapshot();
    return followed;
}

} // namespace zarnith::solve
