// Saved games: the snapshot of a settled run (model/snapshot) as a small text file that a person
// can read, and the loader that checks every line of such a file against the screens'
// declarations and the game's ranges before anything of a run changes.
//
//     zarnith-save 1
//     game "Zarnith 1.3"
//     summary "water 25, campaign level 3, tower floor 2, money 120, on the Main Menu screen"
//     screens Start sel Stats inv towr Bat camp
//     screen Start hidden seen default focus water
//     Start.ok "OK" enabled visible
//     Start.water "water" enabled visible selected
//     sel.Timer1 enabled
//     ...
//     checksum 0123456789abcdef
//
// The header gives the format's version and the game's; the summary is for people and is not
// read back. `screens` lists the screens that exist, in the order in which they were created.
// A `screen` line gives a screen's visible flag, whether it was ever shown, its background and
// its focused control; a control line gives a control's caption and flags in the console's
// words (a timer has only its enabled flag). Lines are keyed by name, so a file may hold them in
// any order, and a control or screen that it lacks keeps its declared state: a later version of
// the game with more controls still loads an older save. The checksum is the 64-bit FNV-1a hash
// of every byte before its line.
#pragma once

#include "model/run.hpp"
#include "model/snapshot.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarnith {

// The first word of every saved game, before its format's version.
inline constexpr std::string_view formatWord = "zarnith-save";
inline constexpr int saveFormat = 1;
inline constexpr std::string_view gameVersion = "Zarnith 1.3";
// A saved game is about 15 KB; anything much larger is not one.
inline constexpr std::size_t saveSizeLimit = 256 * 1024;

// Why the run cannot be saved now (a box is open, the run has ended, or a tick round would
// still change something), or the empty text.
std::string unsettledBecause(const Run& run);

// The saved game of the run's state. The run should be settled (see unsettledBecause).
std::string saveText(const Run& run);

// The summary line's text: the element levels, campaign level, tower floor and money, and the
// screen the game rests on.
std::string summaryOf(const Snapshot& snapshot);

// The battles won that the game keeps count of: each campaign level and tower floor first won,
// and every victory on the tower's first eight floors (further wins of the final level and of
// floors 9 and 10 leave no trace). It tells two points of one game apart.
int battlesWon(const Snapshot& snapshot);

// The 64-bit FNV-1a hash of the bytes, as the checksum line writes it.
std::uint64_t checksumOf(std::string_view bytes);
// The same hash carried on over more bytes: checksumOf(b, checksumOf(a)) is checksumOf(a + b), so
// that a text that grows at its end (the timeline) hashes only what it gained.
std::uint64_t checksumOf(std::string_view bytes, std::uint64_t from);

// Reads a saved game: the snapshot, or nothing with the reason in `problem` ("line 7: unknown
// control \"Stats.FY\""). Nothing in the text can do more than fail. Last, the state must be
// at rest, as every saved game was: one round of it, played in a scratch run, changes nothing.
std::optional<Snapshot> readSave(std::string_view text, std::string& problem);

// Whether a file's first bytes are a saved game's: its first line names the format. A file
// that is damaged further on is still the player's saved game; anything else is not.
bool startsAsSavedGame(std::string_view head);

// Why the loader refuses a game in this state, read from its lines, or the empty text: not one
// screen shown, two options of a group selected, a value out of its range (screens/ranges) or a
// state that play never reaches (screens/reachable). readSave checks it, and that the game is at
// rest; a run that is settled is at rest already.
std::string refusedState(const Snapshot& snapshot);

// Writes a saved game's text to `path` atomically (model/files.hpp), where nothing stands or a
// saved game does: any other file is refused with the reason and left as it is. Yields the
// reason it failed, or the empty text.
std::string writeSavedGame(const std::string& path, std::string_view text);

// Writes the run's saved game to `path` as writeSavedGame does; yields the reason it failed, or
// the empty text. A run that is not settled is not saved.
std::string saveGame(const Run& run, const std::string& path);

// Reads the saved game at `path`.
std::optional<Snapshot> loadGame(const std::string& path, std::string& problem);

} // namespace zarnith
