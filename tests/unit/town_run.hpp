// A headless run for the town screens' tests: it answers every message box as soon as the click
// or the round that opened it is over and keeps what each box said, and gives typed access to
// the screens.
#pragma once

#include "model/run.hpp"
#include "screens/battle/bat.hpp"
#include "screens/game_screen.hpp"
#include "screens/inv.hpp"
#include "screens/sel.hpp"
#include "screens/shop.hpp"
#include "screens/start.hpp"
#include "screens/stats.hpp"
#include "screens/towr.hpp"
#include "tests/support/set_up.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarnith::town {

class BoxRecorder final : public Host {
public:
    void boxOpened(const Box& box) override { boxes.push_back(box); }
    std::vector<Box> boxes;
};

// A run past the start screen, water chosen, with the main menu shown and a few ticks done.
class TownRun {
public:
    TownRun() {
        run.start();
        answer();
        click(start().ok);
        ticks(3);
        host.boxes.clear();
    }

    StartScreen& start() { return TestSetUp::ensureScreen<StartScreen>(run); }
    SelScreen& sel() { return TestSetUp::ensureScreen<SelScreen>(run); }
    StatsScreen& stats() { return TestSetUp::ensureScreen<StatsScreen>(run); }
    InvScreen& inv() { return TestSetUp::ensureScreen<InvScreen>(run); }
    ShopScreen& shop() { return TestSetUp::ensureScreen<ShopScreen>(run); }
    TowrScreen& towr() { return TestSetUp::ensureScreen<TowrScreen>(run); }
    BatScreen& bat() { return TestSetUp::ensureScreen<BatScreen>(run); }

    // A click that the player can make: the control is reachable on the screen shown.
    void click(Control& control) {
        EXPECT_EQ(run.click(control), Refusal::None) << "click on " << control.name();
        answer();
    }
    void ticks(int rounds = 1) {
        for (int i = 0; i < rounds; ++i) {
            run.tick();
            answer();
        }
    }
    // The player answers every open box, and those that the answers open.
    void answer() {
        while (!run.boxes().empty())
            run.dismiss();
    }
    // The boxes shown since the last call, as "icon|title|text" lines.
    std::vector<std::string> takeBoxes() {
        std::vector<std::string> said;
        for (const Box& box : host.boxes)
            said.push_back(std::string(iconName(box.icon)) + "|" + box.title + "|" + box.text);
        host.boxes.clear();
        return said;
    }

    BoxRecorder host;
    Run run{host, makeScreen};
};

} // namespace zarnith::town
