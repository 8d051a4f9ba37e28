// A handler that calls a box-opening part of itself without `co_await`: the part's task is
// dropped at the end of the statement, while its box is still open and waits to resume it. This
// file must not compile; built with ZARNITH_AWAITED the part is awaited and it must.
#include "model/run.hpp"

#include <memory>

namespace zarnith {
namespace {

class Panel final : public Screen {
public:
    explicit Panel(Run& run) : Screen(run, {.id = ScreenId::Start, .caption = "Panel"}) {
        go.onClick([this]() -> Task {
#ifdef ZARNITH_AWAITED
            co_await tell();
#else
            tell();
            co_return;
#endif
        });
    }

    Task tell() {
        co_await run().messageBox("told", Icon::None);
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
    run.dismiss(); // resumes the part of the handler that waits on the box
    return 0;
}
