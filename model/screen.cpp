/*
 * Keeps a screen's control lists and its visible, focus and background state. Controls register
 * through add(), and finishCreation() must follow before find() or timers() can yield anything.
 * Changes of visibility and background end in touched(), which moves the run's revision, while
 * setting the value already held leaves it alone.
 */
#include "model/screen.hpp"

#include "model/run.hpp"

#include <algorithm>
#include <array>

namespace zarnith {

std::string_view screenName(ScreenId id) {
    // Indexed by the enum's number, so the names must stand in enum order; the assertion checks
    // only how many there are.
    static constexpr auto names = std::to_array<std::string_view>(
        {"Start", "sel", "Inst", "Stats", "inv", "Shop", "camp", "towr", "Bat"});
    static_assert(names.size() == screenCount, "one name per screen");
    return names[static_cast<std::size_t>(id)];
}

std::string fullName(ScreenId screen, std::string_view control) {
    std::string name(screenName(screen));
    name += '.';
    name += control;
    return name;
}

Screen::Screen(Run& run, const ScreenDecl& decl) : run_(run), decl_(decl) {}

void Screen::add(Control& control) {
    controls_.push_back(&control);
}

// A control adds itself while it is still being built, so its timers are picked out only here,
// once every control is complete and may be seen as what it is.
void Screen::finishCreation() {
    // The index must be sorted before the loop below, where find() searches it by halves for each
    // parent's name.
    byName_ = controls_;
    std::sort(byName_.begin(), byName_.end(),
              [](const Control* a, const Control* b) { return a->name() < b->name(); });
    for (Control* control : controls_) {
        if (control->kind() == Kind::Timer)
            timers_.push_back(static_cast<Timer*>(control));
        if (!control->decl().parent.empty())
            control->parent_ = find(control->decl().parent);
        control->startedRound_ = run_.rounds();
    }
}

Control* Screen::find(std::string_view name) const {
    const auto at = std::lower_bound(
        byName_.begin(), byName_.end(), name,
        [](const Control* control, std::string_view wanted) { return control->name() < wanted; });
    return at != byName_.end() && (*at)->name() == name ? *at : nullptr;
}

Control* Screen::firstInFocusOrder() const {
    Control* first = nullptr;
    for (Control* control : controls_) {
        // An equal focus number does not replace the control found, so with numbers 2, 1, 1 the
        // second control wins.
        if (control->takesFocus() &&
            (first == nullptr || control->decl().focus < first->decl().focus))
            first = control;
    }
    return first;
}

void Screen::touched() {
    changedAt_ = ++run_.revision_;
}

void Screen::show() {
    if (visible_)
        return;
    visible_ = true;
    touched();
    const bool again = everShown_;
    everShown_ = true;
    // Null when no control can take the focus. The earlier holder is still known here because
    // hide() leaves focused_ alone.
    Control* target =
        again && focused_ != nullptr && focused_->takesFocus() ? focused_ : firstInFocusOrder();
    run_.focusOn(target);
}

void Screen::hide() {
    if (!visible_)
        return;
    visible_ = false;
    touched();
}

void Screen::setBackground(Background colour) {
    if (background_ == colour)
        return;
    background_ = colour;
    touched();
}

} // namespace zarnith
