// The base of the game's nine screens: typed access to every screen by its name, creating it on
// first reference, and the message box.
#pragma once

#include "model/run.hpp"
#include "model/screen.hpp"

namespace zarnith {

// The game's name and version, the title of its boxes.
inline constexpr std::string_view applicationTitle = "Zarnith(v1.3)";

class StartScreen;
class SelScreen;
class InstScreen;
class StatsScreen;
class InvScreen;
class ShopScreen;
class CampScreen;
class TowrScreen;
class BatScreen;

class GameScreen : public Screen {
public:
    using Screen::Screen;

protected:
    StartScreen& Start() const;
    SelScreen& sel() const;
    InstScreen& Inst() const;
    StatsScreen& Stats() const;
    InvScreen& inv() const;
    ShopScreen& Shop() const;
    CampScreen& camp() const;
    TowrScreen& towr() const;
    BatScreen& Bat() const;

    // A modal message box: `co_await box(...)` in a handler, which goes on once the player has
    // dismissed it. Its title is the game's own unless the handler gives one.
    Run::BoxWait box(std::string_view text, Icon icon, std::string_view title = {}) const {
        return run().messageBox(text, icon, title.empty() ? applicationTitle : title);
    }

    // Leaves this screen for the main menu.
    void backToMenu();

    // The close box of every window is Exit: the farewell, then the end of the run.
    Control* closeCommand() override;
    bool closesWith(const Control& control) const override;
};

// Makes any of the nine screens; the run calls it on a screen's first reference.
std::unique_ptr<Screen> makeScreen(ScreenId id, Run& run);

} // namespace zarnith
