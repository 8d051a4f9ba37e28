// The main menu: the hub between battles, with Rest, the menus and two watchers.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

// Holds no condition of its own: HP and MP are copies from the battle screen, their maxima are on
// the status screen and the tents in the inventory. The two timers poll those screens, so a label
// or button here can lag behind them until the next tick.
class SelScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::sel;
    explicit SelScreen(Run& run);

    // clang-format off
    Button sta{*this, {.name = "sta", .caption = "Check your status", .place = {3720, 2040, 1335, 735}, .focus = 1}};
    // Starts disabled; towerWatch() enables it, and nothing in this class disables it again.
    Button twr{*this, {.name = "twr", .caption = "Train at the tower", .place = {840, 2880, 1335, 735}, .enabled = false, .focus = 2}};
    Button cam{*this, {.name = "cam", .caption = "Enter the campaign", .place = {840, 2160, 1335, 735}, .focus = 3}};
    Button sh{*this, {.name = "sh", .caption = "Shop", .place = {3720, 2760, 1335, 735}, .focus = 5}};
    Button i{*this, {.name = "i", .caption = "Inventory", .place = {3720, 3480, 1335, 735}, .focus = 6}};
    Button Command1{*this, {.name = "Command1", .caption = "Rest", .place = {840, 3600, 1335, 735}, .focus = 7}};
    Button me{*this, {.name = "me", .caption = "A message", .place = {2640, 5040, 975, 375}, .visible = false, .focus = 15}};
    Label Label1{*this, {.name = "Label1", .caption = "Zarnith", .place = {1560, 360, 3375, 495},
        .look = {.text = colour::darkRed, .font = {.points = 18, .italic = true}, .border = true}}};
    Label Label4{*this, {.name = "Label4", .caption = "Current", .place = {1560, 1200, 855, 375}, .look = {.font = {.points = 12}}}};
    Label Label2{*this, {.name = "Label2", .caption = "HP ", .place = {2520, 1080, 255, 255}}};
    // The declared "5" stands until conditionWatch() first copies the battle screen's value over
    // it.
    Label HP{*this, {.name = "HP", .caption = "5", .place = {2760, 1080, 735, 255}}};
    Label Label3{*this, {.name = "Label3", .caption = "MP", .place = {2520, 1320, 255, 255}}};
    Label MP{*this, {.name = "MP", .caption = "5", .place = {2760, 1320, 735, 255}}};
    Label Label5{*this, {.name = "Label5", .caption = "Money $", .place = {3840, 1080, 615, 255}}};
    // Can be negative for a while: conditionWatch() turns -3 into "0" only at its next tick.
    Label money{*this, {.name = "money", .caption = "10", .place = {4560, 1080, 1095, 255}}};
    Label help{*this, {.name = "help", .caption = "If this is your first time playing Zarnith check out the Instructions.", .place = {2280, 2160, 1335, 2055}}};
    // Drives towerWatch(), while Timer2 drives conditionWatch().
    Timer Timer1{*this, {.name = "Timer1"}};
    Timer Timer2{*this, {.name = "Timer2"}};

    // The menu bar, in its order.
    Menu File{*this, {.name = "File", .caption = "File"}};
    MenuItem Exit{*this, {.name = "Exit", .caption = "Exit", .parent = "File"}};
    Menu hel{*this, {.name = "hel", .caption = "Help"}};
    MenuItem about{*this, {.name = "about", .caption = "About Zarnith", .parent = "hel"}};
    MenuItem htpm{*this, {.name = "htpm", .caption = "How to play Zarnith", .parent = "hel"}};
    MenuItem cr{*this, {.name = "cr", .caption = "Credits", .parent = "hel"}};
    // clang-format on

private:
    // Leaves the main menu for another screen, which creates it on its first opening.
    void leaveFor(Screen& other);
    // A message that changes nothing.
    Task tell(std::string_view text, Icon icon, std::string_view title);
    // Compares the captions shown here, not the battle screen's. With HP at 3 of 5 and two tents,
    // it sets the battle screen's HP to 5 and leaves one tent; the label here follows at the next
    // tick of Timer2. At full HP and MP no tent is used.
    Task restClick();
    // Suspends at the box, so the run is still going while the farewell is open.
    Task exitClick();
    void towerWatch();
    void conditionWatch();
};

} // namespace zarnith
