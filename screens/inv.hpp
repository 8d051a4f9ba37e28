// The inventory.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

class InvScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::inv;
    explicit InvScreen(Run& run)
        : GameScreen(run, {.id = id, .caption = "Inventory", .client = {60, 450, 7290, 6330}}) {}

};

} // namespace zarnith
