// The timeline's own parts: the delta of a saved game's lines against the one before, and the
// timeline's file, over the walkthrough's whole game and over damaged files.
#include "model/words.hpp"
#include "screens/savegame.hpp"
#include "session/line_delta.hpp"
#include "session/timeline.hpp"
#include "tools/script/console.hpp"
#include "tools/script/reader.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zarnith {
namespace {

// The delta is a list of line operations. For a caption going from "5" to "4" in a line such as
// sel.HP "5" enabled visible, it is "~8 17 4": keep the line's first 8 bytes and its last 17, and
// put 4 between them.
std::string deltaOf(std::string_view before, std::string_view after) {
    std::string delta;
    appendDelta(before, after, delta);
    return delta;
}

// Checks the round trip, not the form: whatever operations appendDelta picks, applyDelta must
// rebuild the second text byte for byte from the first. The cases lean on what a line matcher
// finds hard, such as moved lines, repeated names, blank lines and content that itself reads like
// an operation.
TEST(LineDelta, MakesEachTextFromTheOneBefore) {
    struct Case {
        const char* what;
        std::string before, after;
    };
    const std::vector<Case> cases = {
        {"the same", "a 1\nb 2\n", "a 1\nb 2\n"},
        {"from nothing", "", "zarnith-save 1\nsel.money \"10\"\n"},
        {"to nothing", "a 1\nb 2\n", ""},
        {"a caption changed", "sel.HP \"5\" enabled visible\nsel.MP \"5\" enabled visible\n",
         "sel.HP \"4\" enabled visible\nsel.MP \"5\" enabled visible\n"},
        {"a screen created between", "screen A x\nA.a 1\nscreen C x\nC.c 1\n",
         "screen A x\nA.a 1\nscreen B x\nB.b 1\nscreen C x\nC.c 1\n"},
        {"lines gone", "a 1\nb 2\nc 3\nd 4\n", "a 1\nd 4\n"},
        {"a line moved up", "a 1\nb 2\nc 3\n", "c 3\na 1\nb 2\n"},
        {"a line moved down", "a 1\nb 2\nc 3\n", "b 2\nc 3\na 1\n"},
        {"one name twice", "x 1\nx 2\nx 3\n", "x 3\nx 1\nx 9\n"},
        {"blank lines", "\n\na 1\n\n", "\na 2\n\n\n"},
        {"a line made shorter and longer", "k abcdefgh\nm 1\n", "k ah\nm 1234567890\n"},
        {"a line that looks like an op", "=1\n-2\n", "+3\n~1 1 x\n=1\n"},
    };
    for (const Case& c : cases) {
        const std::string delta = deltaOf(c.before, c.after);
        std::string made;
        std::string problem;
        // Ends the test at the first refusal, since the text made is only worth comparing when the
        // delta was accepted.
        ASSERT_TRUE(applyDelta(c.before, delta, made, problem)) << c.what << ": " << problem;
        EXPECT_EQ(made, c.after) << c.what << "\n" << delta;
    }
    // A caption changed costs its change, not the line.
    EXPECT_EQ(deltaOf("sel.HP \"5\" enabled visible\n", "sel.HP \"4\" enabled visible\n"),
              "~8 17 4\n");
}

// A delta has to account for each line of the text before, no more and no fewer. Against two
// lines, "=1" leaves one over, while "-1" and "=2" together ask for three. Counts must be plain
// too: "=0" and "=02" are both refused.
TEST(LineDelta, RefusesWhatIsNotADeltaOfTheTextBefore) {
    struct Case {
        const char* delta;
        const char* problem;
    };
    // Both lines are 3 bytes long, so "~1 9 x" fails because it wants to keep 1 + 9 bytes of the
    // first. After "=2" no line is left for a "~" to change.
    const std::string before = "a 1\nb 2\n";
    const std::vector<Case> cases = {
        {"=3\n", "reaches past the end"}, {"-1\n=2\n", "reaches past the end"},
        {"=1\n", "ends before the end"},  {"=0\n=2\n", "is not a change"},
        {"=02\n", "is not a change"},     {"=2x\n", "is not a change"},
        {"?2\n", "is not a change"},      {"~1 9 x\n=1\n", "reaches past the line"},
        {"~1\n=1\n", "is not a change"},  {"~a 1 x\n=1\n", "is not a change"},
        {"=2\n~0 0 x\n", "reaches past"},
    };
    for (const Case& c : cases) {
        std::string made;
        std::string problem;
        EXPECT_FALSE(applyDelta(before, c.delta, made, problem)) << c.delta;
        // Looks for a part of the message only, so the wording around the reason can differ from
        // case to case.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.delta << ": " << problem;
    }
}

// The walkthrough's whole game, played by the console, which keeps its timeline as the session
// keeps a game's.
Timeline walkthroughTimeline() {
    std::vector<std::string> lines;
    std::string problem;
    // EXPECT and not ASSERT here and below: a fatal assertion returns without a value, which a
    // function that returns a Timeline cannot do.
    EXPECT_TRUE(script::readScript(ZARNITH_WALKTHROUGH, lines, problem)) << problem;
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    script::TextSource source(text);
    std::ostringstream out;
    script::Console console(source, out);
    EXPECT_EQ(console.play(), script::ExitStatus::Held) << out.str();
    // Returned by value, so the caller's timeline outlives the console, which ends with this
    // function.
    return console.timeline();
}

TEST(TimelineFile, TheWalkthroughsWholeGameIsSmallAndEveryPointLoads) {
    const Timeline timeline = walkthroughTimeline();
    // 72 battles, with a point before and after each but where the script goes on without a
    // rest between (once after a battle, and at its end).
    EXPECT_EQ(timeline.last().battle, 72);
    // Two points for each of 72 battles would be 144, and the allowance of 3 makes the least 141.
    // It is fatal because point 97 is read by its index further down.
    ASSERT_GE(timeline.size(), 2u * 72u - 3u);
    EXPECT_LE(timeline.bytes(), 64u * 1024u);
    // Ties the reported size to the text itself, so the limits above and below measure what a file
    // would hold.
    EXPECT_EQ(timeline.bytes(), timeline.text().size());
    std::string problem;
    std::size_t whole = 0;
    for (std::size_t i = 0; i < timeline.size(); ++i) {
        // Rebuilds the point's full saved game, which readSave must then accept by itself. Adding
        // up the sizes gives what the points would take without deltas.
        const std::string game = timeline.gameAt(i);
        whole += game.size();
        EXPECT_TRUE(readSave(game, problem).has_value()) << describe(timeline.point(i)) << problem;
    }
    // Kept whole, the points would be more than ten times as large.
    EXPECT_GT(whole, 10 * timeline.bytes());

    // Reading back must lose nothing: the text comes out identical, and a game far into the chain
    // of deltas is rebuilt the same.
    const std::optional<Timeline> read = Timeline::read(timeline.text(), problem);
    ASSERT_TRUE(read.has_value()) << problem;
    EXPECT_EQ(read->text(), timeline.text());
    EXPECT_EQ(read->gameAt(97), timeline.gameAt(97));
}

// Going back cuts the timeline at the point: what is left is the timeline as it stood when the
// point was added, checksum and all, and it grows from there as a new one would.
TEST(TimelineFile, KeptUpToAPointItIsTheTimelineAsItWasThen) {
    const Timeline whole = walkthroughTimeline();
    // The ends and a point between them. The last value is size() - 2 because each round also adds
    // the point after the cut, and point + 1 must still exist.
    for (const std::size_t point :
         {std::size_t{0}, std::size_t{1}, std::size_t{70}, whole.size() - 2}) {
        Timeline made;
        for (std::size_t i = 0; i <= point; ++i)
            made.add(whole.point(i), whole.gameAt(i));
        Timeline cut = whole;
        // The point itself is kept: cutting at 1 leaves points 0 and 1, just as the loop above
        // added them.
        cut.keepUpTo(point);
        EXPECT_EQ(cut.text(), made.text()) << point;
        // Equal text after the cut is not enough. The next point is stored as a change from the
        // last game kept, so a cut that still remembered a later game would write a different
        // delta here.
        cut.add(whole.point(point + 1), whole.gameAt(point + 1));
        made.add(whole.point(point + 1), whole.gameAt(point + 1));
        EXPECT_EQ(cut.text(), made.text()) << point;
        std::string problem;
        EXPECT_TRUE(Timeline::read(cut.text(), problem).has_value()) << problem;
    }
}

// Seals a body with a matching checksum, so that a deliberately wrong line is reached and refused
// for itself and not for the checksum. The body must end with a newline, or the checksum would not
// start a line of its own.
std::string withChecksum(std::string body) {
    return body + "checksum " + hex64(checksumOf(body)) + "\n";
}

TEST(TimelineFile, ADamagedFileIsRefusedWithItsReason) {
    Timeline timeline;
    const Timeline walked = walkthroughTimeline();
    for (std::size_t i = 0; i < 4; ++i)
        timeline.add(walked.point(i), walked.gameAt(i));
    const std::string good = timeline.text();
    const std::string body = good.substr(0, good.rfind("checksum "));
    // Start of the line for the point after battle 1; the + 1 steps over the newline in the search
    // text. That point must be among the four added, because the cases below splice into its line.
    const std::size_t second = body.find("\npoint after 1 ") + 1;
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
    };
    std::string flipped = good;
    // Changes one bit and keeps the length, so only the content differs from the good file.
    flipped[good.size() / 2] ^= 1;
    // The offsets skip the words replaced: "point after" is 11 characters, and "point after 1" is
    // 13. The rest of the line stays as it was, which leaves a single thing wrong in each resealed
    // body.
    const std::vector<Case> cases = {
        {"a byte flipped", flipped, "the checksum does not match"},
        {"cut short", good.substr(0, good.size() - 30), "checksum"},
        {"empty", "", "not a Zarnith timeline"},
        {"a saved game", walked.gameAt(0), "not a Zarnith timeline"},
        {"another version", withChecksum("zarnith-timeline 2" + body.substr(body.find('\n'))),
         "not a Zarnith"},
        {"a point of neither moment",
         withChecksum(body.substr(0, second) + "point during" + body.substr(second + 11)),
         "neither before nor after"},
        {"a battle that is no number",
         withChecksum(body.substr(0, second) + "point after 01" + body.substr(second + 13)),
         "is not a battle's number"},
        {"an op past the game", withChecksum(body + "=999\n"), "reaches past the end"},
        {"a line of nothing it knows", withChecksum(body + "hello\n"), "unexpected \"hello\""},
        {"text after the checksum", good + "point\n", "checksum"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(Timeline::read(c.text, problem).has_value()) << c.what;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    }
    std::string problem;
    // The undamaged file still loads, so the refusals above come from the damage. A timeline
    // without points is a valid file as well.
    EXPECT_TRUE(Timeline::read(good, problem).has_value()) << problem;
    EXPECT_TRUE(Timeline::read(Timeline().text(), problem).has_value()) << problem;
}

} // namespace
} // namespace zarnith
