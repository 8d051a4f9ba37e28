#include "tools/solve/hint.hpp"

#include "tools/solve/words.hpp"

#include <exception>

namespace zarnith::solve {
namespace {

Hint said(std::string text) {
    Hint hint;
    hint.text = std::move(text);
    return hint;
}

} // namespace

Hint hintOf(const Snapshot& state, const HintBudget& budget) {
    SearchOptions options;
    options.goal = Goal::Final;
    options.budget = 1e9; // bounded by the states looked at, not by the clock
    options.maxLooked = budget.looked;
    options.beam = budget.beam;
    SearchResult result;
    try {
        result = search(&state, options);
    } catch (const std::exception&) {
        // A state the search cannot play on (one that never comes to rest) gets no hint; the
        // game it was asked in goes on untouched.
        return said("No hint can be found from here.");
    }
    const Way* way = result.way ? &*result.way : result.lead ? &*result.lead : nullptr;
    if (way == nullptr) {
        if (result.why.empty())
            return said("No hint can be found from here.");
        return said("The final level can no longer be won: " + result.why + ".");
    }
    Hint hint;
    hint.lines = way->opening;
    if (!way->element.empty())
        hint.text = "Choose " + way->element + " and click OK.";
    if (way->moves.empty()) {
        // The way to the goal has nothing left to do; a lead that goes nowhere tells nothing.
        if (hint.text.empty())
            hint.text = result.way ? "The final level is won." : "No hint can be found from here.";
        return hint;
    }
    const Move& move = way->moves.front();
    const Told words = told(move);
    hint.text += (hint.text.empty() ? "" : " ") + words.text;
    const bool all = words.turns == move.turns.size();
    const auto end =
        all ? move.lines.end()
            : move.lines.begin() + static_cast<std::ptrdiff_t>(move.turns[words.turns].line);
    hint.lines.insert(hint.lines.end(), move.lines.begin(), end);
    hint.ends = all;
    return hint;
}

std::string hintFor(const Snapshot& state) {
    return hintOf(state).text;
}

std::string hintFor(const Run& run) {
    if (!run.boxes().empty())
        return "Answer the open message first.";
    if (run.ended())
        return "The game has ended.";
    return hintFor(snapshotOf(run));
}

} // namespace zarnith::solve
