// What the session asks or tells the player, in a box of the game's own with one button per
// answer: the question whether to continue the last game, where a game is kept, why it cannot be,
// the hint. Every front end shows it as it shows the game's message boxes, with the game's title
// unless the question has a title of its own, and answers it with Session::answer().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarnith {

struct Question {
    enum class Kind : std::uint8_t { Question, Error, Information, Count };
    Kind kind = Kind::Information;
    std::string text;
    // The buttons, in order. The first `listed` of them are a list of things to choose (Open
    // Game...'s kept games), shown one under another above the others.
    std::vector<std::string> answers;
    std::size_t listed = 0;
    // The answer that has the focus as the box appears, which Enter answers until the focus
    // moves, and the answer that Escape gives.
    std::size_t defaultAnswer = 0;
    std::size_t escapeAnswer = 0;
    // Its identity within the session: 1 for the first, then one more for each.
    std::uint64_t serial = 0;
    // Its own title ("Hint"), or "" for the game's.
    std::string title;
    // It comes when its answer is ready, not at once after the player's last key or click: a key
    // or a press that comes just as it appears was meant for what was there before, and the box
    // takes none until the guard's moment has passed (session/presses.hpp).
    bool unbidden = false;
};

std::string_view kindName(Question::Kind kind);

} // namespace zarnith
