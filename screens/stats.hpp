// The status screen.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

class StatsScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::Stats;
    explicit StatsScreen(Run& run)
        : GameScreen(run, {.id = id, .caption = "Status", .client = {60, 345, 6885, 6600}}) {}
    Label FX{*this, {.name = "FX", .caption = "0"}};
    Label WX{*this, {.name = "WX", .caption = "0"}};
    Label AX{*this, {.name = "AX", .caption = "0"}};
    Label EX{*this, {.name = "EX", .caption = "0"}};
};

} // namespace zarnith
