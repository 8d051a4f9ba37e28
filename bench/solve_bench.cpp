// Benchmarks of the guide: what one state of a search costs (putting the run back into it,
// an action in battle, taking its snapshot), the battle search on its own, and the hint at the
// walkthrough's points (every state at rest after a line of it), with the median and the
// slowest of them.
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "tools/script/console.hpp"
#include "tools/script/reader.hpp"
#include "tools/solve/battle.hpp"
#include "tools/solve/hint.hpp"
#include "tools/solve/search.hpp"
#include "tools/solve/sim.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <set>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using namespace zarnith;
using namespace zarnith::solve;

class NullBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

class QuietHost final : public Host {};

// Every distinct state at rest after a line of the walkthrough, in its order.
const std::vector<Snapshot>& walkthroughPoints() {
    static const std::vector<Snapshot> points = [] {
        std::vector<std::string> lines;
        std::string problem;
        if (!script::readScript(ZARNITH_WALKTHROUGH, lines, problem))
            throw std::runtime_error("the walkthrough: " + problem);
        NullBuffer nothing;
        std::ostream out(&nothing);
        QuietHost host;
        Run run(host, makeScreen);
        run.start();
        script::Console console(run, out);
        std::vector<Snapshot> found;
        std::set<std::uint64_t> seen;
        std::uint64_t number = 0;
        for (const std::string& line : lines) {
            if (!console.perform(++number, line))
                throw std::runtime_error("the walkthrough does not hold");
            if (run.settled() && seen.insert(stateHash(run)).second)
                found.push_back(snapshotOf(run));
        }
        return found;
    }();
    return points;
}

Snapshot loaded(const char* path) {
    std::string problem;
    const auto snapshot = loadGame(path, problem);
    if (!snapshot)
        throw std::runtime_error(std::string(path) + ": " + problem);
    return *snapshot;
}

// A new game of fire, in the battle with the Holy Sage before its first turn.
Snapshot firstBattle() {
    Sim sim;
    sim.startNew();
    sim.settle(nullptr);
    sim.click("Start.fire", nullptr);
    sim.click("Start.ok", nullptr);
    sim.click("sel.cam", nullptr);
    sim.doubleClick("camp.Option1", nullptr);
    sim.clearBoxes();
    return sim.snapshot();
}

// Before Hades, in the battle with him.
Snapshot hadesBattle() {
    Sim sim;
    sim.reset(loaded(ZARNITH_PRE_HADES_SAVE));
    sim.click("sel.cam", nullptr);
    sim.doubleClick("camp.Option6", nullptr);
    sim.clearBoxes();
    return sim.snapshot();
}

// Putting the run back into a state of the same battle, one turn apart.
void resetToState(benchmark::State& state) {
    Sim sim;
    const Snapshot start = firstBattle();
    sim.reset(start);
    sim.click("Bat.F1", nullptr);
    const Snapshot after = sim.snapshot();
    bool which = false;
    for (auto _ : state) {
        sim.reset(which ? after : start);
        which = !which;
    }
}
BENCHMARK(resetToState)->Unit(benchmark::kMicrosecond);

void snapshotOfState(benchmark::State& state) {
    Sim sim;
    sim.reset(firstBattle());
    for (auto _ : state)
        benchmark::DoNotOptimize(sim.snapshot());
}
BENCHMARK(snapshotOfState)->Unit(benchmark::kMicrosecond);

// One action of a battle played until the game rests: Flare, the opponent's strike, their
// boxes answered. The reset before it is timed apart.
void battleAction(benchmark::State& state) {
    Sim sim;
    const Snapshot start = firstBattle();
    for (auto _ : state) {
        state.PauseTiming();
        sim.reset(start);
        state.ResumeTiming();
        sim.click("Bat.F1", nullptr);
    }
}
BENCHMARK(battleAction)->Unit(benchmark::kMicrosecond);

void fightBattle(benchmark::State& state, const Snapshot& start) {
    Sim sim;
    long looked = 0;
    for (auto _ : state) {
        const BattleResult result = fight(sim, start, BattleLimits{});
        looked = result.looked;
        if (result.victories.empty()) {
            state.SkipWithError("no victory found");
            return;
        }
    }
    state.counters["looked"] = static_cast<double>(looked);
    state.counters["per_state"] =
        benchmark::Counter(static_cast<double>(state.iterations() * looked),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void fightHolySage(benchmark::State& state) {
    fightBattle(state, firstBattle());
}
BENCHMARK(fightHolySage)->Unit(benchmark::kMicrosecond);

void fightHades(benchmark::State& state) {
    fightBattle(state, hadesBattle());
}
BENCHMARK(fightHades)->Unit(benchmark::kMillisecond);

// The hint at every point of the walkthrough, one round of them per iteration.
void hintAtWalkthroughPoints(benchmark::State& state) {
    const std::vector<Snapshot>& points = walkthroughPoints();
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        for (const Snapshot& point : points) {
            const auto began = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(hintFor(point));
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                    .count());
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["slowest_ms"] = times.back();
}
BENCHMARK(hintAtWalkthroughPoints)->Unit(benchmark::kMillisecond)->Iterations(1);

// A search from a new game to the final level, bounded by its states as the hint is.
void searchNewGame(benchmark::State& state) {
    SearchOptions options;
    options.budget = 1e9;
    options.beam = static_cast<std::size_t>(state.range(0));
    int battles = 0;
    long looked = 0;
    for (auto _ : state) {
        const SearchResult result = search(nullptr, options);
        battles = result.way ? result.way->battles : -1;
        looked = result.looked;
    }
    state.counters["battles"] = battles;
    state.counters["looked"] = static_cast<double>(looked);
}
BENCHMARK(searchNewGame)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
