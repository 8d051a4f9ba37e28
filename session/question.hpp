// What the session asks or tells the player, in a box of the game's own with one button per
// answer: the question whether to continue the last game, where a game is kept, why it cannot be.
// Every front end shows it as it shows the game's message boxes, with the game's title.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zarnith {

struct Question {
    enum class Kind : std::uint8_t { Question, Error, Information };
    Kind kind = Kind::Information;
    std::string text;
    // The buttons, in order: the first is the default (Enter), the last is Escape's.
    std::vector<std::string> answers;
    // Its identity within the session: 1 for the first, then one more for each.
    std::uint64_t serial = 0;
};

} // namespace zarnith
