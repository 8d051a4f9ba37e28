// The main menu.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

class SelScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::sel;
    explicit SelScreen(Run& run)
        : GameScreen(run, {.id = id, .caption = "Main Menu", .client = {165, 855, 6885, 6600}}) {}

};

} // namespace zarnith
