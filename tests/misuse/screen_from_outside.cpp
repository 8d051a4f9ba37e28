// A front end that creates a screen which the game has not reached: only the game's screens,
// the restore of a saved game and a test's set-up may. This file must not compile; built with
// ZARNITH_SOUND it finds the screen that exists and it must.
#include "model/run.hpp"

#include <memory>

namespace zarnith {
namespace {

class Panel final : public Screen {
public:
    explicit Panel(Run& run) : Screen(run, {.id = ScreenId::Start, .caption = "Panel"}) {}
};

// What a front end does as the run starts: it looks at the start screen.
std::string_view startCaption(Run& run) {
#ifdef ZARNITH_SOUND
    return run.existing(ScreenId::Start)->decl().caption;
#else
    return run.ensureScreen(ScreenId::Start, {}).decl().caption;
#endif
}

} // namespace
} // namespace zarnith

int main() {
    using namespace zarnith;
    Host host;
    Run run(host,
            [](ScreenId, Run& r) -> std::unique_ptr<Screen> { return std::make_unique<Panel>(r); });
    run.start();
    return startCaption(run) == "Panel" ? 0 : 1;
}
