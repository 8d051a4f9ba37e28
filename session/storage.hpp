// Where a session keeps its saved games: a few named texts (the autosave, the previous autosave,
// the games set aside), and the lock that lets one copy of the game at a time write them. Each
// front end implements it (files in the data folder, the browser's localStorage); the session
// decides what is written when. A name is a plain word such as "autosave.previous"; the storage
// maps it to a file or a key of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnith {

// The timeline of the game under a name is kept under the name with this ending. The autosave and
// the previous autosave, two states of one game, share the autosave's: "autosave.previous" and
// "autosave.previous.kept-DATE" have "autosave.timeline" and "autosave.kept-DATE.timeline".
inline constexpr std::string_view timelineEnding = ".timeline";
inline std::string timelineNameOf(std::string_view game) {
    constexpr std::string_view previous = ".previous";
    std::string name(game);
    if (const std::size_t at = name.find(previous);
        at != std::string::npos && name.starts_with("autosave"))
        name.erase(at, previous.size());
    return name + std::string(timelineEnding);
}
inline bool isTimelineName(std::string_view name) {
    return name.ends_with(timelineEnding);
}

struct StoredGame {
    std::string name;
    // When it was last written, in nanoseconds since 1970 (UTC). Of two names the storage wrote,
    // the one written later has the larger time, however close together the writes came.
    std::int64_t time = 0;
    std::size_t size = 0; // its bytes
};

enum class LockState : std::uint8_t {
    Held,      // this copy holds the lock: it may write
    Elsewhere, // another copy of the game holds it
    Unknown,   // the lock cannot be taken, and so whether another copy runs cannot be known
};

class Storage {
public:
    virtual ~Storage() = default;

    // Why nothing can be kept here at all (no folder can be made, the browser refuses its
    // storage), or the empty text.
    virtual std::string unavailable() = 0;
    // Why no more games can be kept here, though the games kept can still be read and the
    // autosave may still be replaced (the browser's storage is full), or the empty text.
    virtual std::string full() { return {}; }

    // The text stored under the name, as its bytes were written; nothing when there is none,
    // with the reason in `reason` when there is one that cannot be read.
    virtual std::optional<std::string> read(std::string_view name, std::string& reason) = 0;
    // Replaces the text under the name at once: a failure or a crash at any moment leaves the
    // old text or the new one, never a part of either. Yields the reason it failed, or "".
    virtual std::string write(std::string_view name, std::string_view text) = 0;
    // Moves the text under `from` to `to`, which must not exist yet. Yields the reason, or "".
    virtual std::string setAside(std::string_view from, std::string_view to) = 0;
    // Deletes the text under the name. Yields the reason it failed, or "".
    virtual std::string remove(std::string_view name) = 0;
    // Every name stored, with its time and size.
    virtual std::vector<StoredGame> list() = 0;
    // Where a name is, in the player's words: a file's path, a key of the browser's storage.
    virtual std::string where(std::string_view name) const = 0;

    // Takes the game's lock if no other copy holds it; once held, asking again says Held. When
    // it says Unknown, `reason` says why the lock could not be taken.
    virtual LockState lock(std::string& reason) = 0;
    virtual void unlock() = 0;
    // Asks the copy that holds the lock to give it up (it saves and stops).
    virtual void askToTakeOver() = 0;
    // Gives up waiting for a take-over asked for: a lock that comes later is let go at once.
    virtual void stopWaiting() {}
    // Whether another copy has asked this one, which holds the lock, to give it up.
    virtual bool takeOverAsked() = 0;
    // Whether the copy that holds the lock can answer a request at all: false when it is
    // stopped (SIGSTOP, Ctrl+Z) and so will never give the lock up by itself.
    virtual bool holderAnswers() { return true; }
    // Ends the copy that holds the lock and does not answer, letting it keep its game first
    // where it can, so that the lock comes free. Yields why it cannot, or "".
    virtual std::string endHolder() { return "the other window cannot be reached from here"; }
    // Removes what an interrupted write left behind; called while this copy holds the lock.
    virtual void sweep() = 0;

    // From now on, `news` is called when another copy may have asked for the lock or let it go,
    // possibly on another thread; the front end then calls Session::poll() on its own. An empty
    // function stops it. Yields false when the storage cannot tell, and the front end must then
    // call Session::poll() now and then itself.
    virtual bool listen(std::function<void()> news) {
        (void)news;
        return false;
    }

    // The time now, in seconds since 1970 (UTC): for the names of the games set aside.
    virtual std::int64_t now() = 0;
};

} // namespace zarnith
