// The hint for a saved game's text: what a front end's worker is handed by the session
// (Session::perform(Command::Hint)), away from the thread that draws, on the desktop and in the
// page alike. The game is restored in a run of the worker's own; a text that cannot be read gets
// the reason in a sentence instead.
#pragma once

#include "session/hint_request.hpp"

#include <string>
#include <string_view>

namespace zarnith::solve {

// With the game's timeline: a game that can no longer be won gets the way back to the latest
// point from which it can (tools/solve/way_back). A timeline that cannot be read offers none.
HintAnswer hintForSavedGame(const HintState& state);
std::string hintForSavedGame(std::string_view text);

} // namespace zarnith::solve
