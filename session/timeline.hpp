// The game's timeline: the points a player can go back to, the game before each battle (as it
// rests on the screen the battle was entered from) and after it, from the start of the game to
// now. Each point is a saved game, kept as the delta of its lines against the point before
// (session/line_delta), so a whole game of seventy battles is a few dozen kilobytes:
//
//     zarnith-timeline 1
//     game "Zarnith 1.3"
//     point before 1 "Level1" "water 5, HP 5 of 5, money 10"
//     +zarnith-save 1
//     ...
//     point after 1 "Level1" "water 5, HP 3 of 5, money 25"
//     =2
//     -1
//     +summary "water 5, campaign level 2, tower floor 1, money 25, on the Main Menu screen"
//     ...
//     checksum 0123456789abcdef
//
// The checksum is the saved games' (the 64-bit FNV-1a hash of every byte before its line). The
// text is held as it is written, so that adding a point appends to it and going back cuts it. A
// point's delta is written when the text is first wanted after it (the session writes the file at
// the next rest; the console only when a script saves or goes back), a few dozen points at most
// waiting whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnith {

enum class Moment : std::uint8_t { Before, After };

struct TimelinePoint {
    Moment moment = Moment::Before;
    int battle = 1;      // the battle's number, counted from the timeline's start
    std::string place;   // where it was fought: "Level3", "Final Level", "Floor2"
    std::string reading; // what the player sees of the game: "fire 20, HP 6 of 6, money 45"
    friend bool operator==(const TimelinePoint&, const TimelinePoint&) = default;
};

// The first word of a timeline's file, as "zarnith-save" is a saved game's.
inline constexpr std::string_view timelineFormatWord = "zarnith-timeline";

// A timeline's file is read whole up to this size: about 25,000 battles.
inline constexpr std::size_t timelineSizeLimit = 16 * 1024 * 1024;

class Timeline {
public:
    Timeline();

    bool empty() const { return points_.empty(); }
    std::size_t size() const { return points_.size(); }
    const TimelinePoint& point(std::size_t i) const { return points_[i].point; }
    const TimelinePoint& last() const { return points_.back().point; }

    // Adds a point: the saved game's text, its lines each ended by a line break.
    void add(TimelinePoint point, std::string_view game);
    // The saved game of the point, as it was added.
    std::string gameAt(std::size_t i) const;
    // Keeps the points up to the one numbered `i` and drops those after it.
    void keepUpTo(std::size_t i);

    // The whole file, as written above.
    std::string text() const;
    std::size_t bytes() const {
        write();
        return body_.size() + checksumLineSize;
    }
    // Reads a timeline's text: the timeline, or nothing with the reason in `problem`.
    static std::optional<Timeline> read(std::string_view text, std::string& problem);

private:
    struct Entry {
        TimelinePoint point;
        std::size_t at = 0;     // where its point line starts in body_
        std::uint64_t hash = 0; // the checksum's hash of body_ up to there
        std::string game;       // its saved game, until its delta is written
    };
    static constexpr std::size_t checksumLineSize = 26; // "checksum " 16 digits, line break
    static constexpr std::size_t mostWaiting = 32;

    // Writes the deltas of the points that wait; what it changes is the text as it will be, so
    // the timeline is the same before and after.
    void write() const;
    void append(std::string_view text) const;

    mutable std::vector<Entry> points_;
    mutable std::size_t written_ = 0; // the points whose deltas are in body_
    mutable std::string body_;        // the file up to its checksum line
    mutable std::uint64_t hash_ = 0;
    mutable std::string last_; // the saved game of the last point written
};

// The file that keeps the timeline of the saved game at `path`, beside it: "fire.zsave" has
// "fire.ztimeline", and a saved game's file of another ending the name with ".ztimeline" added.
std::string timelinePathBeside(std::string_view path);

// The point in the player's words: "Before Level3, battle 21: fire 20, HP 6 of 6, money 45".
std::string describe(const TimelinePoint& point);
// The same, as a sentence's part from the latest point's side: "before Level2, 3 battles ago".
std::string describeAgo(const TimelinePoint& point, const TimelinePoint& latest);

} // namespace zarnith
