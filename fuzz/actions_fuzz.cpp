// A libFuzzer target: its input bytes are the choices of the monkey player, one byte (two for
// a long list) per choice, so every input is a sequence of legal actions: clicks and double
// clicks on enabled, visible controls of the shown screen that accept them now, keys, the close
// box, `ok` on the open box and tick rounds, with at least one round between two actions (the
// hasty pace). After every line the run is checked as the monkey checks it; a broken rule
// prints the transcript of the input and aborts.
//
// An input whose first byte is 224 or more starts deep in the game: its second byte picks one
// of the settled points of the walkthrough, whose states the fuzzer takes once as it starts,
// and the run begins in that state. Restoring a state takes a fraction of a millisecond, where
// playing the walkthrough up to there took many. A broken rule's transcript then begins with
// `load zarnith-fuzz-start.zsave`, a saved game of that point written beside it.
#include "fuzz/checkpoints.hpp"
#include "model/files.hpp"
#include "tools/monkey/monkey.hpp"
#include "tools/monkey/player.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<zarnith::fuzz::Checkpoint> checkpoints;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    checkpoints = zarnith::fuzz::walkthroughCheckpoints("zarnith-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarnith::monkey;
    if (size < 2)
        return 0;
    const zarnith::fuzz::Checkpoint* start =
        data[0] >= 224 ? &checkpoints[data[1] % checkpoints.size()] : nullptr;
    ByteChooser chooser(data + 2, size - 2);
    Player player(chooser, Pace::Hasty);
    // Every action takes a byte; the ticks that the pace forces take none, so bound them too.
    const std::uint64_t budget = 64 * static_cast<std::uint64_t>(size) + 1024;
    const RunResult result = playMonkeyRun(player, budget, nullptr, {}, 0, true,
                                           start != nullptr ? &start->state : nullptr);
    if (!result.broken.empty()) {
        std::vector<std::string> lines = result.transcript.lines();
        if (start != nullptr) {
            const std::string saved = "zarnith-fuzz-start.zsave";
            if (zarnith::writeFileAtomically(saved, start->saved).empty())
                lines.insert(lines.begin(), "load " + saved);
        }
        const std::string text = scriptText(
            lines, "zarnith-fuzz input, step " + std::to_string(result.steps), result.broken);
        std::fprintf(stderr, "broken: %s\n%s", result.broken.c_str(), text.c_str());
        std::abort();
    }
    return 0;
}
