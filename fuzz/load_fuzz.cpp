// A libFuzzer target over the loader of saved games. Its input is the text of a saved game;
// the seeds are real saves (fuzz/load_seeds/), taken as they are. A mutated file rarely keeps its
// checksum, so an input that does not begin as a saved game does ("z") gives its first byte as
// a flag: when it is odd the checksum line of the rest is written anew before loading, and such
// inputs reach the checks behind it. A file that loads must restore into a fresh run that saves as
// a file that loads back to the same state, and must be a game that play can go on with: the monkey
// player (seeded by the input) plays on from it keeping every rule of the monkey's invariants,
// and in the loaded game, left to its tick rounds alone, the close box of the shown screen, Exit,
// is taken within a few rounds and ends the run. Among the monkey's rules: every state at rest it
// plays into is one the loader admits, so that what the loader admits is closed under play.
// Anything else, a crash or a sanitizer report aborts.
//
// An input whose first byte is 224 or more is no file but edits of a game's state, as a person
// editing a saved game by hand makes them (fuzz/state_edits): its second byte picks one of the
// walkthrough's settled points, the third how many edits (1 to 4) follow, three bytes each. The
// edited state is written as a saved game and goes the same way as a file; the loader refuses
// most such states, and the monkey plays on from those it admits.
#include "fuzz/checkpoints.hpp"
#include "fuzz/state_edits.hpp"
#include "model/snapshot.hpp"
#include "model/words.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "tools/monkey/invariants.hpp"
#include "tools/monkey/monkey.hpp"
#include "tools/monkey/player.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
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

// The turn of a battle comes to rest within a few rounds; the close box waits for it.
constexpr int roundsToRest = 1000;

// Whatever the loaded game holds, the close box of its shown screen ends it: at once, or once
// the battle's turn has come to rest, after the farewell box.
void endsOnExit(const zarnith::Snapshot& snapshot, const std::string& text) {
    using namespace zarnith;
    Host host;
    Run run(host, makeScreen);
    restore(run, snapshot);
    for (int round = 0; !run.ended(); ++round) {
        if (round > roundsToRest)
            broken("the close box is refused for good in a loaded game", text);
        while (!run.boxes().empty())
            run.dismiss();
        Screen* shown = run.shown();
        if (shown != nullptr && run.closable(*shown) == Refusal::None) {
            run.close(*shown);
            for (int box = 0; box < 10 && !run.boxes().empty(); ++box)
                run.dismiss();
            if (!run.ended())
                broken("the close box did not end a loaded game", text);
            return;
        }
        run.tick();
    }
}

std::vector<zarnith::fuzz::Checkpoint> checkpoints;

// The saved game of a walkthrough point's state with the edits the bytes describe, or nothing
// when the edited state does not fit the screens' declarations.
std::optional<std::string> editedGame(const std::uint8_t* data, std::size_t size) {
    using namespace zarnith;
    if (size < 3)
        return std::nullopt;
    const fuzz::Checkpoint& from = checkpoints[data[1] % checkpoints.size()];
    const std::size_t edits = std::min<std::size_t>(1 + data[2] % 4, (size - 3) / 3);
    const Snapshot state = fuzz::edited(from.state, data + 3, 3 * edits);
    Host host;
    Run run(host, makeScreen);
    try {
        restore(run, state);
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
    return saveText(run);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    checkpoints = zarnith::fuzz::walkthroughCheckpoints("zarnith-load-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarnith;
    if (size == 0)
        return 0;
    // An input that begins as a saved game does is the file itself, so that the seeds load as
    // they are; one whose first byte is 224 or more, edits of a state; any other input's first
    // byte says whether to reseal the rest.
    std::string text;
    if (data[0] >= 224) {
        const std::optional<std::string> game = editedGame(data, size);
        if (!game)
            return 0;
        text = *game;
    } else if (data[0] == 'z') {
        text.assign(reinterpret_cast<const char*>(data), size);
    } else {
        text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
        if (data[0] & 1)
            text = resealed(text);
    }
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
    endsOnExit(*snapshot, text);
    std::uint64_t seed = 0;
    for (std::size_t i = 0; i < size; ++i)
        seed = seed * 131 + data[i];
    monkey::SeededChooser chooser(seed);
    monkey::Player player(chooser, monkey::Pace::Hasty);
    const monkey::RunResult played =
        monkey::playMonkeyRun(player, 300, nullptr, {}, 0, true, &*snapshot);
    if (!played.broken.empty())
        broken("the monkey, playing on from a loaded game, broke a rule: " + played.broken +
                   "\n--- its play ---\n" +
                   monkey::scriptText(played.transcript.lines(), "from the file", played.broken),
               text);
    return 0;
}
