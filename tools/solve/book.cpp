/*
 * Turns text lines that describe moves into ways played out on a simulated game, and turns ways
 * back into text. read() walks the lines, moveOf() checks the shape of one, and played() carries
 * it out on a Sim whose state passes from line to line, so a move has meaning only after the moves
 * above it under the same element. theBook() does this once for the built-in text and keeps the
 * result beside the starting states. bookWayFrom() compares a caller's state with those, while
 * waysOfBook() puts any other text through the same reading.
 */
#include "tools/solve/book.hpp"

#include "tools/solve/battle.hpp"
#include "tools/solve/place.hpp"
#include "tools/solve/prep.hpp"

#include "model/words.hpp"

#include <algorithm>
#include <array>
#include <charconv>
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
give 4 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at "Final Level" do Bat.i5 Bat.A4 Bat.i3 Bat.i4 Bat.A4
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
give 4 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at "Final Level" do Bat.i5 Bat.W4 Bat.i3 Bat.i4 Bat.W4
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
give 4 0 0 0 0 0 buy 0 0 0 1 0 rest 1 at "Final Level" do Bat.i5 Bat.A4 Bat.i3 Bat.i4 Bat.A4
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
give 0 1 0 0 0 2 buy 0 0 0 1 0 rest 1 at "Final Level" do Bat.i5 Bat.E4 Bat.i3 Bat.i4 Bat.E4
)";

// Scans for an exact match, so the index returned is the one that playBattle() and Turn::action
// use. An unknown name gives -1, which moveOf() turns into a refused line.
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
    // Both steps append to move.lines in the order they are played, and entering is not tried once
    // the preparation has been refused. A refusal can leave the sim part way through the move, so
    // read() gives up at that point and does not go on from it.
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

// The element's name stands beside the way because read() leaves way.element unset; bookWayFrom()
// and waysOfBook() fill it in on their own copies.
struct Booked {
    std::string element;
    Way way; // from the element's new game
};

// A number of a book's line; none when the word is not one.
std::optional<int> numberIn(const std::string& word) {
    int n = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    // from_chars stops quietly at the first character that does not fit, so a word such as 3x
    // would pass as 3 without the check that the whole word was used. An empty word or a number
    // too large for an int comes back as an error.
    if (error != std::errc{} || end != word.data() + word.size())
        return std::nullopt;
    return n;
}

// A move's line: give, six counts, buy, five, rest and one, at and the place, do and buttons.
struct MoveLine {
    Prep prep;
    Place place;
    std::vector<int> actions;
};

std::optional<MoveLine> moveOf(const std::vector<Word>& words) {
    // The fixed part is 18 words, at positions 0 to 17, and the buttons start at 18. The size is
    // tested first, so the keyword tests never index past the end. A place name of two words must
    // arrive as a single word, or the word at 17 would no longer be do.
    constexpr std::size_t fixed = 1 + 6 + 1 + 5 + 2 + 2 + 1;
    if (words.size() < fixed || words[0].text != "give" || words[7].text != "buy" ||
        words[13].text != "rest" || words[15].text != "at" || words[17].text != "do")
        return std::nullopt;
    MoveLine line;
    std::array<int, 12> counts{};
    // These are the positions of the numbers, with the keywords between them left out. For give 2
    // 3 0 0 0 0 buy 0 0 0 1 0 rest 1, counts becomes 2 3 0 0 0 0, then 0 0 0 1 0, then 1: six for
    // give, five for buy and the last for rest.
    const std::array<std::size_t, 12> at = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14};
    for (std::size_t i = 0; i < at.size(); ++i) {
        const auto n = numberIn(words[at[i]].text);
        if (!n)
            return std::nullopt;
        counts[i] = *n;
    }
    std::copy(counts.begin(), counts.begin() + 6, line.prep.give.begin());
    std::copy(counts.begin() + 6, counts.begin() + 11, line.prep.buy.begin());
    line.prep.rest = counts[11] != 0;
    const auto place = placeNamed(words[16].text);
    if (!place)
        return std::nullopt;
    line.place = *place;
    for (std::size_t i = fixed; i < words.size(); ++i) {
        const int action = actionNamed(words[i].text);
        if (action < 0)
            return std::nullopt;
        line.actions.push_back(action);
    }
    return line;
}

// All or nothing: a single line that cannot be read or played discards the whole text. Skipping a
// bad move would not do, since each later move was written for the state that the earlier ones
// leave.
std::optional<std::vector<Booked>> read(std::string_view text) {
    std::vector<Booked> ways;
    Sim sim;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may have no newline. Without the npos case, end + 1 would wrap round to 0
        // and the same line would be read for ever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // The built-in text opens with a newline, so its first line is empty and is passed over
        // here.
        if (isBlankOrComment(line))
            continue;
        std::string problem;
        const auto words = splitWords(line, problem);
        if (!words || words->empty())
            return std::nullopt;
        // An element line with a missing or extra word falls through to moveOf(), which refuses it
        // because it does not begin with give.
        if (words->front().text == "element" && words->size() == 2) {
            Booked booked;
            booked.element = (*words)[1].text;
            // One Sim serves every element, so it has to be put back to a new game here; otherwise
            // the next way would go on from the end of the last. Setting way.end at once gives a
            // way without moves a proper end too.
            sim.reset(newGameOf(booked.element));
            booked.way.end = sim.snapshot();
            ways.push_back(std::move(booked));
            continue;
        }
        const auto step = moveOf(*words);
        // A move above the first element line has no way to join and no state to start from, so it
        // is refused.
        if (ways.empty() || !step)
            return std::nullopt;
        Way& way = ways.back().way;
        const auto move = played(sim, step->prep, step->place, step->actions);
        if (!move)
            return std::nullopt;
        way.lines.insert(way.lines.end(), move->lines.begin(), move->lines.end());
        way.moves.push_back(*move);
        // Each move holds exactly one battle, counted whether it was won or not; Move::won keeps
        // the outcome. The actions include those of the preparation.
        way.battles += 1;
        way.actions += move->actions;
        way.end = sim.snapshot();
    }
    return ways;
}

// The book played once, when a hint first needs it, with the states its ways begin in.
struct Book {
    // ways and starts run in parallel: starts[i] is the state that ways[i] begins in, and
    // bookWayFrom() relies on the shared index.
    std::vector<Booked> ways;
    std::vector<Snapshot> starts; // of each way
    Snapshot newGame;
};

const Book& theBook() {
    // A function-local static is built on the first call only, and the reference stays valid for
    // the rest of the program. If the text does not read, ways is left empty and bookWayFrom()
    // answers none for every state.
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

// Passes no list for the clicks, since they only set up the state. read() starts each way here and
// theBook() compares against it, so both must reach exactly the same state.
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
        // The whole state must be equal, so a state from the middle of a way finds nothing. The
        // element is already chosen here, so the way is returned without an opening.
        if (state == book.starts[i])
            return ways[i].way;
    }
    if (!(state == book.newGame))
        return std::nullopt;
    const auto best =
        std::min_element(ways.begin(), ways.end(), [](const Booked& a, const Booked& b) {
            // Battles decide first and actions only break a tie; if both are equal, the earlier
            // element in the text wins. In the built-in text fire and earth take 20 battles each,
            // water and wind 18, so the choice between those two falls to their actions.
            return std::tie(a.way.battles, a.way.actions) < std::tie(b.way.battles, b.way.actions);
        });
    // A copy, because the book is shared by all callers and must not take on the opening added
    // below.
    Way way = best->way;
    way.element = best->element;
    Sim sim;
    sim.reset(state);
    sim.click("Start." + best->element, &way.opening);
    sim.click("Start.ok", &way.opening);
    // The way's lines were recorded from the state after the choice, so the clicks that make the
    // choice go in front. The battle and action counts stay as they were.
    way.lines.insert(way.lines.begin(), way.opening.begin(), way.opening.end());
    return way;
}

std::string bookText(const std::vector<Way>& ways) {
    std::string text;
    for (const Way& way : ways) {
        // The name is taken from way.element, so the caller must hand over ways in which it is
        // set.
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
    // Text with only blank lines or comments gives an empty list, which is not the same as the
    // none returned for a line that fails.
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
