// The campaign map.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

class CampScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::camp;
    explicit CampScreen(Run& run)
        : GameScreen(run, {.id = id, .caption = "Campaign", .client = {60, 345, 6885, 6600}}) {}

};

} // namespace zarnith
