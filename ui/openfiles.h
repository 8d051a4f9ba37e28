// The files the desktop game may hold open. Qt and GLib need a few dozen descriptors (the X
// connection, a wake-up pipe for each thread's event loop, the file dialogs' watches) and abort
// when one cannot be had: under `ulimit -n` 6 to 14 GLib stopped with a trap, at 16 the windows
// were drawn black, at 17 the X connection broke. At most 23 were open at once (a file dialog
// open, the hint worked out), so the game asks for `openFilesNeeded` with room to spare.
#pragma once

namespace zarnith {

inline constexpr long openFilesNeeded = 64;

// Raises the limit of open files to what the game needs where the hard limit allows it; when it
// does not, says so on standard error ("zarnith: cannot start: too few open files ...") and
// yields false.
bool roomForFiles();

} // namespace zarnith
