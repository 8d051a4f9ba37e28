// The shop.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

class ShopScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::Shop;
    explicit ShopScreen(Run& run)
        : GameScreen(run, {.id = id, .caption = "Shop", .client = {60, 450, 7305, 5865}}) {}

};

} // namespace zarnith
