// The monkey's own parts: the invariant checks catch each kind of broken rule, the player keeps
// its pace and clicks only what a player can click, transcripts replay, and the signature tells
// states apart.
#include "model/run.hpp"
#include "screens/battle/bat.hpp"
#include "screens/game_screen.hpp"
#include "screens/inv.hpp"
#include "screens/sel.hpp"
#include "screens/start.hpp"
#include "screens/stats.hpp"
#include "tests/support/set_up.hpp"
#include "tools/monkey/invariants.hpp"
#include "tools/monkey/monkey.hpp"
#include "tools/monkey/player.hpp"
#include "tools/monkey/signature.hpp"
#include "tools/script/reader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zarnith::monkey {
namespace {

using ::testing::HasSubstr;

// Hears nothing; the tests answer the boxes themselves.
class BoxHost final : public Host {};

Task say(Run& run, std::string text, Icon icon, std::string title) {
    co_await run.messageBox(text, icon, title);
}

// A run past the start screen with the main menu shown, and a checker that has seen it all.
struct Checked : ::testing::Test {
    BoxHost host;
    zarnith::Run run{host, makeScreen};
    Invariants invariants;

    void SetUp() override {
        run.start();
        ASSERT_EQ(invariants.check(run), "");
        ASSERT_EQ(run.dismiss(), Refusal::None);
        ASSERT_EQ(run.click(TestSetUp::ensureScreen<StartScreen>(run).ok), Refusal::None);
        rounds(3);
    }
    // Tick rounds, with the checks after each; the first broken rule, or "".
    std::string rounds(int count) {
        for (int i = 0; i < count; ++i) {
            run.tick();
            if (std::string broken = invariants.check(run); !broken.empty())
                return broken;
        }
        return {};
    }
    Label& label(ScreenId screen, std::string_view name) {
        return static_cast<Label&>(*TestSetUp::ensureScreen(run, screen).find(name));
    }
};

TEST_F(Checked, AGameLeftAloneBreaksNothing) {
    EXPECT_EQ(rounds(50), "");
}

TEST_F(Checked, CountsMoneyAndExpMustBeNumbersOfZeroOrMore) {
    label(ScreenId::inv, "i1").setCaption("-1");
    EXPECT_EQ(invariants.check(run), "inv.i1 reads \"-1\", below 0");
    label(ScreenId::inv, "i1").setCaption("0");
    label(ScreenId::inv, "if").setCaption("");
    EXPECT_THAT(invariants.check(run), HasSubstr("inv.if reads \"\", which is not a number"));
    label(ScreenId::inv, "if").setCaption("2");
    label(ScreenId::Stats, "exp").setCaption("-5");
    EXPECT_THAT(invariants.check(run), HasSubstr("Stats.exp reads \"-5\", below 0"));
    label(ScreenId::Stats, "exp").setCaption("15");
    EXPECT_EQ(invariants.check(run), "");
    label(ScreenId::Stats, "exp").setCaption("12");
    EXPECT_THAT(invariants.check(run), HasSubstr("not a multiple of 5"));
    label(ScreenId::Stats, "exp").setCaption("0");
    label(ScreenId::sel, "money").setCaption("ten");
    EXPECT_THAT(invariants.check(run), HasSubstr("sel.money reads \"ten\", which is not a number"));
}

TEST_F(Checked, ElementLevelsAreNumbersOrTheCompleteMark) {
    label(ScreenId::Stats, "AX").setCaption("100%");
    label(ScreenId::Stats, "HX").setCaption("100%");
    EXPECT_EQ(invariants.check(run), "");
    label(ScreenId::Stats, "FX").setCaption("100 %");
    EXPECT_THAT(invariants.check(run), HasSubstr("Stats.FX reads \"100 %\", neither a number"));
}

TEST_F(Checked, ValuesStayInTheirRanges) {
    const auto outside = [this](ScreenId screen, std::string_view name, const char* text) {
        Label& value = label(screen, name);
        const std::string was = value.caption();
        value.setCaption(text);
        const std::string broken = invariants.check(run);
        value.setCaption(was);
        return broken;
    };
    using enum ScreenId;
    EXPECT_THAT(outside(Stats, "FX", "55"), HasSubstr("outside 0 to 50 in steps of 5"));
    EXPECT_THAT(outside(Stats, "WX", "12"), HasSubstr("outside 0 to 50 in steps of 5"));
    EXPECT_EQ(outside(Stats, "HX", "100"), "");
    EXPECT_THAT(outside(Stats, "HP", "26"), HasSubstr("Stats.HP reads \"26\", outside 5 to 25"));
    EXPECT_THAT(outside(Bat, "HP", "6"), HasSubstr("above the maximum HP 5"));
    EXPECT_EQ(outside(Bat, "HP", "-4"), ""); // until the defeat watch acts
    EXPECT_THAT(outside(Bat, "MP", "6"), HasSubstr("Bat.MP reads \"6\", outside 0 to 5"));
    EXPECT_THAT(outside(Bat, "MP", "-1"), HasSubstr("outside 0 to 5"));
    EXPECT_THAT(outside(towr, "to3", "11"), HasSubstr("outside 0 to 10"));
    EXPECT_THAT(outside(towr, "l", "11"), HasSubstr("outside 1 to 10"));
    EXPECT_EQ(outside(towr, "l", "100"), "");
    EXPECT_EQ(invariants.check(run), "");
    TestSetUp::ensureScreen(run, camp);
    EXPECT_THAT(outside(camp, "lv", "7"), HasSubstr("outside 1 to 6"));
}

TEST_F(Checked, MoneyBelowZeroIsAllowedOnlyUntilTheNextTickOfTheMainMenusTimer) {
    label(ScreenId::sel, "money").setCaption("-5");
    EXPECT_EQ(invariants.check(run), "");
    EXPECT_EQ(rounds(1), "");
    EXPECT_EQ(label(ScreenId::sel, "money").caption(), "0");
}

TEST(Money, AMainMenuTimerThatLeavesMoneyBelowZeroIsCaught) {
    BoxHost host;
    zarnith::Run run{host, makeScreen};
    Invariants invariants;
    run.start();
    run.dismiss();
    run.click(TestSetUp::ensureScreen<StartScreen>(run).ok);
    // A main menu whose timer has lost its floor at 0.
    TestSetUp::ensureScreen<SelScreen>(run).Timer2.onTick([] {});
    EXPECT_EQ(invariants.check(run), "");
    TestSetUp::ensureScreen<SelScreen>(run).money.setCaption("-3");
    run.tick();
    EXPECT_EQ(invariants.check(run), "sel.money reads \"-3\", below 0 after a tick of sel.Timer2");
}

TEST_F(Checked, FlagsThatWereSetMustStaySet) {
    auto& stats = TestSetUp::ensureScreen<StatsScreen>(run);
    EXPECT_TRUE(stats.W1.enabled()); // water, chosen at the start
    stats.W1.setEnabled(false);
    EXPECT_EQ(invariants.check(run), "Stats.W1 was enabled and is now disabled again");

    stats.W1.setEnabled(true);
    auto& bat = TestSetUp::ensureScreen<BatScreen>(run);
    EXPECT_EQ(invariants.check(run), "");
    EXPECT_TRUE(bat.W1.visible());
    bat.W1.setVisible(false);
    EXPECT_EQ(invariants.check(run), "Bat.W1 was shown and is now hidden again");
    bat.W1.setVisible(true);

    // A flag never set may stay clear.
    EXPECT_FALSE(stats.wk.enabled());
    EXPECT_EQ(invariants.check(run), "");
}

TEST_F(Checked, ExactlyOneScreenIsShownOutsideABox) {
    TestSetUp::ensureScreen<StatsScreen>(run).show();
    EXPECT_EQ(invariants.check(run), "2 screens are shown outside a box: Stats sel");
    TestSetUp::ensureScreen<StatsScreen>(run).hide();
    TestSetUp::ensureScreen<SelScreen>(run).hide();
    EXPECT_EQ(invariants.check(run), "0 screens are shown outside a box: none");
}

TEST_F(Checked, AtMostOneBoxIsOpen) {
    auto& sel = TestSetUp::ensureScreen<SelScreen>(run);
    sel.me.setVisible(true);
    sel.me.onClick([&] { return say(run, "outer", Icon::None, "One"); });
    ASSERT_EQ(run.click(sel.me), Refusal::None);
    EXPECT_EQ(invariants.check(run), "");
    sel.Timer1.onTick([&] { return say(run, "inner", Icon::Error, "Two"); });
    run.tick();
    EXPECT_EQ(invariants.check(run),
              "2 message boxes are open at once: \"One\" \"outer\"; \"Two\" \"inner\"");
}

TEST_F(Checked, ABattleTurnThatNeverComesToRestIsCaught) {
    auto& bat = TestSetUp::ensureScreen<BatScreen>(run);
    bat.OPP.setCaption("nobody"); // the set-up finds no such opponent and keeps trying
    bat.st.setEnabled(true);
    EXPECT_THAT(rounds(1100), HasSubstr("has not come to rest"));
}

// A battle is won once: a second start of the victory timer after one set-up is caught, while
// the same victory after a new set-up is not.
TEST_F(Checked, AVictoryIsPaidOncePerBattle) {
    auto& bat = TestSetUp::ensureScreen<BatScreen>(run);
    bat.show();
    TestSetUp::ensureScreen<SelScreen>(run).hide();
    const auto win = [&] {
        bat.OH.setCaption("0");
        bat.tk.setEnabled(true);
        std::string broken = rounds(1);
        while (broken.empty() && !run.boxes().empty()) {
            run.dismiss();
            broken = invariants.check(run);
        }
        return broken;
    };
    const auto setUp = [&] {
        bat.OPP.setCaption("1");
        bat.st.setEnabled(true);
        return rounds(1);
    };
    ASSERT_EQ(setUp(), "");
    EXPECT_EQ(win(), "");
    EXPECT_EQ(TestSetUp::ensureScreen<StatsScreen>(run).exp.caption(), "10");
    ASSERT_EQ(setUp(), "");
    EXPECT_EQ(win(), "");
    EXPECT_EQ(win(), "the victory timer Bat.tk paid a second time for one battle");
}

// The player, watched at every line it makes.
struct Watched {
    std::vector<std::string> problems;
    std::uint64_t actions = 0;

    void play(Pace pace, std::uint64_t seed, std::uint64_t steps) {
        SeededChooser chooser(seed);
        Player player(chooser, pace);
        player.newRun();
        bool acted = false;
        std::uint64_t roundsAtAction = 0;
        const LineMaker make = [&](const Run& run) -> std::optional<std::string> {
            auto line = player.next(run);
            if (!line || *line == "tick")
                return line;
            ++actions;
            if (acted && run.rounds() == roundsAtAction)
                problems.push_back("no round before " + *line);
            if (pace != Pace::Hasty && run.boxes().empty() && Player::turnInMotion(run))
                problems.push_back("acted while the turn was in motion: " + *line);
            acted = true;
            roundsAtAction = run.rounds();
            return line;
        };
        const RunResult result = playRun(make, steps);
        if (!result.broken.empty())
            problems.push_back(result.broken);
    }
};

TEST(Player, KeepsItsPaceAndClicksOnlyWhatCanBeClicked) {
    for (Pace pace : {Pace::Hasty, Pace::Brisk, Pace::Patient}) {
        Watched watched;
        watched.play(pace, 3, 5000);
        // A refused click would be "the console refused a line"; no player acts without a
        // round between, and every pace keeps every rule, one box open at most among them.
        for (const auto& problem : watched.problems)
            ADD_FAILURE() << paceName(pace) << ": " << problem;
        EXPECT_GT(watched.actions, 10u) << paceName(pace);
    }
}

// Choosing a line only looks at the run: on the start screen, before the main menu exists,
// weighing the clicks, keys and close box creates no screen and changes nothing.
TEST(Player, ChoosingALineChangesNothing) {
    BoxHost host;
    zarnith::Run run{host, makeScreen};
    run.start();
    run.dismiss();
    run.tick();
    ASSERT_EQ(run.existing(ScreenId::sel), nullptr);
    SeededChooser chooser(1);
    Player player(chooser, Pace::Hasty);
    const std::uint64_t revision = run.revision();
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(player.next(run).has_value());
    EXPECT_EQ(run.revision(), revision);
    EXPECT_EQ(run.existing(ScreenId::sel), nullptr);
}

TEST(Player, TheSameSeedPlaysTheSameRun) {
    const auto transcript = [](std::uint64_t seed) {
        SeededChooser chooser(seed);
        Player player(chooser, Pace::Brisk);
        return playMonkeyRun(player, 3000).transcript.lines();
    };
    EXPECT_EQ(transcript(9), transcript(9));
    EXPECT_NE(transcript(9), transcript(10));
}

// A prefix played without its checks still has the checks that watch a timer's ticks set up
// along it: from any cut of the walkthrough, in the middle of a battle too, the runs keep
// every rule, and a victory after the cut is not taken for a second one.
TEST(Prefix, PlayedUncheckedItStillSetsUpTheWatchers) {
    std::vector<std::string> lines;
    std::string problem;
    ASSERT_TRUE(script::readScript(ZARNITH_WALKTHROUGH, lines, problem)) << problem;
    const std::vector<std::string> prefix = actionLines(lines);
    ASSERT_GT(prefix.size(), 1000u);
    int deep = 0;
    for (std::size_t cut = 0; cut <= prefix.size(); cut += prefix.size() / 40) {
        SeededChooser chooser(cut);
        Player player(chooser, Pace::Hasty);
        const RunResult result =
            playMonkeyRun(player, cut + 3000, nullptr, prefix, cut, /*checkPrefix=*/false);
        EXPECT_EQ(result.broken, "") << "cut at line " << cut;
        deep += result.campaign.size() == 1 && result.campaign != "1";
    }
    EXPECT_GT(deep, 10); // most cuts are past the first victory
}

// A starting script keeps every line that moves the game: the second half of a double click
// (the recordings' way into a level) and the load of a saved game, without which the lines
// after them would meet another game and the monkey would blame it.
TEST(Prefix, KeepsSecondClicksAndLoads) {
    const std::vector<std::string> script = {"ok",
                                             "click Start.ok",
                                             "tick 3",
                                             "click sel.cam",
                                             "click camp.Option1",
                                             "tick 5",
                                             "expect shown camp",
                                             "secondclick camp.Option1",
                                             "ok",
                                             "expect shown Bat",
                                             "load " ZARNITH_MAIN_MENU_SAVE,
                                             "click sel.sta",
                                             "tick"};
    const std::vector<std::string> prefix = actionLines(script);
    EXPECT_THAT(prefix, ::testing::Contains("secondclick camp.Option1"));
    EXPECT_THAT(prefix, ::testing::Contains("load " ZARNITH_MAIN_MENU_SAVE));
    EXPECT_THAT(prefix, ::testing::Not(::testing::Contains("expect shown Bat")));
    const auto after = [&](const std::string& line) {
        return static_cast<std::size_t>(std::find(prefix.begin(), prefix.end(), line) -
                                        prefix.begin()) +
               1;
    };
    for (std::size_t cut : {after("secondclick camp.Option1") + 1,
                            after("load " ZARNITH_MAIN_MENU_SAVE), prefix.size()}) {
        SeededChooser chooser(cut);
        Player player(chooser, Pace::Hasty);
        const RunResult result = playMonkeyRun(player, cut + 500, nullptr, prefix, cut);
        EXPECT_EQ(result.broken, "") << "cut at line " << cut;
    }
}

TEST(Transcript, KeepsTicksTogetherAndReplaysToTheSameState) {
    Transcript transcript;
    for (const char* line : {"ok", "tick", "tick", "tick", "click Start.ok", "tick"})
        transcript.add(line);
    EXPECT_EQ(transcript.lines(),
              (std::vector<std::string>{"ok", "tick 3", "click Start.ok", "tick"}));

    SeededChooser chooser(4);
    Player player(chooser, Pace::Brisk);
    const RunResult played = playMonkeyRun(player, 4000);
    ASSERT_EQ(played.broken, "");
    const RunResult replayed = replay(played.transcript.lines());
    EXPECT_EQ(replayed.broken, "");
    EXPECT_EQ(replayed.rounds, played.rounds);
    EXPECT_EQ(replayed.campaign, played.campaign);
}

TEST(Transcript, APacedReplayRefusesTwoActionsWithNoRoundBetween) {
    EXPECT_EQ(replay({"ok", "tick", "click Start.ok", "tick 2"}, true).broken, "");
    EXPECT_THAT(replay({"ok", "click Start.ok"}, true).broken,
                HasSubstr("two actions with no round between them"));
}

TEST(Signature, TellsStatesApartAndIsTheSameForTheSameState) {
    const auto signed_ = [](bool giveExp) {
        BoxHost host;
        zarnith::Run run{host, makeScreen};
        run.start();
        run.dismiss();
        run.click(TestSetUp::ensureScreen<StartScreen>(run).ok);
        run.tick();
        if (giveExp)
            TestSetUp::ensureScreen<StatsScreen>(run).exp.setCaption("5");
        run.tick();
        return signature(run);
    };
    EXPECT_EQ(signed_(false), signed_(false));
    EXPECT_NE(signed_(false), signed_(true));
    EXPECT_EQ(signatureText(0x0123456789abcdefULL), "0123456789abcdef");
}

} // namespace
} // namespace zarnith::monkey
