// The solver's answers for a table of saved games: the hint the game shows and that the player
// can follow, whether the game is stuck, the lower bound in battles, the ways out of a battle,
// and the words of a battle.
#include "screens/savegame.hpp"
#include "tools/solve/battle.hpp"
#include "tools/solve/book.hpp"
#include "tools/solve/bound.hpp"
#include "tools/solve/follow.hpp"
#include "tools/solve/hint.hpp"
#include "tools/solve/profile.hpp"
#include "tools/solve/search.hpp"
#include "tools/solve/sim.hpp"
#include "tools/solve/stuck.hpp"
#include "tools/solve/words.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace zarnith;
using namespace zarnith::solve;

Snapshot load(const std::string& relative) {
    std::string problem;
    const auto snapshot = loadGame(std::string(ZARNITH_SOURCE) + "/" + relative, problem);
    if (!snapshot)
        throw std::runtime_error(relative + ": " + problem);
    return *snapshot;
}

struct HintCase {
    const char* file;
    const char* hint;
};

const std::string stuckHint = "The final level can no longer be won: no battle open can be won";

// Each hint, and that what it tells can be done: its lines play in the game from the state it
// was asked in, and a step that ends a battle leaves the game on the main menu.
TEST(Hint, FirstStepOfTheWayFromEachStatePlaysInTheGame) {
    const HintCase cases[] = {
        {"fuzz/load_seeds/main_menu.zsave", "Enter Level1. Cast Bubble 4 times."},
        {"fuzz/load_seeds/battle.zsave", "Cast Bubble 4 times."},
        {"fuzz/load_seeds/deep.zsave", "Enter Level5. Cast Tsunami 2 times."},
        {"tests/solve/pre_hades.zsave",
         "Enter Final Level. Cast Tsunami, use Blast, use Hurricane, then cast Tsunami."},
        {"fuzz/load_seeds/end.zsave", "The final level is won."},
        // Battles that cannot be won as they stand are left.
        {"tests/solve/fire-level2-again.zsave", "Retreat."},
        {"tests/solve/fire-level5-hp1.zsave", "Retreat."},
        {"tests/solve/earth-in-level2.zsave", "Retreat."},
        {"tests/solve/fire-floor1-hp1-mp0.zsave", "Use Holy Water, then cast Flare 3 times."},
        // A defeat that leads on: Focus gathers MP, and the defeat keeps it.
        {"tests/solve/won-after-a-defeat.zsave",
         "Enter Level2. Focus, and let the opponent win: the defeat leaves HP 1 and keeps your "
         "MP."},
        {"tests/solve/fire-lost-level2.zsave",
         "Give EXP to HP 2 times. Rest. Enter Level2. Cast Flare 3 times, use Fruit, then cast "
         "Flare 2 times; then ask for the next hint."},
    };
    for (const HintCase& c : cases) {
        Sim sim;
        sim.reset(load(c.file));
        const Snapshot state = sim.snapshot();
        const Hint hint = hintOf(state);
        EXPECT_EQ(hint.text, c.hint) << c.file;
        if (hint.lines.empty())
            continue;
        EXPECT_TRUE(sim.play(hint.lines)) << c.file;
        EXPECT_TRUE(sim.run().settled()) << c.file;
        if (hint.ends) {
            EXPECT_EQ(shownName(sim.run()), "sel") << c.file;
        }
    }
}

// The hint is worked out on a copy: the game it is asked in has not changed at all.
TEST(Hint, LeavesTheGameAsItWas) {
    Sim sim;
    sim.reset(load("fuzz/load_seeds/battle.zsave"));
    const std::uint64_t before = sim.run().revision();
    const Snapshot state = sim.snapshot();
    EXPECT_EQ(hintFor(sim.run()), "Cast Bubble 4 times.");
    EXPECT_EQ(sim.run().revision(), before);
    EXPECT_EQ(sim.snapshot(), state);
}

TEST(Hint, ANewGameAndAnOpenBox) {
    Sim sim;
    sim.startNew();
    EXPECT_EQ(hintFor(sim.run()), "Answer the open message first.");
    sim.settle(nullptr);
    // The book's way with the fewest battles and actions of the four elements.
    EXPECT_EQ(hintFor(sim.run()), "Choose wind and click OK. Enter Level1. Cast Typhoon 4 times.");
}

// The book: from each element's new game, its way plays in the game to the final level, in at
// most the lower bound and two battles.
TEST(Book, EachWayPlaysToTheFinalLevel) {
    for (const char* element : elementNames) {
        const Snapshot start = newGameOf(element);
        const auto way = bookWayFrom(start);
        ASSERT_TRUE(way.has_value()) << element;
        Sim sim;
        sim.reset(start);
        ASSERT_TRUE(sim.play(way->lines)) << element;
        EXPECT_TRUE(profileOf(sim.run()).finalWon) << element;
        EXPECT_EQ(static_cast<int>(way->moves.size()), way->battles) << element;
        EXPECT_LE(way->battles, lowerBoundFrom(start, Goal::Final) + 2) << element;
    }
}

// A player who follows only the hints from a new game of each element wins the final level in
// at most the lower bound and two battles.
TEST(Follow, TheHintsFromEachNewGameReachTheFinalLevel) {
    for (const char* element : elementNames) {
        const Snapshot start = newGameOf(element);
        const Followed followed = follow(start, HintBudget{}, 100);
        EXPECT_TRUE(followed.reached) << element;
        EXPECT_LE(followed.battles, lowerBoundFrom(start, Goal::Final) + 2) << element;
    }
}

TEST(Stuck, EachKindIsProvedStuckAndSaysWhy) {
    for (const char* kind : {"campaign2-hp1", "campaign2-hp1-mp0", "campaign2-hp2",
                             "campaign2-hp2-mp0", "campaign3-hp1"}) {
        const std::string file = std::string("tests/solve/stuck-") + kind + ".zsave";
        Sim sim;
        const auto why = stuckBecause(sim, load(file));
        ASSERT_TRUE(why.has_value()) << file;
        EXPECT_NE(why->find("nor after a battle left by Retreat or lost; no tent is left to rest, "
                            "and 0 money buys nothing"),
                  std::string::npos)
            << *why;
        EXPECT_TRUE(hintFor(load(file)).starts_with(stuckHint)) << file;
    }
}

// Games that go on are not stuck; among them one at HP 1 and 0 money whose every battle is lost
// as it stands, but which a defeat after Focus frees: the defeat keeps the MP gathered.
TEST(Stuck, GamesThatGoOnAreNot) {
    for (const char* file :
         {"fuzz/load_seeds/main_menu.zsave", "fuzz/load_seeds/deep.zsave",
          "tests/solve/pre_hades.zsave", "tests/solve/won-after-a-defeat.zsave"}) {
        Sim sim;
        EXPECT_FALSE(stuckBecause(sim, load(file)).has_value()) << file;
    }
}

TEST(Bound, BattlesEveryWayNeeds) {
    Sim sim;
    sim.startNew();
    sim.settle(nullptr);
    sim.click("Start.ok", nullptr);
    const Profile fresh = profileOf(sim.run());
    // Five campaign levels and Hades, and twelve floors for the 60 EXP beyond the campaign's 55
    // that maximum HP 17, maximum MP 8 and a complete element take.
    EXPECT_EQ(lowerBound(fresh, Goal::Final), 18);
    // The tower: Level1, Level2 for a key and ten floors, which pay 65 EXP; then Level5, Level4
    // and Level3 (35 EXP) and three floors more.
    EXPECT_EQ(lowerBound(fresh, Goal::Tower), 18);
    // Both: the six levels and ten floors pay 100 EXP; three floors more.
    EXPECT_EQ(lowerBound(fresh, Goal::Both), 19);
    sim.reset(load("tests/solve/pre_hades.zsave"));
    const Profile late = profileOf(sim.run());
    EXPECT_EQ(lowerBound(late, Goal::Final), 1);
    EXPECT_EQ(lowerBound(late, Goal::Tower), 2);
    sim.reset(load("fuzz/load_seeds/end.zsave"));
    EXPECT_EQ(lowerBound(profileOf(sim.run()), Goal::Both), 0);
}

// In the battle with Hades the battle under way is one battle of every way: the bound is 1, and
// the way found, that battle won, meets it.
TEST(Bound, CountsTheBattleUnderWay) {
    Sim sim;
    sim.reset(load("tests/solve/pre_hades.zsave"));
    ASSERT_TRUE(sim.click("sel.cam", nullptr));
    ASSERT_TRUE(sim.doubleClick("camp.Option6", nullptr));
    ASSERT_EQ(shownName(sim.run()), "Bat");
    SearchOptions options;
    options.budget = 1e9;
    const Snapshot inBattle = sim.snapshot();
    const SearchResult result = search(&inBattle, options);
    EXPECT_EQ(result.lowerBound, 1);
    ASSERT_TRUE(result.way.has_value());
    EXPECT_EQ(result.way->battles, 1);
    EXPECT_TRUE(result.proved());
}

BattleResult fightFrom(Sim& sim, const char* file, const char* menu, const char* place,
                       std::size_t exits) {
    sim.reset(load(file));
    if (menu != nullptr) {
        EXPECT_TRUE(sim.click(menu, nullptr));
        EXPECT_TRUE(sim.doubleClick(place, nullptr));
    }
    EXPECT_EQ(shownName(sim.run()), "Bat");
    BattleLimits limits;
    limits.exits = exits;
    return fight(sim, sim.snapshot(), limits);
}

// The ways out of a battle that cannot be won: a Retreat at once leaves everything as it was,
// and a defeat after Focus leaves HP 1 with more MP than the battle began with.
TEST(Battle, WaysOutWithoutAVictory) {
    Sim sim;
    const BattleResult lost =
        fightFrom(sim, "tests/solve/won-after-a-defeat.zsave", "sel.cam", "camp.Option2", 8);
    EXPECT_TRUE(lost.victories.empty());
    EXPECT_TRUE(lost.exhausted);
    sim.reset(load("tests/solve/won-after-a-defeat.zsave"));
    const Profile before = profileOf(sim.run());
    const auto retreat = std::find_if(lost.exits.begin(), lost.exits.end(), [](const BattleEnd& e) {
        return e.turns.size() == 1 && e.turns[0].action == retreatAction;
    });
    ASSERT_NE(retreat, lost.exits.end());
    EXPECT_EQ(retreat->profile.hp, before.hp);
    EXPECT_EQ(retreat->profile.mp, before.mp);
    const auto defeat = std::find_if(lost.exits.begin(), lost.exits.end(), [](const BattleEnd& e) {
        return e.turns.back().action != retreatAction;
    });
    ASSERT_NE(defeat, lost.exits.end());
    EXPECT_EQ(defeat->profile.hp, 1);
    EXPECT_GT(defeat->profile.mp, before.mp);
    EXPECT_FALSE(defeat->won);

    // Without the ways out asked for, a battle that can be won gives its shortest victories.
    const BattleResult won = fightFrom(sim, "fuzz/load_seeds/battle.zsave", nullptr, nullptr, 0);
    ASSERT_FALSE(won.victories.empty());
    EXPECT_TRUE(won.exits.empty());
    for (const BattleEnd& end : won.victories) {
        EXPECT_TRUE(end.won);
        EXPECT_EQ(end.turns.size(), 4u);
    }
}

Turn turn(int action, const char* caption, long hp, long mp = 5) {
    return {action, caption, hp, mp, 0};
}

// Bat.W1 Bubble, Bat.i2 Fruit, Bat.Command2 Focus, Bat.i1 Herb, Retreat: by their place in the
// battle's actions.
constexpr int bubble = 4;
constexpr int fruit = 19;
constexpr int herb = 18;
constexpr int focus = 25;

TEST(Words, ABattleIsToldByWhatEachActionIs) {
    struct WordsCase {
        std::vector<Turn> turns;
        bool won;
        const char* words;
        std::size_t told;
    };
    const WordsCase cases[] = {
        {{turn(bubble, "Bubble", 5), turn(bubble, "Bubble", 4), turn(bubble, "Bubble", 3)},
         true,
         "Cast Bubble 3 times.",
         3},
        {{turn(focus, "Focus", 5), turn(retreatAction, "Retreat", 4)},
         false,
         "Focus, then retreat.",
         2},
        {{turn(focus, "Focus", 2)},
         false,
         "Focus, and let the opponent win: the defeat leaves HP 1 and keeps your MP.",
         1},
        {{turn(herb, "Herb", 2), turn(bubble, "Bubble", 5), turn(fruit, "Fruit", 4)},
         true,
         "Use Herb, cast Bubble, then use Fruit.",
         3},
        // Twelve actions, every Fruit at HP 2 or less and every Bubble above: one rule.
        {{turn(bubble, "Bubble", 5), turn(bubble, "Bubble", 4), turn(bubble, "Bubble", 3),
          turn(fruit, "Fruit", 2), turn(bubble, "Bubble", 5), turn(bubble, "Bubble", 4),
          turn(bubble, "Bubble", 3), turn(fruit, "Fruit", 1), turn(bubble, "Bubble", 5),
          turn(bubble, "Bubble", 4), turn(bubble, "Bubble", 3), turn(bubble, "Bubble", 3)},
         true,
         "Cast Bubble until the opponent falls; use Fruit when your HP is 2 or less.",
         12},
        // The same but one Fruit taken at HP 3 where a Bubble was cast at 3 too: no rule tells
        // both, so the first groups are told and the player asks again.
        {{turn(bubble, "Bubble", 5), turn(bubble, "Bubble", 4), turn(fruit, "Fruit", 3),
          turn(bubble, "Bubble", 5), turn(bubble, "Bubble", 3), turn(fruit, "Fruit", 2),
          turn(bubble, "Bubble", 5)},
         true,
         "Cast Bubble 2 times, use Fruit, then cast Bubble 2 times; then ask for the next hint.",
         5},
    };
    for (const WordsCase& c : cases) {
        const Told told = toldTurns(c.turns, c.won);
        EXPECT_EQ(told.text, c.words);
        EXPECT_EQ(told.turns, c.told) << c.words;
    }
}

} // namespace
