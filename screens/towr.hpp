// The tower.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

class TowrScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::towr;
    explicit TowrScreen(Run& run)
        : GameScreen(run, {.id = id, .caption = "The tower", .client = {60, 345, 6885, 6600}}) {}

};

} // namespace zarnith
