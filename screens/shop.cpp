#include "screens/shop.hpp"

namespace zarnith {

ShopScreen::ShopScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Shop", .client = {60, 450, 7305, 5865}}) {}

} // namespace zarnith
