#include "screens/stats.hpp"

namespace zarnith {

StatsScreen::StatsScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Status", .client = {60, 345, 6885, 6600}}) {}

} // namespace zarnith
