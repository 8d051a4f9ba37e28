// What a screen reader hears: the table of meanings against the declarations, the spoken names
// of the controls as the game fills them, the option groups, and the changes told once.
#include "screens/access.hpp"

#include "screens/battle/bat.hpp"
#include "screens/camp.hpp"
#include "screens/catalogue.hpp"
#include "screens/game_screen.hpp"
#include "screens/inst.hpp"
#include "screens/inv.hpp"
#include "screens/sel.hpp"
#include "screens/shop.hpp"
#include "screens/start.hpp"
#include "screens/stats.hpp"
#include "tests/support/set_up.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarnith {
namespace {

using Heard = std::vector<std::string>;

// Every row names a declared control, every caption it reads is declared on the same screen,
// and every holder is a frame: a renamed control fails here, not at a player's ear.
TEST(Access, TableNamesDeclaredControls) {
    for (const Meaning& meaning : meanings()) {
        const Screen& screen = declared(meaning.screen);
        const Control* control = screen.find(meaning.control);
        ASSERT_NE(control, nullptr) << screen.name() << "." << meaning.control;
        for (std::size_t open = meaning.words.find('{'); open != std::string_view::npos;
             open = meaning.words.find('{', open + 1)) {
            const std::size_t close = meaning.words.find('}', open);
            ASSERT_NE(close, std::string_view::npos) << meaning.words;
            const std::string_view name = meaning.words.substr(open + 1, close - open - 1);
            EXPECT_TRUE(name.empty() || screen.find(name) != nullptr)
                << screen.name() << "." << meaning.control << " reads " << name;
        }
        if (!meaning.holder.empty()) {
            const Control* holder = screen.find(meaning.holder);
            ASSERT_NE(holder, nullptr) << meaning.holder;
            EXPECT_EQ(holder->kind(), Kind::Frame) << meaning.holder;
        }
        if (control->kind() == Kind::Image) {
            EXPECT_FALSE(meaning.words.empty()) << "a picture needs its description";
        }
    }
    // Every picture of the game is described.
    for (int i = 0; i < screenCount; ++i) {
        for (const Control* control : declared(static_cast<ScreenId>(i)).controls()) {
            if (control->kind() == Kind::Image) {
                EXPECT_NE(meaningOf(*control), nullptr) << control->name();
            }
        }
    }
}

class Played : public ::testing::Test {
protected:
    void SetUp() override {
        run.start();
        run.dismiss();
    }
    void click(Control& control) { ASSERT_EQ(run.click(control), Refusal::None) << control.name(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            run.tick();
    }
    template <class S>
    S& screen() {
        return TestSetUp::ensureScreen<S>(run);
    }

    Host host;
    zarnith::Run run{host, makeScreen};
    Narrator narrator;
};

TEST_F(Played, SpokenNamesFollowTheCaptions) {
    click(screen<StartScreen>().fire);
    click(screen<StartScreen>().ok);
    screen<ShopScreen>(); // its copies fill on its timer's first round
    ticks(3);
    struct Case {
        const Control& control;
        std::string_view spoken;
    };
    const Case cases[] = {
        {screen<SelScreen>().HP, "Current HP 5"},
        {screen<SelScreen>().money, "Money 10 dollars"},
        {screen<SelScreen>().Label2, "HP"},
        {screen<StatsScreen>().FE, "Give EXP here, fire, 5"},
        {screen<StatsScreen>().WE, "Give EXP here, water, 0"},
        {screen<StatsScreen>().HE, "Give EXP here, HP, 0"},
        {screen<BatScreen>().HP, "Current HP 5 of 5"},
        {screen<InvScreen>().ten, "Tents, 2"},
        {screen<ShopScreen>().Command1, "Buy a herb, $5, you have 0"},
        {screen<ShopScreen>().Command6, "Death powder, $200"},
        {screen<CampScreen>().Label2, "Sanctuary of Life"},
        {screen<CampScreen>().Option1, "Level1"},
        {screen<StartScreen>().Image1,
         "The Holy Sage: a bald, smiling sage in an orange robe with his hands together"},
    };
    for (const Case& one : cases)
        EXPECT_EQ(spokenName(one.control), one.spoken) << one.control.name();
}

TEST_F(Played, OptionButtonsAreGrouped) {
    EXPECT_EQ(groupName(screen<StartScreen>().fire), "Element");
    EXPECT_EQ(groupName(screen<CampScreen>().Option2), "Campaign level");
    EXPECT_EQ(groupName(screen<InvScreen>().herb), "Items");
    EXPECT_EQ(groupName(screen<StatsScreen>().wk), "Keys");
    // The spells stand in their frame for a screen reader; the items are declared in theirs.
    BatScreen& bat = screen<BatScreen>();
    EXPECT_EQ(holderOf(bat.F1), &bat.att);
    EXPECT_EQ(holderOf(bat.S2), &bat.att);
    EXPECT_EQ(holderOf(bat.i1), &bat.Frame1);
    EXPECT_EQ(holderOf(bat.Command2), nullptr);
}

// A purchase is told once, as the shop's copies follow it; the rounds after it tell nothing,
// and listening changes nothing in the game.
TEST_F(Played, PurchaseIsToldOnce) {
    click(screen<StartScreen>().ok);
    ticks(3);
    click(screen<SelScreen>().sh);
    EXPECT_EQ(narrator.news(run), Heard{});
    ticks(3);
    ASSERT_TRUE(run.settled());
    EXPECT_EQ(narrator.news(run), Heard{}) << "the shop's first copy of the money is no news";
    const std::uint64_t before = run.revision();
    EXPECT_EQ(narrator.news(run), Heard{});
    EXPECT_EQ(run.revision(), before);

    click(screen<ShopScreen>().Command1);
    ticks(3);
    EXPECT_EQ(narrator.news(run), (Heard{"Herbs 1", "Money 5 dollars"}));
    ticks(5);
    EXPECT_EQ(narrator.news(run), Heard{});
}

// How to play reads out the topic the player picks.
TEST_F(Played, HowToPlayIsToldAsItIsPicked) {
    click(screen<StartScreen>().ok);
    ticks(3);
    click(screen<SelScreen>().htpm);
    ticks(3);
    EXPECT_EQ(narrator.news(run), Heard{});
    click(screen<InstScreen>().Command1);
    ticks(2);
    const Heard told = narrator.news(run);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.front(), spokenName(screen<InstScreen>().help));
    EXPECT_NE(told.front(), "Click on the topic you want to learn about.");
}

// An attack is told after the boxes that show it, once the game is at rest again: the
// opponent's HP and the MP spent together with the player's HP, once the opponent's strike that
// follows the spell's box at once has been answered too.
TEST_F(Played, AttackIsToldAfterItsBoxes) {
    click(screen<StartScreen>().ok); // water
    ticks(3);
    click(screen<SelScreen>().cam);
    ASSERT_EQ(run.doubleClick(screen<CampScreen>().Option1), Refusal::None);
    EXPECT_EQ(narrator.news(run), Heard{});
    ticks(2);
    EXPECT_EQ(narrator.news(run), Heard{}) << "held while the taunt is open";
    run.dismiss();
    EXPECT_EQ(narrator.news(run), Heard{}) << "held until the game is at rest";
    ticks(3);
    ASSERT_TRUE(run.settled());
    EXPECT_EQ(narrator.news(run), (Heard{"Opponent Holy Sage", "Opponent's HP 8"}));

    click(screen<BatScreen>().W1);
    ASSERT_FALSE(run.boxes().empty());
    EXPECT_EQ(narrator.news(run), Heard{});
    run.dismiss();
    EXPECT_EQ(narrator.news(run), Heard{});
    ticks(2);
    ASSERT_EQ(run.boxes().size(), 1u);
    EXPECT_EQ(run.boxes()[0].text, "The enemy used strike");
    EXPECT_EQ(narrator.news(run), Heard{});
    run.dismiss();
    ticks(3);
    ASSERT_TRUE(run.settled());
    EXPECT_EQ(narrator.news(run),
              (Heard{"Current HP 4 of 5", "Current MP 4 of 5", "Opponent's HP 6"}));
    ticks(3);
    EXPECT_EQ(narrator.news(run), Heard{});
}

} // namespace
} // namespace zarnith
