// What each victory pays, in which order, and how it moves the campaign and the tower.
#include "tests/support/set_up.hpp"
#include "tests/unit/battle_fixture.hpp"

#include <array>
#include <string_view>

namespace zarnith::battle_test {
namespace {

// Plays battles to their end and checks, through the captions and flags of the screens, what each
// outcome hands out. A battle is ended either by win(), which spends an item, or by a test writing
// the deciding values into the battle screen itself; the ticks that follow let the game notice and
// pay. Payments add to what the campaign already holds, so the table tests build a new Campaign
// for each row, while the tests of repeated wins keep one and watch its totals grow. Messages are
// read from host.shown, and host.behind samples the state while a box is open, which is how the
// order of payment is checked.
struct Campaign : Game {
    CampScreen& camp = TestSetUp::ensureScreen<CampScreen>(run);
    TowrScreen& towr = TestSetUp::ensureScreen<TowrScreen>(run);

    // Wins the battle against the opponent of this code with a Death Powder.
    void win(const std::string& code) {
        enter(code);
        bat.show();
        inv.id_.setCaption("1");
        ticks(1);
        click(bat.dp);
        // Drops whatever was shown up to the click, so that the first entry a test reads
        // afterwards comes from the victory.
        host.shown.clear();
        ticks(2);
    }
    // Reads the six counts in the order in which the tables list them, so a whole row is compared
    // at once.
    std::array<std::string, 6> counts() const {
        return {inv.i1.caption(), inv.i2.caption(), inv.i3.caption(),
                inv.i4.caption(), inv.i5.caption(), inv.i6.caption()};
    }
};

// Campaign stays apart from the test class so that a loop can also create one as a plain local.
struct VictoryTest : ::testing::Test, Campaign {};

// The totals expected after one win in a new campaign, not running totals: level 1 leaves 2 Herb,
// yet the row of level 2 expects 1.
struct LevelCase {
    std::string_view code;
    std::string_view message;
    std::string_view title;
    // A pointer to member, so each row can name its own control and the loop can look it up on
    // that row's screens.
    OptionButton StatsScreen::*key;
    std::string_view exp;
    // Null where the level raises no element that is to be checked, as in level 1.
    Label StatsScreen::*element;
    std::string_view level;
    std::array<std::string, 6> counts; // Herb, Fruit, Holy Water, Blast, Hurricane, X-Weak Potion
};

const LevelCase levelCases[] = {
    {"1",
     "Good.Now take this key and this bag to continue your journey",
     "Holy Sage",
     &StatsScreen::wk,
     "10",
     nullptr,
     "2",
     {"2", "1", "1", "0", "0", "0"}},
    {"2",
     "Noo.Well the other mages will crush you!",
     "Water Mage",
     &StatsScreen::blk,
     "10",
     &StatsScreen::WX,
     "3",
     {"1", "1", "0", "2", "0", "0"}},
    {"3",
     "Very well, but the other mages will show you no mercy!",
     "Fire Mage",
     &StatsScreen::rk,
     "10",
     &StatsScreen::FX,
     "4",
     {"0", "0", "0", "3", "1", "0"}},
    {"4",
     "...The final mage will beat you for sure!",
     "Wind Mage",
     &StatsScreen::gk,
     "10",
     &StatsScreen::AX,
     "5",
     {"0", "1", "0", "1", "2", "0"}},
    {"5",
     "You are really a good wizard,but now starts the real thing...",
     "Earth Mage",
     &StatsScreen::yk,
     "15",
     &StatsScreen::EX,
     "6",
     {"2", "2", "1", "2", "2", "1"}},
};

// Each campaign level pays its own key, EXP, element, items and money, and names the next
// level; nothing is written before its message has been read.
TEST_F(VictoryTest, EachCampaignLevelPaysItsRowAfterItsMessage) {
    for (const LevelCase& c : levelCases) {
        SCOPED_TRACE(c.code);
        // With the fixture's own campaign the second row would find 20 EXP, 10 from each level,
        // instead of its 10.
        Campaign fresh;
        fresh.enter(std::string(c.code));
        fresh.bat.OH.setCaption("0");
        fresh.bat.ot.setEnabled(true);
        // Starts as true, and the text below as empty, so that the checks fail if no box ever
        // opens.
        bool keyDuringBox = true;
        std::string expDuringBox;
        fresh.host.behind = [&](const Box&) {
            keyDuringBox = (fresh.stats.*c.key).enabled();
            expDuringBox = fresh.stats.exp.caption();
        };
        fresh.ticks(2);
        // Guards the indexing below; a failure here ends the whole test, so the later rows are not
        // run.
        ASSERT_EQ(fresh.host.shown.size(), 1u);
        EXPECT_EQ(fresh.host.shown[0].text, c.message);
        EXPECT_EQ(fresh.host.shown[0].title, c.title);
        EXPECT_EQ(fresh.host.shown[0].icon, Icon::Warning);
        EXPECT_FALSE(keyDuringBox);
        EXPECT_EQ(expDuringBox, "0");
        EXPECT_TRUE((fresh.stats.*c.key).enabled());
        EXPECT_EQ(fresh.stats.exp.caption(), c.exp);
        // Applying a null pointer to member is undefined, so the row without an element must skip
        // this.
        if (c.element != nullptr) {
            EXPECT_EQ((fresh.stats.*c.element).caption(), "5");
        }
        EXPECT_EQ(fresh.camp.lv.caption(), c.level);
        EXPECT_EQ(fresh.counts(), c.counts);
        // The campaign begins with 10, so each level has added 10.
        EXPECT_EQ(fresh.sel.money.caption(), "20");
        EXPECT_FALSE(fresh.bat.tk.enabled());
        EXPECT_FALSE(fresh.bat.visible());
        EXPECT_TRUE(fresh.sel.visible());
    }
}

// Both wins share the fixture's campaign, with one element already complete and one partly raised.
TEST_F(VictoryTest, ACompleteElementIsNotRaisedAndAnyOtherLevelIsRaisedByFive) {
    stats.WX.setCaption("100%");
    stats.FX.setCaption("45");
    win("2");
    EXPECT_EQ(stats.WX.caption(), "100%");
    EXPECT_TRUE(stats.blk.enabled());
    // The complete element withholds nothing else: the key is still given and the money still goes
    // from 10 to 20.
    EXPECT_EQ(sel.money.caption(), "20");
    // 45 becomes 50, which the status screen marks complete on its next tick.
    win("3");
    EXPECT_EQ(stats.FX.caption(), "50");
    ticks(1);
    EXPECT_EQ(stats.FX.caption(), "100%");
}

// Hades shows two messages every time: the Black Key and the EXP are written between them, the
// money only after the second. The campaign stays at the final level.
TEST_F(VictoryTest, TheFinalLevelPaysBetweenAndAfterItsTwoMessagesEveryTime) {
    camp.lv.setCaption("6");
    std::vector<std::string> during;
    // The title picks out the second box, since the first is titled Hades. The sample therefore
    // falls after the first message has been read and before the second has.
    host.behind = [&](const Box& box) {
        if (box.title == "Zarnith(v1.3)")
            during = {std::string(stats.bk.enabled() ? "key" : "no key"), stats.exp.caption(),
                      sel.money.caption(), sel.me.visible() ? "shown" : "hidden"};
    };
    for (const std::string_view round : {"first", "second"}) {
        SCOPED_TRACE(round);
        enter("6");
        // A value below zero has to end the battle just as the exact 0 of the other tests does.
        bat.OH.setCaption("-3");
        bat.ot.setEnabled(true);
        // Both starting amounts are taken before the ticks that pay, so each round is measured
        // against its own start: 10 in money must become 30, and 30 must become 50.
        const std::string exp = stats.exp.caption();
        const std::string money = sel.money.caption();
        ticks(2);
        ASSERT_EQ(host.shown.size(), 2u);
        EXPECT_EQ(host.shown[0].text,
                  "Be damned wizard,you stopped me now,but I will return someday!!!");
        EXPECT_EQ(host.shown[0].title, "Hades");
        EXPECT_EQ(host.shown[1].text, "Congratulations,you cleared,the final level!");
        EXPECT_EQ(host.shown[1].icon, Icon::Warning);
        EXPECT_EQ(during[0], "key");
        EXPECT_EQ(during[1], writeNumber(strictParse(exp) + 20));
        // Still the starting amount while the second box is open, which shows that the money comes
        // last.
        EXPECT_EQ(during[2], money);
        EXPECT_EQ(sel.money.caption(), writeNumber(strictParse(money) + 20));
        EXPECT_TRUE(sel.me.visible());
        EXPECT_EQ(camp.lv.caption(), "6");
        // Without this the second round would count four boxes, its own two and those of the
        // first.
        host.shown.clear();
        bat.show();
    }
}

// One win on a floor, with the tower's progress before and after it. The counter is null for floor
// 9, where no count is checked.
struct FloorCase {
    std::string_view code;
    std::string_view progress;
    std::string_view progressAfter;
    Label TowrScreen::*counter;
    std::string_view money; // from 10
};

// Floor 1 at progress 1 opens floor 2, but at progress 2 it leaves 2 standing. Floor 9 pays 10 at
// progress 9 and nothing at 10 or 100.
const FloorCase floorCases[] = {
    {"t1", "1", "2", &TowrScreen::to1, "15"}, {"t1", "2", "2", &TowrScreen::to1, "15"},
    {"t2", "2", "3", &TowrScreen::to2, "15"}, {"t3", "7", "7", &TowrScreen::to3, "15"},
    {"t4", "4", "5", &TowrScreen::to4, "15"}, {"t5", "5", "6", &TowrScreen::to5, "15"},
    {"t6", "6", "7", &TowrScreen::to6, "15"}, {"t7", "7", "8", &TowrScreen::to7, "15"},
    {"t8", "8", "9", &TowrScreen::to8, "15"}, {"t8", "100", "100", &TowrScreen::to8, "15"},
    {"t9", "9", "10", nullptr, "20"},         {"t9", "10", "10", nullptr, "10"},
    {"t9", "100", "100", nullptr, "10"},
};

// A floor opens the next one only when it is the highest open; floors 1 to 8 count every
// victory and pay every time, floor 9 pays only with the opening of floor 10.
TEST_F(VictoryTest, EachFloorPaysAndOpensTheNextOnlyWhenItIsTheHighest) {
    for (const FloorCase& c : floorCases) {
        SCOPED_TRACE(std::string(c.code) + " at progress " + std::string(c.progress));
        Campaign fresh;
        fresh.towr.l.setCaption(std::string(c.progress));
        // Starting from 3 and expecting 4 shows that the win adds one to the count and does not
        // just write a fixed number.
        if (c.counter != nullptr)
            (fresh.towr.*c.counter).setCaption("3");
        fresh.win(std::string(c.code));
        EXPECT_EQ(fresh.host.shown.size(), 1u);
        EXPECT_EQ(fresh.host.shown.at(0).text, "Defeated the enemy");
        EXPECT_EQ(fresh.host.shown.at(0).title, "Tower");
        // The EXP is the same in every row, even where floor 9 pays no money.
        EXPECT_EQ(fresh.stats.exp.caption(), "5");
        EXPECT_EQ(fresh.towr.l.caption(), c.progressAfter);
        if (c.counter != nullptr) {
            EXPECT_EQ((fresh.towr.*c.counter).caption(), "4");
        }
        EXPECT_EQ(fresh.sel.money.caption(), c.money);
        EXPECT_EQ(fresh.counts(), (std::array<std::string, 6>{"0", "0", "0", "0", "0", "0"}));
    }
}

// The first win moves the progress from 10 to 100; the second starts at 100 and must still pay.
TEST_F(VictoryTest, TheTenthFloorClearsTheTowerEveryTime) {
    towr.l.setCaption("10");
    // Running totals of one campaign: 10 and 20 make 30, and another 20 makes 50.
    for (const std::string_view money : {"30", "50"}) {
        win("t10");
        EXPECT_EQ(host.shown.at(0).text, "Congratulations,you cleared the 10th level of the Tower");
        EXPECT_EQ(towr.l.caption(), "100");
        EXPECT_EQ(sel.money.caption(), money);
        host.shown.clear();
    }
    // Checked once after both wins, so each has brought 10.
    EXPECT_EQ(stats.exp.caption(), "20");
}

// The code matches no row of either table, and the checks at the end expect EXP and money to keep
// their starting values of 0 and 10.
TEST_F(VictoryTest, ACodeOfNoOpponentPaysNothingButClosesTheBattle) {
    bat.OPP.setCaption("7");
    bat.OH.setCaption("0");
    bat.ot.setEnabled(true);
    // One tick more than the victories above are given, so a message or payment that came a tick
    // late would show up too.
    ticks(3);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_FALSE(bat.tk.enabled());
    EXPECT_FALSE(bat.visible());
    EXPECT_TRUE(sel.visible());
    EXPECT_EQ(stats.exp.caption(), "0");
    EXPECT_EQ(sel.money.caption(), "10");
}

} // namespace
} // namespace zarnith::battle_test
