/*
 * Lets any screen reach the others by type and builds a screen from its id. The accessors ask the
 * run, which makes a screen on first reference through makeScreen and hands back the same one
 * afterwards. Leaving a screen and closing a window both lead through the main menu, whose Exit
 * serves as the close command.
 */
#include "screens/game_screen.hpp"

#include "screens/battle/bat.hpp"
#include "screens/camp.hpp"
#include "screens/inst.hpp"
#include "screens/inv.hpp"
#include "screens/sel.hpp"
#include "screens/shop.hpp"
#include "screens/start.hpp"
#include "screens/stats.hpp"
#include "screens/towr.hpp"

namespace zarnith {

StartScreen& GameScreen::Start() const {
    return run().ensureScreen<StartScreen>({});
}
SelScreen& GameScreen::sel() const {
    return run().ensureScreen<SelScreen>({});
}
InstScreen& GameScreen::Inst() const {
    return run().ensureScreen<InstScreen>({});
}
StatsScreen& GameScreen::Stats() const {
    return run().ensureScreen<StatsScreen>({});
}
InvScreen& GameScreen::inv() const {
    return run().ensureScreen<InvScreen>({});
}
ShopScreen& GameScreen::Shop() const {
    return run().ensureScreen<ShopScreen>({});
}
CampScreen& GameScreen::camp() const {
    return run().ensureScreen<CampScreen>({});
}
TowrScreen& GameScreen::towr() const {
    return run().ensureScreen<TowrScreen>({});
}
BatScreen& GameScreen::Bat() const {
    return run().ensureScreen<BatScreen>({});
}

void GameScreen::backToMenu() {
    hide();
    sel().show();
}

// Creates the main menu if there is none yet, so there is an Exit to return even then.
Control* GameScreen::closeCommand() {
    return &sel().Exit;
}

// Only asks, so it looks the menu up without creating it; with no menu the answer is false. It
// compares addresses, so a control of the same name elsewhere does not match.
bool GameScreen::closesWith(const Control& control) const {
    const Screen* menu = run().existing(ScreenId::sel);
    return menu != nullptr && &control == &static_cast<const SelScreen*>(menu)->Exit;
}

// Each id must be paired with its own class, because callers cast the result of a lookup by id
// without a check.
std::unique_ptr<Screen> makeScreen(ScreenId id, Run& run) {
    switch (id) {
    case ScreenId::Start:
        return std::make_unique<StartScreen>(run);
    case ScreenId::sel:
        return std::make_unique<SelScreen>(run);
    case ScreenId::Inst:
        return std::make_unique<InstScreen>(run);
    case ScreenId::Stats:
        return std::make_unique<StatsScreen>(run);
    case ScreenId::inv:
        return std::make_unique<InvScreen>(run);
    case ScreenId::Shop:
        return std::make_unique<ShopScreen>(run);
    case ScreenId::camp:
        return std::make_unique<CampScreen>(run);
    case ScreenId::towr:
        return std::make_unique<TowrScreen>(run);
    case ScreenId::Bat:
        return std::make_unique<BatScreen>(run);
    case ScreenId::Count:
        break;
    }
    // Reached for Count, which stands for no screen.
    return nullptr;
}

} // namespace zarnith
