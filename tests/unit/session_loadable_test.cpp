// Only a game that loads again is kept: the session reads every autosave back with the loader
// before it writes it, and a game that would not load (here, one past a limit, reached by a
// replay that takes two Give EXP clicks in one round) is never put in place of the autosave
// before it; the player is told once, with the reason. Save Game... says the same.
#include "screens/catalogue.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "session/memory_storage.hpp"
#include "session/session.hpp"
#include "session/texts.hpp"
#include "tests/support/saved_games.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zarnith {
namespace {

class Copy final : public SessionHost {
public:
    explicit Copy(std::shared_ptr<Shelf> shelf) : storage(std::move(shelf)) {}
    void asked(const Question& question) override { heard.push_back(question); }

    Control& control(std::string_view name) {
        const auto dot = name.find('.');
        Screen* screen = session.run().existing(*screenByName(name.substr(0, dot)));
        EXPECT_NE(screen, nullptr) << name;
        return *screen->find(name.substr(dot + 1));
    }
    void settle() {
        for (int i = 0; i < 1000 && session.tick(); ++i) {
        }
    }
    // The greeting answered, and Yes to continue the autosave's game.
    void continueLast() {
        session.start();
        EXPECT_EQ(session.dismiss(), Refusal::None);
        settle();
        ASSERT_EQ(session.questions().size(), 1u);
        ASSERT_EQ(session.questions().back().text.rfind("Continue the last game?", 0), 0u);
        session.answer(0);
        settle();
    }

    MemoryStorage storage;
    Session session{*this, &storage, makeScreen};
    std::vector<Question> heard;
};

TEST(OnlyLoadableGamesAreKept, AnAutosaveThatWouldNotLoadIsNotWrittenAndSaidOnce) {
    auto shelf = std::make_shared<Shelf>();
    const std::string mp24 = test_saves::walkthroughSavedAt(1685);
    shelf->texts["autosave"] = {mp24, shelf->clock};
    Copy copy(shelf);
    copy.continueLast();
    ASSERT_EQ(copy.control("Stats.MP").caption(), "24");
    const int writes = shelf->writes;
    // A replay's pace: both clicks in one round, so maximum MP reaches 26.
    copy.session.setPace(Session::Pace::AsGiven);
    ASSERT_EQ(copy.session.click(copy.control("Stats.MPE")), Refusal::None);
    ASSERT_EQ(copy.session.click(copy.control("Stats.MPE")), Refusal::None);
    copy.settle();
    ASSERT_EQ(copy.control("Stats.MP").caption(), "26");
    ASSERT_EQ(copy.heard.size(), 2u);
    const Question& told = copy.heard.back();
    EXPECT_EQ(told.kind, Question::Kind::Error);
    EXPECT_EQ(told.text, texts::cannotKeepGame(
                             "a value out of its range: Stats.MP reads \"26\", outside 5 to 25"));
    EXPECT_EQ(shelf->writes, writes) << "nothing written in place of the autosave";
    EXPECT_EQ(shelf->texts["autosave"].text, mp24);
    EXPECT_EQ(shelf->texts.count("autosave.previous"), 0u);
    // Answered, the game goes on; a later change is not kept either, and nothing more is said.
    copy.session.answer(0);
    copy.session.setPace(Session::Pace::RoundBetweenInputs);
    ASSERT_EQ(copy.session.click(copy.control("Stats.back")), Refusal::None);
    copy.settle();
    EXPECT_EQ(copy.session.run().shown()->name(), "sel");
    copy.session.keep();
    EXPECT_EQ(copy.heard.size(), 2u);
    EXPECT_EQ(shelf->texts["autosave"].text, mp24);
    EXPECT_EQ(copy.session.figures().refused, 2u);
    // Save Game... refuses it with the same reason, and writes nothing.
    bool written = false;
    copy.session.saveGame(
        [&written](std::string_view) {
            written = true;
            return std::string();
        },
        "mygame.zsave");
    EXPECT_FALSE(written);
    ASSERT_EQ(copy.heard.size(), 3u);
    EXPECT_EQ(
        copy.heard.back().text.rfind("Cannot save the game to mygame.zsave: it would not load "
                                     "again (a value out of its range: Stats.MP reads \"26\"",
                                     0),
        0u)
        << copy.heard.back().text;
}

} // namespace
} // namespace zarnith
