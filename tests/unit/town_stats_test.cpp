// The status screen: Give EXP, the watchers that teach spells and mark limits, the level-4 and
// super spells, and the descriptions.
#include "town_run.hpp"

#include "model/text.hpp"

#include <array>
#include <map>
#include <string>

namespace zarnith::town {
namespace {

using S = StatsScreen;

struct ElementControls {
    const char* name;
    Label S::*level;
    Button S::*give;
    Timer S::*watcher;
    std::array<Button S::*, 4> spells;
    OptionButton S::*key;
};

const std::array<ElementControls, 4> elementControls{{
    {"fire", &S::FX, &S::FE, &S::Timer1, {&S::F1, &S::F2, &S::F3, &S::F4}, &S::rk},
    {"water", &S::WX, &S::WE, &S::Timer2, {&S::W1, &S::W2, &S::W3, &S::W4}, &S::blk},
    {"wind", &S::AX, &S::AE, &S::Timer3, {&S::A1, &S::A2, &S::A3, &S::A4}, &S::gk},
    {"earth", &S::EX, &S::EE, &S::Timer4, {&S::E1, &S::E2, &S::E3, &S::E4}, &S::yk},
}};

// The spells that an element level teaches, derived afresh on every tick. The key is owned
// throughout, so the level-4 spell staying locked shows that the watcher holds it back until
// the element is complete.
TEST(StatusWatchers, ElementLevelsTeachTheLowerSpellsAtFiveTwentyAndThirtyFive) {
    struct Row {
        const char* level;
        std::array<bool, 3> learned;
    };
    const std::array<Row, 8> rows{{
        {"0", {false, false, false}},
        {"5", {true, false, false}},
        {"15", {true, false, false}},
        {"20", {true, true, false}},
        {"30", {true, true, false}},
        {"35", {true, true, true}},
        {"45", {true, true, true}},
        {"10", {true, false, false}},
    }};
    for (const ElementControls& element : elementControls) {
        TownRun game;
        S& stats = game.stats();
        (stats.*element.key).setEnabled(true);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(element.name) + " at " + row.level);
            (stats.*element.level).setCaption(row.level);
            game.ticks();
            for (std::size_t s = 0; s < 3; ++s)
                EXPECT_EQ((stats.*element.spells[s]).enabled(), row.learned[s])
                    << "level " << s + 1;
            EXPECT_FALSE((stats.*element.spells[3]).enabled());
            EXPECT_TRUE((stats.*element.watcher).enabled());
            EXPECT_EQ((stats.*element.level).caption(), row.level);
        }
    }
}

// One Give EXP from 45 completes the element: the watcher marks it, closes its button and
// stops; the level-4 spell waits for the key.
TEST(StatusWatchers, AnElementCompleteAtFiftyIsMarkedAndItsLevelFourSpellWaitsForTheKey) {
    for (const ElementControls& element : elementControls) {
        SCOPED_TRACE(element.name);
        TownRun game;
        S& stats = game.stats();
        stats.exp.setCaption("5");
        (stats.*element.level).setCaption("45");
        game.click(game.sel().sta);
        game.click(stats.*element.give);
        EXPECT_EQ((stats.*element.level).caption(), "50");
        EXPECT_EQ(stats.exp.caption(), "0");
        game.ticks();
        EXPECT_EQ((stats.*element.level).caption(), "100%");
        EXPECT_FALSE((stats.*element.watcher).enabled());
        EXPECT_FALSE((stats.*element.give).enabled());
        EXPECT_EQ(game.run.click(stats.*element.give), Refusal::Unreachable);
        game.ticks(5);
        for (std::size_t s = 0; s < 3; ++s)
            EXPECT_TRUE((stats.*element.spells[s]).enabled()) << "level " << s + 1;
        EXPECT_FALSE((stats.*element.spells[3]).enabled());
        (stats.*element.key).setEnabled(true);
        game.ticks();
        EXPECT_TRUE((stats.*element.spells[3]).enabled());
        EXPECT_EQ((stats.*element.level).caption(), "100%");
        // Once learned, the spell stays: the key watcher never takes one away.
        (stats.*element.key).setEnabled(false);
        game.ticks(3);
        EXPECT_TRUE((stats.*element.spells[3]).enabled());
    }
}

// The key may come first, and a victory may lift a level of 50 to 55 before the watcher's
// tick: the level-4 spell follows as soon as the element is marked complete.
TEST(StatusWatchers, AKeyWonBeforeTheElementIsCompleteTeachesOnCompletion) {
    TownRun game;
    S& stats = game.stats();
    stats.rk.setEnabled(true);
    stats.FX.setCaption("45");
    game.ticks(3);
    EXPECT_FALSE(stats.F4.enabled());
    stats.FX.setCaption("55");
    game.ticks(2);
    EXPECT_EQ(stats.FX.caption(), "100%");
    EXPECT_TRUE(stats.F4.enabled());
    // Another element's key teaches nothing to fire.
    EXPECT_FALSE(stats.W4.enabled());
    stats.blk.setEnabled(true);
    game.ticks(2);
    EXPECT_FALSE(stats.W4.enabled());
}

// Each Give EXP costs 5 EXP and raises only its own values.
TEST(StatusGiveExp, EachButtonRaisesItsOwnValues) {
    struct Row {
        Button S::*button;
        std::map<std::string, std::string> changed;
    };
    const std::array<Row, 6> rows{{
        {&S::FE, {{"FX", "5"}}},
        {&S::WE, {{"WX", "10"}}},
        {&S::AE, {{"AX", "5"}}},
        {&S::EE, {{"EX", "5"}}},
        {&S::HE, {{"HP", "6"}, {"HX", "5"}}},
        {&S::MPE, {{"MP", "6"}, {"MX", "5"}}},
    }};
    const std::array<Label S::*, 8> watched{&S::FX, &S::WX, &S::AX, &S::EX,
                                            &S::HP, &S::HX, &S::MP, &S::MX};
    for (const Row& row : rows) {
        TownRun game;
        S& stats = game.stats();
        SCOPED_TRACE(std::string((stats.*row.button).name()));
        stats.exp.setCaption("15");
        std::map<std::string, std::string> before;
        for (Label S::*label : watched)
            before[std::string((stats.*label).name())] = (stats.*label).caption();
        game.click(game.sel().sta);
        game.click(stats.*row.button);
        EXPECT_EQ(stats.exp.caption(), "10");
        for (Label S::*label : watched) {
            const std::string name((stats.*label).name());
            const auto raised = row.changed.find(name);
            EXPECT_EQ((stats.*label).caption(),
                      raised == row.changed.end() ? before[name] : raised->second)
                << name;
        }
        EXPECT_TRUE(game.takeBoxes().empty());
    }
}

// The last 5 EXP can be given; then the next click is refused and changes nothing.
TEST(StatusGiveExp, TheLastFiveExpAreSpentAndThenGivingIsRefused) {
    TownRun game;
    S& stats = game.stats();
    stats.exp.setCaption("10");
    game.click(game.sel().sta);
    game.click(stats.HE);
    game.click(stats.AE);
    game.click(stats.MPE);
    EXPECT_EQ(stats.exp.caption(), "0");
    EXPECT_EQ(stats.HP.caption(), "6");
    EXPECT_EQ(stats.AX.caption(), "5");
    EXPECT_EQ(stats.MP.caption(), "5");
    EXPECT_EQ(stats.MX.caption(), "0");
    EXPECT_EQ(game.takeBoxes(), std::vector<std::string>{"error|Zarnith(v1.3)|Not enough exp"});
}

// Maximum HP and MP stop at 25 independently of each other.
TEST(StatusWatchers, MaximumHpAndMpStopAtTwentyFiveEachOnItsOwn) {
    struct Limit {
        Label S::*maximum;
        Label S::*spent;
        Button S::*give;
        Timer S::*watcher;
    };
    const Limit hp{&S::HP, &S::HX, &S::HE, &S::Timer5};
    const Limit mp{&S::MP, &S::MX, &S::MPE, &S::Timer6};
    for (const auto& [first, other] : {std::pair{hp, mp}, std::pair{mp, hp}}) {
        TownRun game;
        S& stats = game.stats();
        SCOPED_TRACE(std::string((stats.*first.maximum).name()));
        stats.exp.setCaption("10");
        (stats.*first.maximum).setCaption("24");
        (stats.*first.spent).setCaption("95");
        game.ticks(2);
        EXPECT_TRUE((stats.*first.give).enabled());
        game.click(game.sel().sta);
        game.click(stats.*first.give);
        EXPECT_EQ((stats.*first.maximum).caption(), "25");
        EXPECT_EQ((stats.*first.spent).caption(), "100");
        game.ticks();
        EXPECT_EQ((stats.*first.spent).caption(), "100%");
        EXPECT_FALSE((stats.*first.give).enabled());
        EXPECT_FALSE((stats.*first.watcher).enabled());
        EXPECT_TRUE((stats.*other.watcher).enabled());
        game.click(stats.*other.give);
        EXPECT_EQ((stats.*other.maximum).caption(), "6");
        EXPECT_EQ((stats.*other.spent).caption(), "5");
        game.ticks(3);
        EXPECT_TRUE((stats.*other.give).enabled());
        EXPECT_EQ((stats.*first.maximum).caption(), "25");
    }
}

TEST(StatusWatchers, LifeComesWithTheClearedTowerAndDeathWithTheBlackKey) {
    TownRun game;
    S& stats = game.stats();
    game.towr().l.setCaption("10");
    game.ticks(3);
    EXPECT_FALSE(stats.LIFE.visible());
    EXPECT_FALSE(stats.death.visible());
    game.towr().l.setCaption("100");
    game.ticks();
    EXPECT_TRUE(stats.LIFE.visible());
    EXPECT_FALSE(stats.death.visible());
    stats.yk.setEnabled(true);
    game.ticks(2);
    EXPECT_FALSE(stats.death.visible());
    stats.bk.setEnabled(true);
    game.ticks();
    EXPECT_TRUE(stats.death.visible());
    // The watcher only ever reveals: nothing it reads can take a super spell away.
    game.towr().l.setCaption("1");
    stats.bk.setEnabled(false);
    game.ticks(5);
    EXPECT_TRUE(stats.LIFE.visible());
    EXPECT_TRUE(stats.death.visible());
}

// Everything learned or owned shows its own description.
TEST(StatusDescriptions, EachLearnedSpellOwnedKeyAndSuperSpellHasItsText) {
    TownRun game;
    S& stats = game.stats();
    for (const ElementControls& element : elementControls) {
        (stats.*element.level).setCaption("50");
        (stats.*element.key).setEnabled(true);
    }
    stats.wk.setEnabled(true);
    stats.bk.setEnabled(true);
    game.towr().l.setCaption("100");
    game.ticks(3);
    game.click(game.sel().sta);
    const std::array<std::string, 4> levels{"Level1 ", "Level2 ", "Level3 ", "Level4 "};
    for (const ElementControls& element : elementControls) {
        for (std::size_t s = 0; s < 4; ++s) {
            game.click(stats.*element.spells[s]);
            EXPECT_EQ(stats.Help.caption(), levels[s] + element.name + " spell");
        }
    }
    const std::array<std::pair<OptionButton S::*, const char*>, 6> keys{{
        {&S::wk, "The key that symbolizes life"},
        {&S::blk, "The key that symbolizes water"},
        {&S::rk, "The key that symbolizes fire"},
        {&S::gk, "The key that symbolizes wind"},
        {&S::yk, "The key that symbolizes earth"},
        {&S::bk, "The key that symbolizes death"},
    }};
    for (const auto& [key, text] : keys) {
        game.click(stats.*key);
        EXPECT_EQ(stats.Help.caption(), text);
        EXPECT_TRUE((stats.*key).selected());
    }
    game.click(stats.LIFE);
    EXPECT_EQ(stats.Help.caption(), "Recovers own HP");
    game.click(stats.death);
    EXPECT_EQ(stats.Help.caption(), "Kills the enemy");
    EXPECT_TRUE(game.takeBoxes().empty());
}

} // namespace
} // namespace zarnith::town
