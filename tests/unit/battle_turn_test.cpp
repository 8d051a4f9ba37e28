// The opponent's attacks, the battle items and the turn cycle, played on a battle screen that
// each test sets up directly.
#include "tests/unit/battle_fixture.hpp"

#include <string_view>

namespace zarnith::battle_test {
namespace {

struct AttackCase {
    std::string_view code;
    std::string_view opponentHp;
    std::string_view playerHp;
    std::string_view message; // empty: no attack
    std::string_view playerHpAfter;
    std::string_view opponentHpAfter;
};

// Every opponent once, and the four with two attacks on both sides of their threshold.
constexpr AttackCase attackCases[] = {
    {"1", "8", "5", "The enemy used strike", "4", "8"},
    {"2", "9", "5", "The enemy used Aqua breath", "3", "9"},
    {"3", "13", "5", "The enemy used Flame breath", "2", "13"},
    {"4", "7", "10", "The enemy used Air breath", "7", "7"},
    {"4", "6", "10", "The enemy used Whirlwind", "4", "6"},
    {"5", "9", "12", "The enemy used Sandstorm", "6", "9"},
    {"5", "8", "12", "The enemy used Gaia", "2", "8"},
    {"5", "8", "3", "The enemy used Gaia", "-7", "8"},
    {"6", "8", "25", "The enemy used Death strike", "17", "8"},
    {"6", "7", "25", "The enemy used Death", "0", "7"},
    {"6", "1", "1", "The enemy used Death", "0", "1"},
    {"t1", "3", "5", "The enemy used strike", "4", "3"},
    {"t2", "8", "5", "The enemy used strike", "4", "8"},
    {"t3", "6", "5", "The enemy used Water Strike", "3", "6"},
    {"t4", "9", "5", "The enemy used Aqua breath", "3", "9"},
    {"t5", "10", "5", "The enemy used Power Strike", "2", "10"},
    {"t6", "13", "5", "The enemy used Flame breath", "2", "13"},
    {"t7", "15", "5", "The enemy used Power Strike", "1", "15"},
    {"t8", "18", "5", "The enemy used frost strike", "0", "18"},
    {"t9", "19", "25", "The enemy used Drain", "19", "22"},
    {"t10", "8", "25", "The enemy used Death strike", "17", "8"},
    {"t10", "7", "25", "The enemy used Death", "0", "7"},
    {"T1", "3", "5", "", "5", "3"},
    {"", "3", "5", "", "5", "3"},
};

// The after-turn step hands over to the attack, which strikes once, shows its message while the
// player's HP is still the old one, and stops.
TEST_F(BattleTest, TheOpponentStrikesByItsCodeAndItsHp) {
    std::string hpDuringBox;
    host.behind = [&](const Box&) { hpDuringBox = bat.HP.caption(); };
    for (const AttackCase& c : attackCases) {
        SCOPED_TRACE(std::string(c.code) + " at " + std::string(c.opponentHp));
        bat.OPP.setCaption(c.code);
        bat.OH.setCaption(c.opponentHp);
        bat.HP.setCaption(c.playerHp);
        bat.ot.setEnabled(true);
        ticks(1); // the after-turn step
        EXPECT_TRUE(bat.ta.enabled());
        EXPECT_TRUE(host.shown.empty());
        ticks(1); // the attack
        if (c.message.empty()) {
            EXPECT_TRUE(host.shown.empty());
        } else {
            ASSERT_EQ(host.shown.size(), 1u);
            EXPECT_EQ(host.shown[0].text, c.message);
            EXPECT_EQ(host.shown[0].title, "Opponent attacks");
            EXPECT_EQ(host.shown[0].icon, Icon::Warning);
            EXPECT_EQ(hpDuringBox, c.playerHp);
        }
        EXPECT_EQ(bat.HP.caption(), c.playerHpAfter);
        EXPECT_EQ(bat.OH.caption(), c.opponentHpAfter);
        EXPECT_FALSE(bat.ta.enabled());
        EXPECT_FALSE(bat.tk.enabled());
        host.shown.clear();
        bat.HP.setCaption("5"); // keeps the defeat watch quiet between cases
    }
}

TEST_F(BattleTest, AnOpponentAtZeroOrBelowDoesNotStrikeAndTheBattleIsWon) {
    for (const std::string_view hp : {"0", "-11"}) {
        enter("t1");
        bat.show();
        bat.OH.setCaption(std::string(hp));
        bat.ot.setEnabled(true);
        ticks(3);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"Defeated the enemy"});
        EXPECT_FALSE(bat.visible());
        EXPECT_TRUE(sel.visible());
        sel.hide();
    }
}

struct HealCase {
    Button BatScreen::*button;
    std::string_view hp;
    std::string_view maximum;
    std::string_view hpAfter;
};

// Herb and Fruit are capped at the maximum HP compared as numbers ("9" < "12" as texts).
constexpr HealCase healCases[] = {
    {&BatScreen::i1, "7", "9", "9"},    {&BatScreen::i1, "3", "12", "8"},
    {&BatScreen::i1, "12", "12", "12"}, {&BatScreen::i1, "4", "9", "9"},
    {&BatScreen::i2, "1", "10", "10"},  {&BatScreen::i2, "1", "15", "11"},
    {&BatScreen::i2, "2", "12", "12"},
};

TEST_F(BattleTest, HerbAndFruitHealUpToTheMaximum) {
    enter("t9");
    for (const HealCase& c : healCases) {
        Button& button = bat.*c.button;
        SCOPED_TRACE(std::string(button.decl().caption) + " at " + std::string(c.hp) + " of " +
                     std::string(c.maximum));
        stats.HP.setCaption(std::string(c.maximum));
        inv.i1.setCaption("1");
        inv.i2.setCaption("1");
        bat.HP.setCaption(std::string(c.hp));
        bat.MP.setCaption("3");
        ticks(1); // the maximum and the item buttons follow
        click(button);
        EXPECT_EQ(bat.HP.caption(), c.hpAfter);
        EXPECT_EQ(bat.MP.caption(), "3");
        EXPECT_TRUE(bat.ot.enabled());
        bat.ot.setEnabled(false);
        host.shown.clear();
    }
}

// Every item: its effect and one item fewer before its message, the turn passed after it.
TEST_F(BattleTest, AnItemActsAndIsCountedBeforeItsMessageAndPassesTheTurnAfterIt) {
    enter("3");
    stats.HP.setCaption("15");
    stats.MP.setCaption("10");
    inv.i3.setCaption("1");
    ticks(1);
    bat.HP.setCaption("2");
    bat.MP.setCaption("0");
    std::string countDuringBox;
    bool turnPassedDuringBox = true;
    host.behind = [&](const Box&) {
        countDuringBox = inv.i3.caption();
        turnPassedDuringBox = bat.ot.enabled();
    };
    click(bat.i3);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "Used Holy Water");
    EXPECT_EQ(host.shown[0].title, "Item");
    EXPECT_EQ(host.shown[0].icon, Icon::Warning);
    EXPECT_EQ(countDuringBox, "0");
    EXPECT_FALSE(turnPassedDuringBox);
    EXPECT_TRUE(bat.ot.enabled());
    EXPECT_EQ(bat.HP.caption(), "15");
    EXPECT_EQ(bat.MP.caption(), "10");
    ticks(1);
    EXPECT_FALSE(bat.i3.visible()); // the last one is used up
}

TEST_F(BattleTest, BlastAndHurricaneDealFixedDamage) {
    enter("4");
    bat.HP.setCaption("20");
    inv.i4.setCaption("2");
    inv.i5.setCaption("1");
    ticks(1);
    bat.OH.setCaption("12");
    click(bat.i5);
    EXPECT_EQ(bat.OH.caption(), "6");
    ticks(2);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Used Hurricane", "The enemy used Whirlwind"}));
    bat.OH.setCaption("2");
    click(bat.i4);
    EXPECT_EQ(bat.OH.caption(), "-1");
    EXPECT_EQ(inv.i4.caption(), "1");
    ticks(3);
    EXPECT_EQ(boxTexts().at(1), "...The final mage will beat you for sure!");
}

struct PotionCase {
    std::string_view code;
    std::array<std::string_view, 4> after; // fire, water, wind, earth
};

constexpr PotionCase potionCases[] = {
    {"3", {"", "1", "1", ""}},  // the Fire Mage resists fire and earth
    {"t1", {"", "", "", ""}},   // the Mad Beast resists nothing
    {"t10", {"", "", "", ""}},  // the Wizard of the Darkness resists everything
    {"t8", {"1", "1", "", ""}}, // the Frost Freak resists wind and earth
};

TEST_F(BattleTest, TheXWeakPotionTurnsResistancesIntoNeutralFlagsOnly) {
    for (const PotionCase& c : potionCases) {
        SCOPED_TRACE(c.code);
        enter(std::string(c.code));
        inv.i6.setCaption("1");
        ticks(1);
        click(bat.i6);
        EXPECT_EQ(bat.of.caption(), c.after[0]);
        EXPECT_EQ(bat.ow.caption(), c.after[1]);
        EXPECT_EQ(bat.oa.caption(), c.after[2]);
        EXPECT_EQ(bat.oe.caption(), c.after[3]);
        EXPECT_EQ(inv.i6.caption(), "0");
        EXPECT_TRUE(bat.ot.enabled());
        bat.ot.setEnabled(false);
    }
    // The next battle's set-up brings the resistances back.
    enter("t10");
    EXPECT_EQ(bat.of.caption(), "0");
}

TEST_F(BattleTest, AfterTheXWeakPotionInfernoDealsNeutralDamageToHades) {
    enter("6");
    inv.i6.setCaption("1");
    ticks(1);
    click(bat.i6);
    bat.ot.setEnabled(false);
    bat.F4.setVisible(true);
    bat.MP.setCaption("8");
    click(bat.F4);
    EXPECT_EQ(bat.OH.caption(), "15");
}

// Death fells the opponent but keeps the turn: nothing happens until the player acts again,
// and that action, carried out as usual, wins the battle.
TEST_F(BattleTest, DeathLeavesTheTurnWithThePlayerAndTheNextActionWins) {
    enter("t10");
    stats.MP.setCaption("25");
    bat.S2.setVisible(true);
    bat.MP.setCaption("19");
    click(bat.S2);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Not enough MP for this spell"});
    EXPECT_EQ(bat.OH.caption(), "25");
    bat.MP.setCaption("25");
    click(bat.S2);
    EXPECT_EQ(host.shown.at(0).title, "Super Spell");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Casted Death"});
    EXPECT_EQ(bat.OH.caption(), "0");
    EXPECT_EQ(bat.MP.caption(), "5");
    ticks(5);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_TRUE(bat.visible());
    click(bat.Command2);
    EXPECT_EQ(bat.MP.caption(), "9");
    ticks(3);
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{
                  "MP increased", "Congratulations,you cleared the 10th level of the Tower"}));
    EXPECT_FALSE(bat.visible());
}

// Life heals to the maximum and passes the turn even at full HP.
TEST_F(BattleTest, LifeHealsToTheMaximumAndTheOpponentStrikesBack) {
    enter("t1");
    stats.HP.setCaption("12");
    bat.S1.setVisible(true);
    for (const std::string_view hp : {"3", "12"}) {
        bat.HP.setCaption(std::string(hp));
        bat.MP.setCaption("5");
        click(bat.S1);
        EXPECT_EQ(bat.HP.caption(), "12");
        EXPECT_EQ(bat.MP.caption(), "0");
        ticks(2);
        EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Casted Life", "The enemy used strike"}));
        EXPECT_EQ(bat.HP.caption(), "11");
    }
    bat.MP.setCaption("4");
    click(bat.S1);
    EXPECT_EQ(host.shown.at(0).title, "Life");
    EXPECT_FALSE(bat.ot.enabled());
}

struct FocusCase {
    std::string_view mp;
    std::string_view maximum;
    std::string_view after;
};

constexpr FocusCase focusCases[] = {
    {"3", "5", "5"}, {"0", "5", "4"}, {"5", "5", "5"}, {"5", "25", "9"}, {"6", "10", "10"},
};

TEST_F(BattleTest, FocusGathersFourMpUpToTheMaximumAndAlwaysPassesTheTurn) {
    enter("t1");
    for (const FocusCase& c : focusCases) {
        SCOPED_TRACE(std::string(c.mp) + " of " + std::string(c.maximum));
        stats.MP.setCaption(std::string(c.maximum));
        bat.MP.setCaption(std::string(c.mp));
        click(bat.Command2);
        EXPECT_EQ(bat.MP.caption(), c.after);
        EXPECT_EQ(host.shown.at(0).title, "Focus");
        EXPECT_TRUE(bat.ot.enabled());
        bat.ot.setEnabled(false);
        host.shown.clear();
    }
}

} // namespace
} // namespace zarnith::battle_test
