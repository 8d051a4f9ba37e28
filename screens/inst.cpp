#include "screens/inst.hpp"

namespace zarnith {

InstScreen::InstScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Instructions", .client = {60, 345, 6885, 6600}}) {}

} // namespace zarnith
