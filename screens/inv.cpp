#include "screens/inv.hpp"

namespace zarnith {

InvScreen::InvScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Inventory", .client = {60, 450, 7290, 6330}}) {}

} // namespace zarnith
