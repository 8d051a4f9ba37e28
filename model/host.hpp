// What the run needs from whoever presents it: a window system, the script console or a test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zarnith {

class Run;
class Screen;
class Timer;

// The icon kinds of a message box; the values are the toolkit's own numbers.
enum class Icon : std::uint8_t { None = 0, Error = 16, Warning = 48, Information = 64 };

std::string_view iconName(Icon icon);

inline constexpr std::string_view applicationTitle = "Zarnith(v1.3)";

struct Box {
    std::string text;
    Icon icon = Icon::None;
    std::string title;             // the application title when the handler gave none
    const Timer* opener = nullptr; // the timer whose handler opened the box, if any
};

class Host {
public:
    virtual ~Host() = default;

    // Presents the box and returns once the player has dismissed it. While the box is open the
    // host keeps calling Run::tick as time passes: every timer but the opener's keeps ticking.
    virtual void waitOnBox(Run& run, const Box& box) = 0;

    // A screen has just been created (hidden); a view builds its window here.
    virtual void screenCreated(Screen&) {}

    // The run has ended; no handler runs from now on.
    virtual void runEnded() {}
};

} // namespace zarnith
