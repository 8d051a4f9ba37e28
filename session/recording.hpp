// A recording of a game: the player's inputs as the console's own lines, with the tick rounds
// that ran between two of them, so that `zarnith-script` plays the same game again. A front end
// passes every input through it; the recording applies it to the run and writes it down if the
// run took it. When the run ends, the recording closes with the state it ended in, as
// expectations, so that a replay checks itself.
#pragma once

#include "model/run.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zarnith {

// The name a recording is offered under when the player saves one (Help > Save a Recording of
// This Game...): the file dialog's suggestion on the desktop, the download's name in the page.
inline constexpr std::string_view recordingFileName = "zarnith-recording.zs";

// The state of a run as console expectations, one a line: for each of the nine screens whether
// it exists and, if it does, its background, every control's caption and flags and its focused
// control; then the screens shown, the open boxes and whether the run has ended.
std::string stateExpectations(const Run& run);

class Recording {
public:
    // Hears the recording as it is written, a line or a few at a time, each with its newline;
    // `anew` when the text starts the recording again, in place of all that came before.
    using Sink = std::function<void(std::string_view text, bool anew)>;

    // A recording of the run from its start; the header names the game's version and the date
    // and time (UTC).
    explicit Recording(Run& run);

    // Starts again over a run that goes on from the saved game in `file`: the recording begins
    // with `load FILE`, then the state the run is in, so that a replay from a file that holds
    // another game stops there.
    void restart(Run& run, std::string_view file);

    // Goes on over the run of a point of the game's timeline that the player went back to: the
    // recording says so (`goback N`, the point's number as the console's `timeline` lists it),
    // and a replay, whose console keeps the same timeline, goes back to the same game.
    void wentBack(Run& run, std::size_t point);

    // From now on the sink hears every line as it is written; it hears what was written so
    // far at once.
    void setSink(Sink sink);

    // The player's inputs, carried out on the run as Run's own calls; one that the run takes
    // is written down after the rounds that ran before it. A refused input changes nothing and
    // is left out. Answering a box is written as the box expected, then `ok`.
    Refusal click(Control& control);
    Refusal secondClick(Control& control);
    Refusal focus(Control& control);
    Refusal key(Screen& screen, Key key);
    Refusal close(Screen& screen);
    Refusal dismiss();

    // What was written so far.
    const std::string& text() const { return text_; }
    // The whole game so far, for a report: what was written, then, unless the run has ended,
    // the rounds run since the last input and the state the run is in now.
    std::string snapshot() const;
    // Whether the run has ended and the closing state is written.
    bool finished() const { return finished_; }

private:
    // Writes the rounds run since the last line, then `line`; closes the recording if the run
    // has ended.
    void note(const std::string& line);
    void write(const std::string& text, bool anew = false);
    std::string header() const;
    std::string pendingTicks() const;

    Run* run_;
    Sink sink_;
    std::string text_;
    std::uint64_t rounds_ = 0; // Run::rounds() at the last line written
    bool finished_ = false;
};

} // namespace zarnith
