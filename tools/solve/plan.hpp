// The way the hints follow: the moves of the best way to the final level found so far, and the
// states that a player who does what the hints tell is in before each move (and within a battle
// told a few turns at a time). A hint asked in one of those states goes on along the way unless
// a search from there finds a shorter one, so that following the hints never takes more battles
// than the first way found, and never swings from one plan to another.
#pragma once

#include "tools/solve/search.hpp"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zarnith::solve {

class Plan {
public:
    // The rest of the way from a state on it: the move under way first, cut to the turns still
    // to come when the state is within it.
    struct Rest {
        std::vector<Move> moves;
        std::size_t move = 0; // where the first of them is in the plan
        std::size_t turn = 0; // the turns of it already taken
        int battles() const { return static_cast<int>(moves.size()); }
        int actions() const;
    };

    std::optional<Rest> restFrom(std::uint64_t state) const;
    // A new way, from the state before its first move.
    void take(const Way& way, std::uint64_t start);
    // The state within a move of the plan that its first `turn` turns lead to.
    void reach(std::uint64_t state, std::size_t move, std::size_t turn);
    void clear();

private:
    struct Place {
        std::size_t move;
        std::size_t turn;
    };
    std::vector<Move> moves_;
    std::unordered_map<std::uint64_t, Place> places_;
};

} // namespace zarnith::solve
