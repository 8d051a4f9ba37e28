/*
 * Turns control flags into words and back, with the table controlFlags deciding which flags a kind
 * has and in what order they appear.
 */
#include "model/flags.hpp"

namespace zarnith {

std::optional<bool> FlagWords::named(std::string_view word) const {
    if (word == on)
        return true;
    if (word == off)
        return false;
    return std::nullopt;
}

std::string flagText(Kind kind, bool enabled, bool visible, bool selected) {
    // The values must stand in the order of controlFlags, as both are read by one index; an option
    // button with true, false, false gives "enabled hidden unselected".
    const std::array<bool, controlFlags.size()> set{enabled, visible, selected};
    std::string text;
    for (std::size_t i = 0; i < controlFlags.size(); ++i) {
        if (!controlFlags[i].of(kind))
            continue;
        if (!text.empty())
            text += ' ';
        text += controlFlags[i].words(set[i]);
    }
    return text;
}

std::string flagText(const Control& control) {
    return flagText(control.kind(), control.enabled(), control.visible(), control.selected());
}

} // namespace zarnith
