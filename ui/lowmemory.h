// When memory runs out, the desktop game says so and exits with status 1, rather than hang or
// crash. Qt does not survive a lack of memory while it starts: it reports a thread it could not
// start (its accessibility bridge, its raster engine's helpers) with a warning and then waits
// for that thread for ever, with no window shown, or it crashes in its icon loader. Under a
// limit of the address space (ulimit -v, prlimit --as) of 90 to 130 MB it did one or the other,
// from 140 MB on it mostly started, but GLib aborted once at 200 MB and a thread failed at 256 MB;
// so the game does not start under a limit below `addressSpaceNeeded`. Later, an allocation that
// fails outside Qt's own recovery ends in std::terminate, and a thread Qt cannot start hangs it as
// before: both are caught. Most of the address space went to the C library's allocator, which
// reserves 64 MB for each thread that allocates (686 MB at the most, from the greeting through a
// file dialog and a hint): near the limit Qt's own allocations then failed unchecked, a SIGSEGV
// in QXcbWindow::setWindowIcon as the hint's box opened at 392 to 400 MB. With one arena for all
// threads the same play reached 162 MB.
#pragma once

#include <cstddef>

namespace zarnith {

inline constexpr std::size_t addressSpaceNeeded = 384 * 1024 * 1024;

// Has the C library's allocator serve every thread from one arena; called first, before any
// thread starts.
void spareAddressSpace();

// Whether the limit of the address space leaves the game room to start; when it does not, says
// so on standard error ("zarnith: cannot start: out of memory ...").
bool roomToStart();

// Installs the watch for the rest of the program: a Qt message handler that passes every other
// message on to the one installed before it, and a terminate handler.
void stopOnLowMemory();

} // namespace zarnith
