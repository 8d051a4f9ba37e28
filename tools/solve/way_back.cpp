#include "tools/solve/way_back.hpp"

#include "screens/savegame.hpp"

#include <exception>

namespace zarnith::solve {

std::optional<std::size_t> latestWinnablePoint(const Timeline& timeline, const Snapshot& now,
                                               const HintBudget& budget) {
    SearchOptions options;
    options.goal = Goal::Final;
    options.budget = 1e9; // bounded by the states looked at, so the answer is the same anywhere
    options.beam = budget.beam;
    long left = wayBackLooked;
    std::string later; // the game of the point tried before, the next one in time
    for (std::size_t i = timeline.size(); i-- > 0 && left > 0;) {
        // A point before a battle entered at once from where the one before it ended is the
        // same game as that point after it: tried once.
        std::string game = timeline.gameAt(i);
        if (game == later)
            continue;
        later = game;
        std::string problem;
        const std::optional<Snapshot> point = readSave(game, problem);
        if (!point || *point == now)
            continue;
        options.maxLooked = std::min(budget.looked, left);
        SearchResult result;
        try {
            result = search(&*point, options);
        } catch (const std::exception&) {
            continue;
        }
        left -= result.looked;
        if (result.way)
            return i;
    }
    return std::nullopt;
}

} // namespace zarnith::solve
