#include "screens/catalogue.hpp"

#include "model/run.hpp"
#include "screens/game_screen.hpp"

namespace zarnith {
namespace {

// Every screen is made at once, the first time one is asked for, so that the catalogue never
// changes after it: the hint's worker reads it beside the thread that plays the game.
struct Scratch {
    Host host;
    Run run{host, makeScreen};
    explicit Scratch(ScreenCreation key) {
        for (int i = 0; i < screenCount; ++i)
            run.ensureScreen(static_cast<ScreenId>(i), key);
    }
};

} // namespace

const Screen& declared(ScreenId id) {
    static Scratch scratch{ScreenCreation{}};
    return *scratch.run.existing(id);
}

std::optional<ScreenId> screenByName(std::string_view name) {
    for (int i = 0; i < screenCount; ++i) {
        const auto id = static_cast<ScreenId>(i);
        if (screenName(id) == name)
            return id;
    }
    return std::nullopt;
}

} // namespace zarnith
