// Whether a game is stuck: no battle can be won from it, whatever the player gives EXP to, and
// nothing can restore HP and MP (no tent, and too little money to buy one). Money, EXP and
// everything else come only from victories, so such a game never goes on; the final level can
// no longer be won. The proof tries, in the real game, every battle open with every way of
// giving the EXP at hand, each battle searched to its end.
#pragma once

#include "model/snapshot.hpp"
#include "tools/solve/sim.hpp"

#include <optional>
#include <string>

namespace zarnith::solve {

// Why the game in `state` (the main menu, settled) is stuck, or nothing when it is not or the
// proof is out of reach (too much EXP to give to try every way).
std::optional<std::string> stuckBecause(Sim& sim, const Snapshot& state);

} // namespace zarnith::solve
