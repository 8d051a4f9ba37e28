// The words for a control's flags, as the script console, the recordings and saved games write
// and read them: "enabled visible", and "selected" or "unselected" after them on an option
// button.
#pragma once

#include "model/control.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zarnith {

struct FlagWords {
    std::string_view on;
    std::string_view off;

    std::string_view operator()(bool set) const { return set ? on : off; }
    // Whether the word says the flag is set, or nothing when it is neither word.
    std::optional<bool> named(std::string_view word) const;
};

inline constexpr FlagWords enabledWords{"enabled", "disabled"};
inline constexpr FlagWords visibleWords{"visible", "hidden"};
inline constexpr FlagWords selectedWords{"selected", "unselected"};

// Each flag of a control with its words; only an option button has the selected flag.
struct ControlFlag {
    FlagWords words;
    bool (Control::*read)() const;
    bool optionOnly = false;

    bool of(Kind kind) const { return !optionOnly || kind == Kind::Option; }
};
inline constexpr auto controlFlags =
    std::to_array<ControlFlag>({{enabledWords, &Control::enabled},
                                {visibleWords, &Control::visible},
                                {selectedWords, &Control::selected, true}});

// The words of the flags of a control of this kind: enabled, visible and, on an option button,
// selected.
std::string flagText(Kind kind, bool enabled, bool visible, bool selected);
std::string flagText(const Control& control);

} // namespace zarnith
