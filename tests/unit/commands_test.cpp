// The game's commands: the table against the game's own menus, when each command may act, what
// the session does with it, and the hint, asked at any moment and worked out for a game at rest.
#include "screens/catalogue.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "session/commands.hpp"
#include "session/memory_storage.hpp"
#include "session/session.hpp"
#include "session/texts.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zarnith {
namespace {

// A front end that notes what the session hands it.
class Front final : public SessionHost {
public:
    void carryOut(Command command, std::size_t choice) override {
        carried.emplace_back(command, choice);
    }
    void workOutHint(std::uint64_t serial, const HintState& state) override {
        hints.emplace_back(serial, state.game);
    }
    void say(const std::string& words) override { said.push_back(words); }
    std::vector<std::pair<Command, std::size_t>> carried;
    std::vector<std::string> said;
    std::vector<std::pair<std::uint64_t, std::string>> hints;
};

// A session past its start-up (no game kept before), driven by the console's words.
class Game {
public:
    explicit Game(std::shared_ptr<Shelf> kept = std::make_shared<Shelf>())
        : shelf(std::move(kept)), storage(shelf) {
        session.start();
        session.dismiss();
        settle();
    }
    Control& control(std::string_view name) {
        const auto dot = name.find('.');
        Screen* screen = session.run().existing(*screenByName(name.substr(0, dot)));
        return *screen->find(name.substr(dot + 1));
    }
    void click(std::string_view name) {
        EXPECT_EQ(session.click(control(name)), Refusal::None) << name;
        settle();
    }
    void answerBoxes() {
        while (!session.run().boxes().empty())
            session.dismiss();
    }
    // From the main menu into the first battle, its taunt answered, at rest.
    void enterLevel1() {
        click("sel.cam");
        EXPECT_EQ(session.click(control("camp.Option1")), Refusal::None);
        EXPECT_EQ(session.secondClick(control("camp.Option1")), Refusal::None);
        settle();
        answerBoxes();
        settle();
        EXPECT_EQ(shown(), "Bat");
    }
    void settle() {
        for (int i = 0; i < 10000 && session.tick(); ++i) {
        }
    }
    std::string shown() const { return std::string(session.run().shown()->name()); }

    Front front;
    std::shared_ptr<Shelf> shelf;
    MemoryStorage storage;
    Session session{front, &storage, makeScreen};
};

// Every item of the game's menus is a command of the table, in the menu that declares it; every
// row that names an item names one of them.
TEST(Commands, TheTableHoldsTheGamesOwnMenuItems) {
    const Screen& menu = declared(ScreenId::sel);
    int items = 0;
    for (const Control* control : menu.controls()) {
        if (control->kind() != Kind::MenuItem)
            continue;
        ++items;
        const std::optional<Command> command = commandNamed(control->name());
        ASSERT_TRUE(command) << control->name();
        EXPECT_EQ(rowOf(*command).item, control->name());
        EXPECT_EQ(rowOf(*command).menu, control->parent()->name());
        EXPECT_EQ(captionOf(*command), control->caption());
    }
    int named = 0;
    for (const CommandRow& row : commands) {
        EXPECT_FALSE(captionOf(row.command).empty()) << row.name;
        if (!row.item.empty()) {
            ++named;
            EXPECT_NE(menu.find(row.item), nullptr) << row.item;
        } else {
            EXPECT_EQ(menu.find(row.name), nullptr) << row.name << " takes a control's name";
        }
        // A key the page cannot have is said to be so.
        EXPECT_EQ(row.pageKey != row.desktopKey, !row.pageKeyWhy.empty()) << row.name;
    }
    EXPECT_EQ(named, items);
}

// On which screens each command may act when the game rests there, with nothing open.
TEST(Commands, AvailableWhereTheyAreOffered) {
    const std::map<std::string, std::vector<Command>> acting = {
        {"Start", {Command::Exit, Command::Hint, Command::Whereabouts}},
        {"sel",
         {Command::SaveGame, Command::OpenGame, Command::Exit, Command::ReadableColours,
          Command::Zoom, Command::About, Command::HowToPlay, Command::Credits, Command::Hint,
          Command::SaveRecording, Command::Whereabouts}},
        {"Shop", {Command::Exit, Command::HowToPlay, Command::Hint, Command::Whereabouts}},
        {"Inst", {Command::Exit, Command::Hint, Command::Whereabouts}},
        // In a battle the timeline holds the point before it, which Go Back... goes back to.
        {"Bat", {Command::GoBack, Command::Exit, Command::Hint, Command::Whereabouts}},
    };
    Game game;
    const auto check = [&] {
        SCOPED_TRACE(game.shown());
        const std::vector<Command>& expected = acting.at(game.shown());
        for (const CommandRow& row : commands) {
            const bool acts =
                std::find(expected.begin(), expected.end(), row.command) != expected.end();
            EXPECT_EQ(game.session.available(row.command), acts) << row.name;
        }
    };
    check();
    game.click("Start.ok");
    check();
    game.click("sel.sh");
    check();
    game.click("Shop.Command5");
    game.click("sel.htpm");
    check();
    game.click("Inst.Command6");
    game.enterLevel1();
    check();
}

// Nothing acts while a box or a question is open, or once the run has ended; Exit waits while a
// battle's turn is in motion, the hint does not.
TEST(Commands, NoneWhileABoxOrAQuestionIsOpen) {
    Game game;
    game.click("Start.ok");
    ASSERT_EQ(game.session.click(game.control("sel.about")), Refusal::None);
    ASSERT_FALSE(game.session.run().boxes().empty());
    for (const CommandRow& row : commands) {
        EXPECT_FALSE(game.session.available(row.command)) << row.name;
        EXPECT_FALSE(game.session.perform(row.command)) << row.name;
    }
    game.answerBoxes();
    game.settle();
    // A question of the session's: the Open Game list (the autosave is kept by now).
    ASSERT_TRUE(game.session.perform(Command::OpenGame));
    ASSERT_FALSE(game.session.questions().empty());
    for (const CommandRow& row : commands)
        EXPECT_FALSE(game.session.available(row.command)) << row.name;
    game.session.answer(game.session.questions().back().escapeAnswer);
    EXPECT_TRUE(game.session.questions().empty());

    // In a battle, between the strike and the opponent's answer.
    game.enterLevel1();
    ASSERT_EQ(game.session.click(game.control("Bat.Command2")), Refusal::None); // Focus
    game.answerBoxes();
    ASSERT_FALSE(game.session.run().settled());
    EXPECT_FALSE(game.session.available(Command::Exit));
    EXPECT_TRUE(game.session.available(Command::Hint));
    EXPECT_TRUE(game.session.available(Command::Whereabouts));

    game.settle();
    game.answerBoxes();
    game.settle();
    ASSERT_TRUE(game.session.perform(Command::Exit));
    game.answerBoxes();
    ASSERT_TRUE(game.session.run().ended());
    for (const CommandRow& row : commands)
        EXPECT_FALSE(game.session.available(row.command)) << row.name;
}

// What a command does: the game's own items and the help route are the player's inputs, as the
// recording writes them; Exit off the main menu is the close box; the view's commands go to
// the front end.
TEST(Commands, PerformedAsThePlayerWould) {
    Game game;
    game.click("Start.ok");
    game.click("sel.sh");
    const std::size_t before = game.session.recording().text().size();
    ASSERT_TRUE(game.session.perform(Command::HowToPlay));
    game.settle();
    EXPECT_EQ(game.shown(), "Inst");
    const std::string& written = game.session.recording().text();
    const std::size_t back = written.find("click Shop.Command5\n", before);
    ASSERT_NE(back, std::string::npos);
    EXPECT_NE(written.find("click sel.htpm\n", back), std::string::npos);
    game.click("Inst.Command6");
    game.click("sel.sh");
    ASSERT_TRUE(game.session.perform(Command::Exit));
    EXPECT_NE(game.session.recording().text().find("close Shop\n", before), std::string::npos);
    ASSERT_EQ(game.session.run().boxes().size(), 1U);
    EXPECT_EQ(game.session.run().boxes().back().text, "Thanks for playing Zarnith!");
    game.answerBoxes();

    Game menu;
    menu.click("Start.ok");
    ASSERT_TRUE(menu.session.perform(Command::Exit));
    EXPECT_NE(menu.session.recording().text().find("click sel.Exit\n"), std::string::npos);
    menu.answerBoxes();

    Game view;
    view.click("Start.ok");
    for (const Command command :
         {Command::SaveGame, Command::SaveRecording, Command::ReadableColours, Command::Zoom}) {
        EXPECT_TRUE(view.session.perform(command, 2));
        ASSERT_FALSE(view.front.carried.empty());
        EXPECT_EQ(view.front.carried.back(), std::make_pair(command, std::size_t{2}));
    }
    EXPECT_EQ(view.front.carried.size(), 4U);
}

// The state key says where the player is and what a sighted player sees there, to the front
// end alone: the game hears nothing of it, so nothing changes and nothing is recorded.
TEST(Commands, TheStateKeySaysWhereThePlayerIs) {
    Game game;
    const auto said = [&](std::string_view where) {
        SCOPED_TRACE(where);
        const std::uint64_t revision = game.session.run().revision();
        const std::string recorded = game.session.recording().text();
        EXPECT_TRUE(game.session.perform(Command::Whereabouts));
        EXPECT_EQ(game.session.run().revision(), revision);
        EXPECT_EQ(game.session.recording().text(), recorded);
        EXPECT_TRUE(game.front.carried.empty());
        return game.front.said.empty() ? std::string() : game.front.said.back();
    };
    EXPECT_EQ(said("start"), "Starting the game");
    game.click("Start.ok");
    EXPECT_EQ(said("main menu"), "Main Menu: Current HP 5, Current MP 5, Money 10 dollars");
    game.click("sel.sh");
    game.click("Shop.Command1");
    EXPECT_EQ(said("shop"), "Shop: Money 5 dollars");
    game.click("Shop.Command5");
    game.enterLevel1();
    EXPECT_EQ(said("battle"), "Battle, Level1: Opponent Holy Sage, Opponent's HP 8, Current HP 5 "
                              "of 5, Current MP 5 of 5");
    // After a turn the numbers are the turn's.
    ASSERT_EQ(game.session.click(game.control("Bat.W1")), Refusal::None); // Bubble
    game.settle();
    game.answerBoxes();
    game.settle();
    game.answerBoxes();
    game.settle();
    EXPECT_EQ(said("after a turn"), "Battle, Level1: Opponent Holy Sage, Opponent's HP 6, "
                                    "Current HP 4 of 5, Current MP 4 of 5");
    EXPECT_EQ(game.front.said.size(), 5U);
}

// The hint: asked while the clock runs, it goes out at the next rest; asked again for the same
// state, nothing more; after a move, a new request for the state the game rests in, and the
// answer to the old one is dropped. The answer is a box of its own that takes no key as it
// appears.
TEST(Commands, TheHintIsWorkedOutForTheStateAtRest) {
    Game game;
    ASSERT_EQ(game.session.click(game.control("Start.ok")), Refusal::None);
    ASSERT_TRUE(game.session.perform(Command::Hint));
    EXPECT_TRUE(game.front.hints.empty()) << "handed out before the rest";
    game.settle();
    ASSERT_EQ(game.front.hints.size(), 1U);
    EXPECT_EQ(game.front.hints[0].second, saveText(game.session.run()));
    EXPECT_TRUE(game.session.perform(Command::Hint));
    EXPECT_EQ(game.front.hints.size(), 1U);

    game.click("sel.sh");
    ASSERT_EQ(game.front.hints.size(), 2U);
    EXPECT_GT(game.front.hints[1].first, game.front.hints[0].first);
    EXPECT_EQ(game.front.hints[1].second, saveText(game.session.run()));
    game.session.hintFound(game.front.hints[0].first, "stale");
    EXPECT_TRUE(game.session.questions().empty());

    game.session.hintFound(game.front.hints[1].first, "Buy 2 Herb in the Shop.");
    ASSERT_EQ(game.session.questions().size(), 1U);
    const Question& hint = game.session.questions().back();
    EXPECT_EQ(hint.title, "Hint");
    EXPECT_EQ(hint.text, "Buy 2 Herb in the Shop.");
    EXPECT_EQ(hint.answers, std::vector<std::string>{std::string(texts::ok)});
    EXPECT_TRUE(hint.unbidden);
    EXPECT_FALSE(game.session.hintWanted());
    // Clicks wait for the box, as for every question of the session's.
    EXPECT_EQ(game.session.click(game.control("Shop.Command1")), Refusal::BoxOpen);
    game.session.answer(0);
    EXPECT_TRUE(game.session.questions().empty());
    game.session.hintFound(game.front.hints[1].first, "again");
    EXPECT_TRUE(game.session.questions().empty());
}

// A question says which answer has the focus first and which Escape gives; Open Game...'s
// kept games are its listed answers.
TEST(Commands, QuestionsSayTheirDefaultEscapeAndList) {
    auto shelf = std::make_shared<Shelf>();
    {
        Game game(shelf);
        game.click("Start.ok");
        ASSERT_TRUE(game.session.perform(Command::OpenGame));
        ASSERT_EQ(game.session.questions().size(), 1U);
        const Question& list = game.session.questions().back();
        ASSERT_EQ(list.answers.size(), list.listed + 2);
        EXPECT_GE(list.listed, 1U);
        EXPECT_EQ(list.defaultAnswer, 0U);
        EXPECT_EQ(list.answers[list.listed], texts::anotherFile);
        EXPECT_EQ(list.answers[list.escapeAnswer], texts::cancel);
        game.session.answer(list.escapeAnswer);
    }
    // The next start asks whether to continue: Yes first, No for Escape.
    Game next(shelf);
    ASSERT_FALSE(next.session.questions().empty());
    const Question& question = next.session.questions().back();
    EXPECT_EQ(question.answers, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(question.defaultAnswer, 0U);
    EXPECT_EQ(question.escapeAnswer, 1U);
    EXPECT_EQ(question.listed, 0U);
}

} // namespace
} // namespace zarnith
