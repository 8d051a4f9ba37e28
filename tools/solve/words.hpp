// A step of a way in words a player follows: what to give EXP to, what to buy, whether to
// rest, where to go, and the battle's actions by what they are (a spell is cast, an item used,
// Focus focused). A long battle is told as a rule when one rule tells every turn of it exactly
// ("Cast Bubble until the opponent falls; use Fruit when your HP is 2 or less."), else its
// first turns, to ask again after them.
#pragma once

#include "tools/solve/search.hpp"

#include <string>
#include <vector>

namespace zarnith::solve {

// Words, and how many of the battle's turns they tell: all of them, or the first, after which
// the player asks again.
struct Told {
    std::string text;
    std::size_t turns = 0;
};

// The words of a way's battle with what comes before it.
Told told(const Move& move);

// The words of a battle's actions alone, a whole sentence or more.
Told toldTurns(const std::vector<Turn>& turns, bool won);

} // namespace zarnith::solve
