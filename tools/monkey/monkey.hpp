// Plays the game through the script console with a line of the script produced at every step,
// checking the invariants between every two lines. Every run is therefore a console script,
// and its transcript replays it with zarnith-script.
#pragma once

#include "model/run.hpp"
#include "model/snapshot.hpp"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace zarnith::monkey {

class Player;

// The lines of a run's script as they were played; consecutive ticks are kept as `tick N`.
class Transcript {
public:
    void add(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    long ticks_ = 0; // the count of the `tick N` line at the back
};

// How one run went.
struct RunResult {
    std::string broken; // the rule broken, a crash or the console's refusal; empty if none
    std::uint64_t steps = 0;
    std::uint64_t rounds = 0;
    bool outOfChoices = false; // the player had no more choices (a fuzzer's bytes ran out)
    bool ended = false;        // the run ended with Exit
    std::string campaign;      // camp.lv at the end, if the campaign map exists
    std::string tower;         // towr.l at the end, if the tower exists
    Transcript transcript;
};

// Gives the next line of a run's script, or nothing at its end.
using LineMaker = std::function<std::optional<std::string>(const Run&)>;

// Plays one run, asking `make` for each line until it gives none, the run ends, `budget`
// lines have been played or a rule is broken. `trace`, if given, receives every line as it is
// played. The rules are checked after every line from the `unchecked`-th on; before it the
// checks that watch a timer's ticks are only set up. With `start` the run begins in that
// state instead of at the greeting.
RunResult playRun(const LineMaker& make, std::uint64_t budget, std::ostream* trace = nullptr,
                  std::uint64_t unchecked = 0, const Snapshot* start = nullptr);

// Plays one run with the monkey player, after the first `count` lines of `prefix`. Without
// `checkPrefix` the rules are checked from the end of the prefix on, for a prefix that is
// checked on its own (the walkthrough). With `start` the run begins in that state.
RunResult playMonkeyRun(Player& player, std::uint64_t budget, std::ostream* trace = nullptr,
                        const std::vector<std::string>& prefix = {}, std::size_t count = 0,
                        bool checkPrefix = true, const Snapshot* start = nullptr);

// The actions of a script (clicks, double clicks and their second halves, keys, close boxes,
// ticks, `ok`, and `load` of a saved game), without its expectations, with `tick N` as N lines
// of one round each.
std::vector<std::string> actionLines(const std::vector<std::string>& script);

// Replays a script, checking the invariants after every tick round: `tick N` is played as N
// single rounds. With `paced`, two actions (clicks, double clicks, `ok`) with no round between
// them count as a broken rule, as no window lets a player act that fast.
RunResult replay(const std::vector<std::string>& script, bool paced = false);

// Shortens the transcript of a failed run to a script that still breaks the same rule, with a
// round between every two actions, trying at most `attempts` replays.
std::vector<std::string> shrink(const std::vector<std::string>& script, int attempts);

// A transcript as a script for zarnith-script, with the header and the rule broken.
std::string scriptText(const std::vector<std::string>& lines, const std::string& header,
                       const std::string& broken);

} // namespace zarnith::monkey
