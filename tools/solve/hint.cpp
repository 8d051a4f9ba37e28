/*
 * Puts the next step of a found way into words for the player. The hintFor that takes a Run turns
 * away a run with an open box or one that has ended, then hands a snapshot to the other hintFor,
 * which searches for the final goal and passes the first move to wordsOf. A search that fails or
 * throws a standard exception ends in a sentence as well, so the caller has no separate error to
 * handle.
 */
#include "tools/solve/hint.hpp"

#include <array>
#include <exception>

namespace zarnith::solve {
namespace {

// This table and the next are indexed in step with prep.give and prep.buy: their order and length
// must follow those.
constexpr std::array<const char*, 6> giveTargets = {"HP", "MP", "fire", "water", "wind", "earth"};
constexpr std::array<const char*, 5> goods = {"Herb", "Fruit", "Blast", "Tent", "Death powder"};

std::string listed(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // With two words the only separator is already the last one, giving "Flare, then Herb".
        if (i > 0)
            text += i + 1 == words.size() ? ", then " : ", ";
        text += words[i];
    }
    return text;
}

} // namespace

std::string wordsOf(const Move& move) {
    std::string text;
    const auto sentence = [&](const std::string& words) {
        if (!text.empty())
            text += ' ';
        text += words;
        text += '.';
    };
    for (std::size_t i = 0; i < move.prep.give.size(); ++i) {
        const int n = move.prep.give[i];
        if (n == 0)
            continue;
        std::string words = "Give EXP to ";
        words += giveTargets[i];
        if (n > 1)
            words.append(" ").append(std::to_string(n)).append(" times");
        sentence(words);
    }
    for (std::size_t i = 0; i < move.prep.buy.size(); ++i) {
        const int n = move.prep.buy[i];
        if (n == 0)
            continue;
        std::string words = "Buy ";
        if (n > 1)
            words.append(std::to_string(n)).append(" ");
        words += goods[i];
        words += " in the Shop";
        sentence(words);
    }
    if (move.prep.rest)
        sentence("Rest");
    // A battle already entered carries this fixed text as its place, and there is nothing to
    // enter; the comparison needs the exact wording.
    if (!move.place.empty() && move.place != "the battle under way")
        sentence(std::string("Enter ").append(move.place));
    if (!move.casts.empty())
        sentence(std::string("Cast ").append(listed(move.casts)));
    return text;
}

std::string hintFor(const Snapshot& state, long looked) {
    SearchOptions options;
    options.goal = Goal::Final;
    options.budget = 1e9; // bounded by the states looked at, not by the clock
    options.maxLooked = looked;
    options.beam = 12;
    SearchResult result;
    try {
        result = search(&state, options);
    } catch (const std::exception&) {
        // A state the search cannot play on (one that never comes to rest) gets no hint; the
        // game it was asked in goes on untouched.
        return "No hint can be found from here.";
    }
    // A complete way is preferred; failing that, a lead still offers a next step.
    const Way* way = result.way ? &*result.way : result.lead ? &*result.lead : nullptr;
    if (way == nullptr) {
        // Compared word for word with the reason the search gives; any other reason is told to the
        // player as the goal being lost.
        if (result.why == "no way found within the budget")
            return "No hint can be found from here.";
        return std::string("The final level can no longer be won: ").append(result.why).append(".");
    }
    std::string text;
    if (!way->element.empty())
        text = std::string("Choose ").append(way->element).append(" and click OK.");
    // With no moves left, a choice of element still to be made is the whole hint.
    if (way->moves.empty())
        return text.empty() ? "The final level is won." : text;
    const std::string next = wordsOf(way->moves.front());
    if (text.empty())
        return next;
    return text.append(" ").append(next);
}

std::string hintFor(const Run& run, long looked) {
    if (!run.boxes().empty())
        return "Answer the open message first.";
    if (run.ended())
        return "The game has ended.";
    return hintFor(snapshotOf(run), looked);
}

} // namespace zarnith::solve
