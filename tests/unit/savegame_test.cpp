// Saved games: a save read back is the state it was taken from, and every kind of damaged,
// cut, reordered or hand-edited file is refused with its own reason.
#include "model/control.hpp"
#include "model/files.hpp"
#include "model/snapshot.hpp"
#include "model/words.hpp"
#include "screens/catalogue.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "tests/support/saved_games.hpp"
#include "tests/support/set_up.hpp"
#include "tools/script/console.hpp"
#include "tools/script/reader.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zarnith {
namespace {

using test_saves::savedAfter;
using test_saves::walkthroughLines;

// A game deep in the campaign and the tower: every screen exists, a rest just taken.
const std::string& deepSave() {
    static const std::string saved = [] {
        std::vector<std::string> lines = walkthroughLines();
        lines.resize(1406);
        return savedAfter(lines);
    }();
    return saved;
}

// A game in a battle against the Water Mage, campaign level 2, at rest before its first turn.
const std::string& battleSave() {
    static const std::string saved = [] {
        std::vector<std::string> lines = walkthroughLines();
        lines.resize(217);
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

// Several lines replaced at once.
std::function<std::string(const std::string&)>
edits(std::vector<std::pair<std::string, std::string>> changes) {
    return [changes](const std::string& text) {
        auto lines = linesOf(text);
        for (const auto& [start, replacement] : changes)
            lines[lineStarting(lines, start)] = replacement;
        return resealed(lines);
    };
}

// The same edit of the game in a battle.
std::function<std::string(const std::string&)>
inBattle(std::vector<std::pair<std::string, std::string>> changes) {
    return [changes](const std::string&) { return edits(changes)(battleSave()); };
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
    ASSERT_TRUE(readSave(battleSave(), problem)) << problem;
    const std::string bad = GetParam().damage(good);
    ASSERT_TRUE(bad != good && bad != battleSave()) << "the damage changed nothing";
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
    {"plain noise, no line end",
     [](const std::string&) { return std::string("\x8f\x13\xfe\x00\x7fQ\xc3", 7); },
     "not a Zarnith saved game"},
    {"another program's game line", edit("game ", "game \"Grimoire 2.0\""),
     "line 2: the file was written by \"Grimoire 2.0\", not by Zarnith"},
    {"a summary of another game",
     edit("summary ", "summary \"fire 50, campaign level 6, tower floor 10, money 9000\""),
     "line 3: the summary \"fire 50, campaign level 6, tower floor 10, money 9000\" disagrees"},
    {"format version with a zero", edit("zarnith-save", "zarnith-save 01"), "is not a number"},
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
    // Numbers as the game never writes them.
    {"money in blanks", edit("sel.money ", "sel.money \" 40 \" enabled visible"),
     "sel.money reads \" 40 \", which the game writes as \"40\""},
    {"money with a sign", edit("sel.money ", "sel.money \"+40\" enabled visible"),
     "sel.money reads \"+40\", which the game writes as \"40\""},
    {"money with zeros", edit("sel.money ", "sel.money \"00040\" enabled visible"),
     "sel.money reads \"00040\", which the game writes as \"40\""},
    {"a level with a zero", edit("Stats.FX ", "Stats.FX \"05\" enabled visible"),
     "Stats.FX reads \"05\", which the game writes as \"5\""},
    // Counts past what play reaches: a sum of them would leave a 64-bit number.
    {"9999 tents", edit("inv.if ", "inv.if \"9999\" enabled visible"),
     "inv.if reads \"9999\", above its limit of 999"},
    {"herbs at the end of 64 bits",
     edits({{"inv.i1 ", "inv.i1 \"9223372036854775807\" enabled visible"},
            {"Shop.h ", "Shop.h \"9223372036854775807\" enabled visible"}}),
     "inv.i1 reads \"9223372036854775807\", above its limit of 999"},
    {"money past its limit", edit("sel.money ", "sel.money \"1000000\" enabled visible"),
     "sel.money reads \"1000000\", above its limit of 999995"},
    {"EXP past its limit", edit("Stats.exp ", "Stats.exp \"1000000\" enabled visible"),
     "Stats.exp reads \"1000000\", above its limit of 999995"},
    // EXP and money move in steps of 5: the last value they reach is 999995.
    {"EXP at what its label shows", edit("Stats.exp ", "Stats.exp \"999999\" enabled visible"),
     "Stats.exp reads \"999999\", above its limit of 999995"},
    {"money off its steps", edit("sel.money ", "sel.money \"42\" enabled visible"),
     "sel.money reads \"42\", not a multiple of 5"},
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
    // States that play never reaches.
    {"a spell without its level", edit("Stats.F4 ", "Stats.F4 \"Inferno\" enabled visible"),
     "a state the game never reaches: Stats.F4 is enabled with Stats.FX at \"5\""},
    {"Inferno at fire 0",
     edits({{"Stats.FX ", "Stats.FX \"0\" enabled visible"},
            {"Stats.F1 ", "Stats.F1 \"Flare\" disabled visible"},
            {"Stats.F4 ", "Stats.F4 \"Inferno\" enabled visible"}}),
     "Stats.F4 is enabled with Stats.FX at \"0\""},
    {"a finished watcher running", edit("Stats.Timer2 ", "Stats.Timer2 enabled"),
     "Stats.Timer2 is enabled while Stats.WX reads \"100%\""},
    {"a watcher stopped before its value is complete",
     edits({{"Stats.FX ", "Stats.FX \"45\" enabled visible"},
            {"Stats.Timer1 ", "Stats.Timer1 disabled"}}),
     "Stats.Timer1 is disabled while Stats.FX reads \"45\""},
    {"a Give EXP button stopped early",
     edit("Stats.FE ", "Stats.FE \"Give EXP here\" disabled visible"),
     "Stats.FE is disabled while Stats.FX reads \"5\""},
    {"a menu button disabled", edit("sel.sta ", "sel.sta \"Check your status\" disabled visible"),
     "sel.sta is disabled, and the game never changes that"},
    {"focus on a hidden button",
     edits({{"sel.sh ", "sel.sh \"Shop\" enabled hidden"},
            {"screen sel ", "screen sel shown seen default focus sh"}}),
     "sel.sh is hidden, and the game never changes that"},
    {"the defeat watch off", edit("Bat.th ", "Bat.th disabled"),
     "Bat.th is disabled, a watcher that the game never switches off"},
    {"the shop's display off", edit("Shop.Timer1 ", "Shop.Timer1 disabled"),
     "Shop.Timer1 is disabled"},
    {"Death at campaign level 5", edit("Stats.death ", "Stats.death \"Death\" enabled visible"),
     "Death is learned, and Stats.bk is disabled"},
    {"a key out of order", edit("Stats.bk ", "Stats.bk \"Black Key\" enabled visible unselected"),
     "Stats.bk is owned without Stats.yk"},
    {"the Earth Mage's level at campaign level 1", edit("camp.lv ", "camp.lv \"1\" enabled hidden"),
     "camp.lv reads \"1\" with 4 keys owned"},
    {"the tower without a floor won", edit("towr.l ", "towr.l \"3\" enabled hidden"),
     "towr.to3 reads \"10\", victories on a floor below towr.l \"3\""},
    {"holy water never given", edit("inv.i3 ", "inv.i3 \"2\" enabled visible"),
     "inv.i3 reads \"2\", more than the 1 that the levels won give"},
    {"two death powders", edit("inv.id ", "inv.id \"2\" enabled visible"),
     "inv.id reads \"2\", and the shop sells one death powder"},
    {"a death powder still on sale", edit("inv.id ", "inv.id \"1\" enabled visible"),
     "inv.id reads \"1\", and the shop sells one death powder"},
    {"focus on an item used up in the battle shown",
     inBattle({{"screen Bat ", "screen Bat shown seen default focus i4"}}),
     "the focus is on Bat.i4, which cannot take it, on the screen shown"},
    {"focus on a spell not learned",
     edit("screen Stats ", "screen Stats hidden seen default focus E1"),
     "the focus is on Stats.E1, which is disabled and never was otherwise"},
    {"the Earth Mage met at campaign level 2",
     inBattle({{"Bat.OPP ", "Bat.OPP \"5\" enabled hidden"},
               {"Bat.ONA ", "Bat.ONA \"Earth Mage\" enabled visible"}}),
     "a battle against Earth Mage (level 5) with camp.lv \"2\""},
    {"a floor not open yet",
     inBattle({{"Bat.OPP ", "Bat.OPP \"t5\" enabled hidden"},
               {"Bat.ONA ", "Bat.ONA \"Electric Buffalo\" enabled visible"}}),
     "a battle on floor 5 of the tower with towr.l \"4\""},
    {"a battle against no one", inBattle({{"Bat.OPP ", "Bat.OPP \"7\" enabled hidden"}}),
     "Bat.OPP \"7\", which names no opponent"},
    {"an opponent's name changed", inBattle({{"Bat.ONA ", "Bat.ONA \"Hades\" enabled visible"}}),
     "a battle against \"2\" named \"Hades\""},
    // What the load fuzzer found the loader admitting although play never leaves it so, each a
    // state from which play went on to write a game that the loader refused.
    {"a won level open again",
     edit("camp.Option2 ", "camp.Option2 \"Level2\" enabled visible unselected"),
     "camp.Option2 is enabled with camp.lv at \"5\""},
    {"the final level open at level 5",
     edit("camp.Option6 ", "camp.Option6 \"Final Level\" enabled visible unselected"),
     "camp.Option6 is enabled with camp.lv at \"5\""},
    {"the level of the progress closed",
     edit("camp.Option5 ", "camp.Option5 \"Level5\" disabled visible unselected"),
     "camp.Option5 is disabled with camp.lv at \"5\""},
    {"the Castle of Hades before the final level",
     edit("camp.Label7 ", "camp.Label7 \"Castle of Hades\" enabled visible"),
     "camp.Label7 is shown with camp.lv at \"5\""},
    {"Floor10 open at floor 9",
     edit("towr.Option10 ", "towr.Option10 \"Floor10\" enabled visible unselected"),
     "towr.Option10 is enabled with towr.l at \"9\""},
    {"a floor closed by its ten victories open again",
     edit("towr.Option3 ", "towr.Option3 \"Floor3\" enabled visible unselected"),
     "towr.Option3 is enabled with towr.to3 at \"10\""},
    {"the opponent's HP at the end of 64 bits",
     inBattle({{"Bat.OH ", "Bat.OH \"9223372036854775807\" enabled visible"}}),
     "Bat.OH reads \"9223372036854775807\" with Bat.OPP at \"2\""},
    {"the opponent's HP further below 0 than a hit takes it",
     inBattle({{"Bat.OH ", "Bat.OH \"-50\" enabled visible"}}),
     "Bat.OH reads \"-50\" with Bat.OPP at \"2\""},
    {"the last battle's opponent HP edited", edit("Bat.OH ", "Bat.OH \"-13\" enabled visible"),
     "Bat.OH reads \"-13\" with Bat.OPP at \"t5\""},
    {"a resistance edited into a weakness", inBattle({{"Bat.of ", "Bat.of \"1\" enabled hidden"}}),
     "Bat.of reads \"1\" with Bat.OPP at \"2\""},
    {"maximum HP marked complete at 24",
     edits({{"Stats.HX ", "Stats.HX \"100%\" enabled visible"},
            {"Stats.Timer5 ", "Stats.Timer5 disabled"},
            {"Stats.HE ", "Stats.HE \"Give EXP here\" disabled visible"}}),
     "Stats.HX reads \"100%\" with Stats.HP at \"24\""},
    {"EXP given to MP against its maximum", edit("Stats.MX ", "Stats.MX \"50\" enabled visible"),
     "Stats.MX reads \"50\" with Stats.MP at \"16\""},
    {"the start screen shown after the game began",
     edits({{"screen Start ", "screen Start shown seen default focus ok"},
            {"screen sel ", "screen sel hidden seen default focus Command1"}}),
     "the start screen is shown after the game began"},
    {"the battle created before the tower",
     edit("screens ", "screens Start Stats sel Bat towr inv camp Shop"),
     "the screens were created in an order that play never gives (Start Stats sel Bat towr inv "
     "camp Shop"},
    {"two screens the player opens before the inventory",
     edit("screens ", "screens Start Stats sel towr Bat camp Shop inv"),
     "the screens were created in an order that play never gives"},
    // At rest, as every saved game is: the game's own watchers would change these at once.
    {"a mirror apart from its value", edit("sel.HP ", "sel.HP \"3\" enabled visible"),
     "the game is not at rest: its next round changes sel.HP"},
    {"too large", [](const std::string& t) { return t + std::string(saveSizeLimit, '#'); },
     "too large"},
};

// A reward stops EXP and money at the last value of their steps, which the loader admits: a game
// at 999990 of each wins over Hades (20 of each) and is saved and loaded at 999995.
TEST(SavedGame, ARewardStopsWhereTheLoaderAgrees) {
    std::vector<std::string> lines = walkthroughLines();
    const auto hades = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("# Death fells Hades");
    });
    const auto death = std::find(hades, lines.end(), "click Bat.S2");
    ASSERT_NE(death, lines.end());
    lines.erase(death + 6, lines.end()); // Death cast, its box answered, the turn at rest
    std::string problem;
    auto snapshot = readSave(savedAfter(lines), problem);
    ASSERT_TRUE(snapshot) << problem;
    Host host;
    zarnith::Run run(host, makeScreen);
    restore(run, *snapshot);
    ASSERT_EQ(run.shown()->name(), "Bat");
    for (const auto& [screen, control] :
         {std::pair{ScreenId::Stats, "exp"}, {ScreenId::sel, "money"}})
        static_cast<Label*>(run.existing(screen)->find(control))->setCaption("999990");
    while (run.tick()) {
    }
    const Snapshot rich = snapshotOf(run);
    ASSERT_TRUE(readSave(saveText(run), problem)) << problem;
    const std::string won =
        savedAfter({"click Bat.Command2", "ok", "tick 2", "ok", "ok", "tick 2"}, &rich);
    const auto loaded = readSave(won, problem);
    ASSERT_TRUE(loaded) << problem;
    EXPECT_NE(won.find("Stats.exp \"999995\""), std::string::npos);
    EXPECT_NE(won.find("sel.money \"999995\""), std::string::npos);
    EXPECT_NE(won.find("on the Main Menu screen"), std::string::npos);
}

// The orders in which play creates the screens: the console's, and that of the windows and the
// page until they stopped creating the main menu at the first click on the start screen (their
// saved games hold it); a screen the player opens may come before the inventory.
TEST(SavedGame, TheOrdersOfCreationThatPlayGivesLoad) {
    for (const char* order : {"screens Start Stats sel towr Bat inv camp Shop",
                              "screens Start sel Stats Bat towr inv camp Shop",
                              "screens Start Stats sel towr Bat camp inv Shop"}) {
        std::string problem;
        EXPECT_TRUE(readSave(edit("screens ", order)(deepSave()), problem))
            << order << ": " << problem;
    }
}

TEST(SavedGame, DeepSaveSetsTheStateTheTableEdits) {
    // The table's edits are only meaningful if the deep save holds what they change.
    const std::string& saved = deepSave();
    for (const char* line : {"Start.water \"water\" enabled visible selected",
                             "screen sel shown seen default focus Command1",
                             "screens Start Stats sel towr Bat inv camp Shop\n", "camp.lv \"5\"",
                             "towr.l \"9\"", "towr.to3 \"10\"", "Bat.OPP \"t5\"", "Stats.HP \"24\"",
                             "Stats.MP \"16\"", "Bat.MP ", "inv.i2 "})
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
    // A description shown on the status screen, a caption that no rule ties to another.
    const std::string good =
        edit("Stats.Help ", "Stats.Help \"Kills the enemy\" enabled visible")(deepSave());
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
    lines.erase(lines.begin() + static_cast<long>(lineStarting(lines, "Stats.Help ")));
    lines.erase(lines.begin() + static_cast<long>(lineStarting(lines, "screen Stats ")));
    const auto shorter = readSave(resealed(lines), problem);
    ASSERT_TRUE(shorter) << problem;
    EXPECT_NE(*shorter, *original);
    const Screen& stats = declared(ScreenId::Stats);
    std::size_t help = 0;
    while (stats.controls()[help]->name() != "Help")
        ++help;
    for (std::size_t i = 0; i < original->screens.size(); ++i) {
        const ScreenState& before = original->screens[i];
        const ScreenState& after = shorter->screens[i];
        if (before.id != ScreenId::Stats) {
            EXPECT_EQ(after, before);
            continue;
        }
        // The walkthrough has seen the status screen and read a description there; the file
        // without those lines leaves both as declared.
        EXPECT_TRUE(before.everShown);
        EXPECT_FALSE(after.everShown);
        EXPECT_EQ(after.focused, -1);
        EXPECT_NE(before.controls[help].caption, "");
        EXPECT_EQ(after.controls[help].caption, "");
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

// Whatever a loaded game holds, its close box, Exit, ends it: in a battle once the turn has come
// to rest, on every other screen at once, after the farewell.
TEST(SavedGame, ALoadedGameEndsOnItsCloseBox) {
    for (const std::string* saved : {&deepSave(), &battleSave()}) {
        std::string problem;
        const auto snapshot = readSave(*saved, problem);
        ASSERT_TRUE(snapshot) << problem;
        Host host;
        zarnith::Run run(host, makeScreen);
        restore(run, *snapshot);
        Screen* shown = run.shown();
        ASSERT_NE(shown, nullptr);
        for (int round = 0; round < 100 && run.closable(*shown) != Refusal::None; ++round)
            run.tick();
        ASSERT_EQ(run.close(*shown), Refusal::None) << shown->name();
        while (!run.boxes().empty())
            run.dismiss();
        EXPECT_TRUE(run.ended()) << shown->name();
    }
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
    const std::string summary =
        "summary \"fire " + caption("Stats.FX") + " water " + caption("Stats.WX") + " wind " +
        caption("Stats.AX") + ", campaign level " + caption("camp.lv") + ", tower floor " +
        caption("towr.l") + ", money " + caption("sel.money") + ", on the Main Menu screen\"";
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
    Screen& start = TestSetUp::ensureScreen(run, ScreenId::Start);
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

// Whatever stands at the path is replaced only by a saved game: a link is written through to
// its file, a folder, a pipe or a device is refused untouched. As root, where nothing else stops
// a rename over a device, the device is a real one, made for the test (/dev/full's numbers).
TEST(SavedGameFile, ReplacesOnlyRegularFilesAndWritesThroughLinks) {
    const std::string folder = ::testing::TempDir() + "zarnith-targets-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "/sub'").c_str()), 0);
    const auto kind = [](const std::string& path) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0)
            return 'n';
        return S_ISREG(status.st_mode)    ? 'f'
               : S_ISLNK(status.st_mode)  ? 'l'
               : S_ISDIR(status.st_mode)  ? 'd'
               : S_ISFIFO(status.st_mode) ? 'p'
               : S_ISCHR(status.st_mode)  ? 'c'
                                          : '?';
    };
    std::string text;

    // A link, relative or absolute, and a chain of two: the file at its end is the saved game.
    ASSERT_EQ(writeFileAtomically(folder + "/sub/real.zsave", "old\n"), "");
    ASSERT_EQ(::symlink("sub/real.zsave", (folder + "/link.zsave").c_str()), 0);
    ASSERT_EQ(::symlink((folder + "/link.zsave").c_str(), (folder + "/chain.zsave").c_str()), 0);
    EXPECT_EQ(writeFileAtomically(folder + "/link.zsave", "through\n"), "");
    EXPECT_EQ(kind(folder + "/link.zsave"), 'l');
    EXPECT_EQ(readWholeFile(folder + "/sub/real.zsave", 100, text), "");
    EXPECT_EQ(text, "through\n");
    EXPECT_EQ(writeFileAtomically(folder + "/chain.zsave", "chain\n"), "");
    EXPECT_EQ(kind(folder + "/chain.zsave"), 'l');
    EXPECT_EQ(readWholeFile(folder + "/sub/real.zsave", 100, text), "");
    EXPECT_EQ(text, "chain\n");
    // A link to a file that does not exist yet makes it.
    ASSERT_EQ(::symlink("sub/new.zsave", (folder + "/dangling.zsave").c_str()), 0);
    EXPECT_EQ(writeFileAtomically(folder + "/dangling.zsave", "new\n"), "");
    EXPECT_EQ(kind(folder + "/sub/new.zsave"), 'f');
    // A loop of links is refused.
    ASSERT_EQ(::symlink("loop-b", (folder + "/loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", (folder + "/loop-b").c_str()), 0);
    EXPECT_EQ(writeFileAtomically(folder + "/loop-a", "x"), "too many levels of symbolic links");

    // A folder, a pipe, a link to a pipe, and as root a device: refused and left as they were.
    ASSERT_EQ(::mkfifo((folder + "/pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("pipe", (folder + "/to-pipe").c_str()), 0);
    std::vector<std::pair<std::string, char>> refused = {
        {folder + "/sub", 'd'}, {folder + "/pipe", 'p'}, {folder + "/to-pipe", 'l'}};
    if (::geteuid() == 0 && ::mknod((folder + "/full").c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0)
        refused.push_back({folder + "/full", 'c'});
    else
        std::cout << "not root: no device to save over\n";
    for (const auto& [path, was] : refused) {
        EXPECT_NE(writeFileAtomically(path, "x").find("not a regular file"), std::string::npos)
            << path;
        EXPECT_EQ(kind(path), was) << path;
    }
    // Nothing else is left in the folder: no temporary file.
    EXPECT_EQ(std::system(("test $(ls -A '" + folder + "' | wc -l) -eq " +
                           std::to_string(6 + refused.size() - 1))
                              .c_str()),
              0);
    std::system(("rm -rf '" + folder + "'").c_str());
}

// Saving a game replaces nothing but a saved game: where a file that is not one stands (a note,
// an empty file, a near miss of the first line), or a link names one, it is refused with the
// reason and left byte for byte; a saved game, even one damaged past its first line, and a
// path where nothing stands are written.
TEST(SavedGameFile, ReplacesOnlyASavedGame) {
    const std::string folder = ::testing::TempDir() + "zarnith-over-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);
    const std::string game = deepSave();
    struct Case {
        const char* name;
        std::string before; // what stands at the path; nothing for a path where nothing does
        bool replaced;
    };
    const Case cases[] = {
        {"notes.zsave", "Shopping: herbs, tents.\nzarnith-save 1\n", false},
        {"empty.zsave", "", false},
        {"near.zsave", "zarnith-saved 1\n" + game.substr(game.find('\n') + 1), false},
        {"noblank.zsave", "zarnith-save\n", false},
        {"game.zsave", game, true},
        {"damaged.zsave", game.substr(0, game.size() / 2), true},
        {"new.zsave", "", true},
    };
    const std::string text = savedAfter({"ok", "click Start.ok", "tick 3"});
    for (const Case& c : cases) {
        const std::string path = folder + "/" + c.name;
        if (c.name != std::string("new.zsave")) {
            ASSERT_EQ(writeFileAtomically(path, c.before), "") << c.name;
        }
        const std::string why = writeSavedGame(path, text);
        std::string after;
        ASSERT_EQ(readWholeFile(path, saveSizeLimit, after), "") << c.name;
        if (c.replaced) {
            EXPECT_EQ(why, "") << c.name;
            EXPECT_EQ(after, text) << c.name;
        } else {
            EXPECT_EQ(why, "the file there is not a Zarnith saved game, and a save replaces "
                           "nothing else")
                << c.name;
            EXPECT_EQ(after, c.before) << c.name;
        }
    }
    // Through a link the file it names is the one looked at.
    ASSERT_EQ(::symlink("notes.zsave", (folder + "/to-notes.zsave").c_str()), 0);
    EXPECT_NE(writeSavedGame(folder + "/to-notes.zsave", text), "");
    ASSERT_EQ(::symlink("game.zsave", (folder + "/to-game.zsave").c_str()), 0);
    EXPECT_EQ(writeSavedGame(folder + "/to-game.zsave", game), "");
    std::string after;
    ASSERT_EQ(readWholeFile(folder + "/game.zsave", saveSizeLimit, after), "");
    EXPECT_EQ(after, game);
    // No temporary file is left beside them.
    EXPECT_EQ(std::system(("test $(ls -A '" + folder + "' | wc -l) -eq 9").c_str()), 0);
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
