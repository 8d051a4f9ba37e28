// What a screen reader hears: the table of meanings against the declarations, the spoken names
// of the controls as the game fills them, the option groups, and the changes told once.
#include "screens/access.hpp"
#include "screens/narrator.hpp"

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
    // The player answers every box as it opens, and the game comes to rest.
    void answerAll() {
        for (int round = 0; round < 50 && !(run.settled() && run.boxes().empty()); ++round) {
            while (!run.boxes().empty()) {
                narrator.news(run);
                run.dismiss();
            }
            run.tick();
        }
        ASSERT_TRUE(run.settled());
    }
    // Water chosen, the main menu told, and Level1 entered, its arrival told.
    void enterLevel1() {
        click(screen<StartScreen>().ok);
        ticks(3);
        narrator.news(run);
        click(screen<SelScreen>().cam);
        ticks(3);
        narrator.news(run);
        ASSERT_EQ(run.doubleClick(screen<CampScreen>().Option1), Refusal::None);
        answerAll();
        ASSERT_EQ(narrator.news(run).front(), "Battle, Level1");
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
        {screen<StatsScreen>().HE, "Give EXP here, maximum HP 5, EXP given 0"},
        {screen<StatsScreen>().MPE, "Give EXP here, maximum MP 5, EXP given 0"},
        {screen<StatsScreen>().F1, "Flare, 1 MP"},
        {screen<StatsScreen>().W3, "Water turbine, 5 MP"},
        {screen<StatsScreen>().death, "Death, 20 MP"},
        {screen<BatScreen>().F4, "Inferno, 8 MP"},
        {screen<BatScreen>().S1, "Life, 5 MP"},
        {screen<BatScreen>().HP, "Current HP 5 of 5"},
        {screen<InvScreen>().ten, "Tents, 2"},
        {screen<ShopScreen>().Command1, "Buy a herb, $5, you have 0"},
        {screen<ShopScreen>().Command6, "Death powder, $200"},
        {screen<CampScreen>().Label2, "Sanctuary of Life"},
        {screen<CampScreen>().Option1, "Level1, Sanctuary of Life"},
        {screen<CampScreen>().Option6, "Final Level, Castle of Hades"},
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
    EXPECT_EQ(narrator.news(run),
              (Heard{"Main Menu", "Current HP 5", "Current MP 5", "Money 10 dollars"}));
    click(screen<SelScreen>().sh);
    EXPECT_EQ(narrator.news(run), Heard{}) << "a screen is named once it is filled in";
    ticks(3);
    ASSERT_TRUE(run.settled());
    EXPECT_EQ(narrator.news(run), (Heard{"Shop", "Money 10 dollars"}))
        << "the shop's first copy of the money is its arrival, not news";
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
    EXPECT_EQ(narrator.news(run), Heard{"Instructions"});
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
    EXPECT_EQ(narrator.news(run), (Heard{"Battle, Level1", "Opponent Holy Sage", "Opponent's HP 8",
                                         "Current HP 5 of 5", "Current MP 5 of 5"}));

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

// A turn tells the player's HP and MP and the opponent's HP, also those that did not move:
// Focus at full MP leaves the MP and the opponent's HP where they were.
TEST_F(Played, TurnTellsEveryValue) {
    enterLevel1();
    click(screen<BatScreen>().Command2);
    answerAll();
    EXPECT_EQ(narrator.news(run), (Heard{"Current HP 4 of 5", "Current MP 5 of 5, unchanged",
                                         "Opponent's HP 8, unchanged"}));
    ticks(3);
    EXPECT_EQ(narrator.news(run), Heard{}) << "a rest after the turn is no turn";
}

// Back on the main menu from a won battle: its name, the player's condition, and every reward
// with how much it brought, said once; the next battle starts from what it shows, not from the
// last one's news.
TEST_F(Played, VictoryTellsItsRewards) {
    enterLevel1();
    for (int turn = 0; turn < 4; ++turn) {
        click(screen<BatScreen>().W1);
        answerAll();
        if (turn < 3) {
            EXPECT_EQ(narrator.news(run).size(), 3u) << "turn " << turn;
        }
    }
    ASSERT_EQ(run.shown(), &screen<SelScreen>());
    EXPECT_EQ(narrator.news(run),
              (Heard{"Main Menu", "Current HP 2", "Current MP 1", "Money 20 dollars, 10 more",
                     "Current EXP 10, 10 more", "You have the White Key", "Herbs 2, 2 more",
                     "Fruits 1, 1 more", "Holy water 1, 1 more", "Train at the tower is now open",
                     "Level2 is now open"}));
    ticks(5);
    EXPECT_EQ(narrator.news(run), Heard{});

    // A rest fills HP and MP: news of the main menu, and the battle that follows is told as
    // it is, not as the last one ended.
    click(screen<SelScreen>().Command1);
    answerAll();
    EXPECT_EQ(narrator.news(run), (Heard{"Current HP 5", "Current MP 5"}));
    click(screen<SelScreen>().cam);
    ticks(3);
    EXPECT_EQ(narrator.news(run), (Heard{"Campaign"}));
    ASSERT_EQ(run.doubleClick(screen<CampScreen>().Option2), Refusal::None);
    answerAll();
    EXPECT_EQ(narrator.news(run), (Heard{"Battle, Level2", "Opponent Water Mage", "Opponent's HP 9",
                                         "Current HP 5 of 5", "Current MP 5 of 5"}));
    EXPECT_EQ(whereabouts(run), "Battle, Level2: Opponent Water Mage, Opponent's HP 9, Current "
                                "HP 5 of 5, Current MP 5 of 5");
}

// A defeat costs money, and the main menu says how much, with the player's HP after it.
TEST_F(Played, DefeatTellsItsCost) {
    enterLevel1();
    // Focus never harms the Holy Sage: the player falls after five of its strikes.
    for (int turn = 0; turn < 5; ++turn) {
        ASSERT_EQ(run.shown(), &screen<BatScreen>()) << "turn " << turn;
        click(screen<BatScreen>().Command2);
        answerAll();
        if (turn < 4) {
            EXPECT_EQ(narrator.news(run).size(), 3u) << "turn " << turn;
        }
    }
    ASSERT_EQ(run.shown(), &screen<SelScreen>());
    EXPECT_EQ(narrator.news(run),
              (Heard{"Main Menu", "Current HP 1", "Current MP 5", "Money 5 dollars, 5 less"}));
}

} // namespace
} // namespace zarnith
