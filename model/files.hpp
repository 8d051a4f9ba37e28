// The files of saved games: read whole, with a limit, and written so that a crash at any moment
// leaves either the old file or the new one, never a part of either.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zarnith {

// Writes the text to a temporary file in the folder of `path` (see isPartialWrite), flushes it
// to the disk, renames it over `path` and flushes the folder. Yields the reason it failed, or the
// empty text; a failure leaves `path` as it was and no temporary file behind. What stands at `path`
// is never replaced by anything but a saved game: a symbolic link is written through, to the file
// it names (which is then replaced as `path` would be), and anything but a regular file there (a
// folder, a device such as /dev/full, a pipe) is refused untouched, whoever runs the game.
// With `mayReplace`, a regular file already there is replaced only when that check, given the
// file's first `headLength` bytes (fewer in a shorter file), yields the empty text; else its
// reason is the refusal and the file stays as it was.
inline constexpr std::size_t headLength = 64;
using ReplaceCheck = std::function<std::string(std::string_view head)>;
std::string writeFileAtomically(const std::string& path, std::string_view text,
                                const ReplaceCheck& mayReplace = {});

// The path that writeFileAtomically replaces for `path`: `path` itself, or the file its chain of
// symbolic links ends at. Yields the reason there is none (a loop of links, a target that is
// not a regular file), or the empty text.
std::string replacedPath(const std::string& path, std::string& target);

// Whether a file's name (without its folder) is one that writeFileAtomically gives its temporary
// files: a dot, the name of the file it writes, ".zarnith-partial-" and six letters or digits.
// No player types such a name, and no other program writes one.
bool isPartialWrite(std::string_view name);

// Removes from the folder what writes cut short left behind (a crash, kill -9), and only that:
// files of such a name that this user owns, with no other name, that no write holds open now,
// and whose bytes begin as `opening` begins (as far as they go). Yields how many it removed.
std::size_t removePartialWrites(const std::string& folder, std::string_view opening);

// Reads the regular file at `path`, of at most `limit` bytes, into `text`. Yields the reason it
// failed, or the empty text. Anything but a regular file (a folder, a device, a pipe) is refused
// without reading from it.
std::string readWholeFile(const std::string& path, std::size_t limit, std::string& text);

} // namespace zarnith
