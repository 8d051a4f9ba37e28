// A game's timeline in a file of its own, beside the saved game it belongs to (a file the player
// saved, the console's `save`): read whole, and written by the saved games' atomic writer, which
// replaces nothing there but a timeline.
#pragma once

#include "session/timeline.hpp"

#include <optional>
#include <string>

namespace zarnith {

// The timeline beside the saved game at `savePath`: an empty one when there is no file, or
// nothing with the reason when the file cannot be read or is damaged.
std::optional<Timeline> readTimelineBeside(const std::string& savePath, std::string& problem);

// Writes the timeline beside the saved game at `savePath`; yields the reason it failed, or "".
// An empty timeline is written only where a file already stands, which it then replaces.
std::string writeTimelineBeside(const std::string& savePath, const Timeline& timeline);

} // namespace zarnith
