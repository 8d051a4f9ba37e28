// The battle screen.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

// The set-up, the opponent's strike and the victory are member functions, each defined in another
// source file.
class BatScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::Bat;
    explicit BatScreen(Run& run)
        : GameScreen(run, {.id = id, .caption = "Battle", .client = {60, 345, 7185, 6720}}) {}

};

} // namespace zarnith
