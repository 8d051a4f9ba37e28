/*
 * Builds the session's messages whose wording depends on a value: a reason, a place, a game's
 * summary, a size or a count. Each function puts its arguments between fixed phrases through one
 * joining helper and returns a new string, keeping no state and doing no input or output. Choosing
 * when a message is shown, and with which answers, is left to the caller. Arguments go in exactly
 * as given, so their punctuation must suit the sentence around them.
 */
#include "session/texts.hpp"

namespace zarnith::texts {
namespace {

// Nothing is put between the parts, so spaces, full stops and line breaks belong in the parts
// themselves. The parts are views: a temporary string passed in, as from keptLine or
// std::to_string, lives until the calling expression ends, long enough for the copy made here.
std::string join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts)
        text += part;
    return text;
}

// An empty name gives no line at all, so callers can add the result without a test. Otherwise the
// line ends with its own break, and what follows starts a new one.
std::string keptLine(std::string_view kept) {
    return kept.empty() ? std::string() : join({"The file is kept as ", kept, ".\n"});
}

} // namespace

std::string continueLast(std::string_view summary) {
    return join({"Continue the last game?\n", summary});
}

std::string continueBefore(std::string_view summary) {
    return join({"Continue the game saved before it?\n", summary});
}

std::string cannotLoadLast(std::string_view where, std::string_view reason, std::string_view kept) {
    return join(
        {"The last game, saved in ", where, ", cannot be loaded: ", reason, "\n", keptLine(kept)});
}

std::string cannotLoadBefore(std::string_view where, std::string_view reason,
                             std::string_view kept) {
    return join({"The game before it, saved in ", where, ", cannot be loaded either: ", reason,
                 "\n", keptLine(kept)});
}

std::string keptAs(std::string_view where) {
    return join({"The last game is kept as ", where, "; Open Game... brings it back."});
}

std::string cannotKeep(std::string_view reason) {
    return join(
        {"The game cannot be kept here: ", reason, ". File > Save Game... can save it elsewhere."});
}

// A clause without capital or full stop, because cannotKeepGame sets it after a colon and closes
// the sentence itself.
std::string wouldNotLoad(std::string_view reason) {
    return join({"it would not load again (", reason, ")"});
}

std::string cannotKeepGame(std::string_view reason) {
    return join({"This game cannot be kept: ", wouldNotLoad(reason),
                 ". The autosave stays as the last game that could be kept."});
}

std::string nothingKept(std::string_view reason) {
    return join({"No game will be kept here: ", reason,
                 ". File > Save Game... can save the game elsewhere."});
}

std::string noMoreKept(std::string_view reason) {
    return join(
        {"No more games can be kept here: ", reason, ". Open Game... can delete the games kept."});
}

std::string lockUnknown(std::string_view reason) {
    return join({"Zarnith cannot tell whether it is open in another window: ", reason,
                 ". This window plays without autosaves; File > Save Game... can save the game "
                 "elsewhere."});
}

std::string cannotEndOther(std::string_view reason) {
    return join({"The other window cannot be ended from here: ", reason, "."});
}

std::string cannotSaveNow(std::string_view reason) {
    return join({"The game cannot be saved now: ", reason, "."});
}

std::string cannotSaveTo(std::string_view where, std::string_view reason) {
    return join({"Cannot save the game to ", where, ": ", reason});
}

std::string savedIn(std::string_view where) {
    return join({"The game is saved in ", where, "."});
}

std::string cannotOpen(std::string_view where, std::string_view reason) {
    return join({"Cannot open the saved game ", where, ": ", reason});
}

std::string keptSize(std::size_t bytes) {
    // Rounds up to whole units of 1024 bytes: 0 gives 0, 1 and 1024 give 1, 1025 gives 2.
    return join({"The games kept here take ", std::to_string((bytes + 1023) / 1024), " KB."});
}

std::string keptGame(std::string_view summary, int battlesWon, std::string_view date) {
    // Only exactly 1 takes the singular; 0 takes the plural. Both choices open the bracket that
    // the last part closes.
    return join({summary, ", ", std::to_string(battlesWon),
                 battlesWon == 1 ? " battle won (" : " battles won (", date, ")"});
}

std::string deleteSure(std::string_view game) {
    return join({"Delete this kept game? It cannot be brought back.\n", game});
}

std::string cannotDelete(std::string_view where, std::string_view reason) {
    return join({"Cannot delete the kept game ", where, ": ", reason});
}

std::string goBackTo(std::string_view point) {
    return join({"Go back to this point of the game?\n", point,
                 "\nThe game as it stands now is kept as a game of its own, which Open Game... "
                 "brings back, and this game goes on from that point."});
}

std::string wentBack(std::string_view where, std::string_view point) {
    return join({"The game as it stood is kept as ", where,
                 "; Open Game... brings it back. The game goes on from ", point, "."});
}

// The full stop is added here, so goBack passes its reasons without one.
std::string cannotGoBack(std::string_view reason) {
    return join({"The game cannot go back now: ", reason, "."});
}

// When readTimeline could not set the file aside, `kept` is empty and the closing sentence
// directly follows the reason's line.
std::string timelineDamaged(std::string_view where, std::string_view reason,
                            std::string_view kept) {
    return join({"The timeline of this game, kept in ", where, ", cannot be read: ", reason, "\n",
                 keptLine(kept), "The game goes on, and its timeline starts again from here."});
}

} // namespace zarnith::texts
