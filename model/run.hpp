// A run of the game, from the greeting to Exit: the screens, created on first reference, the
// tick rounds of their timers, the stack of open message boxes with the handlers that wait on
// them, and the end of the run.
#pragma once

#include "model/host.hpp"
#include "model/screen.hpp"
#include "model/task.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zarnith {

using ScreenFactory = std::function<std::unique_ptr<Screen>(ScreenId, Run&)>;

class GameScreen;
struct TestSetUp;
const Screen& declared(ScreenId id);

// The right to create a screen. A screen comes into being when the game first refers to it, or
// when a saved game is restored (which the run lets its snapshots do); everyone else (the front
// ends, the console, the tools) only finds the screens that exist (Run::existing, Run::shown),
// so that none of them can make a screen that the game has not reached. Only those named here
// can make the key.
class ScreenCreation {
    ScreenCreation() = default;
    friend class GameScreen;                    // the screens, as they refer to one another
    friend const Screen& declared(ScreenId id); // the catalogue's scratch run, which never starts
    friend struct TestSetUp; // a test that sets up a state; defined only among the tests
};

// Why a player's event did not reach its handler.
enum class Refusal : std::uint8_t {
    None,        // the event was handled
    BoxOpen,     // a message box is open
    Ended,       // the run has ended
    NotShown,    // the control's screen is not shown
    Unreachable, // the control, or a frame holding it, is disabled or hidden
    WrongKind,   // the control takes no such event
    NoBox,       // there is no message box to dismiss
};

std::string_view refusalText(Refusal refusal);

// The keys that a screen answers. Tab and Backtab move the focus along the focus order, one
// stop per option group; an arrow key moves within an option group (and on a button acts as Tab
// or Backtab); Space and Enter press the focused control.
// Count is last and names no key: it is the number of keys.
enum class Key : std::uint8_t { Tab, Backtab, Left, Right, Up, Down, Space, Enter, Count };
inline constexpr int keyCount = static_cast<int>(Key::Count);

std::string_view keyName(Key key);
std::optional<Key> keyNamed(std::string_view name);

class Run {
public:
    Run(Host& host, ScreenFactory factory);
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run();

    // Creates the start screen and runs its Load handler, which opens the greeting; the start
    // screen is shown once the greeting has been dismissed.
    void start();

    // The screen, created first if this is its first reference; only the holders of the key may
    // ask (see ScreenCreation).
    Screen& ensureScreen(ScreenId id, ScreenCreation /*key*/) { return ensure(id); }
    template <class S>
    S& ensureScreen(ScreenCreation key) {
        return static_cast<S&>(ensureScreen(S::id, key));
    }
    // The screen if it exists; never creates one.
    Screen* existing(ScreenId id) const { return screens_[static_cast<int>(id)].get(); }
    Screen* existing(std::string_view name) const;
    // The shown screen: the one visible screen, or none before the greeting is answered and
    // after the end of the run.
    Screen* shown() const;
    // The existing screens in the order in which they were created.
    const std::vector<Screen*>& created() const { return created_; }

    // Player events. A click selects an option button before its Click handler runs, and the
    // control takes the focus; a double click is a click followed by DblClick.
    Refusal click(Control& control);
    Refusal doubleClick(Control& control);
    // The DblClick half alone, for a window system that has delivered the first click itself.
    Refusal secondClick(Control& control);
    // A screen reader's move: the focus goes to the control, which is neither clicked nor, for
    // an option button, selected (Space and Enter then do that). Refused where a click would
    // be, and for a control that takes no focus.
    Refusal focus(Control& control);
    // A key pressed on a shown screen, acting on its focused control (see Key).
    Refusal key(Screen& screen, Key key);
    // The close box of a shown screen's window; the game takes it as Exit.
    Refusal close(Screen& screen);
    // The player answers the innermost box: it closes, and the handler that opened it goes on.
    Refusal dismiss();
    // Why a click on the control would be refused now, or Refusal::None: a box is open, the
    // run has ended, its screen is not shown, or the control (or a frame holding it) is
    // disabled or hidden, or its screen does not accept it now (Screen::accepts).
    Refusal clickable(const Control& control) const;
    // Why the close box of the screen's window would be refused now, or Refusal::None: as for
    // the screen itself, or the screen does not accept its close box now.
    Refusal closable(const Screen& screen) const;

    // One tick round: every enabled timer of every existing screen ticks once, except a timer
    // whose handler waits on its message box and a timer that started during this round.
    // Returns whether the round changed anything.
    bool tick();

    // Opens a message box for the handler now running, which waits on it: `co_await` it.
    class BoxWait;
    BoxWait messageBox(std::string_view text, Icon icon, std::string_view title = {});
    // The open boxes, innermost last.
    class Boxes;
    Boxes boxes() const;

    void end();
    bool ended() const { return ended_; }

    // Grows with every change of a caption, flag, selection, focus, timer, screen or box; a
    // round that leaves it unchanged proves that the next round would change nothing either.
    std::uint64_t revision() const { return revision_; }
    std::uint64_t rounds() const { return round_; }

    // Whether the run is at rest: it goes on, no box is open, and a tick round changed nothing
    // and nothing has changed since, so that the next round would change nothing either.
    bool settled() const { return !ended_ && open_.empty() && quiet_ && quietAt_ == revision_; }

private:
    friend class Control;
    friend class Timer;
    friend class Screen;
    friend struct SnapshotAccess;

    // A box on the stack of open boxes, and the handler that waits on it: the control whose
    // event ran the handler (none for the start), the handler's innermost coroutine, which the
    // dismissal resumes, and the handler itself, which the run owns while it waits.
    struct OpenBox {
        Box box;
        Control* control;
        co::handle<> resume;
        Task task;
    };
    // A handler that runs now: whose event it answers, and the serial of the box it opened.
    struct Running {
        Control* control;
        std::uint64_t opened = 0;
    };

    void changed() { ++revision_; }
    // The screen, created first if this is its first reference.
    Screen& ensure(ScreenId id);
    // Destroys the screen created last, between events, for a run put back into a state in
    // which it does not exist yet.
    void dropNewest();
    Task begin(Screen& start);
    void dispatch(Control& control, const Handler& handler);
    // Takes over a handler that waits on the box it opened, or lets go of one that has finished
    // (passing on what it threw) or that the end of the run left waiting.
    void hold(const Running& running, Task task);
    void openBox(Box box, co::handle<> waiting);
    // Gives the focus to a control; an option button that was not selected becomes selected
    // and its Click handler runs.
    void focusOn(Control* control);
    Refusal reachable(const Screen& screen) const;
    // The keys that move the focus; refused, with nothing changed, when the move would click
    // an option button that its screen does not accept now.
    Refusal moveFocusTo(Control& control);
    Refusal moveFocus(Screen& screen, bool next);
    // A shown screen whose focused control can no longer take the focus (hidden or disabled,
    // or in a frame that is) hands it on as Tab would, to the next stop of its focus order.
    void keepFocus(Screen& screen);
    Refusal stepInGroup(Screen& screen, int by);

    Host& host_;
    ScreenFactory factory_;
    std::array<std::unique_ptr<Screen>, screenCount> screens_;
    std::vector<Screen*> created_;
    std::vector<Timer*> timers_;  // every timer, screens in creation order, then declaration order
    std::vector<Timer*> ticking_; // the timers due in the round under way; kept to reuse
    Running* running_ = nullptr;  // the innermost of the handlers that run now
    bool inRound_ = false;
    std::uint64_t revision_ = 0;
    std::uint64_t round_ = 0;
    std::uint64_t boxesOpened_ = 0;
    bool quiet_ = false;        // a round has changed nothing ...
    std::uint64_t quietAt_ = 0; // ... at this revision, the last such round
    bool ended_ = false;
    // The open boxes, innermost last. Last, so that the waiting handlers go before the screens
    // they belong to.
    std::vector<OpenBox> open_;
};

class Run::Boxes {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Box;
        using difference_type = std::ptrdiff_t;
        using pointer = const Box*;
        using reference = const Box&;

        Iterator() = default;
        explicit Iterator(const OpenBox* at) : at_(at) {}
        const Box& operator*() const { return at_->box; }
        const Box* operator->() const { return &at_->box; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) { return Iterator(at_++); }
        bool operator==(const Iterator&) const = default;

    private:
        const OpenBox* at_ = nullptr;
    };

    explicit Boxes(const std::vector<OpenBox>& stack) : stack_(&stack) {}
    std::size_t size() const { return stack_->size(); }
    bool empty() const { return stack_->empty(); }
    const Box& operator[](std::size_t i) const { return (*stack_)[i].box; }
    const Box& back() const { return stack_->back().box; }
    Iterator begin() const { return Iterator(stack_->data()); }
    Iterator end() const { return Iterator(stack_->data() + stack_->size()); }

private:
    const std::vector<OpenBox>* stack_;
};

inline Run::Boxes Run::boxes() const {
    return Boxes(open_);
}

class [[nodiscard]] Run::BoxWait {
public:
    BoxWait(Run& run, Box box) : run_(run), box_(std::move(box)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::handle<> waiting) { run_.openBox(std::move(box_), waiting); }
    void await_resume() const noexcept {}

private:
    Run& run_;
    Box box_;
};

} // namespace zarnith
