// The game's timeline under a session over a storage in memory: kept beside the autosave across
// an exit and a restart, each kept game with its own, a damaged timeline refused without the game,
// and Go Back..., which keeps the game as it stood before it goes back, from anywhere.
#include "screens/savegame.hpp"
#include "session/texts.hpp"
#include "tests/support/session_copy.hpp"
#include "tools/script/console.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zarnith {
namespace {

const std::string timelineFile = timelineNameOf(autosaveName);

// Enters the campaign's level and plays its battle to the end with the spell given each turn.
void fight(Copy& copy, std::string_view level, std::string_view spell = "Bat.W1") {
    copy.click("sel.cam");
    copy.dbl(level);
    for (int step = 0; step < 400 && copy.shown() != "sel"; ++step) {
        if (!copy.session.run().boxes().empty())
            copy.ok();
        else
            EXPECT_EQ(copy.session.click(copy.control(spell)), Refusal::None) << spell;
        copy.settle();
    }
    ASSERT_EQ(copy.shown(), "sel");
}

// Enters the campaign's level and leaves its battle by Retreat once the opponent is set up.
void retreat(Copy& copy, std::string_view level) {
    copy.click("sel.cam");
    copy.dbl(level);
    while (!copy.session.run().boxes().empty()) {
        copy.ok();
        copy.settle();
    }
    copy.click("Bat.Command1");
    copy.ok();
    copy.settle();
    ASSERT_EQ(copy.shown(), "sel");
}

// A new game of water: the Holy Sage beaten, then the second level lost.
void playTwoBattles(Copy& copy) {
    copy.greet();
    copy.click("Start.ok");
    fight(copy, "camp.Option1");
    fight(copy, "camp.Option2");
}

std::vector<std::string> pointsOf(const Timeline& timeline) {
    std::vector<std::string> points;
    for (std::size_t i = 0; i < timeline.size(); ++i)
        points.push_back(describe(timeline.point(i)));
    return points;
}

// Go Back... to the point as the player picks it in the list, and Go Back to the question.
void goBackTo(Copy& copy, std::size_t point) {
    ASSERT_TRUE(copy.session.perform(Command::GoBack));
    const std::string said = describe(copy.session.timeline().point(point));
    copy.answer(said);
    EXPECT_EQ(copy.answer(texts::goBack), texts::goBackTo(said));
}

TEST(Timeline, ABattleLeavesAPointBeforeItAndOneAfterIt) {
    Copy copy(std::make_shared<Shelf>());
    playTwoBattles(copy);
    const Timeline& timeline = copy.session.timeline();
    EXPECT_EQ(pointsOf(timeline), (std::vector<std::string>{
                                      "Before Level1, battle 1: water 5, HP 5 of 5, money 10",
                                      "After Level1, battle 1: water 5, HP 2 of 5, money 20",
                                      "Before Level2, battle 2: water 5, HP 2 of 5, money 20",
                                      "After Level2, battle 2: water 5, HP 1 of 5, money 15",
                                  }));
    // The point after a battle is the game as the autosave kept it there.
    EXPECT_EQ(timeline.gameAt(3), copy.stored(autosaveName));
    EXPECT_EQ(copy.stored(timelineFile), timeline.text());
    std::string problem;
    for (std::size_t i = 0; i < timeline.size(); ++i)
        EXPECT_TRUE(readSave(timeline.gameAt(i), problem).has_value()) << i << ": " << problem;
}

TEST(Timeline, LastsAcrossAnExitAndAKillAsTheAutosaveDoes) {
    auto shelf = std::make_shared<Shelf>();
    std::vector<std::string> points;
    {
        Copy first(shelf);
        playTwoBattles(first);
        points = pointsOf(first.session.timeline());
        first.click("sel.Exit");
        first.ok();
    }
    {
        // Killed: the copy goes without a word, after a rest that wrote what it had.
        Copy second(shelf);
        second.greet();
        second.answer(texts::yes);
        EXPECT_EQ(pointsOf(second.session.timeline()), points);
        retreat(second, "camp.Option2");
        points = pointsOf(second.session.timeline());
        EXPECT_EQ(points.size(), 6u);
    }
    Copy third(shelf);
    third.greet();
    third.answer(texts::yes);
    EXPECT_EQ(pointsOf(third.session.timeline()), points);
    EXPECT_TRUE(third.session.available(Command::GoBack));
}

TEST(Timeline, EachKeptGameKeepsItsOwnAcrossNoAndOpenGame) {
    auto shelf = std::make_shared<Shelf>();
    std::string first;
    {
        Copy copy(shelf);
        playTwoBattles(copy);
        first = copy.session.timeline().text();
    }
    Copy copy(shelf);
    copy.greet();
    copy.answer(texts::no);
    const auto kept = namesWith(*shelf, "autosave.kept-");
    ASSERT_EQ(kept.size(), 1u);
    copy.answer(texts::ok);
    EXPECT_EQ(copy.stored(timelineNameOf(kept[0])), first);
    EXPECT_TRUE(copy.session.timeline().empty());
    EXPECT_FALSE(copy.session.available(Command::GoBack));
    copy.click("Start.ok");
    fight(copy, "camp.Option1");
    const std::string second = copy.session.timeline().text();
    EXPECT_EQ(copy.session.timeline().size(), 2u);

    // Open Game... brings the first game back with its timeline, and sets this one aside with
    // its own.
    copy.session.chooseGame();
    ASSERT_FALSE(copy.session.questions().empty());
    const Question list = copy.session.questions().back();
    std::size_t choice = list.listed;
    for (std::size_t i = 0; i < list.listed; ++i) {
        if (list.answers[i].starts_with(summaryLine(copy.stored(kept[0]))))
            choice = i;
    }
    ASSERT_LT(choice, list.listed);
    copy.session.answer(choice);
    copy.settle();
    copy.answer(texts::ok);
    EXPECT_EQ(copy.session.timeline().text(), first);
    const auto keptNow = namesWith(*shelf, "autosave.kept-");
    bool secondKept = false;
    for (const std::string& name : keptNow)
        secondKept = secondKept || copy.stored(timelineNameOf(name)) == second;
    EXPECT_TRUE(secondKept);
}

TEST(Timeline, ADamagedTimelineIsRefusedOnItsOwnAndTheGameGoesOn) {
    auto shelf = std::make_shared<Shelf>();
    {
        Copy copy(shelf);
        playTwoBattles(copy);
    }
    std::string& stored = shelf->texts.at(timelineFile).text;
    stored[stored.size() / 2] ^= 0x20;
    const std::string damaged = stored;
    const std::string autosave = shelf->texts.at(std::string(autosaveName)).text;

    Copy copy(shelf);
    copy.greet();
    copy.answer(texts::yes);
    ASSERT_FALSE(copy.session.questions().empty());
    const std::string told = copy.answer(texts::ok);
    EXPECT_NE(told.find("cannot be read: line "), std::string::npos) << told;
    EXPECT_NE(told.find("its timeline starts again from here"), std::string::npos) << told;
    // The game is the autosave's, untouched; the damaged file is kept as it was.
    EXPECT_EQ(saveText(copy.session.run()), autosave);
    EXPECT_EQ(copy.stored(autosaveName), autosave);
    bool keptWhole = false;
    for (const auto& [name, entry] : shelf->texts)
        keptWhole = keptWhole || (name.find(".corrupt-") != std::string::npos &&
                                  isTimelineName(name) && entry.text == damaged);
    EXPECT_TRUE(keptWhole);
    EXPECT_TRUE(copy.session.timeline().empty());
    // The game's timeline starts again from here and is kept as before.
    retreat(copy, "camp.Option2");
    EXPECT_EQ(copy.session.timeline().size(), 2u);
    EXPECT_EQ(copy.stored(timelineFile), copy.session.timeline().text());
}

TEST(Timeline, GoingBackTwiceLosesNothingAndTheRecordingReplaysIt) {
    auto shelf = std::make_shared<Shelf>();
    Copy copy(shelf);
    playTwoBattles(copy);
    const Timeline before = copy.session.timeline();
    const std::string stood = saveText(copy.session.run());

    goBackTo(copy, 0);
    const auto kept = namesWith(*shelf, "autosave.kept-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(copy.answer(texts::ok),
              texts::wentBack(kept[0], "Before Level1, battle 1: water 5, HP 5 of 5, money 10"));
    // The game as it stood is kept whole, with its timeline; this one goes on from the point.
    EXPECT_EQ(copy.stored(kept[0]), stood);
    EXPECT_EQ(copy.stored(timelineNameOf(kept[0])), before.text());
    EXPECT_EQ(saveText(copy.session.run()), before.gameAt(0));
    EXPECT_EQ(copy.session.timeline().size(), 1u);
    EXPECT_EQ(copy.stored(autosaveName), before.gameAt(0));

    // Another way from there, then back again to the point after its first battle.
    EXPECT_EQ(copy.shown(), "camp");
    copy.click("camp.Command1");
    copy.click("sel.sh");
    copy.click("Shop.Command1");
    copy.click("Shop.Command5");
    fight(copy, "camp.Option1");
    const std::string second = saveText(copy.session.run());
    EXPECT_EQ(copy.session.timeline().size(), 3u);
    goBackTo(copy, 1);
    copy.answer(texts::ok);
    EXPECT_EQ(namesWith(*shelf, "autosave.kept-").size(), 2u);
    bool secondKept = false;
    for (const std::string& name : namesWith(*shelf, "autosave.kept-"))
        secondKept = secondKept || copy.stored(name) == second;
    EXPECT_TRUE(secondKept);
    // The point gone back to is the one at the rest before the battle fought again: battle 1.
    EXPECT_EQ(pointsOf(copy.session.timeline()),
              (std::vector<std::string>{"Before Level1, battle 1: water 5, HP 5 of 5, money 10",
                                        "Before Level1, battle 1: water 5, HP 5 of 5, money 5"}));

    // The recording says where the game went back to, and the console, which keeps the same
    // timeline, plays it to the same end.
    const std::string recording = copy.session.recording().snapshot();
    EXPECT_NE(recording.find("\ngoback 1\n"), std::string::npos);
    EXPECT_NE(recording.find("\ngoback 2\n"), std::string::npos);
    script::TextSource source(recording);
    std::ostringstream said;
    script::Console console(source, said);
    EXPECT_EQ(console.play(), script::ExitStatus::Held) << said.str();
    EXPECT_EQ(pointsOf(console.timeline()), pointsOf(copy.session.timeline()));
}

TEST(Timeline, GoingBackFromInsideABattleKeepsTheBattle) {
    auto shelf = std::make_shared<Shelf>();
    Copy copy(shelf);
    copy.greet();
    copy.click("Start.ok");
    copy.click("sel.cam");
    copy.dbl("camp.Option1");
    copy.ok();
    copy.settle();
    copy.click("Bat.W1");
    copy.ok();
    copy.settle();
    copy.ok();
    copy.settle();
    ASSERT_EQ(copy.shown(), "Bat");
    ASSERT_TRUE(copy.session.run().settled());
    const std::string battle = saveText(copy.session.run());
    EXPECT_TRUE(copy.session.available(Command::GoBack));

    goBackTo(copy, 0);
    copy.answer(texts::ok);
    const auto kept = namesWith(*shelf, "autosave.kept-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(copy.stored(kept[0]), battle);
    // Back where the player rested before the double click that began the battle.
    EXPECT_EQ(copy.shown(), "camp");
    EXPECT_EQ(copy.session.timeline().size(), 1u);
    // The battle set aside goes on where it was once it is opened again.
    std::string problem;
    const auto snapshot = readSave(copy.stored(kept[0]), problem);
    ASSERT_TRUE(snapshot.has_value()) << problem;
    EXPECT_EQ(summaryOf(*snapshot).find("Battle") != std::string::npos, true);
}

TEST(Timeline, GoBackNeedsAGameThatCanBeKept) {
    auto shelf = std::make_shared<Shelf>();
    Copy holder(shelf);
    holder.greet();
    holder.click("Start.ok");
    fight(holder, "camp.Option1");
    EXPECT_TRUE(holder.session.available(Command::GoBack));
    // A second copy plays without autosaves: its battles leave points, but nothing could keep
    // the game it would leave.
    Copy second(shelf);
    second.greet();
    second.answer(texts::withoutAutosaves);
    second.click("Start.ok");
    fight(second, "camp.Option1");
    EXPECT_EQ(second.session.timeline().size(), 2u);
    EXPECT_FALSE(second.session.available(Command::GoBack));
    EXPECT_FALSE(second.session.perform(Command::GoBack));
}

} // namespace
} // namespace zarnith
