// The script console: one headless run of the game, driven line by line by a script of clicks,
// ticks and dismissed boxes, with expectations on what the screens hold.
#pragma once

#include "model/host.hpp"
#include "model/run.hpp"
#include "model/snapshot.hpp"
#include "session/timeline_keeper.hpp"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnith::script {

class LineSource {
public:
    virtual ~LineSource() = default;
    // Gives the next line of the script; false at its end, or when it cannot be read.
    virtual bool next(std::string& line) = 0;
    // Why the last call of next() gave no line: empty at the end of the script.
    virtual std::string problem() const { return {}; }
};

// The lines of a script held in memory, as a front end or a test has them.
class TextSource final : public LineSource {
public:
    explicit TextSource(std::string text) : text_(std::move(text)) {}
    bool next(std::string& line) override;

private:
    std::string text_;
    std::size_t at_ = 0;
};

enum class ExitStatus { Held = 0, Failed = 1, Error = 2 };

class Console final : public Host {
public:
    Console(LineSource& source, std::ostream& out);
    // A console over a run that a front end holds and hosts (the desktop game's replay): the
    // front end hands it the lines one at a time.
    Console(Run& run, std::ostream& out);
    ~Console() override;

    // Starts a run, plays the whole script in it, dismisses the boxes still open, prints the
    // summary and tells how the script went. A script whose first line is `load FILE` plays in
    // the run that the file holds instead: the greeting of the run started first is dropped
    // unseen.
    ExitStatus play();
    // The script plays in a run that holds this state from the start, as after a first line
    // `load` of its saved game, without a file to read or check: for a front end that holds
    // states it took itself (the fuzzer's starting points). Call it before play().
    void startFrom(const Snapshot& snapshot) { start_ = &snapshot; }

    // Carries out one line, numbered `number` in what it prints; false when the line was an
    // error, which stops the script.
    bool perform(std::uint64_t number, const std::string& line);
    // Prints "N passed, M failed" and tells how the script went.
    ExitStatus summary();

    // A console over a front end's run goes on in the run that the front end has put in its
    // place (the front end carries out `load` itself).
    void attach(Run& run, Timeline timeline = {}) {
        run_ = &run;
        timeline_.begin(run, std::move(timeline));
    }
    // What `goback N` goes back to in the timeline: the saved game of point N, with the timeline
    // from there in `from`; nothing, with the line's error in `problem`, when there is no such
    // point. A replay in the windows goes back in its session's timeline.
    static std::optional<Snapshot> pointOf(const Timeline& timeline, const std::string& number,
                                           Timeline& from, std::string& problem);

    // The run being played, while play() runs. `load` replaces it.
    const Run* run() const { return run_; }
    // The timeline of the game it plays, kept as the session keeps a game's: `timeline` lists
    // its points, `goback N` goes back to one, and `save` and `load` keep it beside the file.
    const Timeline& timeline() const { return timeline_.timeline(); }
    std::uint64_t passed() const { return passed_; }
    std::uint64_t failed() const { return failed_; }

    void boxOpened(const Box& box) override;

private:
    // Reads and carries out lines until the script ends or a line is an error; a script that
    // cannot be read to its end, or a line longer than the bound, is an error too.
    void readLines();
    void error(std::string_view what);
    void execute(const std::string& line);
    // Until the first line that is not blank or a comment, the greeting's output is held back.
    void release(const std::string& line);
    void save(const std::string& path);
    void load(const std::string& path);
    void goBack(const std::string& number);
    void listTimeline();
    void expect(const std::vector<std::string>& words);
    void check(bool held, const std::string& expected, const std::string& got);
    void fail(const std::string& reason);

    LineSource* source_ = nullptr;
    std::ostream& out_;
    std::unique_ptr<Run> owned_;
    const Snapshot* start_ = nullptr;
    Run* run_ = nullptr;
    TimelineKeeper timeline_;
    std::uint64_t line_ = 0;
    std::uint64_t passed_ = 0;
    std::uint64_t failed_ = 0;
    bool stopped_ = false; // the script has ended or hit an error
    bool error_ = false;
    bool holding_ = false; // the first line is still to come, and with it the greeting
    std::string held_;     // what the run printed while holding
};

} // namespace zarnith::script
