/*
 * Keeps one way as a list of moves, with an index from state hashes to positions in it. take
 * replaces both together, reach adds positions inside a move, and restFrom turns a position back
 * into the moves still to play.
 */
#include "tools/solve/plan.hpp"

namespace zarnith::solve {

int Plan::Rest::actions() const {
    int n = 0;
    for (const Move& move : moves)
        n += move.actions;
    return n;
}

std::optional<Plan::Rest> Plan::restFrom(std::uint64_t state) const {
    const auto found = places_.find(state);
    if (found == places_.end() || found->second.move >= moves_.size())
        return std::nullopt;
    const Place at = found->second;
    Rest rest;
    rest.move = at.move;
    rest.turn = at.turn;
    rest.moves.assign(moves_.begin() + static_cast<std::ptrdiff_t>(at.move), moves_.end());
    if (at.turn > 0) {
        // Within a battle: what is left of it is the battle under way, with nothing before it.
        Move& under = rest.moves.front();
        const std::size_t from = under.turns[at.turn].line;
        under.prep = {};
        under.place.clear();
        under.turns.erase(under.turns.begin(),
                          under.turns.begin() + static_cast<std::ptrdiff_t>(at.turn));
        for (Turn& turn : under.turns)
            turn.line -= from;
        under.lines.erase(under.lines.begin(),
                          under.lines.begin() + static_cast<std::ptrdiff_t>(from));
        under.actions = static_cast<int>(under.turns.size());
    }
    return rest;
}

void Plan::take(const Way& way, std::uint64_t start) {
    clear();
    moves_ = way.moves;
    places_[start] = {0, 0};
    // The last move's state gets the position past the end, for which restFrom gives nothing.
    for (std::size_t k = 0; k < moves_.size(); ++k)
        places_[moves_[k].reached] = {k + 1, 0};
}

void Plan::reach(std::uint64_t state, std::size_t move, std::size_t turn) {
    places_[state] = {move, turn};
}

void Plan::clear() {
    moves_.clear();
    places_.clear();
}

} // namespace zarnith::solve
