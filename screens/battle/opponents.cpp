#include "screens/battle/opponents.hpp"

namespace zarnith {

// The code is read, not searched for: a campaign level's digit, or "t" and a floor number
// written without a leading zero.
std::optional<OpponentId> opponentByCode(std::string_view code) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (code.size() == 1 && code[0] >= '1' && code[0] <= '6')
        return static_cast<OpponentId>(code[0] - '1');
    if (code.size() < 2 || code.size() > 3 || code[0] != 't' || code[1] == '0')
        return std::nullopt;
    int floor = 0;
    for (char c : code.substr(1)) {
        if (!digit(c))
            return std::nullopt;
        floor = floor * 10 + (c - '0');
    }
    if (floor > 10)
        return std::nullopt;
    return static_cast<OpponentId>(static_cast<int>(OpponentId::MadBeast) + floor - 1);
}

} // namespace zarnith
