// The screen model's rules, shown on small screens of the tests' own.
#include "model/run.hpp"
#include "model/text.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
};

class ScriptedHost final : public Host {
public:
    std::function<void(Run&, const Box&)> onBox = [](Run&, const Box&) {};
    std::vector<Box> shown;
    void waitOnBox(Run& run, const Box& box) override {
        shown.push_back(box);
        onBox(run, box);
    }
};

struct ModelTest : ::testing::Test {
    ScriptedHost host;
    std::vector<ScreenId> made;
    zarnith::Run run{host, [this](ScreenId id, zarnith::Run& r) -> std::unique_ptr<Screen> {
                         made.push_back(id);
                         return std::make_unique<Panel>(r, id);
                     }};
    Panel& panel(ScreenId id) { return static_cast<Panel&>(run.screen(id)); }
};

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
    sel.go.onClick([this] { run.messageBox("hello", Icon::Information); });
    sel.go.setVisible(true);
    host.onBox = [&sel](zarnith::Run& r, const Box&) {
        EXPECT_EQ(r.click(sel.left), Refusal::BoxOpen);
    };
    EXPECT_EQ(run.click(sel.go), Refusal::None);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "Zarnith(v1.3)");
    EXPECT_EQ(host.shown[0].icon, Icon::Information);
    EXPECT_EQ(host.shown[0].opener, nullptr);
    EXPECT_FALSE(sel.left.selected());
}

// The desktop game delivers the two halves of a double click itself, and takes a close box as a
// command of the program that needs no shown screen.
TEST_F(ModelTest, TheSecondHalfOfADoubleClickAndCommandsReachTheirHandlersOnTheirOwnTerms) {
    Panel& sel = panel(ScreenId::sel);
    std::vector<std::string> doubles;
    sel.right.onDblClick([&] { doubles.push_back("right"); });
    EXPECT_EQ(run.secondClick(sel.right), Refusal::NotShown);
    EXPECT_EQ(run.command(sel.go), Refusal::None); // hidden, on a hidden screen
    EXPECT_EQ(sel.clicks, std::vector<std::string>{"go"});
    EXPECT_EQ(run.command(sel.right), Refusal::WrongKind);

    sel.show();
    sel.clicks.clear();
    EXPECT_EQ(run.secondClick(sel.right), Refusal::None);
    EXPECT_EQ(doubles, std::vector<std::string>{"right"});
    EXPECT_TRUE(sel.clicks.empty());
    EXPECT_EQ(run.doubleClick(sel.right), Refusal::None);
    EXPECT_EQ(sel.clicks, std::vector<std::string>{"right"});
    EXPECT_EQ(doubles, (std::vector<std::string>{"right", "right"}));

    sel.go.onClick([this] {
        run.messageBox("Thanks for playing Zarnith!", Icon::None);
        run.end();
    });
    host.onBox = [&sel](zarnith::Run& r, const Box&) {
        EXPECT_EQ(r.command(sel.go), Refusal::BoxOpen);
    };
    EXPECT_EQ(run.command(sel.go), Refusal::None);
    EXPECT_EQ(run.command(sel.go), Refusal::Ended);
    EXPECT_EQ(run.secondClick(sel.right), Refusal::Ended);
}

// A watcher that opens a box before it changes what it watches shows the box once, however
// long the box stays open, while every other timer keeps ticking behind it.
TEST_F(ModelTest, ATimerWaitingOnItsBoxDropsItsTicksWhileOthersRun) {
    Panel& sel = panel(ScreenId::sel);
    Panel& bat = panel(ScreenId::Bat);
    int watches = 0;
    bat.watch.onTick([&] {
        ++watches;
        if (bat.ticks.caption() == "0") {
            run.messageBox("You were defeated", Icon::Error, "R.I.P.");
            bat.ticks.setCaption("1");
        }
    });
    host.onBox = [&](zarnith::Run& r, const Box& box) {
        EXPECT_EQ(box.opener, &bat.watch);
        for (int i = 0; i < 5; ++i)
            r.tick();
    };
    run.tick();
    EXPECT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(watches, 1);
    // sel's watcher ticked in the outer round and in the five rounds behind the box.
    EXPECT_EQ(sel.ticks.caption(), "6");
    EXPECT_EQ(host.shown[0].title, "R.I.P.");
    EXPECT_TRUE(run.boxes().empty());
    run.tick();
    EXPECT_EQ(watches, 2);
    EXPECT_EQ(host.shown.size(), 1u);
}

TEST_F(ModelTest, NothingRunsAfterTheEndOfTheRun) {
    Panel& sel = panel(ScreenId::sel);
    Panel& bat = panel(ScreenId::Bat);
    sel.show();
    // sel's watcher ticks first in each round; ending the run there drops bat's due tick.
    sel.watch.onTick([this] {
        run.messageBox("Thanks for playing Zarnith!", Icon::None);
        run.end();
    });
    run.tick();
    EXPECT_TRUE(run.ended());
    EXPECT_EQ(bat.ticks.caption(), "0");
    EXPECT_FALSE(sel.visible());
    EXPECT_FALSE(run.tick());
    EXPECT_EQ(run.click(sel.left), Refusal::Ended);
    EXPECT_EQ(host.shown.size(), 1u);
}

class Greeting final : public Screen {
public:
    explicit Greeting(Run& run) : Screen(run, {.id = ScreenId::Start}) {}
    void load() override { run().messageBox("Welcome", Icon::None); }
    OptionButton water{*this, {.name = "water", .focus = 0}};
};

TEST_F(ModelTest, TheStartOfTheRunShowsTheStartScreenAfterItsLoad) {
    ScriptedHost greeter;
    zarnith::Run start(greeter,
                       [](ScreenId, zarnith::Run& r) { return std::make_unique<Greeting>(r); });
    bool shownDuringGreeting = true;
    greeter.onBox = [&](zarnith::Run& r, const Box&) {
        shownDuringGreeting = r.existing(ScreenId::Start)->visible();
    };
    start.start();
    EXPECT_FALSE(shownDuringGreeting);
    const Screen& screen = *start.existing(ScreenId::Start);
    EXPECT_TRUE(screen.visible());
    EXPECT_TRUE(screen.find("water")->selected());
}

} // namespace
} // namespace zarnith
