// The hint: the next step of the shortest way found from where the player is, in the game's
// words ("Buy 2 Herb in the Shop. Enter Level3. Cast Flare, Flare, then Herb."), or, when the
// game is stuck, that the final level can no longer be won and why. It is computed on a copy
// of the state, so the game itself never changes, within a bound of states looked at (about a
// second), so that the same state always gets the same hint.
#pragma once

#include "model/run.hpp"
#include "model/snapshot.hpp"
#include "tools/solve/search.hpp"

#include <string>

namespace zarnith::solve {

// States looked at for a hint: about a second on these machines.
inline constexpr long hintLooked = 30000;

// The hint for the run as it is now.
std::string hintFor(const Run& run, long looked = hintLooked);
std::string hintFor(const Snapshot& state, long looked = hintLooked);

// The words of a way's first battle with what comes before it.
std::string wordsOf(const Move& move);

} // namespace zarnith::solve
