// Benchmarks: one tick round of a run with all nine screens created and every watcher running,
// the full scripted walkthrough of the campaign and the tower, and writing a caption that
// already holds its value (which every mirror timer does on every tick), and saving and loading
// a game deep in the campaign.
#include "model/run.hpp"
#include "model/snapshot.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "tests/support/set_up.hpp"
#include "tools/script/console.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

using namespace zarnith;

// Hears nothing.
class QuietHost final : public Host {};

// A run past the start screen with all nine screens created and their timers ticking.
struct FullRun {
    QuietHost host;
    Run run{host, makeScreen};

    FullRun() {
        run.start();
        run.dismiss(); // the greeting
        run.click(*run.existing(ScreenId::Start)->find("ok"));
        for (ScreenId id : {ScreenId::camp, ScreenId::Shop, ScreenId::Inst})
            TestSetUp::ensureScreen(run, id);
        // Let the watchers settle, so that every measured round is the steady state.
        for (int i = 0; i < 16; ++i)
            run.tick();
    }

    // The timers that tick in a round: every enabled timer of every screen.
    long ticking() const {
        long count = 0;
        for (const Screen* screen : run.created()) {
            for (const Timer* timer : screen->timers())
                count += timer->enabled() ? 1 : 0;
        }
        return count;
    }
};

void tickRound(benchmark::State& state) {
    FullRun full;
    const long timers = full.ticking();
    for (auto _ : state)
        benchmark::DoNotOptimize(full.run.tick());
    state.counters["screens"] = static_cast<double>(full.run.created().size());
    state.counters["timers"] = static_cast<double>(timers);
    // The time of one timer's tick: the inverse of the rate of timer ticks.
    state.counters["per_timer_tick"] =
        benchmark::Counter(static_cast<double>(state.iterations() * timers),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(tickRound);

// The whole text of a file; empty when it cannot be read.
std::string fileText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string deepSave() {
    return fileText(ZARNITH_DEEP_SAVE);
}

// Reading and checking a saved game, and restoring it into a fresh run.
void loadGame(benchmark::State& state) {
    const std::string text = deepSave();
    for (auto _ : state) {
        std::string problem;
        const auto snapshot = readSave(text, problem);
        QuietHost host;
        Run run(host, makeScreen);
        restore(run, *snapshot);
        benchmark::DoNotOptimize(run.revision());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(loadGame)->Unit(benchmark::kMicrosecond);

// The text of a saved game of a settled run.
void saveGame(benchmark::State& state) {
    std::string problem;
    const auto snapshot = readSave(deepSave(), problem);
    QuietHost host;
    Run run(host, makeScreen);
    restore(run, *snapshot);
    for (auto _ : state)
        benchmark::DoNotOptimize(saveText(run));
}
BENCHMARK(saveGame)->Unit(benchmark::kMicrosecond);

class NullBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void walkthrough(benchmark::State& state) {
    const std::string text = fileText(ZARNITH_WALKTHROUGH);
    if (text.empty()) {
        state.SkipWithError("tests/scripts/walkthrough.zs is missing");
        return;
    }
    const auto lines = std::count(text.begin(), text.end(), '\n');
    NullBuffer nothing;
    std::ostream out(&nothing);
    std::uint64_t rounds = 0;
    for (auto _ : state) {
        script::TextSource source(text);
        script::Console console(source, out);
        if (console.play() != script::ExitStatus::Held) {
            state.SkipWithError("the walkthrough does not hold");
            return;
        }
        rounds = console.run()->rounds();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["rounds"] = static_cast<double>(rounds);
}
BENCHMARK(walkthrough)->Unit(benchmark::kMillisecond);

Label& money(FullRun& full) {
    return static_cast<Label&>(*full.run.existing(ScreenId::sel)->find("money"));
}

void sameCaption(benchmark::State& state) {
    FullRun full;
    Label& label = money(full);
    const std::string text = label.caption();
    for (auto _ : state) {
        label.setCaption(text);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(sameCaption);

// For comparison: a caption that changes on every write.
void newCaption(benchmark::State& state) {
    FullRun full;
    Label& label = money(full);
    const std::string texts[2] = {"10", "15"};
    int which = 0;
    for (auto _ : state) {
        label.setCaption(texts[which]);
        which ^= 1;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(newCaption);

} // namespace

BENCHMARK_MAIN();
