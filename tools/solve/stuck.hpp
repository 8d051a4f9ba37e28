// Whether a game is stuck: no battle can be won from it, whatever the player gives EXP to, and
// nothing can restore HP and MP (no tent, and too little money to buy one). Money, EXP and
// everything else come only from victories, so such a game never goes on; the final level can
// no longer be won. The proof tries, in the real game, every battle open with every way of
// giving the EXP at hand that changes a battle, each battle searched to its end, and again from
// every way out of a battle without a victory: a Retreat after Focus has gathered MP, or a
// defeat, which leaves HP 1, MP as it was and the money that was left.
#pragma once

#include "model/snapshot.hpp"
#include "tools/solve/sim.hpp"

#include <optional>
#include <string>

namespace zarnith::solve {

// Why the game in `state` (the main menu, settled) is stuck, or nothing when it is not or the
// proof is out of reach (a battle too large to search whole).
std::optional<std::string> stuckBecause(Sim& sim, const Snapshot& state);

} // namespace zarnith::solve
