// zarnith-monkey: a seeded monkey player over the headless game. It plays runs of the game with
// random clicks, double clicks, dismissed boxes and tick rounds, and checks after every round
// that nothing it did broke the game. A failure prints the seed, the step and a transcript that
// zarnith-script replays.
#include "tools/monkey/monkey.hpp"
#include "tools/monkey/player.hpp"
#include "tools/script/reader.hpp"
#include "tools/script/words.hpp"

#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zarnith::monkey;

// Printed for any command line that parse refuses, before exit status 2. The defaults named here
// repeat the initialisers in Options, so the two must change together.
constexpr const char* usage =
    "usage: zarnith-monkey [--seed N] [--seeds K] [--steps N] [--run-steps N]\n"
    "                      [--pace hasty|brisk|patient] [--from SCRIPT] [--shrink] [--trace]\n"
    "                      [--out FILE] [--save-load FILE]\n"
    "       zarnith-monkey --replay FILE\n"
    "Plays K seeds from N (default 1 seed, 1), each for --steps lines (default 100000), in\n"
    "runs of at most --run-steps lines (default 20000); --trace prints every line as played.\n"
    "--from starts every run with the first lines of SCRIPT, as many as the seed says, so\n"
    "that the monkey also plays from deep in the game. --replay plays a script with the same\n"
    "checks after every round. --pace says how soon the player acts again (default hasty).\n"
    "--save-load saves the game to FILE at random settled points and loads it back at once;\n"
    "the loaded game must be the saved one and keep every rule.\n";

// An empty string means that the option was not given. A path given as an empty word therefore
// counts as not given too.
struct Options {
    std::uint64_t seed = 1;
    std::uint64_t seeds = 1;
    std::uint64_t steps = 100000;
    std::uint64_t runSteps = 20000;
    Pace pace = Pace::Hasty;
    bool shrink = false;
    bool trace = false;
    std::string out;
    std::string replay;
    std::string from;
    std::string saveLoad;
};

// Accepts plain decimal digits only: an empty text, a sign or a number beyond 64 bits gives an
// error, and "12x" stops before the end of the text. In that last case value already holds 12, so
// the caller must drop it on false.
bool number(std::string_view text, std::uint64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        const bool hasValue = i + 1 < argc;
        // Empty after the last word, so each option with a value tests hasValue first. An option
        // at the end of the line is then refused rather than read past argv.
        const std::string_view value = hasValue ? argv[i + 1] : "";
        bool ok = true;
        if (word == "--seed")
            ok = hasValue && number(value, options.seed);
        else if (word == "--seeds")
            ok = hasValue && number(value, options.seeds);
        else if (word == "--steps")
            ok = hasValue && number(value, options.steps);
        else if (word == "--run-steps")
            ok = hasValue && number(value, options.runSteps) && options.runSteps > 0;
        else if (word == "--pace") {
            const auto pace = paceNamed(value);
            ok = hasValue && pace.has_value();
            if (ok)
                options.pace = *pace;
        } else if (word == "--out")
            ok = hasValue && (options.out = value, true);
        else if (word == "--replay")
            ok = hasValue && (options.replay = value, true);
        else if (word == "--from")
            ok = hasValue && (options.from = value, true);
        else if (word == "--save-load")
            ok = hasValue && (options.saveLoad = value, true);
        else if (word == "--shrink" || word == "--trace") {
            (word == "--shrink" ? options.shrink : options.trace) = true;
            // These two take no value, so they skip the extra step below, which would swallow the
            // next option.
            continue;
        } else
            ok = false;
        if (!ok)
            return false;
        // Steps over the value just used; the loop's own increment then moves to the next option.
        ++i;
    }
    // The seeds from --seed on must not wrap around.
    return options.seeds == 0 || options.seeds - 1 <= UINT64_MAX - options.seed;
}

// Prints the failure and its transcript, and writes the transcript alone to --out; false when
// the file cannot be written.
bool report(const Options& options, const std::string& failure, const std::string& script) {
    // The console gets the failure first, so it is not lost when the file cannot be written.
    std::cout << failure << script;
    if (options.out.empty())
        return true;
    std::ofstream file(options.out);
    file << script;
    // Closing writes out what is still buffered, so the test below also sees a write that fails
    // only at the end.
    file.close();
    if (!file) {
        std::cout << "cannot write " << options.out << '\n';
        return false;
    }
    return true;
}

// A script that cannot be read to its end is an error, as it is for zarnith-script.
bool readLines(const std::string& path, std::vector<std::string>& lines) {
    std::string problem;
    if (!zarnith::script::readScript(path, lines, problem)) {
        std::cout << zarnith::script::escaped(problem) << '\n';
        return false;
    }
    return true;
}

int replayFile(const Options& options) {
    std::vector<std::string> lines;
    if (!readLines(options.replay, lines))
        return 2;
    // Replayed unpaced: two actions with no round between them are played here, whereas shrink
    // counts them as a broken rule.
    const RunResult result = replay(lines);
    if (result.broken.empty()) {
        std::cout << options.replay << ": every rule held over " << result.steps << " lines, "
                  << result.rounds << " rounds\n";
        return 0;
    }
    std::cout << options.replay << ": broken after " << result.steps << " lines: " << result.broken
              << '\n';
    return 1;
}

// Returns 0 when every rule held, 1 at the first broken rule, which leaves later seeds unplayed,
// and 2 when a file cannot be read or written. A script to replay takes precedence over playing
// seeds.
int play(const Options& options) {
    if (!options.replay.empty())
        return replayFile(options);

    // The actions of the starting script; each run plays a part of it before the monkey.
    std::vector<std::string> prefix;
    if (!options.from.empty()) {
        std::vector<std::string> lines;
        if (!readLines(options.from, lines))
            return 2;
        // A "tick 3" becomes three "tick" lines here, so a starting part can also end between two
        // rounds of one tick line.
        prefix = actionLines(lines);
    }

    const auto began = std::chrono::steady_clock::now();
    std::uint64_t totalSteps = 0;
    for (std::uint64_t k = 0; k < options.seeds; ++k) {
        const std::uint64_t seed = options.seed + k;
        // One chooser and one player serve all runs of a seed, so a run's choices depend on the
        // runs before it. Run 3 can be reached from the seed only by playing runs 1 and 2 first.
        SeededChooser chooser(seed);
        Player player(chooser, options.pace);
        if (!options.saveLoad.empty())
            player.saveAndLoad(options.saveLoad);
        std::uint64_t steps = 0;
        std::uint64_t rounds = 0;
        std::uint64_t runs = 0;
        std::string deepestCampaign = "none";
        std::string deepestTower = "none";
        // Compares captions as numbers without converting them: the longer one is greater, so "10"
        // beats "9", and equal lengths compare as text. This needs captions without leading zeros.
        // "none" is tested apart, as its four letters would otherwise beat "12".
        const auto deeper = [](const std::string& now, std::string& deepest) {
            if (now.empty())
                return;
            if (deepest == "none" || now.size() > deepest.size() ||
                (now.size() == deepest.size() && now > deepest))
                deepest = now;
        };
        while (steps < options.steps) {
            ++runs;
            // The last run gets only what is left: with 95000 of 100000 steps played, the budget
            // is 5000, not 20000. The loop's condition keeps the subtraction from wrapping.
            const std::uint64_t budget = std::min(options.runSteps, options.steps - steps);
            std::ostream* trace = options.trace ? &std::cout : nullptr;
            // pick(n) yields 0 to n - 1, so the added one lets the whole script be chosen as well
            // as none of it: 3 lines give 0 to 3. A seeded chooser never runs out, so its result
            // can be dereferenced.
            const std::size_t count =
                prefix.empty() ? 0 : *chooser.pick(static_cast<std::uint32_t>(prefix.size() + 1));
            // The starting lines count as steps of the budget, and the rules are checked during
            // them too.
            RunResult result = playMonkeyRun(player, budget, trace, prefix, count);
            steps += result.steps;
            rounds += result.rounds;
            deeper(result.campaign, deepestCampaign);
            deeper(result.tower, deepestTower);
            if (!result.broken.empty()) {
                std::ostringstream header;
                header << "zarnith-monkey --seed " << seed << " --pace " << paceName(options.pace)
                       << (options.saveLoad.empty() ? "" : " --save-load " + options.saveLoad)
                       << ": run " << runs << ", step " << result.steps;
                // Consecutive ticks are merged in the transcript, so it can have fewer lines than
                // the run had steps.
                std::vector<std::string> lines = result.transcript.lines();
                if (options.shrink) {
                    // At most 4000 replays are tried. The failure text below still gives the step
                    // of the unshortened run.
                    lines = shrink(lines, 4000);
                    header << " (shrunk to " << lines.size() << " lines)";
                }
                std::ostringstream failure;
                failure << "FAIL seed " << seed << " run " << runs << " step " << result.steps
                        << ": " << result.broken << "\n";
                if (!report(options, failure.str(), scriptText(lines, header.str(), result.broken)))
                    return 2;
                return 1;
            }
            // A run without a step brings the total no nearer to its limit, so going on could loop
            // for ever.
            if (result.steps == 0)
                break;
        }
        totalSteps += steps;
        std::cout << "seed " << seed << ": " << steps << " steps, " << rounds << " rounds, " << runs
                  << " runs; deepest campaign level " << deepestCampaign << ", tower progress "
                  << deepestTower << "\n";
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "every rule held over " << totalSteps << " steps in " << seconds << " s\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cout << usage;
        return 2;
    }
    int status = 2;
    // Memory that runs out while the console plays is caught in playRun and reported as a broken
    // rule. This handler covers the rest, such as reading a script or building the report.
    try {
        status = play(options);
    } catch (const std::bad_alloc&) {
        std::cout << "error: out of memory\n";
        status = 2;
    }
    // Output that cannot be written is an error: no run is reported as held unseen.
    std::cout.flush();
    // The flush above forces buffered text out, so a failed write shows here. It overrides even
    // status 1, and the message goes to the error stream because standard output has failed.
    if (!std::cout) {
        std::cerr << "zarnith-monkey: cannot write the output\n";
        return 2;
    }
    return status;
}
