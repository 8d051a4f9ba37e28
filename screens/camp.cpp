#include "screens/camp.hpp"

namespace zarnith {

CampScreen::CampScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Campaign", .client = {60, 345, 6885, 6600}}) {}

} // namespace zarnith
