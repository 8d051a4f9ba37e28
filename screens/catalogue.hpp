// The declarations of all nine screens, readable without creating a screen in a run: tools use
// it to tell an unknown control from a control of a screen that does not exist yet.
#pragma once

#include "model/screen.hpp"

#include <optional>
#include <string_view>

namespace zarnith {

// A screen as it is declared, with the initial captions and flags of its controls. It belongs
// to a scratch run that never starts, so none of its handlers ever runs.
const Screen& declared(ScreenId id);

std::optional<ScreenId> screenByName(std::string_view name);

} // namespace zarnith
