/*
 * Replays the walkthrough's action lines through the monkey's run loop. The function that hands
 * out the next line also watches the run: before each line it may keep a snapshot. A walkthrough
 * that cannot be read, or that yields no checkpoint, ends the process.
 */
#include "fuzz/checkpoints.hpp"

#include "screens/savegame.hpp"
#include "tools/monkey/monkey.hpp"
#include "tools/script/reader.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace zarnith::fuzz {

std::vector<Checkpoint> walkthroughCheckpoints(const char* fuzzer) {
    std::vector<std::string> lines;
    std::string problem;
    if (!script::readScript(ZARNITH_WALKTHROUGH, lines, problem)) {
        std::fprintf(stderr, "%s: %s\n", fuzzer, problem.c_str());
        std::exit(2);
    }
    const std::vector<std::string> walkthrough = monkey::actionLines(lines);
    std::vector<Checkpoint> checkpoints;
    std::size_t at = 0;
    std::size_t settledPoints = 0;
    const monkey::LineMaker make = [&](const Run& run) -> std::optional<std::string> {
        // The count moves only at settled points, so settled points 0, 8, 16 and so on are kept.
        if (run.settled() && settledPoints++ % 8 == 0)
            checkpoints.push_back({snapshotOf(run), saveText(run)});
        if (at == walkthrough.size())
            return std::nullopt;
        return walkthrough[at++];
    };
    monkey::playRun(make, UINT64_MAX, nullptr, /*unchecked=*/UINT64_MAX);
    if (checkpoints.empty()) {
        std::fprintf(stderr, "%s: the walkthrough reached no settled point\n", fuzzer);
        std::exit(2);
    }
    return checkpoints;
}

} // namespace zarnith::fuzz
