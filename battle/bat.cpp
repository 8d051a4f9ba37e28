/*
 * Builds the battle screen with its fixed caption and client area.
 */
#include "battle/bat.hpp"

namespace zarnith {

BatScreen::BatScreen(Run& run)
    : GameScreen(
          run, {.id = id, .caption = "Battle", .client = {60, 345, 7185, 6720}, .ownIcon = true}) {}

} // namespace zarnith
