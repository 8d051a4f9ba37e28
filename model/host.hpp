// What a front end hears of a run: a window system, the script console or a test. Every call is
// a notice after the fact; nothing here waits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zarnith {

class Screen;

// The icon kinds of a message box; the values are the toolkit's own numbers.
enum class Icon : std::uint8_t { None = 0, Error = 16, Warning = 48, Information = 64 };

std::string_view iconName(Icon icon);

struct Box {
    std::string text;
    Icon icon = Icon::None;
    std::string title; // empty when the handler gave none; the game gives its own name
    // The box's identity within its run: 1 for the first box the run opened, then one more for
    // each, so that a front end can tell a new box from one it already shows.
    std::uint64_t serial = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // A screen has just been created (hidden); a view builds its window here.
    virtual void screenCreated(Screen&) {}

    // A screen is about to be destroyed, because the run is put back into a state in which it
    // does not exist yet (resetTo, model/snapshot.hpp); a view drops its window here.
    virtual void screenDropped(Screen&) {}

    // A handler has opened a box and waits on it; it is the innermost of Run::boxes(). The
    // front end shows it and calls Run::dismiss() once the player has answered it.
    virtual void boxOpened(const Box&) {}

    // The run has ended; no handler runs from now on.
    virtual void runEnded() {}
};

} // namespace zarnith
