#include "screens/sel.hpp"

namespace zarnith {

SelScreen::SelScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Main Menu", .client = {165, 855, 6885, 6600}}) {}

} // namespace zarnith
