#include "tools/solve/hint.hpp"

#include "tools/solve/book.hpp"
#include "tools/solve/plan.hpp"
#include "tools/solve/way_back.hpp"
#include "tools/solve/words.hpp"

#include <exception>
#include <tuple>

namespace zarnith::solve {
namespace {

Hint said(std::string text) {
    Hint hint;
    hint.text = std::move(text);
    return hint;
}

// What each thread that works hints out keeps from one to the next: the battles searched, most
// of them the next hint's too as the player follows, and the way the hints follow.
struct Kept {
    BattleMemo memo;
    Plan plan;
};

Kept& kept() {
    thread_local Kept held;
    return held;
}

// The hint from the moves of a way (the first of them told), after the lines that lead to the
// first: the opening of the search, and the choice of element when the way begins there.
Hint toldFrom(const std::vector<Move>& moves, const Lines& opening, const std::string& element) {
    Hint hint;
    hint.lines = opening;
    if (!element.empty())
        hint.text = "Choose " + element + " and click OK.";
    if (moves.empty())
        return hint;
    const Move& move = moves.front();
    const Told words = told(move);
    hint.text += (hint.text.empty() ? "" : " ") + words.text;
    hint.told = words.turns;
    const bool all = words.turns == move.turns.size();
    const auto end =
        all ? move.lines.end()
            : move.lines.begin() + static_cast<std::ptrdiff_t>(move.turns[words.turns].line);
    hint.lines.insert(hint.lines.end(), move.lines.begin(), end);
    hint.ends = all;
    return hint;
}

// The hash of the state that lines lead to from `state`, or none when the game refuses them.
std::optional<std::uint64_t> after(const Snapshot& state, const Lines& lines) {
    Sim sim;
    sim.reset(state);
    if (!sim.play(lines) || !sim.run().settled())
        return std::nullopt;
    return snapshotHash(sim.snapshot());
}

} // namespace

Hint hintOf(const Snapshot& state, const HintBudget& budget) {
    Kept& held = kept();
    const std::uint64_t here = snapshotHash(state);
    std::optional<Plan::Rest> rest = held.plan.restFrom(here);
    try {
        Hint hint;
        std::size_t move = 0;
        std::size_t turn = 0;
        const std::optional<Way> booked = rest ? std::nullopt : bookWayFrom(state);
        if (rest && rest->battles() == lowerBoundFrom(state, Goal::Final)) {
            // The way followed meets the lower bound from here: no search finds a shorter one.
            hint = toldFrom(rest->moves, {}, {});
            move = rest->move;
            turn = rest->turn;
        } else if (booked) {
            // A new game: the book's way, found by wider searches than a hint's.
            hint = toldFrom(booked->moves, booked->opening, booked->element);
            if (const auto start = after(state, booked->opening))
                held.plan.take(*booked, *start);
        } else {
            SearchOptions options;
            options.goal = Goal::Final;
            options.budget = 1e9; // bounded by the states looked at, not by the clock
            options.maxLooked = budget.looked;
            options.beam = budget.beam;
            options.memo = &held.memo;
            const SearchResult result = search(&state, options);
            const Way* found = result.way ? &*result.way : nullptr;
            if (found != nullptr &&
                (!rest || std::tie(found->battles, found->actions) <
                              std::make_tuple(rest->battles(), rest->actions()))) {
                hint = toldFrom(found->moves, found->opening, found->element);
                if (found->moves.empty() && hint.text.empty())
                    hint.text = "The final level is won.";
                if (const auto start = after(state, found->opening))
                    held.plan.take(*found, *start);
                else
                    held.plan.clear();
            } else if (rest) {
                hint = toldFrom(rest->moves, {}, {});
                move = rest->move;
                turn = rest->turn;
            } else {
                held.plan.clear();
                if (!result.why.empty()) {
                    Hint stuck = said("The final level can no longer be won: " + result.why + ".");
                    stuck.stuck = true;
                    return stuck;
                }
                // No way within the budget: the step towards the most promising state reached.
                if (!result.lead || result.lead->moves.empty())
                    return said("No hint can be found from here.");
                return toldFrom(result.lead->moves, result.lead->opening, result.lead->element);
            }
        }
        // A battle told a few turns at a time: where those turns leave the player is on the way.
        if (!hint.ends && hint.told > 0) {
            if (const auto within = after(state, hint.lines))
                held.plan.reach(*within, move, turn + hint.told);
        }
        return hint;
    } catch (const std::exception&) {
        // A state the search cannot play on (one that never comes to rest) gets no hint; the
        // game it was asked in goes on untouched.
        held.plan.clear();
        return said("No hint can be found from here.");
    }
}

HintWithWayBack hintOf(const Snapshot& state, const Timeline& timeline, const HintBudget& budget) {
    HintWithWayBack answer{hintOf(state, budget), {}, {}};
    if (!answer.hint.stuck || timeline.empty())
        return answer;
    answer.backTo = latestWinnablePoint(timeline, state, budget);
    if (answer.backTo)
        answer.offer = "Go back to " +
                       describeAgo(timeline.point(*answer.backTo), timeline.last()) +
                       ", from where it can?";
    return answer;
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
