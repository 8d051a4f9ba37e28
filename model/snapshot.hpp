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

#include <string>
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

} // namespace zarnith
