/*
 * Copies a run's state into plain values and writes it back directly into the private fields of
 * screens and controls. SnapshotAccess does the reading and writing, while the free functions and
 * Rewinder decide which screens and controls it touches. restore() fills a run that has no
 * screens, resetTo() reuses the screens both sides have in common, and Rewinder narrows the work
 * to controls that are marked or have changed. A successful pass through any of the three ends in
 * settle(), which has to follow the last write because a later revision would undo it.
 */
#include "model/snapshot.hpp"

#include <cstdint>
#include <stdexcept>

namespace zarnith {

// The model's hooks for snapshots: reads and writes of state that no handler may write.
struct SnapshotAccess {
    static ScreenState stateOf(const Screen& screen) {
        ScreenState state;
        state.id = screen.id();
        state.visible = screen.visible_;
        state.everShown = screen.everShown_;
        state.background = screen.background_;
        const auto& controls = screen.controls();
        state.controls.reserve(controls.size());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Control& control = *controls[i];
            state.controls.push_back(
                {control.caption_, control.enabled_, control.visible_, control.selected_});
            // The focused control is matched by address; if none matches, the index keeps its
            // default of -1.
            if (&control == screen.focused_)
                state.focused = static_cast<int>(i);
        }
        return state;
    }

    // Needs one ControlState for each control and a focus index below their number. It checks
    // neither, so restore() does so before calling it.
    static void write(Screen& screen, const ScreenState& state) {
        Run& run = screen.run_;
        const auto& controls = screen.controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            Control& control = *controls[i];
            const ControlState& wanted = state.controls[i];
            control.caption_ = wanted.caption;
            // The caption is assigned directly, so it has to be parsed again here, as in rewrite()
            // below.
            control.parseCaption();
            control.enabled_ = wanted.enabled;
            control.visible_ = wanted.visible;
            control.selected_ = wanted.selected;
            // Every control counts as changed, so that a view draws the restored state.
            control.changedAt_ = ++run.revision_;
        }
        screen.visible_ = state.visible;
        screen.everShown_ = state.everShown;
        screen.background_ = state.background;
        screen.focused_ =
            state.focused < 0 ? nullptr : controls[static_cast<std::size_t>(state.focused)];
        screen.changedAt_ = ++run.revision_;
    }

    // Writes only what differs, so that a view redraws only that.
    static void rewrite(Control& control, const ControlState& wanted) {
        // However many fields differ, the revision moves once, and it stays put when none does.
        // Rewinder depends on this, as it takes a later changedAt() as the sign that a control may
        // have left its marked state.
        bool differs = false;
        if (control.caption_ != wanted.caption) {
            control.caption_ = wanted.caption;
            control.parseCaption();
            differs = true;
        }
        if (control.enabled_ != wanted.enabled || control.visible_ != wanted.visible ||
            control.selected_ != wanted.selected) {
            control.enabled_ = wanted.enabled;
            control.visible_ = wanted.visible;
            control.selected_ = wanted.selected;
            differs = true;
        }
        if (differs)
            control.changedAt_ = ++control.screen_.run_.revision_;
    }

    static void rewrite(Screen& screen, const ScreenLook& look) {
        // The index is turned into a pointer first, so that the focus can be compared with
        // focused_ like the other fields. Any negative index means no focus.
        Control* focused =
            look.focused < 0 ? nullptr : screen.controls()[static_cast<std::size_t>(look.focused)];
        if (screen.visible_ != look.visible || screen.everShown_ != look.everShown ||
            screen.background_ != look.background || screen.focused_ != focused) {
            screen.visible_ = look.visible;
            screen.everShown_ = look.everShown;
            screen.background_ = look.background;
            screen.focused_ = focused;
            screen.changedAt_ = ++screen.run_.revision_;
        }
    }

    static void rewrite(Screen& screen, const ScreenState& state) {
        const auto& controls = screen.controls();
        for (std::size_t i = 0; i < controls.size(); ++i)
            rewrite(*controls[i], state.controls[i]);
        rewrite(screen, lookOf(state));
    }

    static ScreenLook lookOf(const ScreenState& state) {
        return {state.visible, state.everShown, state.background, state.focused};
    }

    static ScreenLook lookOf(const Screen& screen) {
        ScreenLook look{screen.visible_, screen.everShown_, screen.background_, -1};
        const auto& controls = screen.controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i] == screen.focused_)
                look.focused = static_cast<int>(i);
        }
        return look;
    }

    static ControlState stateOf(const Control& control) {
        return {control.caption_, control.enabled_, control.visible_, control.selected_};
    }

    static std::uint64_t revision(const Run& run) { return run.revision_; }

    static void dropNewest(Run& run) { run.dropNewest(); }

    // True only when no handler runs, no tick round is under way, no box waits and the run goes
    // on. Otherwise a suspended or running handler could resume on state that was replaced beneath
    // it, or a round could still hold timers of a dropped screen.
    static bool between(const Run& run) {
        return run.running_ == nullptr && !run.inRound_ && run.open_.empty() && !run.ended_;
    }

    static Screen& create(Run& run, ScreenId id) { return run.ensure(id); }

    // Run::settled() compares quietAt_ with the current revision, so this marks the present state
    // as quiet without playing a round. The next change of any kind cancels it.
    static void settle(Run& run) {
        run.quiet_ = true;
        run.quietAt_ = run.revision_;
    }
};

ScreenState declaredState(const Screen& screen) {
    ScreenState state;
    state.id = screen.id();
    // Selection is not given and so stays false; likewise the screen counts as hidden, never shown
    // and without focus, by the defaults of ScreenState.
    for (const Control* control : screen.controls())
        state.controls.push_back({std::string(control->decl().caption), control->decl().enabled,
                                  control->decl().visible});
    return state;
}

Snapshot snapshotOf(const Run& run) {
    Snapshot snapshot;
    snapshot.screens.reserve(run.created().size());
    for (const Screen* screen : run.created())
        snapshot.screens.push_back(SnapshotAccess::stateOf(*screen));
    return snapshot;
}

void restore(Run& run, const Snapshot& snapshot) {
    if (!run.created().empty() || !run.boxes().empty() || run.ended())
        throw std::logic_error("a snapshot is restored only into a run that has not started");
    // Checked for the whole list before the first screen is created, since a repeated id would
    // bring back the same screen instead of a new one. The bound also rejects ScreenId::Count,
    // which names no screen.
    bool seen[screenCount] = {};
    for (const ScreenState& state : snapshot.screens) {
        const auto at = static_cast<std::size_t>(state.id);
        if (at >= screenCount || seen[at])
            throw std::logic_error("a snapshot names a screen twice or an unknown screen");
        seen[at] = true;
    }
    std::vector<Screen*> screens;
    for (const ScreenState& state : snapshot.screens) {
        Screen& screen = SnapshotAccess::create(run, state.id);
        // With 5 controls, focus indices up to 4 pass, and so does -1 for none, while 5 throws.
        if (screen.controls().size() != state.controls.size() ||
            state.focused >= static_cast<int>(state.controls.size()))
            throw std::logic_error("a snapshot does not fit the screen " +
                                   std::string(screen.name()));
        screens.push_back(&screen);
    }
    // A screen's creation creates no other screen, so the run's order is the snapshot's.
    if (run.created() != screens)
        throw std::logic_error("the screens were not created in the snapshot's order");
    // Writing starts only once every screen exists and fits, so both lists can be walked by the
    // same index.
    for (std::size_t i = 0; i < screens.size(); ++i)
        SnapshotAccess::write(*screens[i], snapshot.screens[i]);
    SnapshotAccess::settle(run);
}

bool resetTo(Run& run, const Snapshot& snapshot) {
    if (!SnapshotAccess::between(run))
        return false;
    // The screens that the run and the snapshot share, created in the same order; the run's
    // others go, and the snapshot's others are created after them, as they were.
    const std::vector<Screen*>& screens = run.created();
    // Only a common beginning can be kept, because screens are dropped from the end and created at
    // the end. If the run holds Start, Inst, Shop and the snapshot Start, Inst, inv, then shared
    // is 2: Shop goes and inv is created.
    std::size_t shared = 0;
    while (shared < screens.size() && shared < snapshot.screens.size() &&
           screens[shared]->id() == snapshot.screens[shared].id)
        ++shared;
    bool seen[screenCount] = {};
    for (const ScreenState& state : snapshot.screens) {
        const auto at = static_cast<std::size_t>(state.id);
        if (at >= screenCount || seen[at])
            return false;
        seen[at] = true;
    }
    // The shared screens are checked before any screen is dropped, so that a refusal here leaves
    // the run as it was.
    for (std::size_t i = 0; i < shared; ++i) {
        const ScreenState& state = snapshot.screens[i];
        if (screens[i]->controls().size() != state.controls.size() ||
            state.focused >= static_cast<int>(state.controls.size()))
            return false;
    }
    // created() is read afresh on each pass, as every drop shortens it.
    while (run.created().size() > shared)
        SnapshotAccess::dropNewest(run);
    for (std::size_t i = shared; i < snapshot.screens.size(); ++i) {
        const ScreenState& state = snapshot.screens[i];
        Screen& screen = SnapshotAccess::create(run, state.id);
        if (screen.controls().size() != state.controls.size() ||
            state.focused >= static_cast<int>(state.controls.size()))
            throw std::logic_error("a snapshot does not fit the screen " +
                                   std::string(screen.name()));
    }
    // Both lists now have the same order and length. A screen just created is treated like a kept
    // one: only what differs from its present state is written.
    for (std::size_t i = 0; i < snapshot.screens.size(); ++i)
        SnapshotAccess::rewrite(*run.created()[i], snapshot.screens[i]);
    SnapshotAccess::settle(run);
    return true;
}

Rewinder::Rewinder(Run& run) : run_(run), base_(snapshotOf(run)) {
    // Controls of all screens form one list, and a control's place in it is the number that marks
    // use. If the first screen has 10 controls, the fourth control of the second has place 13.
    // baseControls_ is filled in the same order, so one place serves both.
    for (const Screen* screen : run.created()) {
        controls_.insert(controls_.end(), screen->controls().begin(), screen->controls().end());
    }
    baseControls_.reserve(controls_.size());
    for (const ScreenState& state : base_.screens)
        baseControls_.insert(baseControls_.end(), state.controls.begin(), state.controls.end());
    // No entry equals stamp_, which starts at 1, so at first no control counts as held by a mark.
    held_.assign(controls_.size(), 0);
    since_ = SnapshotAccess::revision(run);
}

// A screen created after the base has controls without a place in controls_, so mark() and
// rewind() both give up then.
bool Rewinder::fits() const {
    return run_.created().size() == base_.screens.size();
}

std::optional<Rewinder::Mark> Rewinder::mark() const {
    if (!fits())
        return std::nullopt;
    Mark mark;
    for (const Screen* screen : run_.created())
        mark.looks.push_back(SnapshotAccess::lookOf(*screen));
    for (std::size_t k = 0; k < controls_.size(); ++k) {
        // A control that is neither held by the current mark nor changed since since_ still equals
        // the base, so its state need not be copied or compared.
        if (held_[k] != stamp_ && controls_[k]->changedAt() <= since_)
            continue;
        ControlState state = SnapshotAccess::stateOf(*controls_[k]);
        // A candidate may have returned to its base value, and then it is left out. Equal states
        // thus give equal marks, whatever path led to them.
        if (!(state == baseControls_[k]))
            mark.controls.emplace_back(static_cast<std::uint32_t>(k), std::move(state));
    }
    return mark;
}

bool Rewinder::rewind(const Mark& mark) {
    if (!fits() || !SnapshotAccess::between(run_) || mark.looks.size() != base_.screens.size())
        return false;
    // What differs from the base now: the controls of the mark the run was put into, and those
    // changed since. Those that the new mark does not hold go back to the base.
    const std::uint32_t next = stamp_ + 1;
    // Raising the stamp makes old entries stale without clearing held_. Say stamp_ is 4, the run's
    // mark holds places 3 and 7, and the new one 7 and 9: places 7 and 9 get 5, while 3 keeps 4
    // and goes back to the base below.
    for (const auto& [k, state] : mark.controls)
        held_[k] = next;
    for (std::size_t k = 0; k < controls_.size(); ++k) {
        // Controls of the new mark are skipped, as writing the base first and the marked state
        // after could move their revision twice for nothing.
        if ((held_[k] == stamp_ || controls_[k]->changedAt() > since_) && held_[k] != next)
            SnapshotAccess::rewrite(*controls_[k], baseControls_[k]);
    }
    for (const auto& [k, state] : mark.controls)
        SnapshotAccess::rewrite(*controls_[k], state);
    for (std::size_t i = 0; i < mark.looks.size(); ++i)
        SnapshotAccess::rewrite(*run_.created()[i], mark.looks[i]);
    SnapshotAccess::settle(run_);
    // Both are updated last: the loop above needs the old stamp and revision to find what differs,
    // and since_ must cover the writes just made, or they would count as changes at the next
    // mark() or rewind().
    stamp_ = next;
    since_ = SnapshotAccess::revision(run_);
    return true;
}

} // namespace zarnith
