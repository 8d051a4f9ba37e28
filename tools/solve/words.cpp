/*
 * Turns one step of a solved way into sentences and counts the battle turns they cover.
 * Preparation and place come first, one sentence each, and the battle's words follow. Equal
 * neighbouring turns are first folded into groups; a short battle lists them all. A longer battle
 * that was won is tried as a rule checked against each turn, and failing that only its opening
 * groups are told, with a smaller turn count.
 */
#include "tools/solve/words.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace zarnith::solve {
namespace {

// Indexed by position in move.prep.give, so the order here must match that field's and there must
// be a name for each of its entries; goods pairs with move.prep.buy in the same way.
constexpr std::array<const char*, 6> giveTargets = {"HP", "MP", "fire", "water", "wind", "earth"};
constexpr std::array<const char*, 5> goods = {"Herb", "Fruit", "Blast", "Tent", "Death powder"};
// A battle of more groups of actions than this is told as a rule, or its first groups.
constexpr std::size_t listedGroups = 4;
// Must stay at most listedGroups + 1: toldTurns indexes this many groups knowing only that there
// are more than listedGroups.
constexpr std::size_t firstGroups = 3;

// The leading space is part of the result, so callers append it directly; a count of one or less
// adds nothing.
std::string times(int n) {
    return n > 1 ? " " + std::to_string(n) + " times" : std::string();
}

// The action number indexes battleActions unchecked, so it must be a valid position there.
ActionKind kindOf(const Turn& turn) {
    return battleActions[static_cast<std::size_t>(turn.action)].kind;
}

// "cast Flare", "use Herb", "focus", "retreat".
std::string doing(const Turn& turn) {
    switch (kindOf(turn)) {
    case ActionKind::Spell:
        return "cast " + turn.caption;
    case ActionKind::Item:
        return "use " + turn.caption;
    case ActionKind::Focus:
        return "focus";
    case ActionKind::Retreat:
        return "retreat";
    }
    return turn.caption;
}

std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Two entries give "a, then b", three give "a, b, then c".
std::string listed(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += i + 1 == words.size() ? ", then " : ", ";
        text += words[i];
    }
    return text;
}

struct Group {
    // Points into the vector given to groupsOf, which must outlive the groups and not be resized
    // meanwhile.
    const Turn* turn;
    int count;
};

// Only neighbours with the same action merge: actions 1, 1, 2, 1 give counts 2, 1, 1. The group's
// words come from its first turn.
std::vector<Group> groupsOf(const std::vector<Turn>& turns) {
    std::vector<Group> groups;
    for (const Turn& turn : turns) {
        if (!groups.empty() && groups.back().turn->action == turn.action)
            ++groups.back().count;
        else
            groups.push_back({&turn, 1});
    }
    return groups;
}

// When an action other than the battle's main one is taken: while HP is at most a number, or
// MP below one.
struct Condition {
    int action;
    bool onHp;
    Number limit;
    bool holds(const Turn& turn) const { return onHp ? turn.hp <= limit : turn.mp < limit; }
    std::string words(const Turn& sample) const {
        return doing(sample) + (onHp ? " when your HP is " + std::to_string(limit) + " or less"
                                     : " when your MP is below " + std::to_string(limit));
    }
};

// A rule that tells every turn of a won battle exactly: the main action until the opponent
// falls, and up to two others, each when its condition holds, never both on one turn.
std::optional<std::string> ruleOf(const std::vector<Turn>& turns) {
    std::vector<int> actions;
    for (const Turn& turn : turns) {
        if (std::find(actions.begin(), actions.end(), turn.action) == actions.end())
            actions.push_back(turn.action);
    }
    // One main action and at most two others fit a rule.
    if (actions.size() > 3)
        return std::nullopt;
    const auto uses = [&](int action) {
        return std::count_if(turns.begin(), turns.end(),
                             [&](const Turn& t) { return t.action == action; });
    };
    // On a tie max_element keeps the earliest, so the action taken first in the battle becomes the
    // main one.
    const int main = *std::max_element(actions.begin(), actions.end(),
                                       [&](int a, int b) { return uses(a) < uses(b); });
    std::vector<std::vector<Condition>> choices; // for each other action, its conditions
    for (int action : actions) {
        if (action == main)
            continue;
        // The tightest limits that still cover each use of the action. Used at HP 2, MP 5 and at
        // HP 1, MP 3, it gets HP at most 2, or MP below 6; the extra one is there because the MP
        // test is strict.
        Number hp = 0;
        Number mp = 0;
        for (const Turn& t : turns) {
            if (t.action == action) {
                hp = std::max(hp, t.hp);
                mp = std::max(mp, t.mp + 1);
            }
        }
        // HP sits at index 0 and MP at index 1, which the bits of pick select below.
        choices.push_back({{action, true, hp}, {action, false, mp}});
    }
    const auto sample = [&](int action) {
        return *std::find_if(turns.begin(), turns.end(),
                             [&](const Turn& t) { return t.action == action; });
    };
    const auto tells = [&](const std::vector<Condition>& rule) {
        return std::all_of(turns.begin(), turns.end(), [&](const Turn& turn) {
            int prescribed = main;
            int holding = 0;
            for (const Condition& c : rule) {
                if (c.holds(turn)) {
                    prescribed = c.action;
                    ++holding;
                }
            }
            // Two conditions holding at once reject the rule even if the last one names the right
            // action, since a player could not tell which to follow.
            return holding <= 1 && prescribed == turn.action;
        });
    };
    // Each other action doubles the combinations: two give 4. Bit c of pick chooses the condition
    // for choices[c], so pick 2 means HP for the first and MP for the second. Pick 0 comes first,
    // so all-HP rules win when several fit.
    const std::size_t options = choices.empty() ? 1 : std::size_t{1} << choices.size();
    for (std::size_t pick = 0; pick < options; ++pick) {
        std::vector<Condition> rule;
        for (std::size_t c = 0; c < choices.size(); ++c)
            rule.push_back(choices[c][(pick >> c) & 1u]);
        if (!tells(rule))
            continue;
        std::string text = capitalised(doing(sample(main))) + " until the opponent falls";
        for (const Condition& c : rule)
            text += "; " + c.words(sample(c.action));
        return text + ".";
    }
    return std::nullopt;
}

} // namespace

Told toldTurns(const std::vector<Turn>& turns, bool won) {
    // Empty text and zero turns; told relies on this to add no battle words.
    if (turns.empty())
        return {};
    const std::vector<Group> groups = groupsOf(turns);
    const auto phrases = [](auto first, auto last) {
        std::vector<std::string> words;
        for (auto g = first; g != last; ++g)
            words.push_back(doing(*g->turn) + times(g->count));
        return words;
    };
    // A battle not won counts as lost unless its last action was a retreat. Reading back() needs
    // the check for empty turns above.
    const bool lost = !won && kindOf(turns.back()) != ActionKind::Retreat;
    if (groups.size() <= listedGroups) {
        std::string text = capitalised(listed(phrases(groups.begin(), groups.end())));
        if (lost)
            text += ", and let the opponent win: the defeat leaves HP 1 and keeps your MP";
        return {text + ".", turns.size()};
    }
    // A rule's wording runs until the opponent falls, so it suits only a won battle.
    if (won) {
        if (const auto rule = ruleOf(turns))
            return {*rule, turns.size()};
    }
    // Counts turns, not groups: opening groups of 5, 1 and 4 give 10.
    std::size_t first = 0;
    for (std::size_t g = 0; g < firstGroups; ++g)
        first += static_cast<std::size_t>(groups[g].count);
    return {capitalised(listed(phrases(groups.begin(), groups.begin() + firstGroups))) +
                "; then ask for the next hint.",
            first};
}

Told told(const Move& move) {
    std::string text;
    const auto sentence = [&](const std::string& words) {
        if (!text.empty())
            text += ' ';
        text += words;
        text += '.';
    };
    for (std::size_t i = 0; i < move.prep.give.size(); ++i) {
        // Zero entries are skipped, so only what is actually given gets a sentence.
        if (move.prep.give[i] > 0)
            sentence(std::string("Give EXP to ") + giveTargets[i] + times(move.prep.give[i]));
    }
    for (std::size_t i = 0; i < move.prep.buy.size(); ++i) {
        const int n = move.prep.buy[i];
        // The number appears only above one: "Buy Herb in the Shop", but "Buy 3 Herb in the Shop".
        if (n > 0)
            sentence("Buy " + (n > 1 ? std::to_string(n) + " " : std::string()) + goods[i] +
                     " in the Shop");
    }
    if (move.prep.rest)
        sentence("Rest");
    if (!move.place.empty())
        sentence("Enter " + move.place);
    const Told battle = toldTurns(move.turns, move.won);
    // Added without sentence(), because the battle's text already ends in its own full stop.
    if (!battle.text.empty())
        text += (text.empty() ? "" : " ") + battle.text;
    return {text, battle.turns};
}

} // namespace zarnith::solve
