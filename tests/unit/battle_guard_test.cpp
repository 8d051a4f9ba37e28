// While the battle's turn is in motion the battle screen refuses the player's actions, as it
// refuses a click on a disabled button, and changes nothing; at rest it takes them again.
#include "tests/unit/battle_fixture.hpp"

#include <string_view>

namespace zarnith::battle_test {
namespace {

struct Motion {
    std::string_view what;
    void (*set)(BatScreen&);
};

constexpr Motion motions[] = {
    {"the set-up pending", [](BatScreen& bat) { bat.st.setEnabled(true); }},
    {"the after-turn step pending", [](BatScreen& bat) { bat.ot.setEnabled(true); }},
    {"the attack pending", [](BatScreen& bat) { bat.ta.setEnabled(true); }},
    {"the victory pending", [](BatScreen& bat) { bat.tk.setEnabled(true); }},
    {"the player at 0 HP", [](BatScreen& bat) { bat.HP.setCaption("0"); }},
    {"the player below 0 HP", [](BatScreen& bat) { bat.HP.setCaption("-7"); }},
};

struct TurnGuard : BattleTest {
    // Every action of the battle, each shown so that only the turn can refuse it.
    std::vector<Control*> actions() {
        std::vector<Control*> buttons;
        for (Control* control : bat.controls()) {
            if (control->kind() == Kind::Button) {
                static_cast<Button*>(control)->setVisible(true);
                buttons.push_back(control);
            }
        }
        return buttons;
    }
    void focusOn(Control& control) {
        for (int i = 0; i < 64 && bat.focused() != &control; ++i)
            run.key(bat, Key::Tab);
        ASSERT_EQ(bat.focused(), &control);
    }
};

TEST_F(TurnGuard, EveryActionWaitsWhileTheTurnIsInMotion) {
    enter("1");
    stats.F1.setEnabled(true);
    const std::vector<Control*> buttons = actions();
    ASSERT_EQ(buttons.size(), 27u); // 18 spells, 7 items, Focus and Retreat
    for (const Motion& motion : motions) {
        SCOPED_TRACE(motion.what);
        motion.set(bat);
        for (Control* button : buttons) {
            SCOPED_TRACE(std::string(button->name()));
            focusOn(*button);
            const std::uint64_t before = run.revision();
            EXPECT_EQ(run.click(*button), Refusal::Unreachable);
            EXPECT_EQ(run.key(bat, Key::Space), Refusal::Unreachable);
            EXPECT_EQ(run.key(bat, Key::Enter), Refusal::Unreachable);
            EXPECT_EQ(run.clickable(*button), Refusal::Unreachable);
            EXPECT_EQ(run.revision(), before) << "a refused action changed something";
        }
        EXPECT_EQ(run.closable(bat), Refusal::Unreachable);
        EXPECT_EQ(run.close(bat), Refusal::Unreachable);
        EXPECT_TRUE(host.shown.empty());
        EXPECT_TRUE(bat.visible());
        // At rest again, the same actions are taken.
        for (Timer* timer : {&bat.st, &bat.ot, &bat.ta, &bat.tk})
            timer->setEnabled(false);
        bat.HP.setCaption("5");
        for (Control* button : buttons)
            EXPECT_EQ(run.clickable(*button), Refusal::None) << button->name();
        EXPECT_EQ(run.closable(bat), Refusal::None);
    }
    focusOn(bat.Command2);
    EXPECT_EQ(run.key(bat, Key::Enter), Refusal::None);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"MP increased"});
}

// Death fells the opponent without passing the turn: nothing is in motion, and the next action
// passes it to the victory.
TEST_F(TurnGuard, AfterDeathTheNextActionWinsTheBattle) {
    enter("1");
    stats.MP.setCaption("25");
    bat.MP.setCaption("25");
    bat.S2.setVisible(true);
    click(bat.S2);
    EXPECT_EQ(bat.OH.caption(), "0");
    EXPECT_EQ(run.clickable(bat.Command2), Refusal::None);
    click(bat.Command2);
    EXPECT_EQ(run.clickable(bat.Command2), Refusal::Unreachable);
    ticks(3);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              "Casted Death", "MP increased",
                              "Good.Now take this key and this bag to continue your journey"}));
    EXPECT_TRUE(sel.visible());
}

} // namespace
} // namespace zarnith::battle_test
