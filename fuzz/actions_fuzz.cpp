// A libFuzzer target: its input bytes are the choices of the monkey player, one byte (two for
// a long list) per choice, so every input is a sequence of legal actions: clicks and double
// clicks on enabled, visible controls of the shown screen that accept them now, keys, the close
// box, `ok` on the open box and tick rounds, with at least one round between two actions (the
// hasty pace). After every line the run is checked as the monkey checks it; a broken rule
// prints the transcript of the input and aborts.
//
// An input whose first byte is 224 or more starts deep in the game: its second byte picks one
// of the settled points of the walkthrough, saved once when the fuzzer starts, and the input's
// first line loads it. Loading takes a fraction of a millisecond, where playing the
// walkthrough up to there took many.
#include "screens/savegame.hpp"
#include "tools/monkey/monkey.hpp"
#include "tools/monkey/player.hpp"
#include "tools/script/reader.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The saved games of the walkthrough's settled points, in a folder of the fuzzer's own.
std::vector<std::string> checkpoints;
std::string folder;

void removeFolder() {
    std::error_code ignored;
    if (!folder.empty())
        fs::remove_all(folder, ignored);
}

// Plays the walkthrough once and saves the game after every line at which it is settled and on
// a screen of its own, as a player could save it; every eighth such point is kept.
void saveCheckpoints(const std::vector<std::string>& walkthrough) {
    std::string pattern = (fs::temp_directory_path() / "zarnith-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("zarnith-fuzz: cannot make a folder for the walkthrough's saves");
        std::exit(2);
    }
    folder = pattern;
    std::atexit(removeFolder);
    std::size_t at = 0;
    std::size_t settledPoints = 0;
    const zarnith::monkey::LineMaker make =
        [&](const zarnith::Run& run) -> std::optional<std::string> {
        if (run.settled() && settledPoints++ % 8 == 0) {
            const std::string path = folder + "/" + std::to_string(checkpoints.size()) + ".zsave";
            if (zarnith::saveGame(run, path).empty())
                checkpoints.push_back(path);
        }
        if (at == walkthrough.size())
            return std::nullopt;
        return walkthrough[at++];
    };
    zarnith::monkey::playRun(make, UINT64_MAX, nullptr, /*unchecked=*/UINT64_MAX);
    if (checkpoints.empty()) {
        std::fprintf(stderr, "zarnith-fuzz: the walkthrough reached no settled point\n");
        std::exit(2);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Without its walkthrough the fuzzer would quietly play only from the start of the game.
    std::vector<std::string> lines;
    std::string problem;
    if (!zarnith::script::readScript(ZARNITH_WALKTHROUGH, lines, problem)) {
        std::fprintf(stderr, "zarnith-fuzz: %s\n", problem.c_str());
        std::exit(2);
    }
    saveCheckpoints(zarnith::monkey::actionLines(lines));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarnith::monkey;
    if (size < 2)
        return 0;
    std::vector<std::string> start;
    if (data[0] >= 224)
        start.push_back("load " + checkpoints[data[1] % checkpoints.size()]);
    ByteChooser chooser(data + 2, size - 2);
    Player player(chooser, Pace::Hasty);
    // Every action takes a byte; the ticks that the pace forces take none, so bound them too.
    const std::uint64_t budget = 64 * static_cast<std::uint64_t>(size) + 1024;
    const RunResult result = playMonkeyRun(player, budget, nullptr, start, start.size());
    if (!result.broken.empty()) {
        const std::string text =
            scriptText(result.transcript.lines(),
                       "zarnith-fuzz input, step " + std::to_string(result.steps), result.broken);
        std::fprintf(stderr, "broken: %s\n%s", result.broken.c_str(), text.c_str());
        std::abort();
    }
    return 0;
}
