// A libFuzzer target: its input bytes are the choices of the monkey player, one byte (two for
// a long list) per choice, so every input is a sequence of legal actions: clicks and double
// clicks on enabled, visible controls of the shown screen that accept them now, `ok` on the
// open box and tick rounds, with at least one round between two actions (the hasty pace). The
// first two bytes may say how much of the walkthrough to play first, so that some
// inputs start deep in the game. After every line the run is checked as the monkey checks it; a
// broken rule prints the transcript of the input and aborts.
#include "tools/monkey/monkey.hpp"
#include "tools/monkey/player.hpp"
#include "tools/script/reader.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> walkthrough;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Without its walkthrough the fuzzer would quietly play only from the start of the game.
    std::vector<std::string> lines;
    std::string problem;
    if (!zarnith::script::readScript(ZARNITH_WALKTHROUGH, lines, problem)) {
        std::fprintf(stderr, "zarnith-fuzz: %s\n", problem.c_str());
        std::exit(2);
    }
    walkthrough = zarnith::monkey::actionLines(lines);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarnith::monkey;
    if (size < 2)
        return 0;
    // Most inputs start from the beginning of the game: the walkthrough takes long to replay.
    const std::size_t from =
        data[0] < 224 ? 0 : (data[0] << 8 | data[1]) % (walkthrough.size() + 1);
    ByteChooser chooser(data + 2, size - 2);
    Player player(chooser, Pace::Hasty);
    // Every action takes a byte; the ticks that the pace forces take none, so bound them too.
    const std::uint64_t budget = from + 64 * static_cast<std::uint64_t>(size) + 1024;
    // The walkthrough is checked on its own (monkey/from_walkthrough, signature/walkthrough):
    // the rules are checked from the end of its part on, which saves a sixth of the time.
    const RunResult result =
        playMonkeyRun(player, budget, nullptr, walkthrough, from, /*checkPrefix=*/false);
    if (!result.broken.empty()) {
        const std::string text =
            scriptText(result.transcript.lines(),
                       "zarnith-fuzz input, step " + std::to_string(result.steps), result.broken);
        std::fprintf(stderr, "broken: %s\n%s", result.broken.c_str(), text.c_str());
        std::abort();
    }
    return 0;
}
