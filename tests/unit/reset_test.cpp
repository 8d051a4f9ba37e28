// A run put back in place into a state it held before, or into any other, goes on exactly as a
// run restored afresh: resetTo at every point of the walkthrough where the game rests, taken in
// an order that makes it drop screens and create them again, and the rewinder over the states
// of one battle.
#include "model/snapshot.hpp"
#include "screens/game_screen.hpp"
#include "tools/script/console.hpp"
#include "tools/script/reader.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zarnith {
namespace {

class Quiet final : public Host {
public:
    void screenDropped(Screen&) override { ++dropped; }
    int dropped = 0;
};

struct Point {
    std::size_t done; // lines of the walkthrough played before it
    Snapshot state;
};

std::vector<std::string> walkthroughLines() {
    std::vector<std::string> lines;
    std::string problem;
    EXPECT_TRUE(script::readScript(ZARNITH_WALKTHROUGH, lines, problem)) << problem;
    return lines;
}

// What the console prints for the lines from `from` on, at most `count` of them, played in the
// run as it is.
std::string playOn(Run& run, const std::vector<std::string>& lines, std::size_t from,
                   std::size_t count) {
    std::ostringstream out;
    script::Console console(run, out);
    for (std::size_t i = from; i < lines.size() && i < from + count; ++i) {
        if (!console.perform(i + 1, lines[i]))
            break;
    }
    return out.str();
}

TEST(ResetTo, EveryRestingPointOfTheWalkthroughInOneRunPlaysOnAsARestoredRun) {
    const std::vector<std::string> lines = walkthroughLines();
    std::vector<Point> points;
    {
        Quiet host;
        zarnith::Run run(host, makeScreen);
        run.start();
        std::ostringstream out;
        script::Console console(run, out);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_TRUE(console.perform(i + 1, lines[i])) << out.str();
            if (run.settled())
                points.push_back({i + 1, snapshotOf(run)});
        }
    }
    ASSERT_GT(points.size(), 200u);
    constexpr std::size_t ahead = 60; // lines played on from each point

    Quiet host;
    auto reused = std::make_unique<zarnith::Run>(host, makeScreen);
    reused->start();
    reused->dismiss(); // the greeting, so that the run rests between events
    // Last to first, then first to last: the early points hold fewer screens than the late.
    std::vector<std::size_t> order;
    for (std::size_t i = points.size(); i-- > 0;)
        order.push_back(i);
    for (std::size_t i = 0; i < points.size(); i += 7)
        order.push_back(i);
    for (const std::size_t i : order) {
        const Point& point = points[i];
        SCOPED_TRACE("after line " + std::to_string(point.done));
        ASSERT_TRUE(resetTo(*reused, point.state));
        ASSERT_TRUE(reused->settled());
        ASSERT_EQ(snapshotOf(*reused), point.state);
        Quiet freshHost;
        zarnith::Run fresh(freshHost, makeScreen);
        restore(fresh, point.state);
        const std::string expected = playOn(fresh, lines, point.done, ahead);
        ASSERT_EQ(playOn(*reused, lines, point.done, ahead), expected);
        ASSERT_EQ(snapshotOf(*reused), snapshotOf(fresh));
        // Where the lines played on leave a box open, it is answered, so that the run rests
        // between events for the next point; the end of the walkthrough ends the run.
        while (!reused->boxes().empty())
            reused->dismiss();
        if (reused->ended()) {
            reused = std::make_unique<zarnith::Run>(host, makeScreen);
            reused->start();
            reused->dismiss();
        }
    }
    EXPECT_GT(host.dropped, 0) << "no point held fewer screens than the one before it";
}

TEST(ResetTo, RefusesARunThatDoesNotRestAndChangesNothing) {
    Quiet host;
    zarnith::Run run(host, makeScreen);
    run.start(); // the greeting is open
    const Snapshot before = snapshotOf(run);
    zarnith::Run other(host, makeScreen);
    other.start();
    other.dismiss();
    other.tick();
    EXPECT_FALSE(resetTo(run, snapshotOf(other)));
    EXPECT_EQ(snapshotOf(run), before);
    EXPECT_EQ(run.boxes().size(), 1u);
}

// The states of the first battle of a new game, each marked against the battle's start, are
// put back in any order exactly as they were.
TEST(Rewinder, PutsTheRunBackIntoEveryMarkedStateOfABattle) {
    Quiet host;
    zarnith::Run run(host, makeScreen);
    run.start();
    std::ostringstream out;
    script::Console console(run, out);
    const std::vector<std::string> opening = {
        "ok",     "click Start.fire",      "click Start.ok", "tick 5", "click sel.cam",
        "tick 5", "dblclick camp.Option1", "tick 5",         "ok",     "tick 5"};
    for (std::size_t i = 0; i < opening.size(); ++i)
        ASSERT_TRUE(console.perform(i + 1, opening[i])) << out.str();
    ASSERT_TRUE(run.settled());
    Rewinder rewinder(run);
    ASSERT_EQ(rewinder.base(), snapshotOf(run));

    struct Marked {
        Rewinder::Mark mark;
        Snapshot state;
    };
    std::vector<Marked> marked{{*rewinder.mark(), snapshotOf(run)}};
    // Flare, then Focus, then Flare again, each played until the game rests.
    const std::vector<std::string> turn = {"tick 5", "ok", "tick 5", "ok", "tick 5"};
    for (const char* action : {"click Bat.F1", "click Bat.Command2", "click Bat.F1"}) {
        ASSERT_TRUE(console.perform(100, action)) << out.str();
        for (const std::string& line : turn)
            ASSERT_TRUE(console.perform(101, line)) << out.str();
        ASSERT_TRUE(run.settled());
        const auto mark = rewinder.mark();
        ASSERT_TRUE(mark.has_value());
        marked.push_back({*mark, snapshotOf(run)});
    }
    EXPECT_NE(marked[1].mark, marked[2].mark);
    for (const std::size_t i : {2u, 0u, 3u, 1u, 1u, 3u, 2u, 0u}) {
        ASSERT_TRUE(rewinder.rewind(marked[i].mark));
        EXPECT_TRUE(run.settled());
        EXPECT_EQ(snapshotOf(run), marked[i].state) << "mark " << i;
        EXPECT_EQ(rewinder.mark(), marked[i].mark) << "mark " << i;
    }
    // Played on from a rewound state, the battle goes as it went the first time.
    ASSERT_TRUE(rewinder.rewind(marked[1].mark));
    ASSERT_TRUE(console.perform(200, "click Bat.Command2"));
    for (const std::string& line : turn)
        ASSERT_TRUE(console.perform(201, line));
    EXPECT_EQ(snapshotOf(run), marked[2].state);
}

} // namespace
} // namespace zarnith
