/*
 * Keeps a run of whole saved games as one growing text of deltas and gets them back from it. An
 * added point waits in points_ with its full game until write() appends its line and delta to
 * body_, carries hash_ along and leaves in last_ the game that the next delta is taken against.
 * Fetching a game replays the deltas from the first point, and going back cuts body_ at a recorded
 * offset. Reading a file rebuilds the timeline through add() and accepts it only if it writes out
 * the same bytes. body_, hash_, last_ and written_ have to change together.
 */
#include "session/timeline.hpp"

#include "model/words.hpp"
#include "screens/savegame.hpp"
#include "session/line_delta.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace zarnith {
namespace {

constexpr std::string_view formatVersion = " 1";

std::string_view momentWord(Moment moment) {
    return moment == Moment::Before ? "before" : "after";
}

std::string header() {
    return joined({timelineFormatWord, formatVersion, "\ngame ", quoted(gameVersion), "\n"});
}

std::string pointLine(const TimelinePoint& point) {
    return joined({"point ", momentWord(point.moment), " ", std::to_string(point.battle), " ",
                   quoted(point.place), " ", quoted(point.reading), "\n"});
}

// The lines of a text, each with where it starts.
struct Line {
    std::string_view text;
    std::size_t at;
};

// A final line break starts no further empty line, so in a finished file the last entry is the
// checksum line.
std::vector<Line> linesWithPlaces(std::string_view text) {
    std::vector<Line> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back({text.substr(at, end - at), at});
        at = end + 1;
    }
    return lines;
}

// Marks a fault in the text being read. read() catches this type alone and turns it into its
// `problem`, while the std::logic_error of a misused timeline passes through.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(std::size_t line, std::string_view what) {
    throw Damaged(joined({"line ", std::to_string(line + 1), ": ", what}));
}

TimelinePoint pointOf(std::string_view line, std::size_t number) {
    std::string problem;
    const auto words = splitWords(line, problem);
    if (!words)
        fail(number, problem);
    const auto& w = *words;
    // The first word's text needs no check here, since read() passes on only lines that start with
    // "point ".
    if (w.size() != 5 || w[0].quoted || w[1].quoted || w[2].quoted || !w[3].quoted || !w[4].quoted)
        fail(number, "expected point before|after BATTLE \"PLACE\" \"READING\"");
    TimelinePoint point;
    if (w[1].text == "before")
        point.moment = Moment::Before;
    else if (w[1].text == "after")
        point.moment = Moment::After;
    else
        fail(number, joined({"\"", w[1].text, "\" is neither before nor after"}));
    int battle = 0;
    const std::string& digits = w[2].text;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), battle);
    // Writing the number back refuses spellings that parse but that pointLine never makes: "07"
    // parses as 7, which is written "7".
    if (error != std::errc{} || end != digits.data() + digits.size() || battle < 1 ||
        std::to_string(battle) != digits)
        fail(number, joined({"\"", digits, "\" is not a battle's number"}));
    point.battle = battle;
    point.place = w[3].text;
    point.reading = w[4].text;
    return point;
}

} // namespace

// The hash starts as that of no bytes, and the header goes through append like all later text, so
// hash_ matches body_ from the start.
Timeline::Timeline() : hash_(checksumOf({})) {
    append(header());
}

void Timeline::append(std::string_view text) const {
    body_ += text;
    // Continues from the hash so far, so the cost is that of the new text and not of the whole
    // body.
    hash_ = checksumOf(text, hash_);
}

void Timeline::add(TimelinePoint point, std::string_view game) {
    if (game.empty() || game.back() != '\n')
        throw std::logic_error("a timeline's point is a saved game, its lines ended");
    points_.push_back({std::move(point), 0, 0, std::string(game)});
    // Bounds the whole games held in memory: the 32nd waiting point has all of them written.
    if (points_.size() - written_ >= mostWaiting)
        write();
}

void Timeline::write() const {
    for (; written_ < points_.size(); ++written_) {
        Entry& entry = points_[written_];
        // Place and hash are taken before the point's line is appended, so that keepUpTo can cut
        // just in front of this point and restore the hash that belongs there.
        entry.at = body_.size();
        entry.hash = hash_;
        std::string delta = pointLine(entry.point);
        appendDelta(last_, entry.game, delta);
        append(delta);
        // Only after the delta is made may this game become the base of the next one. The move
        // also spares a copy.
        last_ = std::move(entry.game);
        entry.game = std::string();
    }
}

// Starts from an empty game and applies each delta up to `i`, so later points cost more. An index
// past the end yields the last point's game.
std::string Timeline::gameAt(std::size_t i) const {
    write();
    std::string game;
    std::string next;
    std::string problem;
    for (std::size_t p = 0; p <= i && p < points_.size(); ++p) {
        // Skips the point's own line; its delta runs to the next point's line, or to the end of
        // body_ for the last point.
        const std::size_t from = body_.find('\n', points_[p].at) + 1;
        const std::size_t to = p + 1 < points_.size() ? points_[p + 1].at : body_.size();
        if (!applyDelta(game, std::string_view(body_).substr(from, to - from), next, problem))
            throw std::logic_error("a timeline's own delta does not apply: " + problem);
        game.swap(next);
    }
    return game;
}

void Timeline::keepUpTo(std::size_t i) {
    if (i + 1 >= points_.size())
        return;
    // The offset and hash of the first dropped point are used below, and they are set only once it
    // is written.
    write();
    // The next point added is encoded against the game kept last, not against the one dropped.
    last_ = gameAt(i);
    body_.resize(points_[i + 1].at);
    hash_ = points_[i + 1].hash;
    points_.resize(i + 1);
    written_ = points_.size();
}

std::string Timeline::text() const {
    write();
    // The checksum line is added to the result only, so body_ can still grow at its end.
    return joined({body_, "checksum ", hex64(hash_), "\n"});
}

std::optional<Timeline> Timeline::read(std::string_view text, std::string& problem) {
    if (text.size() > timelineSizeLimit) {
        problem = "too large for a timeline (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    try {
        const std::vector<Line> lines = linesWithPlaces(text);
        const std::string expected = header();
        if (!text.starts_with(expected))
            fail(0, "not a Zarnith timeline of this version of the game");
        if (lines.size() < 3 || !text.ends_with('\n'))
            fail(lines.size(), "the timeline ends before its checksum");
        const Line& end = lines.back();
        // The hash covers the bytes up to where the last line starts; 9 is the length of "checksum
        // ".
        if (!end.text.starts_with("checksum ") ||
            end.text.substr(9) != hex64(checksumOf(text.substr(0, end.at))))
            fail(lines.size() - 1, "the checksum does not match: the timeline was damaged");
        Timeline timeline;
        std::string game;
        std::string next;
        std::string delta;
        std::optional<TimelinePoint> point;
        std::size_t pointAt = 0;
        // Finishes the point whose delta lines were gathered, once the next point line or the end
        // shows there are no more. It does nothing before the first point, and a delta that fails
        // is reported at its point's line.
        const auto close = [&](std::size_t number) {
            if (!point)
                return;
            std::string why;
            if (!applyDelta(game, delta, next, why))
                fail(number, why);
            game.swap(next);
            timeline.add(*point, game);
            delta.clear();
        };
        // Index 2 passes the two header lines, and the bound leaves out the checksum line.
        for (std::size_t n = 2; n + 1 < lines.size(); ++n) {
            const std::string_view line = lines[n].text;
            if (line.starts_with("point ")) {
                close(pointAt);
                point = pointOf(line, n);
                pointAt = n;
            } else if (point && isDeltaOp(line)) {
                delta.append(line);
                delta += '\n';
            } else {
                fail(n, joined({"unexpected \"", escaped(line.substr(0, 40)), "\""}));
            }
        }
        close(pointAt);
        // A matching checksum does not prove the form: a delta that applies but is not the one
        // appendDelta would make is refused here.
        if (timeline.points_.empty() != !point || timeline.text() != text)
            fail(lines.size() - 1, "the timeline is not written as the game writes it");
        return timeline;
    } catch (const Damaged& damaged) {
        problem = damaged.what();
        return std::nullopt;
    }
}

std::string timelinePathBeside(std::string_view path) {
    constexpr std::string_view saved = ".zsave";
    if (path.ends_with(saved))
        path.remove_suffix(saved.size());
    return std::string(path) + ".ztimeline";
}

std::string describe(const TimelinePoint& point) {
    return joined({point.moment == Moment::Before ? "Before " : "After ", point.place, ", battle ",
                   std::to_string(point.battle), ": ", point.reading});
}

std::string describeAgo(const TimelinePoint& point, const TimelinePoint& latest) {
    // A point before a battle lies one battle further back than the point after it: with the
    // latest battle 5, before 3 is 3 battles ago and after 3 is 2.
    const int ago = latest.battle - point.battle + (point.moment == Moment::Before ? 1 : 0);
    std::string when = ago <= 0   ? std::string("just now")
                       : ago == 1 ? std::string("1 battle ago")
                                  : std::to_string(ago) + " battles ago";
    return joined({momentWord(point.moment), " ", point.place, ", ", when});
}

} // namespace zarnith
