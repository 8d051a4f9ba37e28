// Saved games: a save read back is the state it was taken from, and every kind of damaged,
// cut, reordered or hand-edited file is refused with its own reason.
#include "model/files.hpp"
#include "model/snapshot.hpp"
#include "model/words.hpp"
#include "screens/catalogue.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "tools/script/console.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zarnith {
namespace {

std::vector<std::string> walkthroughLines() {
    std::ifstream file(ZARNITH_WALKTHROUGH);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// Plays the script's lines through the console and saves the run where they end.
class SavingSource final : public script::LineSource {
public:
    SavingSource(std::vector<std::string> lines, const script::Console*& console)
        : lines_(std::move(lines)), console_(console) {}
    bool next(std::string& line) override {
        if (at_ < lines_.size()) {
            line = lines_[at_++];
            return true;
        }
        if (saved.empty() && console_->run()->settled())
            saved = saveText(*console_->run());
        return false;
    }
    std::string saved;

private:
    std::vector<std::string> lines_;
    std::size_t at_ = 0;
    const script::Console*& console_;
};

std::string savedAfter(std::vector<std::string> lines) {
    lines.push_back("tick 5");
    const script::Console* console = nullptr;
    SavingSource source(std::move(lines), console);
    std::ostringstream out;
    script::Console playing(source, out);
    console = &playing;
    EXPECT_EQ(playing.play(), script::ExitStatus::Held) << out.str();
    EXPECT_FALSE(source.saved.empty()) << "the run was not settled";
    return source.saved;
}

// A game deep in the campaign and the tower: every screen exists, a rest just taken.
const std::string& deepSave() {
    static const std::string saved = [] {
        std::vector<std::string> lines = walkthroughLines();
        lines.resize(1406);
        return savedAfter(lines);
    }();
    return saved;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string textOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// Writes a new checksum line, as a person editing the file by hand with care would.
std::string resealed(std::vector<std::string> lines) {
    if (!lines.empty() && lines.back().rfind("checksum ", 0) == 0)
        lines.pop_back();
    std::string text = textOf(lines);
    return text + "checksum " + hex64(checksumOf(text)) + "\n";
}

std::size_t lineStarting(const std::vector<std::string>& lines, const std::string& start) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(start, 0) == 0)
            return i;
    }
    ADD_FAILURE() << "no line starts with " << start;
    return 0;
}

// Replaces the line that starts with `start`, and reseals the file.
std::function<std::string(const std::string&)> edit(std::string start, std::string replacement) {
    return [start, replacement](const std::string& text) {
        auto lines = linesOf(text);
        lines[lineStarting(lines, start)] = replacement;
        return resealed(lines);
    };
}

struct BadSave {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    const char* reason; // a part of the error
};

class RefusedSave : public ::testing::TestWithParam<BadSave> {};

TEST_P(RefusedSave, SaysWhy) {
    const std::string& good = deepSave();
    std::string problem;
    ASSERT_TRUE(readSave(good, problem)) << problem;
    const std::string bad = GetParam().damage(good);
    ASSERT_TRUE(bad != good) << "the damage changed nothing";
    EXPECT_FALSE(readSave(bad, problem)) << GetParam().name;
    EXPECT_NE(problem.find(GetParam().reason), std::string::npos)
        << GetParam().name << ": " << problem;
}

std::string swapped(const std::string& text, std::size_t a, std::size_t b) {
    auto lines = linesOf(text);
    std::swap(lines[a], lines[b]);
    return textOf(lines);
}

const BadSave badSaves[] = {
    // Cut short, anywhere.
    {"empty", [](const std::string&) { return std::string(); }, "the file is empty"},
    {"cut in a line", [](const std::string& t) { return t.substr(0, t.size() / 2); },
     "cut short: its last line has no end"},
    {"cut after a line",
     [](const std::string& t) { return t.substr(0, t.rfind('\n', t.size() / 2) + 1); },
     "its last line is not the checksum"},
    {"last byte gone", [](const std::string& t) { return t.substr(0, t.size() - 1); },
     "its last line has no end"},
    {"header only", [](const std::string& t) { return t.substr(0, t.find('\n') + 1); },
     "its last line is not the checksum"},
    // Bits flipped: in a caption, in a flag, in the checksum.
    {"bit in a caption",
     [](std::string t) {
         t[t.find("sel.money \"") + 11] ^= 0x01;
         return t;
     },
     "the checksum does not match"},
    {"bit in a flag",
     [](std::string t) {
         t[t.find(" enabled") + 3] ^= 0x20;
         return t;
     },
     "the checksum does not match"},
    {"bit in the checksum",
     [](std::string t) {
         t[t.size() - 2] ^= 0x04;
         return t;
     },
     "the checksum does not match"},
    {"text after the checksum", [](const std::string& t) { return t + "sel.money \"5\"\n"; },
     "its last line is not the checksum"},
    // Reordered.
    {"two lines swapped", [](const std::string& t) { return swapped(t, 10, 40); },
     "the checksum does not match"},
    {"header lines swapped, resealed",
     [](const std::string& t) { return resealed(linesOf(swapped(t, 1, 2))); },
     "line 2: expected game"},
    {"screens line moved down, resealed",
     [](const std::string& t) { return resealed(linesOf(swapped(t, 3, 4))); },
     "line 4: expected screens"},
    // Not a saved game, or a newer one.
    {"another file", [](const std::string&) { return std::string("hello\n"); },
     "not a Zarnith saved game"},
    {"newer format", edit("zarnith-save", "zarnith-save 2"), "format version 2 is newer"},
    {"format word", edit("zarnith-save", "zarnith-save one"), "is not a number"},
    // Names.
    {"unknown control", edit("Stats.FX ", "Stats.FY \"5\" enabled visible"),
     "unknown control \"Stats.FY\""},
    {"unknown screen", edit("Stats.FX ", "Status.FX \"5\" enabled visible"),
     "unknown screen \"Status\""},
    {"not a name", edit("Stats.FX ", "FX \"5\" enabled visible"), "expected screen or"},
    {"a control twice", edit("Stats.FX ", "Stats.WX \"5\" enabled visible"),
     "Stats.WX appears twice"},
    {"screens listed twice", edit("screens ", "screens Start sel sel"), "listed twice"},
    {"unknown in the screens", edit("screens ", "screens Start Castle"),
     "unknown screen \"Castle\""},
    {"start not first",
     [](const std::string& t) {
         auto lines = linesOf(t);
         const std::size_t at = lineStarting(lines, "screens ");
         EXPECT_EQ(lines[at].rfind("screens Start Stats ", 0), 0u);
         lines[at].replace(0, 19, "screens Stats Start");
         return resealed(lines);
     },
     "the start screen is not the first"},
    {"a screen not listed",
     [](const std::string& t) {
         auto lines = linesOf(t);
         const std::size_t at = lineStarting(lines, "screens ");
         lines[at] = "screens Start sel Stats inv";
         return resealed(lines);
     },
     "which the screens line does not list"},
    // Values against their control's kind.
    {"a button's caption", edit("sel.sta ", "sel.sta \"Go\" enabled visible"),
     "sel.sta is a button, whose caption never changes: it is \"Check your status\""},
    {"a disabled label", edit("Stats.FX ", "Stats.FX \"5\" disabled visible"),
     "Stats.FX is a label, which is always enabled"},
    {"a hidden timer", edit("sel.Timer1 ", "sel.Timer1 \"\" enabled hidden"),
     "sel.Timer1 is a timer: expected"},
    {"a menu item hidden", edit("sel.Exit ", "sel.Exit \"Exit\" enabled hidden"),
     "sel.Exit is a menu item, which is always visible"},
    {"a flag misspelt", edit("sel.sta ", "sel.sta \"Check your status\" enabld visible"),
     "expected enabled or disabled, got \"enabld\""},
    {"an option without selected", edit("Start.fire ", "Start.fire \"fire\" enabled visible"),
     "Start.fire is an option button: expected"},
    {"an unterminated quote", edit("Stats.FX ", "Stats.FX \"5 enabled visible"),
     "malformed line: unterminated quote"},
    {"a control character", edit("Stats.FX ", "Stats.FX \"5\x01\" enabled visible"),
     "a control character"},
    // The game's ranges.
    {"element level off its steps", edit("Stats.FX ", "Stats.FX \"7\" enabled visible"),
     "Stats.FX reads \"7\", outside 0 to 50 in steps of 5"},
    {"element level a word", edit("Stats.FX ", "Stats.FX \"lots\" enabled visible"),
     "neither a number nor \"100%\""},
    {"maximum HP", edit("Stats.HP ", "Stats.HP \"30\" enabled visible"),
     "Stats.HP reads \"30\", outside 5 to 25"},
    {"current HP over the maximum", edit("Bat.HP ", "Bat.HP \"99\" enabled visible"),
     "above the maximum HP"},
    {"current MP below 0", edit("Bat.MP ", "Bat.MP \"-1\" enabled visible"),
     "Bat.MP reads \"-1\", outside 0 to"},
    {"campaign level", edit("camp.lv ", "camp.lv \"7\" enabled visible"),
     "camp.lv reads \"7\", outside 1 to 6"},
    {"tower progress", edit("towr.l ", "towr.l \"11\" enabled visible"),
     "towr.l reads \"11\", outside 1 to 10"},
    {"fight counter", edit("towr.to3 ", "towr.to3 \"12\" enabled visible"),
     "towr.to3 reads \"12\", outside 0 to 10"},
    {"negative money", edit("sel.money ", "sel.money \"-5\" enabled visible"),
     "sel.money reads \"-5\", below 0"},
    {"money a word", edit("sel.money ", "sel.money \"rich\" enabled visible"),
     "sel.money reads \"rich\", which is not a number"},
    {"EXP off its steps", edit("Stats.exp ", "Stats.exp \"12\" enabled visible"),
     "not a multiple of 5"},
    {"item count", edit("inv.i2 ", "inv.i2 \"1.5\" enabled visible"),
     "inv.i2 reads \"1.5\", which is not a number"},
    // The state as a whole.
    {"two screens shown", edit("screen Stats ", "screen Stats shown seen default"),
     "2 screens are shown"},
    {"no screen shown", edit("screen sel ", "screen sel hidden seen default focus sta"),
     "0 screens are shown"},
    {"shown, never shown", edit("screen sel ", "screen sel shown unseen default"),
     "is shown but was never shown"},
    {"focus on a label", edit("screen sel ", "screen sel shown seen default focus money"),
     "sel.money is a label, which never takes the focus"},
    {"focus on nothing", edit("screen sel ", "screen sel shown seen default focus nothing"),
     "unknown control \"sel.nothing\""},
    {"a second screen line", edit("screen Stats ", "screen sel shown seen default"),
     "a second screen line for sel"},
    {"two options selected", edit("Start.fire ", "Start.fire \"fire\" enabled visible selected"),
     "are both selected, in one group"},
    {"background word", edit("screen sel ", "screen sel shown seen grey focus sta"),
     "expected black or default, got \"grey\""},
    // At rest, as every saved game is: the game's own watchers would change these at once.
    {"a spell without its level", edit("Stats.F4 ", "Stats.F4 \"Inferno\" enabled visible"),
     "the game is not at rest: its next round changes Stats.F4"},
    {"a finished watcher running", edit("Stats.Timer2 ", "Stats.Timer2 enabled"),
     "the game is not at rest: its next round changes Stats."},
    {"too large", [](const std::string& t) { return t + std::string(saveSizeLimit, '#'); },
     "too large"},
};

TEST(SavedGame, DeepSaveSetsTheStateTheTableEdits) {
    // The table's edits are only meaningful if the deep save holds what they change.
    const std::string& saved = deepSave();
    for (const char* line : {"Start.water \"water\" enabled visible selected", "screen sel shown",
                             "camp.lv ", "towr.to3 ", "Bat.MP ", "inv.i2 "})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Saves, RefusedSave, ::testing::ValuesIn(badSaves),
                         [](const ::testing::TestParamInfo<BadSave>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// What the file lacks keeps its declared value; the order of the lines after the header is
// free; a later game's added controls are all that an older file lacks.
TEST(SavedGame, LinesAreKeyedByName) {
    const std::string& good = deepSave();
    std::string problem;
    const auto original = readSave(good, problem);
    ASSERT_TRUE(original) << problem;

    auto lines = linesOf(good);
    std::swap(lines[6], lines[lines.size() - 3]);
    std::swap(lines[5], lines[20]);
    const auto reordered = readSave(resealed(lines), problem);
    ASSERT_TRUE(reordered) << problem;
    EXPECT_EQ(*reordered, *original);

    lines = linesOf(good);
    lines.erase(lines.begin() + static_cast<long>(lineStarting(lines, "Stats.WX ")));
    lines.erase(lines.begin() + static_cast<long>(lineStarting(lines, "screen Stats ")));
    const auto shorter = readSave(resealed(lines), problem);
    ASSERT_TRUE(shorter) << problem;
    EXPECT_NE(*shorter, *original);
    const Screen& stats = declared(ScreenId::Stats);
    std::size_t wx = 0;
    while (stats.controls()[wx]->name() != "WX")
        ++wx;
    for (std::size_t i = 0; i < original->screens.size(); ++i) {
        const ScreenState& before = original->screens[i];
        const ScreenState& after = shorter->screens[i];
        if (before.id != ScreenId::Stats) {
            EXPECT_EQ(after, before);
            continue;
        }
        // The walkthrough has seen the status screen and raised water; the file without those
        // lines leaves both as declared.
        EXPECT_TRUE(before.everShown);
        EXPECT_FALSE(after.everShown);
        EXPECT_EQ(after.focused, -1);
        EXPECT_NE(before.controls[wx].caption, "0");
        EXPECT_EQ(after.controls[wx].caption, "0");
    }
}

// A save read back and restored gives the run it was taken from, and saves the same text.
TEST(SavedGame, RestoredRunIsTheSavedOne) {
    const std::string& good = deepSave();
    std::string problem;
    const auto snapshot = readSave(good, problem);
    ASSERT_TRUE(snapshot) << problem;
    Host host;
    zarnith::Run run(host, makeScreen);
    restore(run, *snapshot);
    EXPECT_TRUE(run.settled());
    EXPECT_TRUE(run.boxes().empty());
    EXPECT_EQ(snapshotOf(run), *snapshot);
    EXPECT_EQ(saveText(run), good);
    // It goes on: the next round changes nothing, as in the run it was saved from.
    const std::uint64_t before = run.revision();
    EXPECT_FALSE(run.tick());
    EXPECT_EQ(run.revision(), before);
}

TEST(SavedGame, SummaryNamesTheElementAndProgress) {
    const std::string& good = deepSave();
    const auto lines = linesOf(good);
    EXPECT_EQ(lines[0], "zarnith-save 1");
    EXPECT_EQ(lines[1], "game \"Zarnith 1.3\"");
    // The summary repeats what the lines of the file say.
    const auto caption = [&](const std::string& name) {
        const std::string& line = lines[lineStarting(lines, name + " \"")];
        const auto from = line.find('"') + 1;
        return line.substr(from, line.find('"', from) - from);
    };
    EXPECT_EQ(caption("Stats.FX"), "5");
    const std::string summary = "summary \"fire " + caption("Stats.FX") + " water " +
                                caption("Stats.WX") + " wind " + caption("Stats.AX") +
                                ", campaign level " + caption("camp.lv") + ", tower floor " +
                                caption("towr.l") + ", money " + caption("sel.money") + "\"";
    EXPECT_EQ(lines[2], summary);
    EXPECT_EQ(caption("Stats.EX"), "0") << "earth is left out of the summary while at 0";
}

// A run is settled once a round has changed nothing and nothing has changed since: not while
// a box is open, not after a click that changed something, and again after a quiet round.
TEST(SettledRun, OnlyAfterAQuietRound) {
    struct Recorder final : Host {
    } host;
    zarnith::Run run(host, makeScreen);
    EXPECT_FALSE(run.settled()) << "a run that has not ticked";
    run.start();
    for (int i = 0; i < 5; ++i)
        run.tick();
    EXPECT_FALSE(run.settled()) << "the greeting is open";
    EXPECT_EQ(unsettledBecause(run), "a message box is open");
    run.dismiss();
    EXPECT_FALSE(run.settled()) << "the start screen was just shown";
    while (run.tick()) {
    }
    EXPECT_TRUE(run.settled());
    EXPECT_EQ(unsettledBecause(run), "");
    // A click that changes nothing leaves it settled; one that does, not.
    Screen& start = run.screen(ScreenId::Start);
    run.click(*start.find("water"));
    EXPECT_TRUE(run.settled()) << "water was selected and focused already";
    run.click(*start.find("ok"));
    EXPECT_FALSE(run.settled());
    EXPECT_NE(unsettledBecause(run).find("a tick round would still change something"),
              std::string::npos);
    EXPECT_TRUE(run.tick());
    EXPECT_FALSE(run.settled()) << "a round that changed something";
    while (run.tick()) {
    }
    EXPECT_TRUE(run.settled());
    run.end();
    EXPECT_FALSE(run.settled());
    EXPECT_EQ(unsettledBecause(run), "the run has ended");
}

// The files: written whole or not at all, read with a limit, and only regular files.
TEST(SavedGameFile, WritesAtomicallyAndReadsOnlyRegularFiles) {
    const std::string folder = ::testing::TempDir() + "zarnith-files-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    const std::string path = folder + "/game.zsave";
    ASSERT_EQ(writeFileAtomically(path, "first\n"), "");
    ASSERT_EQ(writeFileAtomically(path, "second\n"), "");
    std::string text;
    EXPECT_EQ(readWholeFile(path, 100, text), "");
    EXPECT_EQ(text, "second\n");
    EXPECT_NE(readWholeFile(path, 3, text).find("too large"), std::string::npos);
    EXPECT_EQ(readWholeFile(folder, 100, text), "not a regular file");
    EXPECT_EQ(readWholeFile("/dev/zero", 100, text), "not a regular file");
    EXPECT_EQ(readWholeFile(folder + "/none.zsave", 100, text), "No such file or directory");
    // A folder that does not exist: nothing is written, and nothing is left behind.
    EXPECT_NE(writeFileAtomically(folder + "/no/such/game.zsave", "x").find("temporary"),
              std::string::npos);
    // No temporary file is left beside the saved game.
    EXPECT_EQ(std::system(("test $(ls '" + folder + "' | wc -l) -eq 1").c_str()), 0);
    std::system(("rm -rf '" + folder + "'").c_str());
}

// A game killed while it saves, over and over, leaves a saved game that loads every time: the old
// one or the new one, never a part of either.
TEST(SavedGameFile, KillDuringSavesLeavesALoadableFile) {
    const std::string folder = ::testing::TempDir() + "zarnith-kill-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    const std::string path = folder + "/autosave.zsave";
    const std::string texts[2] = {deepSave(), savedAfter({"ok", "click Start.ok", "tick 3"})};
    std::string problem;
    const auto first = readSave(texts[0], problem);
    const auto second = readSave(texts[1], problem);
    ASSERT_TRUE(first && second) << problem;
    ASSERT_EQ(writeFileAtomically(path, texts[0]), "");

    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delay(0, 4000);
    int sawFirst = 0;
    int sawSecond = 0;
    for (int kill = 0; kill < 30; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the two games in turn until it is killed.
            for (unsigned i = 0;; ++i) {
                if (!writeFileAtomically(path, texts[i % 2]).empty())
                    _exit(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + delay(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own";
        const auto loaded = loadGame(path, problem);
        ASSERT_TRUE(loaded) << "after kill " << kill << ": " << problem;
        sawFirst += *loaded == *first ? 1 : 0;
        sawSecond += *loaded == *second ? 1 : 0;
    }
    EXPECT_EQ(sawFirst + sawSecond, 30);
    std::system(("rm -rf '" + folder + "'").c_str());
}

} // namespace
} // namespace zarnith
