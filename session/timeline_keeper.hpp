// Hears a run as it is played and adds the points of its timeline (session/timeline): once a
// battle begins, the game at its latest rest on the screen the battle was entered from (on the
// desktop and in the page the player rests there before the double click), and the game at the
// first rest after the battle ends. The session keeps one for the game it plays, and
// the console one for its run, so both number the points alike.
#pragma once

#include "model/run.hpp"
#include "session/timeline.hpp"

#include <cstdint>
#include <string>

namespace zarnith {

class TimelineKeeper {
public:
    // The game goes on over `run` with the timeline it has (a new game's is empty): one loaded in
    // a battle has begun it already.
    void begin(const Run& run, Timeline timeline);
    // After every input that the run took and every tick round; `restText`, when the caller has
    // it, is the saved game of the run as it rests now. Yields whether a point was added.
    bool heard(const Run& run, const std::string* restText = nullptr);

    const Timeline& timeline() const { return timeline_; }
    // Whether a point came since the timeline was last written, and that it has been.
    bool unwritten() const { return unwritten_; }
    void written() { unwritten_ = false; }

private:
    void add(Moment moment, const std::string& game, std::string reading);

    Timeline timeline_;
    bool inBattle_ = false;
    bool afterOwed_ = false; // a battle ended, and its point waits for the next rest
    int battles_ = 0;        // the battles begun in the timeline
    std::string place_;      // where the latest battle is fought
    // The latest rest between battles: the run and revision, its saved game and its reading.
    const Run* restRun_ = nullptr;
    std::uint64_t restRevision_ = 0;
    std::string rest_;
    std::string restReading_;
    // A new game's timeline is written at its first autosave, in place of any other game's.
    bool unwritten_ = true;
};

} // namespace zarnith
