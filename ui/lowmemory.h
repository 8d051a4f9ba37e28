// When memory runs out, the desktop game says so and exits with status 1, rather than hang or
// crash. Qt does not survive a lack of memory while it starts: it reports a thread it could not
// start (its accessibility bridge, its raster engine's helpers) with a warning and then waits
// for that thread for ever, with no window shown, or it crashes in its icon loader. Under a
// limit of the address space (ulimit -v, prlimit --as) of 90 to 130 MB it did one or the other,
// from 140 MB on it mostly started, but GLib aborted once at 200 MB and a thread failed at 256 MB;
// so the game does not start under a limit below `addressSpaceNeeded`. Later, an allocation that
// fails outside Qt's own recovery ends in std::terminate, and a thread Qt cannot start hangs it as
// before: both are caught.
#pragma once

#include <cstddef>

namespace zarnith {

inline constexpr std::size_t addressSpaceNeeded = 384 * 1024 * 1024;

// Whether the limit of the address space leaves the game room to start; when it does not, says
// so on standard error ("zarnith: cannot start: out of memory ...").
bool roomToStart();

// Installs the watch for the rest of the program: a Qt message handler that passes every other
// message on to the one installed before it, and a terminate handler.
void stopOnLowMemory();

} // namespace zarnith
