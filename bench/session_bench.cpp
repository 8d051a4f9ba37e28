// Benchmarks of the session's autosave: the walkthrough played through a session that autosaves
// at every rest, beside the same walkthrough with the rests left alone (the cost of the autosave
// over a whole game, with the rests and writes it made), one rest that finds nothing changed,
// the check of one autosave (its text read back with the loader, as the session does before it
// writes it) and one autosave written to a folder (two files, each flushed to the disk).
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "session/folder_storage.hpp"
#include "session/memory_storage.hpp"
#include "session/session.hpp"
#include "tools/script/console.hpp"
#include "tools/script/reader.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using namespace zarnith;

class Quiet final : public SessionHost {};

class NullBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::vector<std::string> walkthroughLines() {
    std::vector<std::string> lines;
    std::string problem;
    if (!script::readScript(ZARNITH_WALKTHROUGH, lines, problem))
        throw std::runtime_error("the walkthrough: " + problem);
    return lines;
}

// The walkthrough line by line over a session's run; with `rests`, the session hears every rest
// after a line (a round that changes nothing, as a front end's clock runs it).
void playThrough(benchmark::State& state, bool rests) {
    const std::vector<std::string> lines = walkthroughLines();
    NullBuffer nothing;
    std::ostream out(&nothing);
    Session::Figures figures;
    for (auto _ : state) {
        MemoryStorage storage;
        Quiet host;
        Session session(host, &storage, makeScreen);
        session.start();
        script::Console console(session.run(), out);
        std::uint64_t number = 0;
        for (const std::string& line : lines) {
            if (!console.perform(++number, line)) {
                state.SkipWithError("the walkthrough does not hold");
                return;
            }
            if (rests && session.run().settled())
                session.tick();
        }
        if (console.failed() != 0) {
            state.SkipWithError("the walkthrough does not hold");
            return;
        }
        figures = session.figures();
    }
    state.counters["rests"] = static_cast<double>(figures.rests);
    state.counters["refused"] = static_cast<double>(figures.refused);
    state.counters["autosaves"] = static_cast<double>(figures.autosaves);
    state.counters["writes"] = static_cast<double>(figures.writes);
    state.counters["bytes"] = static_cast<double>(figures.bytes);
}

void walkthroughAutosaved(benchmark::State& state) {
    playThrough(state, true);
}
BENCHMARK(walkthroughAutosaved)->Unit(benchmark::kMillisecond);

void walkthroughAlone(benchmark::State& state) {
    playThrough(state, false);
}
BENCHMARK(walkthroughAlone)->Unit(benchmark::kMillisecond);

// A session on the main menu that has kept its game: a rest compares the text and writes nothing.
struct Kept {
    MemoryStorage storage;
    Quiet host;
    Session session{host, &storage, makeScreen};
    Kept() {
        session.start();
        session.dismiss();
        while (session.tick()) {
        }
        session.click(*session.run().shown()->find("ok"));
        while (session.tick()) {
        }
    }
};

void restUnchanged(benchmark::State& state) {
    Kept kept;
    const int writes = kept.storage.shelf().writes;
    for (auto _ : state)
        benchmark::DoNotOptimize(kept.session.tick());
    if (kept.storage.shelf().writes != writes)
        state.SkipWithError("a rest with nothing changed wrote");
}
BENCHMARK(restUnchanged)->Unit(benchmark::kMicrosecond);

// The check of one autosave: the text of the walkthrough's end, deep in the game with every
// screen created, read back with the loader.
void autosaveCheck(benchmark::State& state) {
    const std::vector<std::string> lines = walkthroughLines();
    NullBuffer nothing;
    std::ostream out(&nothing);
    Quiet host;
    Session session(host, nullptr, makeScreen);
    session.start();
    script::Console console(session.run(), out);
    std::uint64_t number = 0;
    for (const std::string& line : lines)
        console.perform(++number, line);
    while (session.tick()) {
    }
    const std::string text = saveText(session.run());
    std::string problem;
    for (auto _ : state) {
        if (!readSave(text, problem)) {
            state.SkipWithError("the walkthrough's end does not load");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(autosaveCheck)->Unit(benchmark::kMicrosecond);

// One autosave as the desktop writes it: the previous autosave, then the autosave, each a file
// written, flushed and renamed into place, in a folder under TMPDIR (or /tmp).
void autosaveToFolder(benchmark::State& state) {
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path folder =
        std::filesystem::path(tmp != nullptr ? tmp : "/tmp") / "zarnith-bench-autosave";
    FolderStorage storage(folder.string());
    Kept kept;
    const std::string text = saveText(kept.session.run());
    for (auto _ : state) {
        if (!storage.write(previousAutosaveName, text).empty() ||
            !storage.write(autosaveName, text).empty()) {
            state.SkipWithError("cannot write in the folder");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(autosaveToFolder)->Unit(benchmark::kMicrosecond);

} // namespace
