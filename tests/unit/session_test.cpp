// Sessions over a storage in memory: every rule about saved games, one case each, with copies of
// the game that share one shelf as two programs share a folder.
#include "model/snapshot.hpp"
#include "screens/catalogue.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "session/memory_storage.hpp"
#include "session/session.hpp"
#include "session/texts.hpp"
#include "tests/support/session_copy.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace zarnith {
namespace {

// A game played to the main menu with a herb bought: something worth keeping.
std::string playSome(Copy& copy) {
    copy.greet();
    EXPECT_TRUE(copy.session.questions().empty());
    copy.click("Start.ok");
    copy.click("sel.sh");
    copy.click("Shop.Command1");
    copy.click("Shop.Command5");
    EXPECT_EQ(copy.shown(), "sel");
    return copy.stored(autosaveName);
}

TEST(Session, ANewGameIsKeptFromTheMainMenuOnNotOnTheStartScreen) {
    auto shelf = std::make_shared<Shelf>();
    Copy copy(shelf);
    copy.greet();
    EXPECT_EQ(copy.shown(), "Start");
    EXPECT_TRUE(copy.session.questions().empty());
    EXPECT_TRUE(shelf->texts.empty());
    copy.click("Start.ok");
    EXPECT_NE(copy.stored(autosaveName), "");
    EXPECT_NE(summaryLine(copy.stored(autosaveName)).find("on the Main Menu screen"),
              std::string::npos);
    // Nothing changed, nothing written.
    const int writes = shelf->writes;
    copy.settle();
    copy.click("sel.sta");
    copy.click("Stats.back");
    EXPECT_EQ(shelf->writes, writes + 4); // Stats, then the main menu again, each with its previous
}

TEST(Session, YesBringsBackTheGameWhereItRested) {
    auto shelf = std::make_shared<Shelf>();
    std::string held;
    {
        Copy first(shelf);
        playSome(first);
        first.click("sel.sh");
        held = first.stored(autosaveName);
        EXPECT_NE(summaryLine(held).find("on the Shop screen"), std::string::npos);
    }
    Copy second(shelf);
    second.greet();
    const std::string asked = second.answer(texts::yes);
    EXPECT_EQ(asked, texts::continueLast(summaryLine(held)));
    EXPECT_EQ(second.shown(), "Shop");
    EXPECT_EQ(saveText(second.session.run()), held);
    EXPECT_NE(second.session.recording().text().find("load \"autosave\""), std::string::npos);
}

TEST(Session, NoKeepsTheLastGameThroughTwoMainMenus) {
    auto shelf = std::make_shared<Shelf>();
    std::string last;
    std::string before;
    {
        Copy first(shelf);
        last = playSome(first);
        before = first.stored(previousAutosaveName);
    }
    Copy second(shelf);
    second.greet();
    second.answer(texts::no);
    const auto kept = namesWith(*shelf, "autosave.kept-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(second.answer(texts::ok), texts::keptAs(kept[0]));
    EXPECT_EQ(second.stored(kept[0]), last);
    EXPECT_EQ(second.stored(namesWith(*shelf, "autosave.previous.kept-").at(0)), before);
    second.click("Start.ok");
    second.click("sel.sta");
    second.click("Stats.back");
    second.click("sel.sta");
    second.click("Stats.back");
    EXPECT_EQ(second.stored(kept[0]), last);
    // Open Game... lists it, with the new game's autosaves, most recent first.
    const auto games = second.session.keptGames();
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ(games[0].name, autosaveName);
    EXPECT_EQ(games[1].name, previousAutosaveName);
    second.session.chooseGame();
    std::string line;
    for (const std::string& answer : second.session.questions().back().answers) {
        if (answer.starts_with(summaryLine(last)))
            line = answer;
    }
    second.answer(line);
    EXPECT_EQ(saveText(second.session.run()), last);
}

TEST(Session, ACorruptAutosaveOffersTheOneBeforeIt) {
    auto shelf = std::make_shared<Shelf>();
    std::string before;
    {
        Copy first(shelf);
        playSome(first);
        before = first.stored(previousAutosaveName);
    }
    shelf->texts["autosave"].text = "zarnith-save 1\nnoise\n";
    Copy second(shelf);
    second.greet();
    const std::string asked = second.answer(texts::yes);
    EXPECT_NE(asked.find("The last game, saved in autosave, cannot be loaded"), std::string::npos);
    EXPECT_NE(asked.find(texts::continueBefore(summaryLine(before))), std::string::npos);
    EXPECT_EQ(saveText(second.session.run()), before);
    const auto corrupt = namesWith(*shelf, "autosave.corrupt-");
    ASSERT_EQ(corrupt.size(), 1u);
    EXPECT_EQ(second.stored(corrupt[0]), "zarnith-save 1\nnoise\n");
    // Played on (the game before rested on the shop), the game is the autosave again; the
    // corrupt file stays.
    EXPECT_EQ(second.shown(), "Shop");
    second.click("Shop.Command5");
    EXPECT_NE(second.stored(autosaveName), "");
    EXPECT_EQ(second.stored(corrupt[0]), "zarnith-save 1\nnoise\n");
}

TEST(Session, WhenNeitherLoadsANewGameStartsAndBothStay) {
    auto shelf = std::make_shared<Shelf>();
    shelf->texts["autosave"].text = "one";
    shelf->texts["autosave.previous"].text = "two";
    Copy copy(shelf);
    copy.greet();
    const std::string told = copy.answer(texts::ok);
    EXPECT_NE(told.find("cannot be loaded either"), std::string::npos);
    EXPECT_TRUE(told.ends_with(texts::newGameStarts));
    copy.click("Start.ok");
    copy.click("sel.sta");
    const auto corrupt = namesWith(*shelf, "corrupt-");
    ASSERT_EQ(corrupt.size(), 2u);
    EXPECT_EQ(copy.stored(corrupt[0]), "one");
    EXPECT_EQ(copy.stored(corrupt[1]), "two");
}

TEST(Session, AFailedWriteSaysSoOnceAndALaterSuccessSaysNothing) {
    auto shelf = std::make_shared<Shelf>();
    shelf->failing = "No space left on device";
    Copy copy(shelf);
    copy.greet();
    copy.click("Start.ok");
    EXPECT_EQ(copy.answer(texts::ok), texts::cannotKeep("No space left on device"));
    copy.click("sel.sta");
    copy.click("Stats.back");
    EXPECT_TRUE(copy.session.questions().empty());
    shelf->failing.clear();
    copy.click("sel.sta");
    EXPECT_TRUE(copy.session.questions().empty());
    EXPECT_EQ(copy.stored(autosaveName), saveText(copy.session.run()));
    EXPECT_EQ(copy.heard.size(), 1u);
}

TEST(Session, StorageRefusedAtTheStartKeepsNothing) {
    auto shelf = std::make_shared<Shelf>();
    shelf->unavailable = "the browser refuses its storage";
    Copy copy(shelf);
    copy.greet();
    EXPECT_EQ(copy.answer(texts::ok), texts::nothingKept("the browser refuses its storage"));
    copy.click("Start.ok");
    EXPECT_TRUE(copy.session.questions().empty());
    EXPECT_EQ(shelf->writes, 0);
}

TEST(Session, ASecondCopyPlaysWithoutAutosavesOrTakesTheGameOver) {
    auto shelf = std::make_shared<Shelf>();
    Copy first(shelf);
    const std::string held = playSome(first);
    first.click("sel.sh");
    const std::string atShop = first.stored(autosaveName);

    Copy second(shelf);
    second.greet();
    EXPECT_EQ(second.answer(texts::withoutAutosaves), texts::openElsewhere);
    second.click("Start.ok");
    second.click("sel.sta");
    EXPECT_EQ(first.stored(autosaveName), atShop);
    EXPECT_FALSE(second.session.autosaving());

    Copy third(shelf);
    third.greet();
    third.answer(texts::takeOver);
    EXPECT_TRUE(third.session.questions().empty()); // it waits for the first to let go
    first.click("Shop.Command1");                   // a herb more, kept as the first stops
    first.session.poll();
    EXPECT_EQ(first.answer(texts::ok), texts::takenOver);
    EXPECT_TRUE(first.session.run().ended());
    const std::string kept = first.stored(autosaveName);
    EXPECT_NE(kept, atShop);
    third.session.poll();
    third.answer(texts::yes);
    EXPECT_EQ(saveText(third.session.run()), kept);
    EXPECT_TRUE(third.session.autosaving());
    (void)held;
}

// Each screen a game rests on is kept there, and Yes brings it back there.
TEST(Session, EveryScreenARunRestsOnIsKept) {
    struct Case {
        std::vector<std::string_view> clicks;
        std::string_view shown;
        std::string_view words;
    };
    const std::vector<Case> cases = {
        {{}, "sel", "Main Menu"},
        {{"sel.sta"}, "Stats", "Status"},
        {{"sel.sh"}, "Shop", "Shop"},
        {{"sel.cam"}, "camp", "Campaign"},
        {{"sel.htpm"}, "Inst", "Instructions"},
    };
    for (const Case& c : cases) {
        auto shelf = std::make_shared<Shelf>();
        {
            Copy first(shelf);
            playSome(first);
            for (std::string_view name : c.clicks)
                first.click(name);
            EXPECT_EQ(first.shown(), c.shown);
        }
        Copy second(shelf);
        second.greet();
        const std::string asked = second.answer(texts::yes);
        EXPECT_NE(asked.find("on the " + std::string(c.words) + " screen"), std::string::npos)
            << asked;
        EXPECT_EQ(second.shown(), c.shown);
    }
}

TEST(Session, ExitInABattleBetweenTurnsKeepsTheBattle) {
    auto shelf = std::make_shared<Shelf>();
    std::string between;
    {
        Copy first(shelf);
        playSome(first);
        first.click("sel.cam");
        first.dbl("camp.Option1");
        first.ok(); // the taunt
        first.settle();
        first.click("Bat.W1");
        first.ok();
        first.settle();
        first.ok(); // the opponent's attack
        first.settle();
        EXPECT_EQ(first.shown(), "Bat");
        between = saveText(first.session.run());
        EXPECT_EQ(first.session.close(*first.session.run().existing(ScreenId::Bat)), Refusal::None);
        EXPECT_EQ(first.stored(autosaveName), between);
    }
    Copy second(shelf);
    second.greet();
    second.answer(texts::yes);
    EXPECT_EQ(second.shown(), "Bat");
    EXPECT_EQ(saveText(second.session.run()), between);
    second.click("Bat.W1"); // the battle goes on
    EXPECT_EQ(second.session.run().boxes().size(), 1u);
}

TEST(Session, ABadFileAtTheStartIsRefusedAndTheQuestionFollows) {
    auto shelf = std::make_shared<Shelf>();
    {
        Copy first(shelf);
        playSome(first);
    }
    Copy second(shelf);
    second.session.openAtStart({}, "/nonexistent.zsave", "No such file or directory");
    second.greet();
    EXPECT_EQ(second.answer(texts::ok),
              texts::cannotOpen("/nonexistent.zsave", "No such file or directory"));
    EXPECT_TRUE(second.answer(texts::yes).starts_with("Continue the last game?"));
    EXPECT_EQ(second.shown(), "sel");
}

TEST(Session, AGoodFileAtTheStartSetsTheAutosavesGameAside) {
    auto shelf = std::make_shared<Shelf>();
    std::string last;
    {
        Copy first(shelf);
        last = playSome(first);
    }
    Copy other(std::make_shared<Shelf>());
    other.greet();
    other.click("Start.ok");
    const std::string opened = saveText(other.session.run());
    Copy second(shelf);
    second.session.openAtStart(opened, "elsewhere.zsave");
    second.greet();
    second.answer(texts::ok);
    EXPECT_EQ(saveText(second.session.run()), opened);
    EXPECT_EQ(second.stored(namesWith(*shelf, "autosave.kept-").at(0)), last);
}

TEST(Session, SaveGameSuggestsANameAndSaysWhereItWent) {
    auto shelf = std::make_shared<Shelf>();
    Copy copy(shelf);
    playSome(copy);
    EXPECT_TRUE(copy.session.suggestedFileName().starts_with("water-"))
        << copy.session.suggestedFileName();
    std::string written;
    copy.session.saveGame(
        [&](std::string_view text) {
            written = text;
            return std::string();
        },
        "/somewhere/water.zsave");
    EXPECT_EQ(copy.answer(texts::ok), texts::savedIn("/somewhere/water.zsave"));
    EXPECT_EQ(written, saveText(copy.session.run()));
    copy.session.saveGame([](std::string_view) { return std::string("Disk full"); }, "x");
    EXPECT_EQ(copy.answer(texts::ok), texts::cannotSaveTo("x", "Disk full"));
}

} // namespace
} // namespace zarnith

namespace zarnith {
namespace {

// Many starts of the game on one shelf, each played a little at random and answered at random:
// every game that a copy left behind and the next copy did not continue is still on the shelf at
// the end, word for word.
TEST(Session, NoGameLeftIsEverLostOverManyStarts) {
    auto shelf = std::make_shared<Shelf>();
    std::mt19937 random(17);
    std::vector<std::string> left; // the autosaves of games that a No (or an opened file) left
    for (int start = 0; start < 60; ++start) {
        Copy copy(shelf);
        const std::string before = copy.stored(autosaveName);
        copy.greet();
        bool continued = false;
        while (!copy.session.questions().empty()) {
            const Question question = copy.session.questions().back();
            const std::size_t choice = random() % question.answers.size();
            if (question.text.starts_with("Continue the last game?"))
                continued = choice == 0;
            copy.session.answer(choice);
            copy.settle();
        }
        if (!before.empty() && !continued)
            left.push_back(before);
        // A few inputs: any control on show that can take a click, the Exit of every screen
        // left out, each box answered.
        for (int step = 0; step < 12; ++step) {
            while (!copy.session.run().boxes().empty()) {
                copy.ok();
                copy.settle();
            }
            Screen* shown = copy.session.run().shown();
            if (shown == nullptr)
                break;
            std::vector<Control*> clickable;
            for (Control* control : shown->controls()) {
                if (control != shown->closeCommand() &&
                    copy.session.run().clickable(*control) == Refusal::None)
                    clickable.push_back(control);
            }
            if (clickable.empty())
                break;
            copy.session.click(*clickable[random() % clickable.size()]);
            copy.settle();
            while (!copy.session.questions().empty()) {
                copy.session.answer(copy.session.questions().back().answers.size() - 1);
                copy.settle();
            }
        }
    }
    for (const std::string& game : left) {
        const bool kept = std::any_of(shelf->texts.begin(), shelf->texts.end(),
                                      [&](const auto& entry) { return entry.second.text == game; });
        EXPECT_TRUE(kept) << summaryLine(game);
    }
    EXPECT_GT(left.size(), 5u);
}

} // namespace
} // namespace zarnith

namespace zarnith {
namespace {

// An earlier version's No left the old game as the previous autosave and the new one as the
// autosave: continuing the new game sets the old one aside at the first rotation.
TEST(Session, APreviousAutosaveOfAnEarlierVersionIsSetAsideNotOverwritten) {
    auto shelf = std::make_shared<Shelf>();
    {
        Copy first(shelf);
        playSome(first);
    }
    std::string old = shelf->texts["autosave.previous"].text;
    const std::string summary = summaryLine(old);
    const std::string line = "summary \"" + summary + "\"";
    const std::size_t at = old.find(line);
    ASSERT_NE(at, std::string::npos);
    // The summary as the earlier version wrote it: without the screen.
    old.replace(at, line.size(),
                "summary \"" + summary.substr(0, summary.rfind(", on the ")) + "\"");
    shelf->texts["autosave.previous"].text = old;
    Copy second(shelf);
    second.greet();
    second.answer(texts::yes);
    second.click("sel.sta");
    const auto kept = namesWith(*shelf, "autosave.previous.kept-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(second.stored(kept[0]), old);
    EXPECT_EQ(second.answer(texts::ok), texts::keptAs(kept[0]));
    second.click("Stats.back");
    EXPECT_TRUE(second.session.questions().empty());
}

} // namespace
} // namespace zarnith
