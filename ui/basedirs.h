// The XDG base directories as their rules have them: a path in XDG_DATA_HOME, XDG_CONFIG_HOME,
// XDG_CACHE_HOME or XDG_STATE_HOME that is not absolute is ignored, and the default taken
// instead. Qt 6.4 takes such a path against the current folder, so a game started from another
// folder would find none of its saved games.
#pragma once

namespace zarnith {

// Unsets each of those variables that holds a relative path; called before Qt reads them.
void ignoreRelativeBaseDirectories();

} // namespace zarnith
