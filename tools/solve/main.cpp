// zarnith-solve [FILE] [--goal final|tower|both] [--budget SECONDS]: the shortest way found to
// the goal, from the saved game FILE or from a new game, as a console script on standard
// output; what it cost and how sure it is on standard error.
#include "screens/savegame.hpp"
#include "tools/solve/hint.hpp"
#include "tools/solve/search.hpp"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

// Yields the exit status 2, shared with a saved game that cannot be loaded and output that cannot
// be written; 1 is kept for a search that finds no way.
int usage() {
    std::fprintf(
        stderr,
        "usage: zarnith-solve [FILE] [--goal final|tower|both] [--budget SECONDS] [--hint]\n"
        "                     [--beam STATES] [--trace]\n");
    return 2;
}

// Both is the fallback, so a goal added to the enum would print as "both" until it gets a branch
// here.
const char* goalWord(zarnith::solve::Goal goal) {
    using zarnith::solve::Goal;
    return goal == Goal::Final ? "final" : goal == Goal::Tower ? "tower" : "both";
}

} // namespace

// Reads the arguments, loads the saved game if one is named, then either prints a hint or searches
// and prints the way as a script. Standard output carries only the hint or the script, so it can
// be fed to the console as it is; figures and errors go to standard error.
int main(int argc, char** argv) {
    using namespace zarnith::solve;
    SearchOptions options;
    std::string file;
    bool hint = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--goal" && i + 1 < argc) {
            const auto goal = goalNamed(argv[++i]);
            if (!goal)
                return usage();
            options.goal = *goal;
        } else if (arg == "--budget" && i + 1 < argc) {
            const std::string word = argv[++i];
            double seconds = 0;
            const auto [end, error] =
                std::from_chars(word.data(), word.data() + word.size(), seconds);
            // The whole word must be used up, so "10s" is refused although 10 was read from it.
            // The negated comparison also turns away a NaN, which "seconds <= 0" would let
            // through.
            if (error != std::errc{} || end != word.data() + word.size() || !(seconds > 0))
                return usage();
            options.budget = seconds;
        } else if (arg == "--hint") {
            hint = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--beam" && i + 1 < argc) {
            const std::string word = argv[++i];
            std::size_t beam = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), beam);
            // A beam of 0 is refused here, as are a minus sign, which from_chars does not take for
            // an unsigned type, and a number too large for size_t.
            if (error != std::errc{} || end != word.data() + word.size() || beam == 0)
                return usage();
            options.beam = beam;
        } else if (arg.starts_with("--") || !file.empty()) {
            // Reached by an unknown option, by a second file name, and by an option whose value is
            // missing: a final "--goal" fails the test for a following argument and falls through
            // to here.
            return usage();
        } else {
            file = arg;
        }
    }
    std::optional<zarnith::Snapshot> loaded;
    if (!file.empty()) {
        std::string problem;
        loaded = zarnith::loadGame(file, problem);
        if (!loaded) {
            std::fprintf(stderr, "zarnith-solve: cannot load %s: %s\n", file.c_str(),
                         problem.c_str());
            return 2;
        }
    }
    if (hint) {
        // The hint the game shows for this state (Help > Hint), on standard output.
        if (!loaded) {
            // Without a file the hint is for a new game, settled first so that the snapshot is
            // taken of a state at rest.
            zarnith::solve::Sim sim;
            sim.startNew();
            sim.settle(nullptr);
            loaded = sim.snapshot();
        }
        std::cout << hintFor(*loaded) << "\n";
        return std::cout ? 0 : 2;
    }
    const SearchResult result = search(loaded ? &*loaded : nullptr, options);
    // Nothing has been written to standard output yet, so a failed search leaves no partial script
    // behind.
    if (!result.way) {
        std::fprintf(stderr, "zarnith-solve: the goal %s cannot be reached: %s\n",
                     goalWord(options.goal), result.why.c_str());
        std::fprintf(stderr, "search: %.2f s, %ld states looked at\n", result.seconds,
                     result.looked);
        return 1;
    }
    const Way& way = *result.way;
    std::cout << "# zarnith-solve: the way to the goal " << goalWord(options.goal) << ", "
              << way.battles << " battles, " << way.actions << " player actions\n";
    // The moves fit only the state the search began from, so the script must load that saved game
    // before playing them.
    if (!file.empty())
        std::cout << "load " << file << "\n";
    for (const std::string& line : way.lines)
        std::cout << line << "\n";
    // The script ends by checking its own result: the menu is shown and no message is left open.
    std::cout << "expect shown sel\nexpect nobox\n";
    // Goal::Both passes this test and the next, so its script checks the marks of both goals.
    if (options.goal != Goal::Tower)
        std::cout << "expect sel.me visible\n";
    if (options.goal != Goal::Final)
        std::cout << "expect towr.l = \"100\"\nexpect Stats.LIFE visible\n";
    std::cout.flush();
    // The flush comes first because a write error can stay hidden while text is still buffered;
    // without it, a truncated script could be reported as a success.
    if (!std::cout) {
        std::fprintf(stderr, "zarnith-solve: cannot write the output\n");
        return 2;
    }
    // No way can take fewer battles than the lower bound, so meeting it is the proof. With 20
    // battles against a bound of 18, the report says 2 above it instead, which leaves open whether
    // a shorter way exists. The count of player actions has no such bound.
    const bool proved = way.battles == result.lowerBound;
    std::fprintf(stderr, "battles: %d\nplayer actions: %d\nsearch: %.2f s\nstates looked at: %ld\n",
                 way.battles, way.actions, result.seconds, result.looked);
    if (proved)
        std::fprintf(stderr,
                     "proved shortest in battles: the lower bound of %d battles is met; the "
                     "player actions are the fewest found\n",
                     result.lowerBound);
    else
        std::fprintf(
            stderr, "best found within the budget: %d battles above the proved lower bound of %d\n",
            way.battles - result.lowerBound, result.lowerBound);
    return 0;
}
