// The house rules of handlers that clang-tidy checks (.clang-tidy): a coroutine lambda that
// captures, a part dropped by a cast to void, a reference parameter kept across a box, and a
// lock held across one. Each must be reported; built with ZARNITH_SOUND, the same screen keeps
// the rules and nothing is.
#include "model/run.hpp"

#include <mutex>
#include <string>

namespace zarnith {
namespace {

class Panel final : public Screen {
public:
    explicit Panel(Run& run) : Screen(run, {.id = ScreenId::Start, .caption = "Panel"}) {
#ifdef ZARNITH_SOUND
        go.onClick([this] { return greet(); });
        again.onClick([this] { return tell("again"); });
#else
        go.onClick([this]() -> Task { co_await this->run().messageBox("hello", Icon::None); });
        again.onClick([this] {
            (void)tell("again");
            return Task();
        });
#endif
        hold.onClick([this] { return held(); });
    }

private:
#ifdef ZARNITH_SOUND
    Task greet() {
        co_await run().messageBox("hello", Icon::None);
    }
    Task tell(std::string text) {
        co_await run().messageBox(text, Icon::None);
    }
    Task held() {
        { const std::lock_guard<std::mutex> lock(mutex_); }
        co_await run().messageBox("held", Icon::None);
    }
#else
    Task tell(const std::string& text) {
        co_await run().messageBox(text, Icon::None);
    }
    Task held() {
        const std::lock_guard<std::mutex> lock(mutex_);
        co_await run().messageBox("held", Icon::None);
    }
#endif

    std::mutex mutex_;
    Button go{*this, {.name = "go"}};
    Button again{*this, {.name = "again"}};
    Button hold{*this, {.name = "hold"}};
};

} // namespace
} // namespace zarnith
