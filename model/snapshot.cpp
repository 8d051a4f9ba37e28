#include "model/snapshot.hpp"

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
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Control& control = *controls[i];
            state.controls.push_back(
                {control.caption_, control.enabled_, control.visible_, control.selected_});
            if (&control == screen.focused_)
                state.focused = static_cast<int>(i);
        }
        return state;
    }

    static void write(Screen& screen, const ScreenState& state) {
        Run& run = screen.run_;
        const auto& controls = screen.controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            Control& control = *controls[i];
            const ControlState& wanted = state.controls[i];
            control.caption_ = wanted.caption;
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

    static Screen& create(Run& run, ScreenId id) { return run.ensure(id); }

    static void settle(Run& run) {
        run.quiet_ = true;
        run.quietAt_ = run.revision_;
    }
};

ScreenState declaredState(const Screen& screen) {
    ScreenState state;
    state.id = screen.id();
    for (const Control* control : screen.controls())
        state.controls.push_back({std::string(control->decl().caption), control->decl().enabled,
                                  control->decl().visible});
    return state;
}

Snapshot snapshotOf(const Run& run) {
    Snapshot snapshot;
    for (const Screen* screen : run.created())
        snapshot.screens.push_back(SnapshotAccess::stateOf(*screen));
    return snapshot;
}

void restore(Run& run, const Snapshot& snapshot) {
    if (!run.created().empty() || !run.boxes().empty() || run.ended())
        throw std::logic_error("a snapshot is restored only into a run that has not started");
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
        if (screen.controls().size() != state.controls.size() ||
            state.focused >= static_cast<int>(state.controls.size()))
            throw std::logic_error("a snapshot does not fit the screen " +
                                   std::string(screen.name()));
        screens.push_back(&screen);
    }
    // A screen's creation creates no other screen, so the run's order is the snapshot's.
    if (run.created() != screens)
        throw std::logic_error("the screens were not created in the snapshot's order");
    for (std::size_t i = 0; i < screens.size(); ++i)
        SnapshotAccess::write(*screens[i], snapshot.screens[i]);
    SnapshotAccess::settle(run);
}

} // namespace zarnith
