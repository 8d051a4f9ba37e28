// The hint for a saved game's text: what a front end's worker is handed by the session
// (Session::perform(Command::Hint)), away from the thread that draws, on the desktop and in the
// page alike. The game is restored in a run of the worker's own; a text that cannot be read gets
// the reason in a sentence instead.
#pragma once

#include <string>
#include <string_view>

namespace zarnith::solve {

std::string hintForSavedGame(std::string_view text);

} // namespace zarnith::solve
