// Sessions over a storage in memory: every rule about saved games, one case each, with copies of
// the game that share one shelf as two programs share a folder.
#include "model/files.hpp"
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
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zarnith {
namespace {

// A game played to the main menu with a herb bought: something worth keeping.
std::string playSome(Copy& copy) {
    // Needs a shelf that holds no game, or the start-up question would stand in the way. Of the
    // rests on the main menu, the shop and the main menu again, the last is left in the autosave
    // and returned; the shop is left in the previous autosave.
    copy.greet();
    EXPECT_TRUE(copy.session.questions().empty());
    copy.click("Start.ok");
    copy.click("sel.sh");
    copy.click("Shop.Command1");
    copy.click("Shop.Command5");
    EXPECT_EQ(copy.shown(), "sel");
    return copy.stored(autosaveName);
}

// The shelf is checked on both sides of the first click: empty while the Start screen rests,
// filled once the main menu does.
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
    // One count covers three steps: the idle round adds 0 writes, Stats 2 and the main menu 2. An
    // idle round that wrote anything would push the total past 4.
    copy.settle();
    copy.click("sel.sta");
    copy.click("Stats.back");
    EXPECT_EQ(shelf->writes, writes + 4); // Stats, then the main menu again, each with its previous
}

TEST(Session, YesBringsBackTheGameWhereItRested) {
    auto shelf = std::make_shared<Shelf>();
    std::string held;
    {
        // The block ends the first copy before the second starts. While it lived, the second would
        // be told that the game is open elsewhere instead of being asked whether to continue.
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
    // Saving the continued run must give the very text it was loaded from, so nothing is lost or
    // altered on the way through a load.
    EXPECT_EQ(saveText(second.session.run()), held);
    // The recording names the save it loaded, since the clicks after it make sense only from that
    // point.
    EXPECT_NE(second.session.recording().text().find("load \"autosave\""), std::string::npos);
}

TEST(Session, NoKeepsTheLastGameThroughTwoMainMenus) {
    auto shelf = std::make_shared<Shelf>();
    std::string last;
    std::string before;
    {
        Copy first(shelf);
        last = playSome(first);
        // Both autosaves are remembered, because a No has to set both aside, each under its own
        // kept name.
        before = first.stored(previousAutosaveName);
    }
    Copy second(shelf);
    second.greet();
    second.answer(texts::no);
    const auto kept = namesWith(*shelf, "autosave.kept-");
    ASSERT_EQ(kept.size(), 1u);
    // Two files were set aside, but the message names only the autosave's.
    EXPECT_EQ(second.answer(texts::ok), texts::keptAs(kept[0]));
    EXPECT_EQ(second.stored(kept[0]), last);
    EXPECT_EQ(second.stored(namesWith(*shelf, "autosave.previous.kept-").at(0)), before);
    // Five rests on changed screens follow, enough to rotate the new game through both the
    // autosave and its previous. A last game still under either name would be overwritten.
    second.click("Start.ok");
    second.click("sel.sta");
    second.click("Stats.back");
    second.click("sel.sta");
    second.click("Stats.back");
    EXPECT_EQ(second.stored(kept[0]), last);
    // Open Game... lists it, with the new game's autosaves, most recent first.
    const auto games = second.session.keptGames();
    // Four games: the new game's autosave and previous autosave, and the two set aside by the No.
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ(games[0].name, autosaveName);
    EXPECT_EQ(games[1].name, previousAutosaveName);
    second.session.chooseGame();
    std::string line;
    // An answer starts with the game's summary but may say more, so only its start is compared.
    // The loop runs to the end and the last match wins; the new game's autosaves are listed first,
    // so a similar summary there cannot displace the kept game. With no match, line stays empty
    // and answer reports it.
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
    // Spoiled only after the first copy has ended, so no later autosave replaces the noise. The
    // first line still looks like a save; the second does not.
    shelf->texts["autosave"].text = "zarnith-save 1\nnoise\n";
    Copy second(shelf);
    second.greet();
    // The fault and the offer of the game before come in one question, so a single Yes answers
    // both.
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
    // Leaving the shop changes the game, which is what makes the next rest write an autosave.
    second.click("Shop.Command5");
    EXPECT_NE(second.stored(autosaveName), "");
    EXPECT_EQ(second.stored(corrupt[0]), "zarnith-save 1\nnoise\n");
}

TEST(Session, WhenNeitherLoadsANewGameStartsAndBothStay) {
    auto shelf = std::make_shared<Shelf>();
    // Neither text is a save, so both the autosave and its fallback fail and there is nothing to
    // offer; the only answer used is OK.
    shelf->texts["autosave"].text = "one";
    shelf->texts["autosave.previous"].text = "two";
    Copy copy(shelf);
    copy.greet();
    const std::string told = copy.answer(texts::ok);
    EXPECT_NE(told.find("cannot be loaded either"), std::string::npos);
    EXPECT_TRUE(told.ends_with(texts::newGameStarts));
    // Two rests: the first writes the autosave and the second moves it to the previous one. Both
    // names are reused, so "one" and "two" survive only because they were set aside first.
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
    // Two more rests whose writes fail as well; neither raises the question again.
    copy.click("sel.sta");
    copy.click("Stats.back");
    EXPECT_TRUE(copy.session.questions().empty());
    shelf->failing.clear();
    copy.click("sel.sta");
    EXPECT_TRUE(copy.session.questions().empty());
    // The first write that succeeds holds the present state, not one of the states that failed to
    // be written earlier.
    EXPECT_EQ(copy.stored(autosaveName), saveText(copy.session.run()));
    // Counts answered questions too, so a message about the recovery would show up here as a
    // second one.
    EXPECT_EQ(copy.heard.size(), 1u);
}

// Storage refused outright is reported at start-up, before any write is tried. In the test of a
// failing write the storage is there, and the message waits for the first autosave.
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
    // It says that it waits for the first to let go, and plays nothing meanwhile.
    EXPECT_EQ(third.asking(), texts::waitingForOther);
    EXPECT_EQ(third.session.click(third.control("Start.ok")), Refusal::BoxOpen);
    first.click("Shop.Command1"); // a herb more, kept as the first stops
    first.session.poll();
    EXPECT_EQ(first.answer(texts::ok), texts::takenOver);
    EXPECT_TRUE(first.session.run().ended());
    const std::string kept = first.stored(autosaveName);
    EXPECT_NE(kept, atShop);
    third.session.poll();
    ASSERT_EQ(third.taken.size(), 1u); // the waiting is over
    third.answer(texts::yes);
    EXPECT_EQ(saveText(third.session.run()), kept);
    EXPECT_TRUE(third.session.autosaving());
    (void)held;
}

// Each screen a game rests on is kept there, and Yes brings it back there.
TEST(Session, EveryScreenARunRestsOnIsKept) {
    // shown is the screen's name in the program, words the name a player reads in the summary:
    // "sel" is "Main Menu". The two are checked separately. No clicks means the main menu where
    // playSome ends.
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
        // A fresh shelf for each case, since playSome expects no game to be found.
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
        // Taken from the run before the Exit and compared with the shelf after it, so the save
        // must hold the battle as it stood, not the state that leaving it would bring.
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
    // The attack puts up its one box, so the loaded battle takes input and is not just a picture
    // of the old one.
    EXPECT_EQ(second.session.run().boxes().size(), 1u);
}

TEST(Session, ABadFileAtTheStartIsRefusedAndTheQuestionFollows) {
    auto shelf = std::make_shared<Shelf>();
    {
        Copy first(shelf);
        playSome(first);
    }
    Copy second(shelf);
    // Must come before greet, as the start-up is what deals with the file. The text is empty
    // because reading failed; the last argument carries the reason into the message.
    second.session.openAtStart({}, "/nonexistent.zsave", "No such file or directory");
    second.greet();
    // The refusal is answered first and the usual question about the last game comes next, so a
    // bad file does not cost the player the autosave.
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
    // Has a shelf of its own, so making the file to open neither touches the autosave under test
    // nor counts as another open copy.
    Copy other(std::make_shared<Shelf>());
    other.greet();
    other.click("Start.ok");
    const std::string opened = saveText(other.session.run());
    Copy second(shelf);
    second.session.openAtStart(opened, "elsewhere.zsave");
    second.greet();
    // This OK closes the message about the game set aside; the opened game needs no Yes.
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
    // The writer gets the save text and returns an empty string on success or the reason for a
    // failure. The path is used only for the message; the session leaves the writing to the
    // caller.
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
    // A fixed seed makes each run take the same path, so a failure can be repeated.
    std::mt19937 random(17);
    std::vector<std::string> left; // the autosaves of games that a No (or an opened file) left
    for (int start = 0; start < 60; ++start) {
        Copy copy(shelf);
        // Read before greet, because the start-up can move or replace the autosave.
        const std::string before = copy.stored(autosaveName);
        copy.greet();
        bool continued = false;
        while (!copy.session.questions().empty()) {
            const Question question = copy.session.questions().back();
            const std::size_t choice = random() % question.answers.size();
            // The first button is Yes, so only choice 0 continues the game; any other leaves it,
            // and it must then be kept.
            if (question.text.starts_with("Continue the last game?"))
                continued = choice == 0;
            copy.session.answer(choice);
            copy.settle();
        }
        // The first start finds no autosave and adds nothing. A continued game is left out because
        // playing on may rightly overwrite it.
        if (!before.empty() && !continued)
            left.push_back(before);
        // A few inputs: any control on show that can take a click, the Exit of every screen
        // left out, each box answered.
        for (int step = 0; step < 12; ++step) {
            // Boxes are cleared before a control is chosen, and again each step, as answering one
            // may bring up another.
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
                // Takes the last button, which for a message with a single OK is that OK.
                copy.session.answer(copy.session.questions().back().answers.size() - 1);
                copy.settle();
            }
        }
    }
    for (const std::string& game : left) {
        // Looks for the text under any name, since setting a game aside renames it.
        const bool kept = std::any_of(shelf->texts.begin(), shelf->texts.end(),
                                      [&](const auto& entry) { return entry.second.text == game; });
        EXPECT_TRUE(kept) << summaryLine(game);
    }
    // Guards against an empty proof: at least six games must have been left, or the loop above
    // would check too little.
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
    // The text is edited to look older by cutting its summary at the last ", on the ": a summary
    // ending in ", on the Shop screen" loses just that part.
    const std::string summary = summaryLine(old);
    const std::string line = "summary \"" + summary + "\"";
    const std::size_t at = old.find(line);
    // Stops the test here, because replacing at npos would throw.
    ASSERT_NE(at, std::string::npos);
    // The summary as the earlier version wrote it: without the screen.
    old.replace(at, line.size(),
                "summary \"" + summary.substr(0, summary.rfind(", on the ")) + "\"");
    shelf->texts["autosave.previous"].text = old;
    Copy second(shelf);
    second.greet();
    second.answer(texts::yes);
    // The first rest on a new screen rotates the autosave into the previous one, just where the
    // old game lies. It has to be moved away before that.
    second.click("sel.sta");
    const auto kept = namesWith(*shelf, "autosave.previous.kept-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(second.stored(kept[0]), old);
    EXPECT_EQ(second.answer(texts::ok), texts::keptAs(kept[0]));
    // By this second rotation the previous autosave belongs to the game being played, so it is
    // replaced without a word.
    second.click("Stats.back");
    EXPECT_TRUE(second.session.questions().empty());
}

} // namespace
} // namespace zarnith

namespace zarnith {
namespace {

// What the shelf holds of the games set aside and the autosaves, name by name.
std::map<std::string, std::string> savedGames(const Shelf& shelf) {
    std::map<std::string, std::string> games;
    for (const auto& [name, entry] : shelf.texts) {
        if (name.starts_with(autosaveName))
            games[name] = entry.text;
    }
    return games;
}

// Opens the kept game whose line begins with the summary given.
void openListed(Copy& copy, const std::string& summary) {
    copy.session.chooseGame();
    ASSERT_FALSE(copy.session.questions().empty());
    for (const std::string& line : copy.session.questions().back().answers) {
        if (line.starts_with(summary + ",")) {
            copy.answer(line);
            while (!copy.session.questions().empty())
                copy.answer(texts::ok);
            return;
        }
    }
    ADD_FAILURE() << "no kept game " << summary;
}

// Two games played on one shelf: the first set aside by No, the second the autosave.
struct TwoGames {
    std::shared_ptr<Shelf> shelf = std::make_shared<Shelf>();
    std::string first, second; // their summaries
    TwoGames() {
        {
            Copy copy(shelf);
            playSome(copy);
            first = summaryLine(copy.stored(autosaveName));
        }
        Copy copy(shelf);
        copy.greet();
        copy.answer(texts::no);
        copy.answer(texts::ok);
        copy.click("Start.fire");
        copy.click("Start.ok");
        copy.click("sel.sta");
        second = summaryLine(copy.stored(autosaveName));
    }
};

TEST(Session, SwitchingBetweenTwoGamesTenTimesKeepsTheTwoGamesOnce) {
    TwoGames two;
    Copy copy(two.shelf);
    copy.greet();
    copy.answer(texts::yes);
    std::map<std::string, std::string> afterTwo;
    for (int turn = 1; turn <= 10; ++turn) {
        openListed(copy, turn % 2 == 1 ? two.first : two.second);
        EXPECT_EQ(summaryLine(saveText(copy.session.run())),
                  turn % 2 == 1 ? two.first : two.second);
        if (turn == 2)
            afterTwo = savedGames(*two.shelf);
    }
    // After one way there and back, nothing more is kept, whatever the times.
    const auto afterTen = savedGames(*two.shelf);
    EXPECT_EQ(afterTen.size(), afterTwo.size());
    for (const auto& [name, text] : afterTen)
        EXPECT_TRUE(afterTwo.contains(name) || name == autosaveName) << name;
    // Each game at each point is listed once.
    const auto games = copy.session.keptGames();
    std::set<std::string> lines;
    for (const KeptGame& game : games)
        EXPECT_TRUE(lines.insert(game.summary).second) << game.summary;
    EXPECT_TRUE(lines.contains(two.first) && lines.contains(two.second));
}

// A game that a kept game holds at the same point is not set aside again, however its file
// differs; another game, or the same one at another point, is.
TEST(Session, AGameIsSetAsideOnceAtEachPoint) {
    struct Case {
        std::string_view name;
        bool samePoint;
        std::function<void(std::string&)> kept; // what becomes of the kept copy's file
    };
    const auto oldSummary = [](std::string& text) {
        const std::string summary = summaryLine(text);
        const std::string line = "summary \"" + summary + "\"";
        text.replace(text.find(line), line.size(),
                     "summary \"" + summary.substr(0, summary.rfind(", on the ")) + "\"");
        const std::size_t sum = text.rfind("checksum ");
        text.resize(sum);
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx",
                      static_cast<unsigned long long>(checksumOf(text)));
        text += "checksum " + std::string(hex) + "\n";
    };
    const std::vector<Case> cases = {
        {"the same bytes", true, [](std::string&) {}},
        {"the same game in an older file", true, oldSummary},
        {"another point of the game", false,
         [](std::string& text) {
             Copy other(std::make_shared<Shelf>());
             other.session.openGame(text, "x");
             other.settle();
             other.click("sel.sta");
             text = saveText(other.session.run());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shelf = std::make_shared<Shelf>();
        std::string game;
        {
            Copy first(shelf);
            game = playSome(first);
        }
        // The game is kept already, as an earlier No or Open Game... left it.
        std::string kept = game;
        c.kept(kept);
        shelf->texts["autosave.kept-20251224-000000"] = {kept, 1};
        Copy second(shelf);
        second.greet();
        second.answer(texts::no);
        const std::string told = second.answer(texts::ok);
        const auto copies = namesWith(*shelf, "autosave.kept-");
        EXPECT_EQ(copies.size(), c.samePoint ? 1u : 2u);
        if (c.samePoint) {
            EXPECT_EQ(told, texts::keptAs("autosave.kept-20251224-000000"));
        }
        EXPECT_FALSE(shelf->texts.contains(std::string(autosaveName)));
    }
}

TEST(Session, AKeptGameIsDeletedAfterAQuestionAndTheAutosaveIsNot) {
    TwoGames two;
    Copy copy(two.shelf);
    copy.greet();
    copy.answer(texts::yes);
    copy.session.chooseGame();
    const auto list = copy.session.questions().back().answers;
    ASSERT_NE(std::find(list.begin(), list.end(), texts::deleteGame), list.end());
    copy.answer(texts::deleteGame);
    EXPECT_EQ(copy.asking(), texts::deleteWhich);
    // Only the games set aside can be deleted: the autosaves are the game under way.
    const std::vector<std::string> deletable = copy.session.questions().back().answers;
    for (const std::string& line : deletable)
        EXPECT_FALSE(line.starts_with(two.second + ",")) << line;
    std::string line;
    for (const std::string& answer : deletable) {
        if (answer.starts_with(two.first + ","))
            line = answer;
    }
    ASSERT_NE(line, "");
    copy.answer(line);
    EXPECT_EQ(copy.asking(), texts::deleteSure(line));
    const auto before = namesWith(*two.shelf, "autosave.kept-");
    copy.answer(texts::cancel); // not yet: back to the list, nothing deleted
    EXPECT_EQ(copy.asking(), copy.session.questions().back().text);
    EXPECT_EQ(namesWith(*two.shelf, "autosave.kept-"), before);
    copy.answer(texts::deleteGame);
    copy.answer(line);
    copy.answer(texts::deleteIt);
    EXPECT_EQ(namesWith(*two.shelf, "autosave.kept-").size(), before.size() - 1);
    EXPECT_NE(copy.stored(autosaveName), "");
    for (const KeptGame& game : copy.session.keptGames())
        EXPECT_NE(game.line, line);
}

// Each line of Open Game... says what tells it apart: the screen, the battles won and the time
// to the second.
TEST(Session, EachKeptGameSaysWhereItRestsTheBattlesWonAndTheSecond) {
    const std::vector<std::pair<const char*, int>> seeds = {
        {"fuzz/load_seeds/main_menu.zsave", 0},
        {"fuzz/load_seeds/deep.zsave", 34},
        {"fuzz/load_seeds/end.zsave", 61},
        {"tests/solve/pre_hades.zsave", 36},
    };
    auto shelf = std::make_shared<Shelf>();
    std::map<std::string, int> wanted;
    for (const auto& [file, won] : seeds) {
        std::string text;
        ASSERT_EQ(readWholeFile(std::string(ZARNITH_SOURCE "/") + file, saveSizeLimit, text), "");
        std::string problem;
        const auto snapshot = readSave(text, problem);
        ASSERT_TRUE(snapshot) << file << ": " << problem;
        const std::string name = "autosave.kept-" + std::to_string(wanted.size());
        shelf->texts[name] = {text, ++shelf->clock};
        wanted[summaryOf(*snapshot)] = won;
    }
    Copy copy(shelf);
    const auto games = copy.session.keptGames();
    ASSERT_EQ(games.size(), seeds.size());
    for (const KeptGame& game : games) {
        SCOPED_TRACE(game.line);
        ASSERT_TRUE(wanted.contains(game.summary));
        EXPECT_EQ(game.battlesWon, wanted[game.summary]);
        EXPECT_TRUE(game.line.starts_with(game.summary + ", ")) << game.line;
        EXPECT_NE(game.line.find(" screen, " + std::to_string(game.battlesWon) + " battle"),
                  std::string::npos);
        // "(2025-12-25 00:00:07)", in local time.
        const std::size_t open = game.line.rfind('(');
        ASSERT_NE(open, std::string::npos);
        EXPECT_EQ(game.line.size() - open, std::string("(2025-12-25 00:00:07)").size());
    }
    // Most recent first.
    for (std::size_t i = 1; i < games.size(); ++i)
        EXPECT_GT(games[i - 1].time, games[i].time);
}

// A storage with no room left still offers the last game, saying that no more can be kept.
TEST(Session, AFullStorageStillOffersTheLastGame) {
    auto shelf = std::make_shared<Shelf>();
    std::string last;
    {
        Copy first(shelf);
        last = playSome(first);
    }
    shelf->full = "the browser's storage is full";
    Copy second(shelf);
    second.greet();
    EXPECT_EQ(second.answer(texts::yes), texts::noMoreKept("the browser's storage is full") + "\n" +
                                             texts::continueLast(summaryLine(last)));
    EXPECT_EQ(saveText(second.session.run()), last);
    EXPECT_TRUE(second.session.autosaving());
}

// Another copy asks for the game while this one rests on its greeting (where the page holds the
// lock already), on the start-up question, or on the news of a game set aside: it is answered
// at once, and the copy that asked waits, saying so, until the lock is really its own.
TEST(Session, ATakeOverIsAnsweredOnTheGreetingAndOnAQuestion) {
    struct Case {
        std::string_view name;
        std::function<void(Copy&)> restOn;
    };
    const std::vector<Case> cases = {
        {"the greeting",
         [](Copy& copy) {
             std::string reason;
             ASSERT_EQ(copy.storage.lock(reason), LockState::Held);
             copy.session.start();
         }},
        {"the start-up question",
         [](Copy& copy) {
             copy.greet();
             ASSERT_TRUE(copy.asking().starts_with("Continue the last game?"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shelf = std::make_shared<Shelf>();
        std::string last;
        {
            Copy zeroth(shelf);
            last = playSome(zeroth);
        }
        Copy first(shelf);
        c.restOn(first);
        Copy second(shelf);
        second.greet();
        EXPECT_EQ(second.answer(texts::takeOver), texts::openElsewhere);
        EXPECT_EQ(second.asking(), texts::waitingForOther);
        // The lock is not the second's yet: it stays where it is.
        second.session.poll();
        EXPECT_EQ(second.asking(), texts::waitingForOther);
        first.session.poll();
        EXPECT_EQ(first.asking(), texts::takenOver);
        EXPECT_EQ(first.session.questions().size(), 1u);
        first.answer(texts::ok);
        EXPECT_TRUE(first.session.run().ended());
        second.session.poll();
        EXPECT_EQ(second.answer(texts::yes), texts::continueLast(summaryLine(last)));
        EXPECT_EQ(saveText(second.session.run()), last);
        EXPECT_TRUE(second.session.autosaving());
        EXPECT_EQ(first.stored(autosaveName), last);
    }
}

// The lock comes free while the second copy asks what to do: it goes on as the holder at once.
TEST(Session, TheLockComingFreeAnswersTheQuestionAboutIt) {
    auto shelf = std::make_shared<Shelf>();
    auto first = std::make_unique<Copy>(shelf);
    const std::string last = playSome(*first);
    Copy second(shelf);
    second.greet();
    EXPECT_EQ(second.asking(), texts::openElsewhere);
    second.session.poll();
    EXPECT_EQ(second.asking(), texts::openElsewhere);
    first.reset(); // the first copy ends
    second.session.poll();
    EXPECT_EQ(second.taken.size(), 1u);
    EXPECT_EQ(second.answer(texts::yes), texts::continueLast(summaryLine(last)));
}

// A lock that cannot be taken is never taken as held: nothing is written.
TEST(Session, ALockThatCannotBeTakenKeepsNothing) {
    auto shelf = std::make_shared<Shelf>();
    {
        Copy first(shelf);
        playSome(first);
    }
    const auto before = savedGames(*shelf);
    shelf->lockFailure = "cannot open game.lock: Is a directory";
    Copy copy(shelf);
    copy.greet();
    EXPECT_EQ(copy.answer(texts::ok), texts::lockUnknown("cannot open game.lock: Is a directory"));
    EXPECT_EQ(copy.shown(), "Start");
    copy.click("Start.ok");
    copy.click("sel.sta");
    EXPECT_FALSE(copy.session.autosaving());
    EXPECT_EQ(savedGames(*shelf), before);
    EXPECT_EQ(shelf->holder, nullptr);
}

// A copy that holds the lock and is stopped is said at once, and is ended only after a second
// question; the game it kept is then the one offered.
TEST(Session, AStoppedCopyIsSaidAtOnceAndEndedAfterAQuestion) {
    auto shelf = std::make_shared<Shelf>();
    auto first = std::make_unique<Copy>(shelf);
    playSome(*first);
    shelf->holderStopped = true;
    Copy second(shelf);
    second.greet();
    EXPECT_EQ(second.asking(), texts::notAnswering);
    EXPECT_EQ(second.answer(texts::takeOver), texts::notAnswering);
    EXPECT_EQ(second.asking(), texts::endOther);
    second.answer(texts::cancel); // not now: asked again
    EXPECT_EQ(shelf->holderEndsAsked, 0);
    EXPECT_EQ(second.asking(), texts::notAnswering);
    second.answer(texts::takeOver);
    second.answer(texts::takeOver);
    EXPECT_EQ(shelf->holderEndsAsked, 1);
    EXPECT_EQ(second.asking(), texts::waitingForOther);
    // The first copy, let go on and told to end, keeps its game as SIGTERM has it do.
    first->click("sel.sta");
    const std::string kept = first->stored(autosaveName);
    first.reset();
    shelf->holderStopped = false;
    second.session.poll();
    second.answer(texts::yes);
    EXPECT_EQ(saveText(second.session.run()), kept);
}

// A copy that gives up waiting plays without autosaves, and the game it waited for stays.
TEST(Session, GivingUpTheWaitPlaysWithoutAutosaves) {
    auto shelf = std::make_shared<Shelf>();
    Copy first(shelf);
    const std::string held = playSome(first);
    Copy second(shelf);
    second.greet();
    second.answer(texts::takeOver);
    second.answer(texts::withoutAutosaves);
    EXPECT_FALSE(second.session.autosaving());
    second.click("Start.ok");
    second.session.poll();
    EXPECT_TRUE(second.session.questions().empty());
    EXPECT_EQ(first.stored(autosaveName), held);
}

} // namespace
} // namespace zarnith
