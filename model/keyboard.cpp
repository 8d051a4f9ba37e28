// The keyboard of a screen: Tab and Backtab along the focus order, the arrow keys within an
// option group, and Space and Enter on the focused control.
#include "model/run.hpp"

#include <algorithm>
#include <array>

namespace zarnith {
namespace {

constexpr auto keyNames = std::to_array<std::string_view>(
    {"Tab", "Backtab", "Left", "Right", "Up", "Down", "Space", "Enter"});
static_assert(keyNames.size() == keyCount, "one name per key");

// The controls that can take the focus now, in the screen's focus order.
std::vector<Control*> focusOrder(const Screen& screen) {
    // Each goes in after those of its focus number or less, so that controls of one number
    // keep their declaration order.
    std::vector<Control*> order;
    for (Control* control : screen.controls()) {
        if (!control->takesFocus())
            continue;
        const int focus = control->decl().focus;
        order.insert(std::upper_bound(order.begin(), order.end(), focus,
                                      [](int f, const Control* c) { return f < c->decl().focus; }),
                     control);
    }
    return order;
}

bool sameGroup(const Control& a, const Control& b) {
    return a.kind() == Kind::Option && b.kind() == Kind::Option && a.parent() == b.parent();
}

// Tab stops at one option button of each group: the selected one, or the group's first while
// none is selected; the focused control is always a stop.
std::vector<Control*> tabStops(const Screen& screen) {
    const std::vector<Control*> all = focusOrder(screen);
    std::vector<Control*> stops;
    for (Control* control : all) {
        if (control->kind() != Kind::Option || control->selected() || control == screen.focused()) {
            stops.push_back(control);
            continue;
        }
        const bool groupHasStop = std::any_of(all.begin(), all.end(), [control](Control* other) {
            return sameGroup(*other, *control) && other->selected();
        });
        const bool firstOfGroup = std::none_of(
            stops.begin(), stops.end(), [control](Control* o) { return sameGroup(*o, *control); });
        if (!groupHasStop && firstOfGroup)
            stops.push_back(control);
    }
    return stops;
}

} // namespace

std::string_view keyName(Key key) {
    return keyNames[static_cast<std::size_t>(key)];
}

std::optional<Key> keyNamed(std::string_view name) {
    for (std::size_t i = 0; i < keyNames.size(); ++i) {
        if (keyNames[i] == name)
            return static_cast<Key>(i);
    }
    return std::nullopt;
}

Refusal Run::key(Screen& screen, Key key) {
    if (const Refusal refusal = reachable(screen); refusal != Refusal::None)
        return refusal;
    Control* focused = screen.focused();
    const bool onOption =
        focused != nullptr && focused->kind() == Kind::Option && focused->takesFocus();
    switch (key) {
    case Key::Tab:
    case Key::Backtab:
        return moveFocus(screen, key == Key::Tab);
    case Key::Left:
    case Key::Up:
    case Key::Right:
    case Key::Down: {
        const bool forward = key == Key::Right || key == Key::Down;
        return onOption ? stepInGroup(screen, forward ? 1 : -1) : moveFocus(screen, forward);
    }
    case Key::Space:
    case Key::Enter:
        // A key on an option button does what its double click does, so that a campaign
        // level or a tower floor can be entered from the keyboard. A control that its screen
        // does not accept now refuses the key as it refuses the click.
        if (focused == nullptr || !focused->takesFocus())
            break;
        return onOption ? doubleClick(*focused) : click(*focused);
    case Key::Count:
        break;
    }
    return Refusal::None;
}

// Moving onto an option button that is not selected selects it and runs its Click, so a screen
// that does not accept that button now refuses the key, and the focus stays.
Refusal Run::moveFocusTo(Control& control) {
    if (control.kind() == Kind::Option && !control.selected() &&
        !control.screen().accepts(&control))
        return Refusal::Unreachable;
    focusOn(&control);
    return Refusal::None;
}

Refusal Run::moveFocus(Screen& screen, bool next) {
    const std::vector<Control*> stops = tabStops(screen);
    if (stops.empty())
        return Refusal::None;
    const auto at = std::find(stops.begin(), stops.end(), screen.focused());
    std::size_t index = 0;
    if (at != stops.end()) {
        const auto current = static_cast<std::size_t>(at - stops.begin());
        index = next ? (current + 1) % stops.size() : (current + stops.size() - 1) % stops.size();
    } else if (!next) {
        index = stops.size() - 1;
    }
    return moveFocusTo(*stops[index]);
}

// The focus moves on from the lost control's place in the order, to the first stop after it that
// takes the move (wrapping round), so that what the player sees framed is what Space and Enter
// press. With no stop at all the screen keeps the control that had the focus last, which acts on
// nothing until it can take the focus again. The move runs inside whatever handler hid the
// control, so it only hands the focus on: it passes over an option button that is not selected,
// which a move onto it would select and click.
void Run::keepFocus(Screen& screen) {
    const Control* lost = screen.focused();
    if (!screen.visible() || lost == nullptr || lost->takesFocus() || ended_)
        return;
    const std::vector<Control*> stops = tabStops(screen);
    const auto after = std::find_if(stops.begin(), stops.end(), [lost](const Control* stop) {
        return stop->decl().focus > lost->decl().focus;
    });
    const auto from = static_cast<std::size_t>(after - stops.begin());
    for (std::size_t i = 0; i < stops.size(); ++i) {
        Control& stop = *stops[(from + i) % stops.size()];
        if (stop.kind() == Kind::Option && !stop.selected())
            continue;
        focusOn(&stop);
        return;
    }
}

Refusal Run::stepInGroup(Screen& screen, int by) {
    Control* from = screen.focused();
    std::vector<Control*> group;
    for (Control* control : focusOrder(screen)) {
        if (sameGroup(*control, *from))
            group.push_back(control);
    }
    const auto at = std::find(group.begin(), group.end(), from);
    if (group.size() < 2 || at == group.end())
        return Refusal::None;
    const auto size = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t index = ((at - group.begin()) + by % size + size) % size;
    return moveFocusTo(*group[static_cast<std::size_t>(index)]);
}

} // namespace zarnith
