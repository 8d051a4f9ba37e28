// A libFuzzer target over the loader of saved games. Its input is the text of a saved game;
// the seeds are real saves (fuzz/load_seeds/). A mutated file rarely keeps its checksum, so for
// inputs whose first byte is odd the checksum line is written anew before loading: those reach
// the checks behind it. A file that loads must restore into a fresh run that keeps every rule
// of the monkey's invariants over a few tick rounds, and save as a file that loads back to the
// same state. Anything else, a crash or a sanitizer report aborts.
#include "model/snapshot.hpp"
#include "model/words.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "tools/monkey/invariants.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The text up to its last "checksum" line (or all of it), with a checksum line that fits.
std::string resealed(std::string_view text) {
    const auto at = text.rfind("checksum ");
    std::string body(at == std::string_view::npos ? text : text.substr(0, at));
    if (!body.empty() && body.back() != '\n')
        body += '\n';
    return body + "checksum " + zarnith::hex64(zarnith::checksumOf(body)) + "\n";
}

[[noreturn]] void broken(const std::string& why, const std::string& text) {
    std::fprintf(stderr, "broken: %s\n--- the file ---\n%s", why.c_str(), text.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarnith;
    if (size == 0)
        return 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1)
        text = resealed(text);
    std::string problem;
    const auto snapshot = readSave(text, problem);
    if (!snapshot) {
        if (problem.empty())
            broken("a file was refused with no reason", text);
        return 0;
    }
    Host host;
    Run run(host, makeScreen);
    restore(run, *snapshot);
    if (!run.settled() || snapshotOf(run) != *snapshot)
        broken("the restored run is not the file's state", text);
    const std::string again = saveText(run);
    const auto reread = readSave(again, problem);
    if (!reread || *reread != *snapshot)
        broken("the restored run saves a file that does not load back: " + problem, text);
    monkey::Invariants invariants;
    for (int round = 0; round < 8 && !run.ended(); ++round) {
        if (const std::string rule = invariants.check(run); !rule.empty())
            broken("a loaded game breaks a rule: " + rule, text);
        run.tick();
        while (!run.boxes().empty())
            run.dismiss();
    }
    return 0;
}
