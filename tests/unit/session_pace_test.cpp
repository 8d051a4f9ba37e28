// One input a round: a session hands the game an input only after a round has run since the one
// before it, however fast the inputs come, so that the game's watchers see each input before
// the next; the round it runs first is in the recording, which the console replays to the
// same end.
#include "model/files.hpp"
#include "model/snapshot.hpp"
#include "screens/catalogue.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "session/session.hpp"
#include "tests/support/saved_games.hpp"
#include "tools/script/console.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace zarnith {
namespace {

// A front end whose inputs come faster than its clock: a session over no storage, continued
// from a saved game.
class Player final : public SessionHost {
public:
    explicit Player(std::size_t walkthroughLines)
        : file_(::testing::TempDir() + "zarnith-pace-" + std::to_string(getpid()) + "-" +
                std::to_string(walkthroughLines) + ".zsave") {
        EXPECT_EQ(writeFileAtomically(file_, test_saves::walkthroughSavedAt(walkthroughLines)), "");
        std::string problem;
        const auto snapshot = loadGame(file_, problem);
        EXPECT_TRUE(snapshot) << problem;
        if (snapshot)
            session.load(*snapshot, file_);
    }
    ~Player() override { std::remove(file_.c_str()); }

    Control& control(std::string_view name) {
        const auto dot = name.find('.');
        Screen* screen = session.run().existing(*screenByName(name.substr(0, dot)));
        EXPECT_NE(screen, nullptr) << name;
        return *screen->find(name.substr(dot + 1));
    }
    Screen& screen(std::string_view name) { return *session.run().existing(name); }
    std::string caption(std::string_view name) { return control(name).caption(); }
    // The clock's rounds until one changes nothing.
    void settle() {
        for (int i = 0; i < 1000 && session.tick(); ++i) {
        }
    }
    // The game as it stands saves a file that loads.
    std::string loadsBack() {
        std::string problem;
        return readSave(saveText(session.run()), problem) ? std::string() : problem;
    }
    // The recording so far, played by the console: where it checks the state the game is in.
    script::ExitStatus replayed(std::string& said) {
        script::TextSource source(session.recording().snapshot());
        std::ostringstream out;
        script::Console console(source, out);
        const script::ExitStatus status = console.play();
        said = out.str();
        return status;
    }

    Session session{*this, nullptr, makeScreen};

private:
    std::string file_;
};

// Give EXP twice at maximum MP 24, with no round between the clicks (a double click): the
// watcher closes the button at 25 in the round run between them, so the
// second click is refused, where the game took both before and stood at 26, which no saved
// game admits.
TEST(OneInputARound, GiveExpTwiceAtTheLimitStopsAtTheMaximum) {
    Player player(1685);
    ASSERT_EQ(player.caption("Stats.MP"), "24");
    ASSERT_TRUE(player.session.run().settled());
    const std::uint64_t rounds = player.session.run().rounds();
    EXPECT_EQ(player.session.click(player.control("Stats.MPE")), Refusal::None);
    EXPECT_EQ(player.session.click(player.control("Stats.MPE")), Refusal::Unreachable);
    EXPECT_EQ(player.session.run().rounds(), rounds + 1) << "one round was run before the second";
    player.settle();
    EXPECT_EQ(player.caption("Stats.MP"), "25");
    EXPECT_EQ(player.caption("Stats.MX"), "100%");
    EXPECT_EQ(player.loadsBack(), "");
}

// The victory box answered, the main menu's Campaign and Space on the focused level, all at
// once: the round between them closes the level just won, so Space enters the level it opened,
// never the won one again.
TEST(OneInputARound, AWonLevelIsClosedBeforeTheNextInput) {
    Player player(39); // the Holy Sage at 2 HP, the player's turn
    ASSERT_EQ(player.caption("Bat.OH"), "2");
    ASSERT_EQ(player.session.click(player.control("Bat.W1")), Refusal::None);
    ASSERT_EQ(player.session.dismiss(), Refusal::None);
    for (int i = 0; i < 100 && player.session.run().boxes().empty(); ++i)
        player.session.tick();
    ASSERT_EQ(player.session.run().boxes().size(), 1u);
    ASSERT_EQ(player.session.run().boxes().back().title, "Holy Sage");
    EXPECT_EQ(player.session.dismiss(), Refusal::None);
    EXPECT_EQ(player.session.click(player.control("sel.cam")), Refusal::None);
    EXPECT_EQ(player.session.key(player.screen("camp"), Key::Space), Refusal::None);
    player.settle();
    EXPECT_EQ(player.caption("camp.lv"), "2");
    EXPECT_FALSE(player.control("camp.Option1").enabled());
    EXPECT_NE(player.caption("Bat.ONA"), "Holy Sage");
    EXPECT_EQ(player.loadsBack(), "");
    // The recording holds the rounds the session ran first, and the console plays it to the
    // same state.
    EXPECT_NE(player.session.recording().text().find("ok\ntick 1\nclick sel.cam\ntick 1\nkey camp "
                                                     "Space\n"),
              std::string::npos)
        << player.session.recording().text();
    std::string said;
    EXPECT_EQ(player.replayed(said), script::ExitStatus::Held) << said;
}

// A replay takes its inputs as its recording gives them: back-to-back lines stay one round.
TEST(OneInputARound, AReplayTakesTheInputsAsTheyCome) {
    Player player(1685);
    player.session.setPace(Session::Pace::AsGiven);
    const std::uint64_t rounds = player.session.run().rounds();
    EXPECT_EQ(player.session.click(player.control("Stats.MPE")), Refusal::None);
    EXPECT_EQ(player.session.click(player.control("Stats.MPE")), Refusal::None);
    EXPECT_EQ(player.session.run().rounds(), rounds);
    EXPECT_EQ(player.caption("Stats.MP"), "26");
}

} // namespace
} // namespace zarnith
