// A headless game whose battle screen is set up directly: each test writes the values it needs
// into the screens and lets the real handlers and timers play.
#pragma once

#include "model/run.hpp"
#include "model/text.hpp"
#include "screens/battle/bat.hpp"
#include "screens/camp.hpp"
#include "screens/inv.hpp"
#include "screens/sel.hpp"
#include "screens/stats.hpp"
#include "screens/towr.hpp"
#include "tests/support/set_up.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zarnith::battle_test {

// Keeps every box that opens, and lets a test look behind it as it opens.
class DismissingHost final : public Host {
public:
    std::vector<Box> shown;
    std::function<void(const Box&)> behind = [](const Box&) {};
    void boxOpened(const Box& box) override {
        shown.push_back(box);
        behind(box);
    }
};

struct Game {
    DismissingHost host;
    zarnith::Run run{host, makeScreen};
    BatScreen& bat = TestSetUp::ensureScreen<BatScreen>(run);
    StatsScreen& stats = TestSetUp::ensureScreen<StatsScreen>(run);
    InvScreen& inv = TestSetUp::ensureScreen<InvScreen>(run);
    SelScreen& sel = TestSetUp::ensureScreen<SelScreen>(run);

    Game() { bat.show(); }

    // Enters a battle the way the maps do and lets the set-up run.
    void enter(const std::string& code) {
        bat.OPP.setCaption(code);
        bat.st.setEnabled(true);
        ticks(2);
    }
    // Each round, then the player answers the boxes it opened.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            run.tick();
            answer();
        }
    }
    void answer() {
        while (!run.boxes().empty())
            run.dismiss();
    }
    // The texts of the boxes shown since the last call.
    std::vector<std::string> boxTexts() {
        std::vector<std::string> texts;
        for (const Box& box : host.shown)
            texts.push_back(box.text);
        host.shown.clear();
        return texts;
    }
    void click(Control& control) {
        ASSERT_EQ(run.click(control), Refusal::None);
        answer();
    }
};

struct BattleTest : ::testing::Test, Game {};

} // namespace zarnith::battle_test
