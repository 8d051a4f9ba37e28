// A run of the game, from the greeting to Exit: the screens, created on first reference, the
// tick rounds of their timers, the stack of open message boxes and the end of the run.
#pragma once

#include "model/host.hpp"
#include "model/screen.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace zarnith {

using ScreenFactory = std::function<std::unique_ptr<Screen>(ScreenId, Run&)>;

// Why a player's event did not reach its handler.
enum class Refusal : std::uint8_t {
    None,        // the event was handled
    BoxOpen,     // a message box is open
    Ended,       // the run has ended
    NotShown,    // the control's screen is not shown
    Unreachable, // the control, or a frame holding it, is disabled or hidden
    WrongKind,   // the control takes no such event
};

std::string_view refusalText(Refusal refusal);

class Run {
public:
    Run(Host& host, ScreenFactory factory);
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run();

    // Creates the start screen, runs its Load handler and then shows it.
    void start();

    // The screen, created first if this is its first reference.
    Screen& screen(ScreenId id);
    template <class S>
    S& screen() {
        return static_cast<S&>(screen(S::id));
    }
    // The screen if it exists; never creates one.
    Screen* existing(ScreenId id) const { return screens_[static_cast<int>(id)].get(); }
    Screen* existing(std::string_view name) const;
    // The existing screens in the order in which they were created.
    const std::vector<Screen*>& created() const { return created_; }

    // Player events. A click selects an option button before its Click handler runs, and the
    // control takes the focus; a double click is a click followed by DblClick.
    Refusal click(Control& control);
    Refusal doubleClick(Control& control);
    // The DblClick half alone, for a window system that has delivered the first click itself.
    Refusal secondClick(Control& control);
    // Runs a button's or menu item's Click handler as a command of the program rather than a
    // click of the player: its screen need not be shown, but no box may be open and the run
    // must go on. The desktop game takes the close box of any window as Exit this way.
    Refusal command(Control& control);
    // The keyboard moves the focus to a control (Tab, or an arrow key within an option group).
    Refusal moveFocus(Control& control);

    // One tick round: every enabled timer of every existing screen ticks once, except a timer
    // whose handler is still running (it waits on its message box) and a timer that started
    // during this round. Returns whether the round changed anything.
    bool tick();

    // Opens a modal message box and returns once the player has dismissed it.
    void messageBox(std::string_view text, Icon icon, std::string_view title = {});
    const std::vector<Box>& boxes() const { return boxes_; }

    void end();
    bool ended() const { return ended_; }

    // Grows with every change of a caption, flag, selection, focus, timer, screen or box; a
    // round that leaves it unchanged proves that the next round would change nothing either.
    std::uint64_t revision() const { return revision_; }
    std::uint64_t rounds() const { return round_; }

private:
    friend class Control;
    friend class Timer;
    friend class Screen;

    void changed() { ++revision_; }
    void dispatch(Control& control, const Handler& handler);
    // Gives the focus to a control; an option button that was not selected becomes selected
    // and its Click handler runs.
    void focusOn(Control* control);
    Refusal clickable(const Control& control) const;

    Host& host_;
    ScreenFactory factory_;
    std::array<std::unique_ptr<Screen>, screenCount> screens_;
    std::vector<Screen*> created_;
    std::vector<Box> boxes_;
    std::vector<Control*> handlers_; // the controls whose handlers are running, innermost last
    std::uint64_t revision_ = 0;
    std::uint64_t round_ = 0;
    // The timers due in each round under way, one list per depth of rounds run behind boxes;
    // kept from round to round so that a round allocates nothing.
    std::deque<std::vector<Timer*>> ticking_;
    std::size_t depth_ = 0;
    bool ended_ = false;
};

} // namespace zarnith
