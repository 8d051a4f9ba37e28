// Everything the session says to the player, each sentence once, for every front end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zarnith::texts {

inline constexpr std::string_view yes = "Yes";
inline constexpr std::string_view no = "No";
inline constexpr std::string_view ok = "OK";
inline constexpr std::string_view takeOver = "Take Over";
inline constexpr std::string_view withoutAutosaves = "Play Without Autosaves";
inline constexpr std::string_view anotherFile = "Another File...";
inline constexpr std::string_view cancel = "Cancel";
inline constexpr std::string_view deleteGame = "Delete a Kept Game...";
inline constexpr std::string_view deleteIt = "Delete";

// The start-up question, with the summary of the game it would bring back.
std::string continueLast(std::string_view summary);
// The same for the previous autosave, after the autosave could not be loaded.
std::string continueBefore(std::string_view summary);
// A saved game of the autosave's that cannot be loaded, and the name it is kept under (or "").
std::string cannotLoadLast(std::string_view where, std::string_view reason, std::string_view kept);
std::string cannotLoadBefore(std::string_view where, std::string_view reason,
                             std::string_view kept);
inline constexpr std::string_view newGameStarts = "A new game starts.";
// A game the player did not continue, and where it is kept.
std::string keptAs(std::string_view where);

std::string cannotKeep(std::string_view reason);
// Why a game is not written: it would not load again, for this reason.
std::string wouldNotLoad(std::string_view reason);
// The game as it stands would not load again: the autosave stays as it was.
std::string cannotKeepGame(std::string_view reason);
std::string nothingKept(std::string_view reason);
// The storage holds what it can and no more (the browser's storage is full): said before the
// start-up question, or alone.
std::string noMoreKept(std::string_view reason);
// The lock cannot be taken for a reason other than another copy holding it.
std::string lockUnknown(std::string_view reason);

inline constexpr std::string_view openElsewhere =
    "This game is open in another window of Zarnith. Take it over here (the other window saves "
    "it and stops), or play a new game here without autosaves?";
// The copy that holds the lock is stopped (SIGSTOP, Ctrl+Z) and cannot give the game up.
inline constexpr std::string_view notAnswering =
    "The game is open in another window that does not answer: it is stopped. Take it over here "
    "(the other window is ended, and keeps its game first), or play a new game here without "
    "autosaves?";
inline constexpr std::string_view endOther =
    "Take Over ends the other window of Zarnith, which is stopped: it is let go on just long "
    "enough to keep its game, and the game then goes on here. End the other window?";
std::string cannotEndOther(std::string_view reason);
// Until the other copy has let the lock go.
inline constexpr std::string_view waitingForOther =
    "Waiting for the other window of Zarnith to keep the game and stop: the game goes on here "
    "as soon as it has.";
inline constexpr std::string_view takenOver =
    "This game has been taken over by another window of Zarnith: it is kept and goes on there. "
    "This window stops now.";

// What is left on show once the game has ended: its end, or, where another window took the
// game over, that it goes on there (which is no lost game).
inline constexpr std::string_view gameOver = "The game is over. Thanks for playing Zarnith!";
inline constexpr std::string_view takenOverEnded =
    "This game was taken over by another window of Zarnith, where it is kept and goes on.";

std::string cannotSaveNow(std::string_view reason);
std::string cannotSaveTo(std::string_view where, std::string_view reason);
std::string savedIn(std::string_view where);
std::string cannotOpen(std::string_view where, std::string_view reason);
inline constexpr std::string_view openWhich = "Which game do you want to open?";
// What the games kept take of the storage, after openWhich.
std::string keptSize(std::size_t bytes);
// A kept game in the list of Open Game...: its summary, the battles won and when it was written.
std::string keptGame(std::string_view summary, int battlesWon, std::string_view date);
inline constexpr std::string_view deleteWhich = "Which kept game do you want to delete?";
// The question before a kept game is deleted, with its line in the list.
std::string deleteSure(std::string_view game);
std::string cannotDelete(std::string_view where, std::string_view reason);

// Go Back...: the list of the timeline's points, the question that says what going back does,
// and what became of the game as it stood.
inline constexpr std::string_view goBackWhich =
    "Which point of this game do you want to go back to? The most recent comes first.";
inline constexpr std::string_view goBack = "Go Back";
std::string goBackTo(std::string_view point);
std::string wentBack(std::string_view where, std::string_view point);
std::string cannotGoBack(std::string_view reason);
// The timeline kept with a game that cannot be read, and where it is kept (or "").
std::string timelineDamaged(std::string_view where, std::string_view reason, std::string_view kept);

} // namespace zarnith::texts
