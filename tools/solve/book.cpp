#include "tools/solve/book.hpp"

#include "tools/solve/battle.hpp"
#include "tools/solve/place.hpp"
#include "tools/solve/prep.hpp"

#include <algorithm>
#include <sstream>
#include <tuple>

namespace zarnith::solve {
namespace {

// Written by `zarnith-solve --book`; each way is the shortest of several wide searches.
constexpr const char* bookLines = R"(
element fire
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Level1 do Bat.F1 Bat.F1 Bat.F1 Bat.F1
give 2 0 0 0 0 0 buy 0 0 0 0 0 rest 1 at Level2 do Bat.F1 Bat.F1 Bat.F1 Bat.i2 Bat.F1 Bat.F1 Bat.i3 Bat.F1 Bat.F1 Bat.i1 Bat.F1 Bat.F1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.i4
give 3 0 0 0 0 0 buy 0 0 0 0 0 rest 1 at Level3 do Bat.i4 Bat.W1 Bat.W1 Bat.i2 Bat.W1 Bat.W1 Bat.W1
give 2 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at Level4 do Bat.i4 Bat.i4 Bat.i1 Bat.F1 Bat.i1 Bat.i5 Bat.i4
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor2 do Bat.i2 Bat.i5 Bat.F1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor3 do Bat.i5
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor4 do Bat.i4 Bat.A1 Bat.A1 Bat.A1
give 2 3 0 0 0 0 buy 0 0 0 1 0 rest 1 at Floor5 do Bat.W1 Bat.W1 Bat.W1 Bat.W1 Bat.W1
give 0 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at Floor1 do Bat.F1 Bat.F1 Bat.F1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.F1 Bat.F1 Bat.F1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.F1 Bat.F1 Bat.F1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.F1 Bat.F1 Bat.F1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.F1 Bat.F1 Bat.F1
give 0 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at Floor1 do Bat.F1 Bat.F1 Bat.F1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.F1 Bat.F1 Bat.F1
give 0 0 0 0 6 0 buy 0 0 0 1 0 rest 1 at Floor6 do Bat.A3 Bat.A2
give 0 0 0 0 3 0 buy 0 0 0 1 0 rest 1 at Floor7 do Bat.A4 Bat.Command2 Bat.Command2 Bat.A3
give 0 0 0 0 0 0 buy 0 5 0 1 0 rest 1 at Level5 do Bat.A4 Bat.Command2 Bat.i2 Bat.i2 Bat.Command2 Bat.A4
give 4 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at Final Level do Bat.i5 Bat.A4 Bat.i3 Bat.i4 Bat.A4
element water
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Level1 do Bat.W1 Bat.W1 Bat.W1 Bat.W1
give 2 0 0 0 0 0 buy 0 0 0 0 0 rest 1 at Level2 do Bat.W1 Bat.W1 Bat.W1 Bat.i2 Bat.W1 Bat.W1 Bat.i3 Bat.W1 Bat.W1 Bat.i1 Bat.W1 Bat.W1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.i4
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor2 do Bat.Command2 Bat.i1 Bat.W1 Bat.W1 Bat.W1 Bat.W1
give 2 0 0 2 0 0 buy 0 0 0 0 0 rest 1 at Level3 do Bat.i4 Bat.W2 Bat.i1 Bat.Command2 Bat.W2
give 2 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at Level4 do Bat.i4 Bat.i4 Bat.i4 Bat.i2 Bat.i5 Bat.F1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor3 do Bat.i5
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor4 do Bat.i2 Bat.i5 Bat.i4
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor5 do Bat.W2 Bat.Command2 Bat.W2
give 0 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at Floor1 do Bat.W2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.W2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.W2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.W2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.W2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.W2
give 2 3 0 6 0 0 buy 0 0 0 1 0 rest 1 at Floor6 do Bat.W3 Bat.W2
give 0 0 0 0 0 0 buy 0 4 1 1 0 rest 1 at Level5 do Bat.W4 Bat.Command2 Bat.i2 Bat.i2 Bat.Command2 Bat.W4
give 4 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at Final Level do Bat.i5 Bat.W4 Bat.i3 Bat.i4 Bat.W4
element wind
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Level1 do Bat.A1 Bat.A1 Bat.A1 Bat.A1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.A1 Bat.i3 Bat.A1 Bat.A1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor2 do Bat.A1 Bat.A1 Bat.i1 Bat.Command2 Bat.A1 Bat.A1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor3 do Bat.i2 Bat.A1 Bat.i1 Bat.A1 Bat.A1
give 0 0 0 0 3 0 buy 0 0 0 0 0 rest 1 at Level2 do Bat.A2 Bat.Command2 Bat.A2
give 4 0 0 0 0 0 buy 0 0 0 0 0 rest 1 at Level3 do Bat.i4 Bat.A2 Bat.i1 Bat.Command2 Bat.A2
give 2 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at Level4 do Bat.i4 Bat.i4 Bat.i4 Bat.i2 Bat.i5 Bat.F1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor4 do Bat.i2 Bat.i5 Bat.i4
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.i4
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor5 do Bat.i5 Bat.W1 Bat.W1
give 0 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at Floor1 do Bat.A2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.A2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.A2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.A2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.A2
give 2 3 0 0 5 0 buy 0 0 0 1 0 rest 1 at Floor6 do Bat.A3 Bat.A2
give 0 0 0 0 0 0 buy 0 4 1 1 0 rest 1 at Level5 do Bat.A4 Bat.Command2 Bat.i2 Bat.i2 Bat.Command2 Bat.A4
give 4 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at Final Level do Bat.i5 Bat.A4 Bat.i3 Bat.i4 Bat.A4
element earth
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Level1 do Bat.E1 Bat.E1 Bat.E1 Bat.E1
give 2 0 0 0 0 0 buy 0 0 0 0 0 rest 1 at Level2 do Bat.E1 Bat.E1 Bat.E1 Bat.i2 Bat.E1 Bat.E1 Bat.i3 Bat.E1 Bat.E1 Bat.i1 Bat.E1 Bat.E1
give 1 1 0 0 0 0 buy 0 0 0 0 0 rest 1 at Level3 do Bat.W1 Bat.W1 Bat.i1 Bat.W1 Bat.i2 Bat.W1 Bat.i1 Bat.i4 Bat.W1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.i4
give 0 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at Floor2 do Bat.i5 Bat.F1
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor3 do Bat.i4 Bat.i4
give 2 0 0 0 0 3 buy 0 0 0 1 0 rest 1 at Floor4 do Bat.i4 Bat.E2 Bat.E2
give 0 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at Floor5 do Bat.E2 Bat.E2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.E2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.E2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.E2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.E2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.E2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.E2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.Command2 Bat.E2
give 0 0 0 0 0 0 buy 0 0 0 0 0 rest 0 at Floor1 do Bat.E2
give 9 1 0 0 0 0 buy 0 0 0 1 0 rest 1 at Floor6 do Bat.W1 Bat.W1 Bat.W1 Bat.W1 Bat.W1 Bat.W1 Bat.F1
give 0 0 0 0 0 0 buy 0 4 1 1 0 rest 1 at Level4 do Bat.F1 Bat.F1 Bat.F1 Bat.i2 Bat.F1 Bat.F1 Bat.i2 Bat.i4 Bat.F1 Bat.F1
give 0 0 0 0 0 3 buy 0 0 0 1 0 rest 1 at Level5 do Bat.E3 Bat.Command2 Bat.i2 Bat.E3 Bat.i2 Bat.i2 Bat.i5 Bat.i5
give 0 1 0 0 0 2 buy 0 0 0 1 0 rest 1 at Final Level do Bat.i5 Bat.E4 Bat.i3 Bat.i4 Bat.E4
)";

int actionNamed(std::string_view button) {
    for (std::size_t a = 0; a < battleActions.size(); ++a) {
        if (battleActions[a].button == button)
            return static_cast<int>(a);
    }
    return -1;
}

// A move of the book played from the sim's state, as the search would have written it.
std::optional<Move> played(Sim& sim, const Prep& prep, const Place& place,
                           const std::vector<int>& actions) {
    Move move;
    move.prep = prep;
    move.place = place.name;
    if (!applyPrep(sim, prep, &move.lines) || !enter(sim, place, &move.lines))
        return std::nullopt;
    const auto end = playBattle(sim, sim.snapshot(), actions);
    if (!end)
        return std::nullopt;
    move.won = end->won;
    move.turns = end->turns;
    for (Turn& turn : move.turns)
        turn.line += move.lines.size();
    move.lines.insert(move.lines.end(), end->lines.begin(), end->lines.end());
    move.actions = prep.actions() + static_cast<int>(move.turns.size());
    move.reached = snapshotHash(end->state);
    return move;
}

struct Booked {
    std::string element;
    Way way; // from the element's new game
};

std::optional<std::vector<Booked>> read(const std::string& text) {
    std::vector<Booked> ways;
    std::istringstream lines(text);
    Sim sim;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word))
            continue;
        if (word == "element") {
            Booked booked;
            words >> booked.element;
            sim.reset(newGameOf(booked.element));
            booked.way.end = sim.snapshot();
            ways.push_back(std::move(booked));
            continue;
        }
        if (ways.empty() || word != "give")
            return std::nullopt;
        Prep prep;
        for (int& n : prep.give)
            words >> n;
        words >> word;
        for (int& n : prep.buy)
            words >> n;
        int rest = 0;
        words >> word >> rest >> word;
        prep.rest = rest != 0;
        std::string name;
        words >> name;
        if (name == "Final") {
            std::string level;
            words >> level;
            name += " " + level;
        }
        const auto place = placeNamed(name);
        words >> word;
        std::vector<int> actions;
        for (std::string button; words >> button;)
            actions.push_back(actionNamed(button));
        if (!place || std::find(actions.begin(), actions.end(), -1) != actions.end())
            return std::nullopt;
        Way& way = ways.back().way;
        const auto move = played(sim, prep, *place, actions);
        if (!move)
            return std::nullopt;
        way.lines.insert(way.lines.end(), move->lines.begin(), move->lines.end());
        way.moves.push_back(*move);
        way.battles += 1;
        way.actions += move->actions;
        way.end = sim.snapshot();
    }
    return ways;
}

// The book played once, when a hint first needs it, with the states its ways begin in.
struct Book {
    std::vector<Booked> ways;
    std::vector<Snapshot> starts; // of each way
    Snapshot newGame;
};

const Book& theBook() {
    static const Book played = [] {
        Book book;
        book.ways = read(bookLines).value_or(std::vector<Booked>{});
        for (const Booked& booked : book.ways)
            book.starts.push_back(newGameOf(booked.element));
        book.newGame = newGame();
        return book;
    }();
    return played;
}

} // namespace

Snapshot newGame() {
    Sim sim;
    sim.startNew();
    sim.settle(nullptr);
    return sim.snapshot();
}

Snapshot newGameOf(const std::string& element) {
    Sim sim;
    sim.reset(newGame());
    sim.click("Start." + element, nullptr);
    sim.click("Start.ok", nullptr);
    return sim.snapshot();
}

std::optional<Way> bookWayFrom(const Snapshot& state) {
    const Book& book = theBook();
    const std::vector<Booked>& ways = book.ways;
    if (ways.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < ways.size(); ++i) {
        if (state == book.starts[i])
            return ways[i].way;
    }
    if (!(state == book.newGame))
        return std::nullopt;
    const auto best =
        std::min_element(ways.begin(), ways.end(), [](const Booked& a, const Booked& b) {
            return std::tie(a.way.battles, a.way.actions) < std::tie(b.way.battles, b.way.actions);
        });
    Way way = best->way;
    way.element = best->element;
    Sim sim;
    sim.reset(state);
    sim.click("Start." + best->element, &way.opening);
    sim.click("Start.ok", &way.opening);
    way.lines.insert(way.lines.begin(), way.opening.begin(), way.opening.end());
    return way;
}

std::string bookText(const std::vector<Way>& ways) {
    std::string text;
    for (const Way& way : ways) {
        text += "element " + way.element + "\n";
        for (const Move& move : way.moves) {
            text += "give";
            for (int n : move.prep.give)
                text += " " + std::to_string(n);
            text += " buy";
            for (int n : move.prep.buy)
                text += " " + std::to_string(n);
            text +=
                std::string(" rest ") + (move.prep.rest ? "1" : "0") + " at " + move.place + " do";
            for (const Turn& turn : move.turns)
                text +=
                    " " + std::string(battleActions[static_cast<std::size_t>(turn.action)].button);
            text += "\n";
        }
    }
    return text;
}

std::optional<std::vector<Way>> waysOfBook(const std::string& text) {
    const auto booked = read(text);
    if (!booked)
        return std::nullopt;
    std::vector<Way> ways;
    for (const Booked& b : *booked) {
        Way way = b.way;
        way.element = b.element;
        ways.push_back(std::move(way));
    }
    return ways;
}

} // namespace zarnith::solve
