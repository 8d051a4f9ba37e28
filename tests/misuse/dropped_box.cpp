// A handler that asks for a message box without `co_await`: the box would never open and the
// handler would go on as if the player had answered it. This file must not compile; built with
// ZARNITH_AWAITED the box is awaited and it must.
#include "model/run.hpp"

#include <memory>

namespace zarnith {
namespace {

class Panel final : public Screen {
public:
    explicit Panel(Run& run) : Screen(run, {.id = ScreenId::Start, .caption = "Panel"}) {
        go.onClick([this]() -> Task {
#ifdef ZARNITH_AWAITED
            co_await this->run().messageBox("told", Icon::None);
#else
            this->run().messageBox("told", Icon::None);
            co_return;
#endif
        });
    }

    Button go{*this, {.name = "go"}};
};

} // namespace
} // namespace zarnith

int main() {
    using namespace zarnith;
    Host host;
    Run run(host,
            [](ScreenId, Run& r) -> std::unique_ptr<Screen> { return std::make_unique<Panel>(r); });
    run.start(); // shows the panel, which has no Load handler
    Screen& panel = *run.existing(ScreenId::Start);
    run.click(*panel.find("go"));
    return run.boxes().size() == 1 ? 0 : 1;
}
