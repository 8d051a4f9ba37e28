// The hint between the session and the worker that a front end runs it on (tools/solve/hint,
// away from the thread that draws): what it is worked out for, and what comes back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace zarnith {

// The game at rest, as its saved game, and the file of its timeline, from which a game that can
// no longer be won gets a way back.
struct HintState {
    std::string game;
    std::string timeline;
};

// The hint's words, and for a game that can no longer be won the point of its timeline to go
// back to, numbered from the first, with the sentence that offers it.
struct HintAnswer {
    std::string text;
    std::optional<std::size_t> backTo;
    std::string offer;
};

} // namespace zarnith
