// The way back from a game that can no longer be won: the latest point of the game's timeline
// (session/timeline) from which the search finds a way to the final level. Any way that wins is
// proof enough, so each point gets the hint's own budget, and the points are tried from the most
// recent back, the stuck ones proved so at once.
#pragma once

#include "model/snapshot.hpp"
#include "session/timeline.hpp"
#include "tools/solve/hint.hpp"

#include <cstddef>
#include <optional>

namespace zarnith::solve {

// The states looked at in all, over every point tried, before the way back is given up.
inline constexpr long wayBackLooked = 16 * HintBudget{}.looked;

// The latest point of the timeline, other than the game `now` itself, from which a way to the
// final level is found; nothing when none is found within the budget.
std::optional<std::size_t> latestWinnablePoint(const Timeline& timeline, const Snapshot& now,
                                               const HintBudget& budget = {});

} // namespace zarnith::solve
