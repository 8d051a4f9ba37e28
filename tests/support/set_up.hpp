// How a test sets up a state that play has not reached: it creates a screen that the game has
// not referred to yet (a battle with a given opponent, a window drawn alone, a screen's handler
// called directly). The game creates its screens only as it refers to them; this is the tests'
// own way in, and nothing outside the tests may use it.
#pragma once

#include "model/run.hpp"

namespace zarnith {

struct TestSetUp {
    static Screen& ensureScreen(Run& run, ScreenId id) { return run.ensureScreen(id, {}); }
    template <class S>
    static S& ensureScreen(Run& run) {
        return run.ensureScreen<S>({});
    }
};

} // namespace zarnith
