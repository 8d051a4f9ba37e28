#include "screens/towr.hpp"

namespace zarnith {

TowrScreen::TowrScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "The tower", .client = {60, 345, 6885, 6600}}) {}

} // namespace zarnith
