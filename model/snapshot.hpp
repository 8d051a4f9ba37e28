// The whole state of a settled run, as plain values: which screens exist, in the order in which
// they were created (the order of the tick rounds follows it), and every screen's and control's
// state. A run restored from it goes on exactly as the run it was taken from.
//
// What it leaves out, and why nothing is lost:
// - Open boxes and the handlers that wait on them: a snapshot is taken only of a settled run
//   (Run::settled), where no box is open and so no handler waits.
// - A timer's started round, which keeps a timer enabled in a round from ticking in that same
//   round: it matters only within one round. In a settled run the last round changed nothing,
//   so no timer was enabled in it, and every enabled timer ticks in the next round; a restored
//   run's timers, started before its first round, do the same.
// - The round counter: nothing the game does depends on it.
#pragma once

#include "model/run.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zarnith {

struct ControlState {
    std::string caption;
    bool enabled = true;
    bool visible = true;
    bool selected = false;
    friend bool operator==(const ControlState&, const ControlState&) = default;
};

struct ScreenState {
    ScreenId id{};
    bool visible = false;
    bool everShown = false; // decides where the focus goes when the screen is shown
    Background background = Background::Default;
    int focused = -1; // index of the focused control in declaration order, -1 for none
    std::vector<ControlState> controls; // in the screen's declaration order
    friend bool operator==(const ScreenState&, const ScreenState&) = default;
};

// A screen's own state, without its controls'.
struct ScreenLook {
    bool visible = false;
    bool everShown = false;
    Background background = Background::Default;
    int focused = -1;
    friend bool operator==(const ScreenLook&, const ScreenLook&) = default;
};

struct Snapshot {
    std::vector<ScreenState> screens; // in creation order
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// The state of a screen as it is declared, before any handler has run.
ScreenState declaredState(const Screen& screen);

// The state of every screen of the run. It does not check that the run is settled.
Snapshot snapshotOf(const Run& run);

// Gives a run that has not started and has no screen yet the snapshot's state: it creates the
// screens in their order and writes every caption, flag, focus and background without running
// any handler, and the run is settled. The snapshot must fit the screens' declarations (the
// loader of saved games checks this); one that does not is a logic error, which throws and
// leaves the run to be dropped.
void restore(Run& run, const Snapshot& snapshot);

// Puts a run back into the snapshot's state without building it afresh, for one that plays
// many states in turn (the solver): the screens that the run and the snapshot share, created in
// the same order, are kept; the run's others are destroyed (its host hears of each first) and
// the snapshot's others created after them. It writes only the captions, flags, focus and
// backgrounds that differ, runs no handler, and leaves the run settled, as a run restored
// afresh would be: every enabled timer ticks in the next round. The run must rest between
// events (no box open, no handler running, not ended); returns false, with nothing changed,
// when it does not, or when the snapshot does not fit the screens' declarations.
bool resetTo(Run& run, const Snapshot& snapshot);

// Many states of one run that differ little from one of them, the base (the states of one
// battle, which change a few captions of the battle screen and the inventory): each is kept as
// a mark, the controls in which it differs from the base and every screen's own state, and the
// run is put back into a marked state by writing only what differs from the state it is in,
// found from what changed since the last rewind. The run must outlive the rewinder.
class Rewinder {
public:
    struct Mark {
        std::vector<std::pair<std::uint32_t, ControlState>> controls; // by place, in order
        std::vector<ScreenLook> looks;                                // in creation order
        friend bool operator==(const Mark&, const Mark&) = default;
    };

    // The run's state now is the base.
    explicit Rewinder(Run& run);
    Rewinder(const Rewinder&) = delete;
    Rewinder& operator=(const Rewinder&) = delete;

    // The run's state now, as it differs from the base; none once a screen has been created
    // since the base.
    std::optional<Mark> mark() const;
    // Puts the run into the marked state, settled, as resetTo does. False, with nothing changed,
    // when the run holds other screens than the base or does not rest between events.
    bool rewind(const Mark& mark);
    const Snapshot& base() const { return base_; }

private:
    bool fits() const;

    Run& run_;
    Snapshot base_;
    std::vector<Control*> controls_;         // every control, screens in creation order
    std::vector<ControlState> baseControls_; // the base's state of each
    std::vector<std::uint32_t> held_;        // stamp_ where the run's mark holds the control
    std::uint32_t stamp_ = 1;
    std::uint64_t since_ = 0; // the revision at which the run was last in a marked state
};

} // namespace zarnith
