/*
 * A linear search by code; the returned pointer stays valid because the roster is static.
 */
#include "battle/roster.hpp"

#include "model/text.hpp"

namespace zarnith {

const Opponent* findOpponent(std::string_view code) {
    for (const Opponent& opponent : roster) {
        if (sameText(code, opponent.code))
            return &opponent;
    }
    return nullptr;
}

} // namespace zarnith
