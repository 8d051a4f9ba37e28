// The main menu's Rest and watchers, the shop's goods and the inventory's entries.
#include "town_run.hpp"

#include "screens/ranges.hpp"

#include <array>
#include <string>
#include <vector>

namespace zarnith::town {
namespace {

// Rest fills current HP and MP from the maximums and costs a tent, until the tents run out.
TEST(MainMenu, RestFillsHpAndMpForATentUntilNoneIsLeft) {
    TownRun game;
    SelScreen& sel = game.sel();
    for (const char* tentsLeft : {"1", "0"}) {
        game.bat().HP.setCaption("2");
        game.bat().MP.setCaption("1");
        game.ticks();
        EXPECT_EQ(sel.HP.caption(), "2");
        game.click(sel.Command1);
        EXPECT_EQ(game.takeBoxes(),
                  std::vector<std::string>{"none|Rest|HP and MP fully recovered"});
        EXPECT_EQ(game.bat().HP.caption(), "5");
        EXPECT_EQ(game.bat().MP.caption(), "5");
        EXPECT_EQ(game.inv().if_.caption(), tentsLeft);
        game.ticks();
        EXPECT_EQ(sel.HP.caption(), "5");
        EXPECT_EQ(sel.MP.caption(), "5");
    }
    game.bat().HP.setCaption("3");
    game.ticks();
    game.click(sel.Command1);
    EXPECT_EQ(game.takeBoxes(), std::vector<std::string>{"error|Zarnith(v1.3)|No more tents"});
    EXPECT_EQ(game.bat().HP.caption(), "3");
    EXPECT_EQ(game.inv().if_.caption(), "0");
}

// A raised maximum makes a Rest worth it even with current HP and MP as they were.
TEST(MainMenu, RestIsAllowedAfterAMaximumWasRaised) {
    TownRun game;
    game.stats().exp.setCaption("5");
    game.click(game.sel().sta);
    game.click(game.stats().MPE);
    game.click(game.stats().back);
    game.click(game.sel().Command1);
    EXPECT_EQ(game.takeBoxes(), std::vector<std::string>{"none|Rest|HP and MP fully recovered"});
    EXPECT_EQ(game.bat().MP.caption(), "6");
    EXPECT_EQ(game.bat().HP.caption(), "5");
    EXPECT_EQ(game.inv().if_.caption(), "1");
}

TEST(MainMenu, MoneyBelowZeroIsFlooredOnTheNextTick) {
    TownRun game;
    SelScreen& sel = game.sel();
    sel.money.setCaption("-2");
    game.ticks();
    EXPECT_EQ(sel.money.caption(), "0");
    sel.money.setCaption("3");
    game.ticks();
    EXPECT_EQ(sel.money.caption(), "3");
}

TEST(MainMenu, TheWhiteKeyOpensTheTowerAndTheFinalButtonThanksThePlayer) {
    TownRun game;
    SelScreen& sel = game.sel();
    game.stats().rk.setEnabled(true);
    game.ticks(2);
    EXPECT_FALSE(sel.twr.enabled());
    game.stats().wk.setEnabled(true);
    game.ticks();
    EXPECT_TRUE(sel.twr.enabled());
    // The watcher only ever opens the tower: without the key it leaves the button as it is.
    game.stats().wk.setEnabled(false);
    game.ticks(2);
    EXPECT_TRUE(sel.twr.enabled());
    sel.me.setVisible(true);
    game.click(sel.me);
    EXPECT_EQ(game.takeBoxes(),
              std::vector<std::string>{"none|Zarnith(v1.3)|Thanks for playing Zarnith.If you liked "
                                       "it and think you can assist us upgrading it contact us!"});
    EXPECT_TRUE(sel.visible());
    game.click(sel.twr);
    EXPECT_TRUE(game.towr().visible());
    EXPECT_FALSE(sel.visible());
}

using Sh = ShopScreen;
using I = InvScreen;

TEST(Shop, EachGoodCostsItsPriceAndAddsOneToItsCount) {
    struct Row {
        Button Sh::*button;
        const char* money;
        Label I::*count;
        const char* moneyAfter;
        const char* countAfter;
    };
    const std::array<Row, 5> rows{{
        {&Sh::Command1, "12", &I::i1, "7", "1"},
        {&Sh::Command2, "15", &I::i2, "0", "1"},
        {&Sh::Command4, "21", &I::i4, "1", "1"},
        {&Sh::Command3, "5", &I::if_, "0", "3"},
        {&Sh::Command6, "230", &I::id_, "30", "1"},
    }};
    for (const Row& row : rows) {
        TownRun game;
        Sh& shop = game.shop();
        SCOPED_TRACE(std::string((shop.*row.button).caption()));
        game.sel().money.setCaption(row.money);
        game.click(game.sel().sh);
        game.ticks();
        game.click(shop.*row.button);
        EXPECT_TRUE(game.takeBoxes().empty());
        EXPECT_EQ(game.sel().money.caption(), row.moneyAfter);
        EXPECT_EQ((game.inv().*row.count).caption(), row.countAfter);
        game.ticks();
        EXPECT_EQ(shop.mon.caption(), row.moneyAfter);
    }
}

// Two purchases within one tick are both tested against the money that is really left.
TEST(Shop, ASecondPurchaseBeforeTheNextTickIsTestedAgainstTheMoneyLeft) {
    TownRun game;
    game.sel().money.setCaption("25");
    game.click(game.sel().sh);
    game.ticks();
    Sh& shop = game.shop();
    game.click(shop.Command4);
    game.click(shop.Command2);
    game.click(shop.Command1);
    EXPECT_EQ(game.takeBoxes(), std::vector<std::string>{"error|Zarnith(v1.3)|Not enough funds"});
    EXPECT_EQ(shop.mon.caption(), "25");
    EXPECT_EQ(game.sel().money.caption(), "0");
    EXPECT_EQ(game.inv().i4.caption(), "1");
    EXPECT_EQ(game.inv().i2.caption(), "0");
    EXPECT_EQ(game.inv().i1.caption(), "1");
}

// A count at its limit takes no more: the purchase changes nothing, and costs nothing. Below
// it, and right up to it, the shop sells as ever.
TEST(Shop, ACountAtItsLimitTakesNoMore) {
    TownRun game;
    game.sel().money.setCaption("100");
    game.inv().if_.setCaption(writeNumber(countRange.top() - 1));
    game.inv().i1.setCaption(writeNumber(countRange.top()));
    game.click(game.sel().sh);
    game.ticks();
    Sh& shop = game.shop();
    game.click(shop.Command3);
    EXPECT_EQ(game.inv().if_.caption(), writeNumber(countRange.top()));
    EXPECT_EQ(game.sel().money.caption(), "95");
    game.click(shop.Command3);
    game.click(shop.Command1);
    EXPECT_TRUE(game.takeBoxes().empty());
    EXPECT_EQ(game.inv().if_.caption(), writeNumber(countRange.top()));
    EXPECT_EQ(game.inv().i1.caption(), writeNumber(countRange.top()));
    EXPECT_EQ(game.sel().money.caption(), "95");
}

// The death powder is sold once: its row disappears, and its quantity label is never written.
TEST(Shop, TheDeathPowderIsSoldOnce) {
    TownRun game;
    game.sel().money.setCaption("450");
    game.click(game.sel().sh);
    game.ticks();
    Sh& shop = game.shop();
    game.click(shop.Command6);
    EXPECT_FALSE(shop.Command6.visible());
    EXPECT_FALSE(shop.Label6.visible());
    EXPECT_EQ(game.run.click(shop.Command6), Refusal::Unreachable);
    game.ticks(3);
    EXPECT_EQ(game.inv().id_.caption(), "1");
    EXPECT_EQ(game.sel().money.caption(), "250");
    EXPECT_EQ(shop.dp.caption(), "");
    EXPECT_FALSE(shop.Command6.visible());
}

struct Entry {
    OptionButton I::*entry;
    Label I::*count;
    const char* description;
};

const std::array<Entry, 8> entries{{
    {&I::herb, &I::i1, "Recovers 5 HP"},
    {&I::fruit, &I::i2, "Recovers 10 HP"},
    {&I::holy, &I::i3, "Fully recovers HP and MP"},
    {&I::sp1, &I::i4, "Enemy takes 3 HP damage"},
    {&I::sp2, &I::i5, "Enemy takes 6 HP damage"},
    {&I::weak, &I::i6, "Enemy has no recistance for the rest of the current battle"},
    {&I::deat, &I::id_, "See for your self(This is a unique item)"},
    {&I::ten, &I::if_,
     "Fully recovers HP and MP.It can only be used outside of battle(main menu>rest)"},
}};

// An entry opens on the first tick at which its item is held and stays open when it is used
// up; the tents are always open, even with none left.
TEST(Inventory, AnEntryOpensOnceItsItemIsHeldAndStaysOpen) {
    TownRun game;
    I& inv = game.inv();
    game.inv().if_.setCaption("0");
    for (std::size_t e = 0; e + 1 < entries.size(); ++e) {
        SCOPED_TRACE(std::string((inv.*entries[e].entry).caption()));
        (inv.*entries[e].count).setCaption("2");
        game.ticks();
        for (std::size_t other = 0; other + 1 < entries.size(); ++other)
            EXPECT_EQ((inv.*entries[other].entry).enabled(), other <= e)
                << (inv.*entries[other].entry).caption();
        (inv.*entries[e].count).setCaption("0");
        game.ticks();
        EXPECT_TRUE((inv.*entries[e].entry).enabled());
    }
    EXPECT_TRUE(inv.ten.enabled());
}

TEST(Inventory, EachEntryShowsItsDescription) {
    TownRun game;
    I& inv = game.inv();
    for (const Entry& entry : entries)
        (inv.*entry.count).setCaption("1");
    game.ticks();
    game.click(game.sel().i);
    for (const Entry& entry : entries) {
        game.click(inv.*entry.entry);
        EXPECT_EQ(inv.dis.caption(), entry.description);
        EXPECT_TRUE((inv.*entry.entry).selected());
    }
}

// On its first showing the inventory chooses the first open entry in the order herb, holy
// water, fruit, X-weak potion, blast, hurricane; the death powder and the tents come after
// "<<Back" and are never chosen.
TEST(Inventory, TheFirstShowingChoosesTheFirstOpenEntryInFocusOrder) {
    struct Case {
        std::vector<Label I::*> held;
        const char* focused;
        const char* description;
    };
    const std::array<Case, 6> cases{{
        {{&I::i2, &I::i3}, "holy", "Fully recovers HP and MP"},
        {{&I::i2, &I::i4}, "fruit", "Recovers 10 HP"},
        {{&I::i4, &I::i5, &I::i6},
         "weak",
         "Enemy has no recistance for the rest of the current battle"},
        {{&I::i5}, "sp2", "Enemy takes 6 HP damage"},
        {{&I::id_}, "Command1", "Click on an item you wish to check."},
        {{&I::i1, &I::i3, &I::i6}, "herb", "Recovers 5 HP"},
    }};
    for (const Case& c : cases) {
        TownRun game;
        I& inv = game.inv();
        for (Label I::*count : c.held)
            (inv.*count).setCaption("1");
        game.ticks();
        game.click(game.sel().i);
        SCOPED_TRACE(c.description);
        EXPECT_TRUE(inv.visible());
        ASSERT_NE(inv.focused(), nullptr);
        EXPECT_EQ(inv.focused()->name(), c.focused);
        EXPECT_EQ(inv.dis.caption(), c.description);
        for (const Entry& entry : entries)
            EXPECT_EQ((inv.*entry.entry).selected(), (inv.*entry.entry).name() == c.focused)
                << (inv.*entry.entry).name();
    }
}

} // namespace
} // namespace zarnith::town
