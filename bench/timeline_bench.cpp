// Benchmarks of the game's timeline over the walkthrough's whole game (143 points): a point
// added (its delta against the point before, appended and hashed), the timeline written to a
// folder as the desktop writes it beside the autosave, and going back to a point, its saved game
// made from the deltas, read and restored into a run, for the first, a middle and the last.
#include "model/snapshot.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "session/folder_storage.hpp"
#include "session/timeline.hpp"
#include "tools/script/console.hpp"
#include "tools/script/reader.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace {

using namespace zarnith;

class Quiet final : public Host {};

const Timeline& walkthrough() {
    static const Timeline timeline = [] {
        std::vector<std::string> lines;
        std::string problem;
        if (!script::readScript(ZARNITH_WALKTHROUGH, lines, problem))
            throw std::runtime_error("the walkthrough: " + problem);
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        script::TextSource source(text);
        std::ostringstream out;
        script::Console console(source, out);
        if (console.play() != script::ExitStatus::Held)
            throw std::runtime_error("the walkthrough does not hold");
        return console.timeline();
    }();
    return timeline;
}

// The last point added to the timeline of all the points before it.
void timelinePointAdded(benchmark::State& state) {
    const Timeline& whole = walkthrough();
    Timeline before;
    for (std::size_t i = 0; i + 1 < whole.size(); ++i)
        before.add(whole.point(i), whole.gameAt(i));
    const std::string last = whole.gameAt(whole.size() - 1);
    benchmark::DoNotOptimize(before.bytes()); // every delta before it written
    for (auto _ : state) {
        state.PauseTiming();
        Timeline timeline = before;
        state.ResumeTiming();
        timeline.add(whole.last(), last);
        benchmark::DoNotOptimize(timeline.bytes());
    }
    state.counters["points"] = static_cast<double>(whole.size());
    state.counters["bytes"] = static_cast<double>(whole.bytes());
}
BENCHMARK(timelinePointAdded)->Unit(benchmark::kMicrosecond);

// The whole timeline written beside the autosave, flushed to the disk and renamed into place, in
// a folder under TMPDIR (or /tmp).
void timelineToFolder(benchmark::State& state) {
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path folder =
        std::filesystem::path(tmp != nullptr ? tmp : "/tmp") / "zarnith-bench-timeline";
    FolderStorage storage(folder.string());
    const std::string text = walkthrough().text();
    for (auto _ : state) {
        if (!storage.write(timelineNameOf("autosave"), text).empty()) {
            state.SkipWithError("cannot write in the folder");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(timelineToFolder)->Unit(benchmark::kMicrosecond);

// Going back to the point: its saved game made from the deltas before it, read as every saved game
// is, and restored into a new run.
void goBackToPoint(benchmark::State& state) {
    const Timeline& whole = walkthrough();
    const auto point = static_cast<std::size_t>(state.range(0)) * (whole.size() - 1) / 2;
    Quiet host;
    for (auto _ : state) {
        std::string problem;
        const auto snapshot = readSave(whole.gameAt(point), problem);
        if (!snapshot) {
            state.SkipWithError(problem.c_str());
            break;
        }
        Run run(host, makeScreen);
        restore(run, *snapshot);
        benchmark::DoNotOptimize(run.revision());
    }
    state.counters["point"] = static_cast<double>(point + 1);
}
BENCHMARK(goBackToPoint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
