#include "screens/start.hpp"

#include "screens/sel.hpp"
#include "screens/stats.hpp"

namespace zarnith {

StartScreen::StartScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Starting the game", .client = {60, 345, 6885, 6600}}) {
    ok.onClick([this] { chooseElement(); });
}

Task StartScreen::load() {
    co_await box("Welcome to Zarnith, a Quelbo Production", Icon::None);
}

// The four tests are independent; one element is always selected once the screen is shown.
void StartScreen::chooseElement() {
    if (fire.selected())
        Stats().FX.setCaption("5");
    if (water.selected())
        Stats().WX.setCaption("5");
    if (wind.selected())
        Stats().AX.setCaption("5");
    if (earth.selected())
        Stats().EX.setCaption("5");
    backToMenu();
}

} // namespace zarnith
