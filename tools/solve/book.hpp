// The book: ways to the final level found beforehand, by wider searches than a hint can afford,
// from the states every game passes through: the main menu just after each element is chosen.
// A hint asked there, or on the start screen of a new game, follows the book's way, which the
// sim plays again move by move, so every state of it is the real game's. `zarnith-solve --book`
// writes the book's text (tools/solve/book.cpp holds it).
//
// One line a move: `give` and six clicks of Give EXP (HP, MP, fire, water, wind, earth), `buy`
// and five counts of the shop's goods, `rest` 0 or 1, `at` and the place, `do` and the battle's
// buttons. An element's way begins with a line `element NAME`.
#pragma once

#include "tools/solve/search.hpp"

#include <optional>
#include <string>
#include <vector>

namespace zarnith::solve {

// The main menu of a new game just after the element was chosen with OK.
Snapshot newGameOf(const std::string& element);
// A new game at rest on its start screen, the greeting answered.
Snapshot newGame();

// The book's way from the state, when the state is one the book begins in; for the start screen
// of a new game, the way of the element that the book takes the fewest battles with, its choice
// first.
std::optional<Way> bookWayFrom(const Snapshot& state);

// The text of the ways, as the book holds them.
std::string bookText(const std::vector<Way>& ways);

// The ways of a book's text, played from each element's new game; none when a line does not
// play.
std::optional<std::vector<Way>> waysOfBook(const std::string& text);

} // namespace zarnith::solve
