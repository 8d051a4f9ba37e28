// The files of saved games: read whole, with a limit, and written so that a crash at any moment
// leaves either the old file or the new one, never a part of either.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zarnith {

// Writes the text to a temporary file in the folder of `path`, flushes it to the disk, renames
// it over `path` and flushes the folder. Yields the reason it failed, or the empty text; a
// failure leaves `path` as it was and no temporary file behind.
std::string writeFileAtomically(const std::string& path, std::string_view text);

// Reads the regular file at `path`, of at most `limit` bytes, into `text`. Yields the reason it
// failed, or the empty text. Anything but a regular file (a folder, a device, a pipe) is refused
// without reading from it.
std::string readWholeFile(const std::string& path, std::size_t limit, std::string& text);

} // namespace zarnith
