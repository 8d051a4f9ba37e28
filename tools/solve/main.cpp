// zarnith-solve [FILE] [--goal final|tower|both] [--budget SECONDS]: the shortest way found to
// the goal, from the saved game FILE or from a new game, as a console script on standard
// output; what it cost and how sure it is on standard error. Exit status 0 with a way found by
// a search that ran to its end, 3 when the budget cut it short (with the best way found so far)
// or no way was found without a proof that there is none, 1 when the goal is proved out of
// reach, 2 for a file that cannot be loaded or a usage error.
#include "screens/savegame.hpp"
#include "session/timeline_file.hpp"
#include "tools/solve/book.hpp"
#include "tools/solve/bound.hpp"
#include "tools/solve/follow.hpp"
#include "tools/solve/hint.hpp"
#include "tools/solve/profile.hpp"
#include "tools/solve/search.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>

namespace {

int usage() {
    std::fprintf(
        stderr,
        "usage: zarnith-solve [FILE] [--goal final|tower|both] [--budget SECONDS] [--hint]\n"
        "                     [--follow [ELEMENT]] [--book] [--beam STATES] [--looked STATES]\n"
        "                     [--trace]\n");
    return 2;
}

// Both is the fallback, so a goal added to the enum would print as "both" until it gets a branch
// here.
const char* goalWord(zarnith::solve::Goal goal) {
    using zarnith::solve::Goal;
    return goal == Goal::Final ? "final" : goal == Goal::Tower ? "tower" : "both";
}

// The book's text on standard output: for each element, the shortest of the ways that
// searches of several widths find from its new game, each within the budget.
int writeTheBook(zarnith::solve::SearchOptions options) {
    using namespace zarnith::solve;
    std::vector<Way> ways;
    for (const char* element : elementNames) {
        const zarnith::Snapshot start = newGameOf(element);
        std::optional<Way> best;
        for (const std::size_t beam : {20, 40, 60, 100}) {
            options.beam = beam;
            const SearchResult result = search(&start, options);
            if (result.way && (!best || std::tie(result.way->battles, result.way->actions) <
                                            std::tie(best->battles, best->actions)))
                best = result.way;
            std::fprintf(stderr, "%s, beam %zu: %d battles\n", element, beam,
                         result.way ? result.way->battles : -1);
        }
        if (!best)
            return 3;
        best->element = element;
        ways.push_back(*best);
    }
    std::cout << bookText(ways);
    return std::cout ? 0 : 2;
}

// Follows the hints from the state (or a new game of the element) to the end, printing each,
// then the battles fought against the lower bound.
int followHints(std::optional<zarnith::Snapshot> loaded, const std::string& element,
                const zarnith::solve::HintBudget& budget) {
    using namespace zarnith::solve;
    if (!loaded) {
        Sim sim;
        sim.startNew();
        sim.settle(nullptr);
        if (!element.empty()) {
            if (!sim.click("Start." + element, nullptr))
                return usage();
            sim.click("Start.ok", nullptr);
        }
        loaded = sim.snapshot();
    }
    Sim sim;
    sim.reset(*loaded);
    const int bound = lowerBound(profileOf(sim.run()), Goal::Final);
    const Followed followed = follow(*loaded, budget, 200);
    for (const std::string& text : followed.hints)
        std::printf("%s\n", text.c_str());
    std::printf("%s after %zu hints: %d battles; lower bound %d\n",
                followed.reached ? "the final level is won" : "the hints stopped",
                followed.hints.size(), followed.battles, bound);
    return followed.reached ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace zarnith::solve;
    SearchOptions options;
    std::string file;
    bool hint = false;
    bool following = false;
    bool writeBook = false;
    HintBudget budget;
    std::string element;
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
            if (error != std::errc{} || end != word.data() + word.size() || !(seconds > 0))
                return usage();
            options.budget = seconds;
        } else if (arg == "--hint") {
            hint = true;
        } else if (arg == "--book") {
            writeBook = true;
        } else if (arg == "--follow") {
            following = true;
            const auto named = [&](const char* word) {
                return std::find(elementNames.begin(), elementNames.end(), std::string(word)) !=
                       elementNames.end();
            };
            if (i + 1 < argc && named(argv[i + 1]))
                element = argv[++i];
        } else if (arg == "--trace") {
            options.trace = [](const std::string& text) { std::fputs(text.c_str(), stderr); };
        } else if (arg == "--beam" && i + 1 < argc) {
            const std::string word = argv[++i];
            std::size_t beam = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), beam);
            if (error != std::errc{} || end != word.data() + word.size() || beam == 0)
                return usage();
            options.beam = beam;
            budget.beam = beam;
        } else if (arg == "--looked" && i + 1 < argc) {
            const std::string word = argv[++i];
            long looked = 0;
            const auto [end, error] =
                std::from_chars(word.data(), word.data() + word.size(), looked);
            if (error != std::errc{} || end != word.data() + word.size() || looked <= 0)
                return usage();
            options.maxLooked = looked;
            budget.looked = looked;
        } else if (arg.starts_with("--") || !file.empty()) {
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
    if (writeBook)
        return writeTheBook(options);
    if (following)
        return followHints(loaded, element, budget);
    if (hint) {
        // The hint the game shows for this state (Help > Hint), on standard output.
        if (!loaded) {
            zarnith::solve::Sim sim;
            sim.startNew();
            sim.settle(nullptr);
            loaded = sim.snapshot();
        }
        // With the timeline kept beside the file, a game that can no longer be won gets the
        // game's offer to go back, and the point's number as the console's `timeline` lists it.
        zarnith::Timeline timeline;
        if (!file.empty()) {
            std::string problem;
            std::optional<zarnith::Timeline> beside = zarnith::readTimelineBeside(file, problem);
            if (!beside)
                std::fprintf(stderr, "zarnith-solve: %s: %s\n", file.c_str(), problem.c_str());
            else
                timeline = std::move(*beside);
        }
        const HintWithWayBack answer = hintOf(*loaded, timeline, budget);
        std::cout << answer.hint.text;
        if (answer.backTo)
            std::cout << " " << answer.offer;
        std::cout << "\n";
        if (answer.backTo)
            std::cerr << "point to go back to: " << *answer.backTo + 1 << "\n";
        return std::cout ? 0 : 2;
    }
    const SearchResult result = search(loaded ? &*loaded : nullptr, options);
    const auto report = [&] {
        std::fprintf(stderr, "search: %.2f s\nstates looked at: %ld\n", result.seconds,
                     result.looked);
        if (result.exhausted)
            std::fprintf(stderr, "search exhausted: no state the moves reach was left out\n");
        else if (result.budgetCut)
            std::fprintf(stderr, "search not exhausted: the budget ran out\n");
        else
            std::fprintf(stderr,
                         "search not exhausted: only the %zu most promising states of each "
                         "number of battles were kept\n",
                         options.beam);
    };
    if (!result.way) {
        if (!result.why.empty()) {
            std::fprintf(stderr, "zarnith-solve: the goal %s cannot be reached: %s\n",
                         goalWord(options.goal), result.why.c_str());
            report();
            return 1;
        }
        std::fprintf(stderr,
                     "zarnith-solve: no way to the goal %s was found%s; it is not proved that "
                     "there is none\n",
                     goalWord(options.goal), result.budgetCut ? " within the budget" : "");
        report();
        return 3;
    }
    const Way& way = *result.way;
    std::cout << "# zarnith-solve: the way to the goal " << goalWord(options.goal) << ", "
              << way.battles << " battles, " << way.actions << " player actions\n";
    if (!file.empty())
        std::cout << "load " << file << "\n";
    for (const std::string& line : way.lines)
        std::cout << line << "\n";
    std::cout << "expect shown sel\nexpect nobox\n";
    if (options.goal != Goal::Tower)
        std::cout << "expect sel.me visible\n";
    if (options.goal != Goal::Final)
        std::cout << "expect towr.l = \"100\"\nexpect Stats.LIFE visible\n";
    std::cout.flush();
    if (!std::cout) {
        std::fprintf(stderr, "zarnith-solve: cannot write the output\n");
        return 2;
    }
    std::fprintf(stderr, "battles: %d\nplayer actions: %d\n", way.battles, way.actions);
    report();
    if (result.proved()) {
        std::fprintf(stderr,
                     "proved shortest in battles: the lower bound of %d battles is met; the "
                     "player actions are the fewest found\n",
                     result.lowerBound);
        return 0;
    }
    if (result.budgetCut) {
        std::fprintf(stderr,
                     "best found within the budget, not proved shortest: %d battles above the "
                     "proved lower bound of %d\n",
                     way.battles - result.lowerBound, result.lowerBound);
        return 3;
    }
    std::fprintf(stderr, "not proved shortest: %d battles above the proved lower bound of %d\n",
                 way.battles - result.lowerBound, result.lowerBound);
    return 0;
}
