#include "fuzz/state_edits.hpp"

#include "model/text.hpp"
#include "screens/battle/opponents.hpp"
#include "screens/catalogue.hpp"

#include <string>
#include <utility>
#include <vector>

namespace zarnith::fuzz {
namespace {

// The captions an edit may write: numbers near the one there, the bounds of the game's ranges
// and a little past them, the marks of a complete value and a cleared tower, the declared
// caption, and the opponents' codes and names.
std::vector<std::string> captionsFor(const std::string& now, std::string_view declared) {
    std::vector<std::string> values = {"", "100%", std::string(declared), "-50",
                                       "9223372036854775807"};
    for (Number n :
         {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 20, 24, 25, 26, 35, 45, 50, 55, 100, 999, 999995, 999999})
        values.push_back(writeNumber(n));
    // Near the number there, within what play's numbers reach.
    if (isNumber(now) && strictParse(now) > -1000000 && strictParse(now) < 1000000) {
        const Number n = strictParse(now);
        for (Number by : {-10, -5, -1, 1, 5, 10})
            values.push_back(writeNumber(n + by));
    }
    for (const Opponent& o : opponents) {
        values.emplace_back(o.code);
        values.emplace_back(o.name);
    }
    return values;
}

void edit(Snapshot& state, std::uint32_t target, std::uint8_t value) {
    // The screens' own flags first, then every control's caption and flags, screen by screen.
    constexpr std::uint32_t screenAspects = 4;  // shown, ever shown, focus, created earlier
    constexpr std::uint32_t controlAspects = 4; // caption, enabled, visible, selected
    std::uint32_t total = 0;
    for (const ScreenState& screen : state.screens)
        total +=
            screenAspects + controlAspects * static_cast<std::uint32_t>(screen.controls.size());
    if (total == 0)
        return;
    target %= total;
    for (std::size_t s = 0; s < state.screens.size(); ++s) {
        ScreenState& screen = state.screens[s];
        const auto size = static_cast<std::uint32_t>(screen.controls.size());
        if (target < screenAspects) {
            switch (target) {
            case 0:
                screen.visible = !screen.visible;
                break;
            case 1:
                screen.everShown = !screen.everShown;
                break;
            case 2:
                screen.focused =
                    value % (size + 1) == size ? -1 : static_cast<int>(value % (size + 1));
                break;
            default:
                if (s > 0)
                    std::swap(state.screens[s], state.screens[s - 1 - value % s]);
                break;
            }
            return;
        }
        target -= screenAspects;
        if (target >= controlAspects * size) {
            target -= controlAspects * size;
            continue;
        }
        ControlState& control = screen.controls[target / controlAspects];
        switch (target % controlAspects) {
        case 0: {
            const Control& declared =
                *zarnith::declared(screen.id).controls()[target / controlAspects];
            const auto values = captionsFor(control.caption, declared.decl().caption);
            control.caption = values[value % values.size()];
            break;
        }
        case 1:
            control.enabled = !control.enabled;
            break;
        case 2:
            control.visible = !control.visible;
            break;
        default:
            control.selected = !control.selected;
            break;
        }
        return;
    }
}

} // namespace

Snapshot edited(Snapshot state, const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + 3 <= size; at += 3)
        edit(state, static_cast<std::uint32_t>(data[at]) << 8 | data[at + 1], data[at + 2]);
    return state;
}

} // namespace zarnith::fuzz
