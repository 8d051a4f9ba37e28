// The hint behind the page's Help > Hint, as a module of its own that the page loads the first
// time the player asks: the solver is most of its size, and most players never ask. The page
// hands over the run's saved game, written by the engine; the hint is worked out in a fresh run
// restored from it, as the desktop works it out on a copy of its own run.
#include "tools/solve/hint.hpp"
#include "model/host.hpp"
#include "model/run.hpp"
#include "model/snapshot.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>

namespace {

std::string incoming; // the saved game that the page hands over
std::string hint;     // the last hint, or the reason the saved game could not be read

} // namespace

extern "C" {

// A place for the `bytes` bytes of the saved game, which the page writes before it calls
// zarnith_hint. Null when the bytes are too many to be a saved game.
EMSCRIPTEN_KEEPALIVE char* zarnith_hint_incoming(double bytes) {
    incoming.clear();
    if (!(bytes >= 0) || bytes > static_cast<double>(zarnith::saveSizeLimit))
        return nullptr;
    incoming.resize(static_cast<std::size_t>(bytes));
    return incoming.data();
}

// The hint for the saved game handed over, or, when it cannot be read, the reason in a sentence.
EMSCRIPTEN_KEEPALIVE const char* zarnith_hint() {
    std::string problem;
    const auto snapshot = zarnith::readSave(incoming, problem);
    incoming.clear();
    if (!snapshot) {
        hint = "The game cannot be read for a hint: " + problem + ".";
        return hint.c_str();
    }
    zarnith::Host host;
    zarnith::Run run{host, zarnith::makeScreen};
    zarnith::restore(run, *snapshot);
    hint = zarnith::solve::hintFor(run);
    return hint.c_str();
}

} // extern "C"
