// The instructions.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

class InstScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::Inst;
    explicit InstScreen(Run& run)
        : GameScreen(run, {.id = id, .caption = "Instructions", .client = {60, 345, 6885, 6600}}) {}

};

} // namespace zarnith
