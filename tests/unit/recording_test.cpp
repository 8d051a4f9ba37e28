// Recordings: a game played through a Recording replays in the console to the same state, and
// a replay of a game that behaves differently stops at the line where it does.
#include "model/snapshot.hpp"
#include "screens/catalogue.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "session/recording.hpp"
#include "tools/monkey/signature.hpp"
#include "tools/script/console.hpp"
#include "tools/script/words.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace zarnith::script {
namespace {

// A player at a headless run whose every input goes through a recording.
class Player final : public Host {
public:
    Player() { run.start(); }
    // A game that goes on from the saved game in the file.
    explicit Player(const std::string& saved) {
        std::string problem;
        const auto snapshot = loadGame(saved, problem);
        EXPECT_TRUE(snapshot.has_value()) << problem;
        if (snapshot)
            restore(run, *snapshot);
        recording.restart(run, saved);
    }

    // A control of a screen that exists (looking it up creates no screen).
    Control& control(std::string_view name) {
        const auto dot = name.find('.');
        Screen* screen = run.existing(*screenByName(name.substr(0, dot)));
        EXPECT_NE(screen, nullptr) << name;
        return *screen->find(name.substr(dot + 1));
    }
    void click(std::string_view name) { EXPECT_EQ(recording.click(control(name)), Refusal::None); }
    void second(std::string_view name) {
        EXPECT_EQ(recording.secondClick(control(name)), Refusal::None);
    }
    void ok() { EXPECT_EQ(recording.dismiss(), Refusal::None); }
    void ticks(int rounds) {
        for (int i = 0; i < rounds; ++i)
            run.tick();
    }
    // Rounds until one changes nothing; the player answers each box as soon as it is open.
    void settle() {
        for (int i = 0; i < 10000; ++i) {
            if (!run.boxes().empty())
                ok();
            else if (!run.tick())
                return;
        }
        ADD_FAILURE() << "the game does not settle";
    }

    Run run{*this, makeScreen};
    Recording recording{run};
};

// The main menu, a Level1 battle won with four Bubbles, and Exit. The double click on Level1
// comes in two halves with rounds between them, as the desktop delivers it.
void playLevel1(Player& p) {
    p.ok();
    p.click("Start.ok");
    p.settle();
    p.click("sel.cam");
    p.settle();
    p.click("camp.Option1");
    p.ticks(2);
    p.second("camp.Option1");
    p.settle();
    for (int turn = 0; turn < 4; ++turn) {
        p.click("Bat.W1");
        p.settle();
    }
    p.click("sel.Exit");
    p.settle();
}

struct Replay {
    ExitStatus status;
    std::string output;
    std::uint64_t signature;
    std::uint64_t passed;
    std::uint64_t failed;
};

Replay replay(const std::string& script) {
    TextSource source(script);
    std::ostringstream out;
    Console console(source, out);
    const ExitStatus status = console.play();
    return {status, out.str(), monkey::signature(*console.run()), console.passed(),
            console.failed()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + '\n';
    return text;
}

// The line of the first failure or error the console reported, 0 for none.
int firstReport(const std::string& output) {
    for (const auto& line : lines(output)) {
        for (const std::string prefix : {"FAIL line ", "error line "}) {
            if (line.starts_with(prefix))
                return std::stoi(line.substr(prefix.size()));
        }
    }
    return 0;
}

TEST(Recording, Level1ReplaysToTheSameStateAndChecksIt) {
    Player p;
    playLevel1(p);
    ASSERT_TRUE(p.run.ended());
    ASSERT_TRUE(p.recording.finished());
    const Replay r = replay(p.recording.text());
    EXPECT_EQ(r.status, ExitStatus::Held) << r.output;
    EXPECT_EQ(r.failed, 0u);
    EXPECT_EQ(r.signature, monkey::signature(p.run));
    // Every expectation written is one that held.
    std::uint64_t expectations = 0;
    for (const auto& line : lines(p.recording.text()))
        expectations += line.starts_with("expect ") ? 1 : 0;
    EXPECT_EQ(r.passed, expectations);
    // The closing state has a line for each caption and flag of every control.
    std::uint64_t flags = 0;
    for (const Screen* screen : p.run.created()) {
        for (const Control* control : screen->controls())
            flags += control->kind() == Kind::Option ? 4 : 3;
    }
    EXPECT_GT(expectations, flags);
}

// What each input is written as, and that refused inputs are left out.
TEST(Recording, WritesTheConsolesLines) {
    Player p;
    p.ok();
    p.click("Start.fire");
    p.ticks(2);
    EXPECT_EQ(p.recording.key(*p.run.existing(ScreenId::Start), Key::Down), Refusal::None);
    const std::string before = p.recording.text();
    p.click("Start.water");
    p.second("Start.water");
    EXPECT_EQ(p.recording.focus(p.control("Start.ok")), Refusal::None);
    // Refused: a label takes no click and no focus; no box is open.
    EXPECT_EQ(p.recording.click(p.control("Start.Label1")), Refusal::WrongKind);
    EXPECT_EQ(p.recording.focus(p.control("Start.Label1")), Refusal::WrongKind);
    EXPECT_EQ(p.recording.dismiss(), Refusal::NoBox);
    EXPECT_EQ(p.recording.text().substr(before.size()),
              "click Start.water\nsecondclick Start.water\nfocus Start.ok\n");
    p.click("Start.ok");
    p.ticks(1);
    // Refused: the start screen is not shown any more.
    EXPECT_EQ(p.recording.click(p.control("Start.fire")), Refusal::NotShown);
    EXPECT_EQ(p.recording.close(*p.run.existing(ScreenId::sel)), Refusal::None);
    p.ok();
    ASSERT_TRUE(p.run.ended());
    EXPECT_EQ(p.recording.click(p.control("sel.cam")), Refusal::Ended);

    const auto written = lines(p.recording.text());
    const std::vector<std::string> inputs = {
        R"x(expect box none "Zarnith(v1.3)" "Welcome to Zarnith, a Quelbo Production")x",
        "ok",
        "click Start.fire",
        "tick 2",
        "key Start Down",
        "click Start.water",
        "secondclick Start.water",
        "focus Start.ok",
        "click Start.ok",
        "tick 1",
        "close sel",
        R"x(expect box none "Zarnith(v1.3)" "Thanks for playing Zarnith!")x",
        "ok"};
    ASSERT_GT(written.size(), inputs.size());
    EXPECT_TRUE(written[0].starts_with("# A game of Zarnith 1.3, recorded "));
    const auto first = std::find(written.begin(), written.end(), inputs[0]);
    ASSERT_NE(first, written.end());
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(inputs.size())), inputs);
    // Then the state in which the run ended, once.
    const std::string state = stateExpectations(p.run);
    EXPECT_TRUE(p.recording.text().ends_with(state));
    EXPECT_EQ(p.recording.snapshot(), p.recording.text());
    for (const char* line :
         {"expect exists Start\n", "expect Start.water selected\n",
          "expect Start.fire unselected\n", "expect focus Start.ok\n", "expect absent camp\n",
          "expect shown\n", "expect nobox\n", "expect ended\n"})
        EXPECT_NE(state.find(line), std::string::npos) << line;
    const Replay r = replay(p.recording.text());
    EXPECT_EQ(r.status, ExitStatus::Held) << r.output;
}

// A game saved in the middle, for a report, replays to the state it was in, rounds included.
TEST(Recording, SnapshotInTheMiddleOfABattle) {
    Player p;
    p.ok();
    p.click("Start.ok");
    p.settle();
    p.click("sel.cam");
    p.settle();
    p.click("camp.Option1");
    p.second("camp.Option1");
    p.settle();
    p.click("Bat.W1");
    p.settle();
    p.ticks(5);
    const std::string text = p.recording.text();
    const std::string snapshot = p.recording.snapshot();
    EXPECT_EQ(p.recording.text(), text);
    ASSERT_TRUE(snapshot.starts_with(text));
    // The rounds since the last input, then the state.
    EXPECT_TRUE(snapshot.substr(text.size()).starts_with("tick "));
    EXPECT_EQ(snapshot.find("expect ended"), std::string::npos);
    const Replay r = replay(snapshot);
    EXPECT_EQ(r.status, ExitStatus::Held) << r.output;
    EXPECT_EQ(r.signature, monkey::signature(p.run));
    EXPECT_NE(snapshot.find("expect shown Bat\n"), std::string::npos);
}

// A sink set in the middle hears the text so far at once, then each line as it comes.
TEST(Recording, SinkHearsEverything) {
    Player p;
    p.ok();
    std::string heard;
    int calls = 0;
    p.recording.setSink([&](std::string_view text, bool anew) {
        if (anew)
            heard.clear();
        heard += text;
        ++calls;
    });
    EXPECT_EQ(heard, p.recording.text());
    EXPECT_EQ(calls, 1);
    p.click("Start.ok");
    EXPECT_EQ(heard, p.recording.text());
    EXPECT_EQ(calls, 2);
    p.settle();
    p.click("sel.Exit");
    p.ok();
    EXPECT_TRUE(p.recording.finished());
    EXPECT_EQ(heard, p.recording.text());
}

// A game that goes on from a saved one begins with `load FILE` and the saved state, and a replay
// from a file that holds another game stops right after the load.
TEST(Recording, FromASavedGame) {
    const std::string menu = ::testing::TempDir() + "recording main menu.zsave";
    const std::string shop = ::testing::TempDir() + "recording shop.zsave";
    {
        Player first;
        first.ok();
        first.click("Start.ok");
        first.settle();
        ASSERT_EQ(saveGame(first.run, menu), "");
        first.click("sel.sh");
        first.settle();
        first.click("Shop.Command1");
        first.settle();
        ASSERT_EQ(saveGame(first.run, shop), "");
    }
    Player p(menu);
    std::string heard;
    p.recording.setSink([&](std::string_view text, bool anew) {
        heard = anew ? std::string(text) : heard + std::string(text);
    });
    p.click("sel.sh");
    p.settle();
    p.click("Shop.Command1");
    p.settle();
    p.click("Shop.Command5");
    p.settle();
    p.click("sel.Exit");
    p.ok();
    ASSERT_TRUE(p.recording.finished());
    const auto written = lines(p.recording.text());
    const auto load = std::find(written.begin(), written.end(), "load " + script::quoted(menu));
    ASSERT_NE(load, written.end());
    // Only the header's comments come before it.
    EXPECT_TRUE(std::all_of(written.begin(), load,
                            [](const std::string& line) { return line.starts_with("# "); }));
    EXPECT_EQ(heard, p.recording.text());
    const Replay r = replay(p.recording.text());
    EXPECT_EQ(r.status, ExitStatus::Held) << r.output;
    EXPECT_EQ(r.signature, monkey::signature(p.run));

    // The same recording over the file of another game: it fails at the first line of the
    // loaded state that differs, before any input.
    auto other = written;
    *std::find(other.begin(), other.end(), "load " + script::quoted(menu)) =
        "load " + script::quoted(shop);
    const Replay wrong = replay(joined(other));
    EXPECT_NE(wrong.status, ExitStatus::Held);
    const int first = firstReport(wrong.output);
    EXPECT_NE(wrong.output.find("FAIL line " + std::to_string(first) + ":"), std::string::npos);
    const int loadLine = static_cast<int>(load - written.begin()) + 1;
    EXPECT_GT(first, loadLine);
    const auto input = std::find(written.begin() + loadLine, written.end(), "click sel.sh");
    EXPECT_LT(first, static_cast<int>(input - written.begin()) + 1) << wrong.output;

    // A restart leaves nothing of the game before it.
    Player q;
    q.ok();
    q.click("Start.ok");
    std::string problem;
    const auto snapshot = loadGame(shop, problem);
    ASSERT_TRUE(snapshot.has_value()) << problem;
    zarnith::Run restored(q, makeScreen);
    restore(restored, *snapshot);
    q.recording.restart(restored, shop);
    EXPECT_EQ(q.recording.text().find("click Start.ok"), std::string::npos);
    EXPECT_EQ(replay(q.recording.snapshot()).status, ExitStatus::Held);
}

// Games of random inputs, refused ones among them, with the two halves of double clicks apart:
// each recording replays to the state its game ended in.
TEST(Recording, RandomGamesReplayToTheirState) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Player p;
        std::uint32_t state = seed;
        const auto next = [&state](std::uint32_t below) {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % below;
        };
        for (int step = 0; step < 1500 && !p.run.ended(); ++step) {
            const Screen* shown = nullptr;
            for (const Screen* screen : p.run.created())
                shown = screen->visible() ? screen : shown;
            std::vector<Control*> controls;
            if (shown != nullptr) {
                for (Control* control : shown->controls()) {
                    const Kind kind = control->kind();
                    // Leaving the game is rare, so that the games go somewhere.
                    const bool exit = control->name() == "Exit";
                    if ((kind == Kind::Button || kind == Kind::Option || kind == Kind::MenuItem) &&
                        (!exit || next(50) == 0))
                        controls.push_back(control);
                }
            }
            switch (next(8)) {
            case 0:
            case 1:
                p.recording.dismiss();
                break;
            case 2:
            case 3:
                if (!controls.empty())
                    p.recording.click(*controls[next(static_cast<std::uint32_t>(controls.size()))]);
                break;
            case 4:
                if (!controls.empty())
                    p.recording.secondClick(
                        *controls[next(static_cast<std::uint32_t>(controls.size()))]);
                break;
            case 5:
                if (shown != nullptr)
                    p.recording.key(*p.run.existing(shown->id()), static_cast<Key>(next(8)));
                break;
            default:
                p.ticks(static_cast<int>(next(4)));
                break;
            }
        }
        const std::string script = p.recording.snapshot();
        const Replay r = replay(script);
        ASSERT_EQ(r.status, ExitStatus::Held) << r.output;
        // The console answers the boxes still open once the script is over.
        if (p.run.boxes().empty()) {
            EXPECT_EQ(r.signature, monkey::signature(p.run));
        }
    }
}

// A replay whose game behaves differently from the recorded one reports the first line where
// it does: an expectation that fails, or an input that the game no longer takes.
TEST(Recording, ADifferentGameFailsWhereItDiffers) {
    Player p;
    playLevel1(p);
    const auto recorded = lines(p.recording.text());
    struct Edit {
        const char* what;
        std::string line;  // the line changed: its first occurrence after `after`
        std::string after; // a line before it, to pick the occurrence
        std::string into;
        int reportedAfter;  // where the report comes, counted from the changed line
        const char* report; // "FAIL" or "error"
    };
    const std::vector<Edit> edits = {
        // Too few rounds for the opponent's strike: its box is not open yet.
        {"fewer rounds", "tick 2", R"x(expect box warning "Spell" "Casted Bubble")x", "tick 1", 1,
         "FAIL"},
        // A fire spell that a water wizard does not have.
        {"another spell", "click Bat.W1", "ok", "click Bat.F1", 0, "error"},
        // No second half: Level1 is selected but not entered, so no taunt.
        {"a single click", "secondclick camp.Option1", "", "# left out", 1, "FAIL"},
        // An answer where there is no box.
        {"an answer too many", "click sel.Exit", "", "ok", 0, "error"},
        // No OK on the start screen: the rounds run, but the main menu is not there to click.
        {"no OK", "click Start.ok", "", "click Start.fire", 2, "error"},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        auto script = recorded;
        auto from = script.begin();
        if (!edit.after.empty())
            from = std::find(script.begin(), script.end(), edit.after);
        const auto at = std::find(from, script.end(), edit.line);
        ASSERT_NE(at, script.end());
        *at = edit.into;
        const int changed = static_cast<int>(at - script.begin()) + 1;
        const Replay r = replay(joined(script));
        EXPECT_NE(r.status, ExitStatus::Held);
        EXPECT_EQ(firstReport(r.output), changed + edit.reportedAfter) << r.output;
        EXPECT_NE(r.output.find(std::string(edit.report) + " line " +
                                std::to_string(changed + edit.reportedAfter)),
                  std::string::npos)
            << r.output;
    }
}

} // namespace
} // namespace zarnith::script
