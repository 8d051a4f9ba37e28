// The screen model's rules, shown on small screens of the tests' own.
#include "model/run.hpp"
#include "model/text.hpp"
#include "tests/support/set_up.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarnith {
namespace {

// A screen with a bit of everything: two option groups (one on the screen, one in a frame), a
// button, a label that counts the ticks of a watcher, and a timer that starts disabled.
class Panel final : public Screen {
public:
    explicit Panel(Run& run, ScreenId id) : Screen(run, {.id = id, .caption = "Panel"}) {
        left.onClick([this] { clicks.push_back("left"); });
        right.onClick([this] { clicks.push_back("right"); });
        go.onClick([this] { clicks.push_back("go"); });
        watch.onTick([this] { ticks.setCaption(writeNumber(strictParse(ticks.caption()) + 1)); });
        once.onTick([this] {
            once.setEnabled(false);
            clicks.push_back("once");
        });
    }

    OptionButton left{*this, {.name = "left", .focus = 2}};
    OptionButton right{*this, {.name = "right", .focus = 1}};
    Button go{*this, {.name = "go", .visible = false, .focus = 0}};
    Frame box{*this, {.name = "box"}};
    OptionButton inside{*this, {.name = "inside", .parent = "box", .focus = 5}};
    Frame shut{*this, {.name = "shut", .visible = false}};
    OptionButton behind{*this, {.name = "behind", .parent = "shut", .focus = 6}};
    Label ticks{*this, {.name = "ticks", .caption = "0"}};
    Timer watch{*this, {.name = "watch"}};
    Timer once{*this, {.name = "once", .enabled = false}};
    std::vector<std::string> clicks;
    bool refusing = false; // the screen accepts no event now

    bool accepts(const Control*) const override { return !refusing; }
};

class ScriptedHost final : public Host {
public:
    std::vector<Box> shown;
    void boxOpened(const Box& box) override { shown.push_back(box); }
};

// A handler that shows a box, notes that it goes on, and then does what is left.
Task tellThen(
    Run& run, std::string text, std::vector<std::string>& log,
    std::function<void()> after = [] {}) {
    log.push_back("open " + text);
    co_await run.messageBox(text, Icon::None);
    log.push_back("after " + text);
    after();
}

struct ModelTest : ::testing::Test {
    ScriptedHost host;
    std::vector<ScreenId> made;
    zarnith::Run run{host, [this](ScreenId id, zarnith::Run& r) -> std::unique_ptr<Screen> {
                         made.push_back(id);
                         return std::make_unique<Panel>(r, id);
                     }};
    Panel& panel(ScreenId id) { return static_cast<Panel&>(TestSetUp::ensureScreen(run, id)); }
};

// A number kept as a caption never overflows: a sum past the range of a Number stops at its
// end, and a count with a limit stops at the limit (a value above it, kept, is not lowered).
TEST_F(ModelTest, ASumStopsAtTheEndOfItsRangeOrItsLimit) {
    Label& count = panel(ScreenId::Start).ticks;
    const std::string max = writeNumber(std::numeric_limits<Number>::max());
    const std::string min = writeNumber(std::numeric_limits<Number>::min());
    struct Case {
        std::string from;
        std::int64_t amount;
        std::optional<Number> limit;
        std::string to;
    };
    for (const Case& c : std::vector<Case>{{max, 1, {}, max},
                                           {"9223372036854775800", 100, {}, max},
                                           {min, -1, {}, min},
                                           {"-5", -3, {}, "-8"},
                                           {"7", 2, 10, "9"},
                                           {"9", 2, 10, "10"},
                                           {"10", 1, 10, "10"},
                                           {"12", 1, 10, "12"},
                                           {max, 1, 999, max}}) {
        count.setCaption(c.from);
        if (c.limit)
            count.addUpTo(c.amount, *c.limit);
        else
            count.add(c.amount);
        EXPECT_EQ(count.caption(), c.to) << c.from << " + " << c.amount;
    }
}

TEST_F(ModelTest, CreatesAScreenOnceOnFirstReferenceWithItsDeclaredValues) {
    EXPECT_EQ(run.existing(ScreenId::sel), nullptr);
    Panel& sel = panel(ScreenId::sel);
    panel(ScreenId::sel);
    EXPECT_EQ(made, std::vector<ScreenId>{ScreenId::sel});
    EXPECT_FALSE(sel.visible());
    EXPECT_EQ(sel.ticks.caption(), "0");
    EXPECT_FALSE(sel.go.visible());
    EXPECT_TRUE(sel.watch.enabled());
    EXPECT_FALSE(sel.once.enabled());
    EXPECT_EQ(sel.inside.parent(), &sel.box);
}

TEST_F(ModelTest, ATimerThatStartsDuringARoundTicksFirstInTheNextOne) {
    Panel& sel = panel(ScreenId::sel);
    // The watcher on sel creates Bat in its first tick; Bat's watcher waits for the next round.
    sel.watch.onTick([this] { panel(ScreenId::Bat); });
    run.tick();
    ASSERT_NE(run.existing(ScreenId::Bat), nullptr);
    EXPECT_EQ(panel(ScreenId::Bat).ticks.caption(), "0");
    run.tick();
    EXPECT_EQ(panel(ScreenId::Bat).ticks.caption(), "1");

    // A timer enabled by another timer's handler also waits for the next round.
    sel.watch.onTick([&sel] { sel.once.setEnabled(true); });
    run.tick();
    EXPECT_TRUE(sel.clicks.empty());
    run.tick();
    EXPECT_EQ(sel.clicks, std::vector<std::string>{"once"});
    EXPECT_FALSE(sel.once.enabled());
}

TEST_F(ModelTest, ARoundThatChangesNothingSaysSo) {
    Panel& sel = panel(ScreenId::sel);
    EXPECT_TRUE(run.tick()); // the watcher counts
    sel.watch.onTick([&sel] { sel.ticks.setCaption("same"); });
    EXPECT_TRUE(run.tick());
    const auto revision = run.revision();
    EXPECT_FALSE(run.tick());
    EXPECT_EQ(run.revision(), revision);
}

TEST_F(ModelTest, ShowingAScreenFocusesTheFirstControlThatCanTakeIt) {
    Panel& sel = panel(ScreenId::sel);
    sel.show();
    // "go" comes first but is hidden; the option button "right" takes the focus, becomes
    // selected and runs its Click.
    EXPECT_EQ(sel.focused(), &sel.right);
    EXPECT_TRUE(sel.right.selected());
    EXPECT_EQ(sel.clicks, std::vector<std::string>{"right"});

    // A click moves the focus; showing the screen again returns to it.
    EXPECT_EQ(run.click(sel.left), Refusal::None);
    EXPECT_TRUE(sel.left.selected());
    EXPECT_FALSE(sel.right.selected());
    EXPECT_FALSE(sel.inside.selected());
    sel.hide();
    sel.show();
    EXPECT_EQ(sel.focused(), &sel.left);
    EXPECT_EQ(sel.clicks, (std::vector<std::string>{"right", "left"}));

    // When the last focused control can no longer take the focus, the first showing's rule
    // applies again; the option it lands on is not selected, so its Click runs.
    sel.hide();
    sel.left.setEnabled(false);
    sel.show();
    EXPECT_EQ(sel.focused(), &sel.right);
    EXPECT_TRUE(sel.right.selected());
    EXPECT_EQ(sel.clicks, (std::vector<std::string>{"right", "left", "right"}));
}

// A focused control that can no longer take the focus hands it on as Tab would, from its own
// place in the focus order, so that a key never acts where nothing is framed. The move happens
// inside whatever handler hid the control, so it never selects or clicks anything.
TEST_F(ModelTest, AFocusedControlThatGoesHandsTheFocusOnAsTabWould) {
    Panel& sel = panel(ScreenId::sel);
    sel.go.setVisible(true);
    sel.show();
    ASSERT_EQ(run.click(sel.inside), Refusal::None);
    ASSERT_EQ(run.click(sel.go), Refusal::None);
    sel.clicks.clear();

    // The next stop, the screen's option group, has none selected: moving onto it would select
    // "right" and run its Click, so it is passed over for the stop after it.
    sel.go.setVisible(false);
    EXPECT_EQ(sel.focused(), &sel.inside);
    EXPECT_FALSE(sel.right.selected());
    EXPECT_TRUE(sel.clicks.empty());

    // Nothing after the last stop ("behind" sits in a hidden frame): the move wraps round to
    // the first, now the group's selected button, which takes the focus as it is.
    ASSERT_EQ(run.click(sel.left), Refusal::None);
    ASSERT_EQ(run.click(sel.inside), Refusal::None);
    sel.clicks.clear();
    sel.inside.setEnabled(false);
    EXPECT_EQ(sel.focused(), &sel.left);
    EXPECT_TRUE(sel.left.selected());
    EXPECT_FALSE(sel.right.selected());
    EXPECT_TRUE(sel.clicks.empty());

    // With no stop that takes it the screen keeps the focus it had, which acts on nothing.
    sel.right.setVisible(false);
    sel.left.setEnabled(false);
    EXPECT_EQ(sel.focused(), &sel.left);
    EXPECT_EQ(run.key(sel, Key::Space), Refusal::None);
    EXPECT_TRUE(sel.clicks.empty());

    // A hidden screen keeps the control that had the focus: showing it again decides.
    sel.left.setEnabled(true);
    sel.hide();
    sel.go.setVisible(true);
    sel.left.setVisible(false);
    EXPECT_EQ(sel.focused(), &sel.left);
    sel.show();
    EXPECT_EQ(sel.focused(), &sel.go);
}

TEST_F(ModelTest, OptionGroupsAreTheScreenAndEachFrame) {
    Panel& sel = panel(ScreenId::sel);
    sel.show();
    ASSERT_TRUE(sel.right.selected());
    EXPECT_EQ(run.click(sel.inside), Refusal::None);
    EXPECT_TRUE(sel.inside.selected());
    EXPECT_TRUE(sel.right.selected());
}

TEST_F(ModelTest, RefusesClicksThatCannotHappen) {
    Panel& sel = panel(ScreenId::sel);
    EXPECT_EQ(run.click(sel.right), Refusal::NotShown);
    sel.show();
    EXPECT_EQ(run.click(sel.go), Refusal::Unreachable);
    EXPECT_EQ(run.click(sel.behind), Refusal::Unreachable); // its frame is hidden
    EXPECT_EQ(run.click(sel.ticks), Refusal::WrongKind);
    EXPECT_EQ(run.doubleClick(sel.go), Refusal::WrongKind);
    std::vector<std::string> log;
    sel.go.onClick([&] { return tellThen(run, "hello", log); });
    sel.go.setVisible(true);
    EXPECT_EQ(run.click(sel.go), Refusal::None);
    EXPECT_EQ(run.click(sel.left), Refusal::BoxOpen);
    EXPECT_EQ(run.key(sel, Key::Tab), Refusal::BoxOpen);
    EXPECT_EQ(run.close(sel), Refusal::BoxOpen);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "hello");
    EXPECT_FALSE(sel.left.selected());
    EXPECT_EQ(run.dismiss(), Refusal::None);
    EXPECT_EQ(run.dismiss(), Refusal::NoBox);
    EXPECT_EQ(log, (std::vector<std::string>{"open hello", "after hello"}));
}

// A screen that does not accept its controls now refuses every event that would reach a
// handler, from the mouse, the keyboard and the close box, as a disabled control refuses
// them, and nothing changes; a key that only moves the focus still moves it.
TEST_F(ModelTest, AScreenThatAcceptsNothingNowRefusesEveryEventThatWouldRunAHandler) {
    Panel& sel = panel(ScreenId::sel);
    sel.go.setVisible(true);
    sel.show();
    ASSERT_EQ(run.click(sel.right), Refusal::None);
    sel.clicks.clear();
    sel.refusing = true;
    // A key that only moves the focus still moves it: onto go, then back onto right, which is
    // selected already.
    EXPECT_EQ(run.key(sel, Key::Backtab), Refusal::None);
    ASSERT_EQ(sel.focused(), &sel.go);
    EXPECT_EQ(run.key(sel, Key::Space), Refusal::Unreachable); // would press go
    EXPECT_EQ(run.key(sel, Key::Enter), Refusal::Unreachable);
    EXPECT_EQ(run.key(sel, Key::Tab), Refusal::None);
    ASSERT_EQ(sel.focused(), &sel.right);
    const std::uint64_t before = run.revision();
    EXPECT_EQ(run.clickable(sel.go), Refusal::Unreachable);
    EXPECT_EQ(run.click(sel.go), Refusal::Unreachable);
    EXPECT_EQ(run.click(sel.left), Refusal::Unreachable);
    EXPECT_EQ(run.doubleClick(sel.left), Refusal::Unreachable);
    EXPECT_EQ(run.secondClick(sel.right), Refusal::Unreachable);
    EXPECT_EQ(run.key(sel, Key::Space), Refusal::Unreachable); // the double click of right
    EXPECT_EQ(run.key(sel, Key::Right), Refusal::Unreachable); // would select left
    EXPECT_EQ(run.key(sel, Key::Tab), Refusal::Unreachable);   // would select inside
    EXPECT_EQ(run.closable(sel), Refusal::Unreachable);
    EXPECT_EQ(run.close(sel), Refusal::Unreachable);
    EXPECT_EQ(run.revision(), before);
    EXPECT_TRUE(sel.clicks.empty());
    EXPECT_EQ(sel.focused(), &sel.right);
    EXPECT_FALSE(sel.left.selected());
    EXPECT_FALSE(sel.inside.selected());

    sel.refusing = false;
    EXPECT_EQ(run.clickable(sel.go), Refusal::None);
    EXPECT_EQ(run.key(sel, Key::Right), Refusal::None);
    EXPECT_EQ(run.key(sel, Key::Tab), Refusal::None);
    EXPECT_EQ(sel.clicks, (std::vector<std::string>{"left"}));
    EXPECT_TRUE(sel.inside.selected());
    EXPECT_EQ(sel.focused(), &sel.inside);
}

// The desktop game delivers the two halves of a double click itself; the close box of a shown
// window runs what its screen says it runs.
TEST_F(ModelTest, TheSecondHalfOfADoubleClickAndTheCloseBoxReachTheirHandlersOnTheirOwnTerms) {
    Panel& sel = panel(ScreenId::sel);
    std::vector<std::string> doubles;
    sel.right.onDblClick([&] { doubles.push_back("right"); });
    EXPECT_EQ(run.secondClick(sel.right), Refusal::NotShown);
    EXPECT_EQ(run.close(sel), Refusal::NotShown);

    sel.show();
    sel.clicks.clear();
    EXPECT_EQ(run.secondClick(sel.right), Refusal::None);
    EXPECT_EQ(doubles, std::vector<std::string>{"right"});
    EXPECT_TRUE(sel.clicks.empty());
    EXPECT_EQ(run.doubleClick(sel.right), Refusal::None);
    EXPECT_EQ(sel.clicks, std::vector<std::string>{"right"});
    EXPECT_EQ(doubles, (std::vector<std::string>{"right", "right"}));

    // The panel's close box does nothing; a screen that names a control runs its Click.
    EXPECT_EQ(run.close(sel), Refusal::None);
    EXPECT_FALSE(run.ended());
}

// Boxes stack: a timer may open a box while a click's box is open. Each dismissal closes the
// innermost and resumes the handler that opened it; the others wait.
TEST_F(ModelTest, BoxesStackAndEachDismissalResumesItsOwnHandler) {
    Panel& sel = panel(ScreenId::sel);
    sel.show();
    std::vector<std::string> log;
    sel.go.setVisible(true);
    sel.go.onClick([&] { return tellThen(run, "click", log); });
    sel.once.onTick([&] {
        sel.once.setEnabled(false);
        return tellThen(run, "timer", log);
    });
    ASSERT_EQ(run.click(sel.go), Refusal::None);
    sel.once.setEnabled(true);
    run.tick();
    run.tick();
    ASSERT_EQ(run.boxes().size(), 2u);
    EXPECT_EQ(run.boxes().back().text, "timer");
    EXPECT_EQ(run.dismiss(), Refusal::None);
    EXPECT_EQ(log, (std::vector<std::string>{"open click", "open timer", "after timer"}));
    EXPECT_EQ(run.dismiss(), Refusal::None);
    EXPECT_EQ(log.back(), "after click");
    EXPECT_TRUE(run.boxes().empty());
}

// A watcher that opens a box before it changes what it watches shows the box once, however
// long the box stays open, while every other timer keeps ticking behind it.
TEST_F(ModelTest, ATimerWaitingOnItsBoxDropsItsTicksWhileOthersRun) {
    Panel& sel = panel(ScreenId::sel);
    Panel& bat = panel(ScreenId::Bat);
    int watches = 0;
    std::vector<std::string> log;
    bat.watch.onTick([&]() -> Task {
        ++watches;
        if (bat.ticks.caption() != "0")
            return {};
        return tellThen(run, "You were defeated", log, [&] { bat.ticks.setCaption("1"); });
    });
    run.tick();
    for (int i = 0; i < 5; ++i)
        run.tick();
    EXPECT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(watches, 1);
    // sel's watcher ticked in the round that opened the box and in the five behind it.
    EXPECT_EQ(sel.ticks.caption(), "6");
    EXPECT_EQ(run.dismiss(), Refusal::None);
    EXPECT_EQ(bat.ticks.caption(), "1");
    run.tick();
    EXPECT_EQ(watches, 2);
    EXPECT_EQ(host.shown.size(), 1u);
}

// The end of the run drops every pending tick and every handler still waiting on a box: none of
// them ever goes on.
TEST_F(ModelTest, NothingRunsAfterTheEndOfTheRun) {
    Panel& sel = panel(ScreenId::sel);
    Panel& bat = panel(ScreenId::Bat);
    sel.show();
    std::vector<std::string> log;
    bat.once.onTick([&] {
        bat.once.setEnabled(false);
        return tellThen(run, "waiting", log);
    });
    bat.once.setEnabled(true);
    run.tick();
    run.tick();
    ASSERT_EQ(run.boxes().size(), 1u);
    // sel's watcher ticks first in each round; ending the run there drops bat's due tick.
    sel.watch.onTick([&] { return tellThen(run, "farewell", log, [&] { run.end(); }); });
    run.tick();
    ASSERT_EQ(run.boxes().size(), 2u);
    const std::string batTicks = bat.ticks.caption();
    EXPECT_EQ(run.dismiss(), Refusal::None);
    EXPECT_TRUE(run.ended());
    EXPECT_TRUE(run.boxes().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"open waiting", "open farewell", "after farewell"}));
    EXPECT_EQ(bat.ticks.caption(), batTicks);
    EXPECT_FALSE(sel.visible());
    EXPECT_FALSE(run.tick());
    EXPECT_EQ(run.click(sel.left), Refusal::Ended);
    EXPECT_EQ(run.key(sel, Key::Tab), Refusal::Ended);
    EXPECT_EQ(run.dismiss(), Refusal::Ended);
}

// A handler that lets go of a part of itself that waits on a box (which only a cast to void
// gets past the compiler) is an error at once: its box closes, and nothing resumes the freed
// part. A box opened outside any handler is an error too: nothing would hold what waits on it.
TEST_F(ModelTest, ABoxThatNoHandlerWaitsOnIsAnErrorNeverAResumedFrame) {
    Panel& sel = panel(ScreenId::sel);
    sel.show();
    std::vector<std::string> log;
    const std::vector<std::function<Task()>> droppers = {
        [&]() -> Task {
            (void)tellThen(run, "dropped", log);
            co_return;
        },
        [&]() -> Task {
            (void)tellThen(run, "dropped", log);
            co_await run.messageBox("second", Icon::None);
        },
    };
    for (const auto& dropper : droppers) {
        sel.go.onClick(dropper);
        sel.go.setVisible(true);
        EXPECT_THROW(run.click(sel.go), std::logic_error);
        EXPECT_TRUE(run.boxes().empty());
        EXPECT_EQ(run.dismiss(), Refusal::NoBox);
        // The control takes its events again.
        sel.go.onClick([&] { log.push_back("again"); });
        EXPECT_EQ(run.click(sel.go), Refusal::None);
        EXPECT_EQ(log.back(), "again");
    }
    Task outside = tellThen(run, "outside", log);
    EXPECT_TRUE(outside.done());
    EXPECT_THROW(outside.rethrow(), std::logic_error);
    EXPECT_TRUE(run.boxes().empty());
}

class Greeting final : public Screen {
public:
    explicit Greeting(Run& run) : Screen(run, {.id = ScreenId::Start}) {}
    Task load() override { co_await run().messageBox("Welcome", Icon::None); }
    OptionButton water{*this, {.name = "water", .focus = 0}};
};

TEST_F(ModelTest, TheStartOfTheRunShowsTheStartScreenAfterItsLoad) {
    ScriptedHost greeter;
    zarnith::Run start(greeter,
                       [](ScreenId, zarnith::Run& r) { return std::make_unique<Greeting>(r); });
    start.start();
    ASSERT_EQ(greeter.shown.size(), 1u);
    const Screen& screen = *start.existing(ScreenId::Start);
    EXPECT_FALSE(screen.visible());
    EXPECT_EQ(start.dismiss(), Refusal::None);
    EXPECT_TRUE(screen.visible());
    EXPECT_TRUE(screen.find("water")->selected());
}

} // namespace
} // namespace zarnith
