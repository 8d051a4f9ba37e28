// The solver's answers for a table of saved games: the hint the game shows, whether the game is
// stuck, and the lower bound in battles.
#include "screens/savegame.hpp"
#include "tools/solve/bound.hpp"
#include "tools/solve/hint.hpp"
#include "tools/solve/profile.hpp"
#include "tools/solve/sim.hpp"
#include "tools/solve/stuck.hpp"

#include <gtest/gtest.h>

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

TEST(Hint, FirstStepOfTheWayFromEachState) {
    const HintCase cases[] = {
        {"fuzz/load_seeds/main_menu.zsave",
         "Enter Level1. Cast Bubble, Bubble, Bubble, then Bubble."},
        {"fuzz/load_seeds/battle.zsave", "Cast Bubble, Bubble, Bubble, then Bubble."},
        {"fuzz/load_seeds/deep.zsave", "Enter Level5. Cast Tsunami, then Tsunami."},
        {"tests/solve/pre_hades.zsave",
         "Enter Final Level. Cast Tsunami, Blast, Hurricane, then Tsunami."},
        {"fuzz/load_seeds/end.zsave", "The final level is won."},
    };
    for (const HintCase& c : cases) {
        Sim sim;
        sim.reset(load(c.file));
        const std::uint64_t before = sim.run().revision();
        const Snapshot state = sim.snapshot();
        EXPECT_EQ(hintFor(sim.run()), c.hint) << c.file;
        // The hint is worked out on a copy: the game it is asked in has not changed at all.
        EXPECT_EQ(sim.run().revision(), before) << c.file;
        EXPECT_EQ(sim.snapshot(), state) << c.file;
    }
}

TEST(Hint, ANewGameAndAnOpenBox) {
    Sim sim;
    sim.startNew();
    EXPECT_EQ(hintFor(sim.run()), "Answer the open message first.");
    sim.settle(nullptr);
    EXPECT_EQ(hintFor(sim.run()), "Choose water and click OK. Enter Level1. Cast Bubble, Bubble, "
                                  "Bubble, then Bubble.");
}

TEST(Stuck, EachKindIsProvedStuckAndSaysWhy) {
    for (const char* kind : {"campaign2-hp1", "campaign2-hp1-mp0", "campaign2-hp2",
                             "campaign2-hp2-mp0", "campaign3-hp1"}) {
        const std::string file = std::string("tests/solve/stuck-") + kind + ".zsave";
        Sim sim;
        const auto why = stuckBecause(sim, load(file));
        ASSERT_TRUE(why.has_value()) << file;
        EXPECT_NE(why->find("no tent is left to rest, and 0 money buys nothing"), std::string::npos)
            << *why;
        EXPECT_TRUE(hintFor(load(file)).starts_with(stuckHint)) << file;
    }
}

TEST(Stuck, GamesThatGoOnAreNot) {
    for (const char* file : {"fuzz/load_seeds/main_menu.zsave", "fuzz/load_seeds/deep.zsave",
                             "tests/solve/pre_hades.zsave"}) {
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

} // namespace
