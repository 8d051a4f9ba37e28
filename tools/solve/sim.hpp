// The solver's hands on the game: one headless run that is put into any settled state in
// memory, takes the player's inputs and lets the game settle after each (every round run, every
// box answered), and writes what it did as lines of the script console. Every rule the solver
// meets comes from this run: it never computes an outcome of its own.
#pragma once

#include "model/host.hpp"
#include "model/run.hpp"
#include "model/snapshot.hpp"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zarnith::solve {

using Lines = std::vector<std::string>;

class Sim final : public Host {
public:
    Sim();
    ~Sim() override;

    // A new game: the run starts and shows its greeting.
    void startNew();
    // The run holds the snapshot's state, settled, with no box open.
    void reset(const Snapshot& snapshot);
    Snapshot snapshot() const { return snapshotOf(*run_); }

    Run& run() { return *run_; }
    const Run& run() const { return *run_; }
    // Grows whenever the sim makes a new run, so that what holds pointers into the run's
    // screens knows when to look them up again.
    std::uint64_t generation() const { return generation_; }

    // A click or a double click on SCREEN.CONTROL, then the game settles. False, with nothing
    // changed and nothing written, when the run refuses it (or the control does not exist yet).
    bool click(std::string_view target, Lines* out);
    bool doubleClick(std::string_view target, Lines* out);
    // Rounds until one changes nothing, answering each box that is open then, until the run
    // rests with no box open (or has ended).
    void settle(Lines* out);
    // Plays console lines as the sim writes them (click, dblclick, tick N, ok); false when the
    // run refuses one.
    bool play(const Lines& lines);

    // The boxes opened since the last clearBoxes().
    const std::vector<Box>& boxes() const { return boxes_; }
    void clearBoxes() { boxes_.clear(); }
    void boxOpened(const Box& box) override { boxes_.push_back(box); }

private:
    bool input(std::string_view target, bool twice, Lines* out);
    void renew();
    std::unique_ptr<Run> run_;
    std::uint64_t generation_ = 0;
    std::vector<Box> boxes_;
};

// A control of the run by its console name, SCREEN.CONTROL, or none when its screen does not
// exist yet (reading never creates a screen).
const Control* controlOf(const Run& run, std::string_view target);
// The caption of SCREEN.CONTROL, empty when absent.
std::string_view captionOf(const Run& run, std::string_view target);
// The caption's strict number, 0 when it is absent or not a number.
long numberOf(const Run& run, std::string_view target);
bool enabledOf(const Run& run, std::string_view target);
bool visibleOf(const Run& run, std::string_view target);
// The shown screen's name, empty when none is shown.
std::string_view shownName(const Run& run);

// A 64-bit hash of everything the run holds that a click can tell apart: every screen's flags
// and focus and every control's caption and flags. Focus on the battle screen is left out: it
// holds only plain buttons, so where it rests changes nothing a click does.
std::uint64_t stateHash(const Run& run);
// A 64-bit hash of everything a snapshot holds.
std::uint64_t snapshotHash(const Snapshot& snapshot);
// The same as stateHash over the given screens alone (those that exist).
std::uint64_t screensHash(const Run& run, std::initializer_list<ScreenId> screens);

} // namespace zarnith::solve
