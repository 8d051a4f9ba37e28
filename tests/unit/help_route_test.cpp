// The way to How to play from each screen: the help key's route, clicked as the player would.
#include "screens/camp.hpp"
#include "screens/help_route.hpp"
#include "screens/inst.hpp"
#include "tests/support/set_up.hpp"
#include "town_run.hpp"

namespace zarnith::town {
namespace {

// From the main menu and each screen it opens outside battle, the route's clicks lead to How to
// play and nowhere else.
TEST(HelpRoute, LeadsToHowToPlayFromTheMainMenuAndTheScreensItOpens) {
    TownRun game;
    const std::vector<std::pair<Control*, ScreenId>> openers = {{nullptr, ScreenId::sel},
                                                                {&game.sel().sta, ScreenId::Stats},
                                                                {&game.sel().i, ScreenId::inv},
                                                                {&game.sel().sh, ScreenId::Shop},
                                                                {&game.sel().cam, ScreenId::camp}};
    for (const auto& [opener, id] : openers) {
        SCOPED_TRACE(std::string(screenName(id)));
        if (opener != nullptr)
            game.click(*opener);
        Screen& shown = *game.run.shown();
        ASSERT_EQ(shown.id(), id);
        const std::vector<Control*> route = helpRoute(shown);
        ASSERT_FALSE(route.empty());
        for (Control* control : route)
            game.click(*control);
        EXPECT_EQ(game.run.shown()->id(), ScreenId::Inst);
        EXPECT_TRUE(helpRoute(*game.run.shown()).empty()); // already there
        game.click(TestSetUp::ensureScreen<InstScreen>(game.run).Command6);
        EXPECT_EQ(game.run.shown(), &game.sel());
    }
}

// No route from a battle or from the start screen, where the element is not chosen yet; asking
// there creates no screen.
TEST(HelpRoute, NoneFromABattleOrTheStartScreen) {
    BoxRecorder host;
    zarnith::Run run(host, makeScreen);
    run.start();
    run.dismiss();
    ASSERT_EQ(run.shown()->id(), ScreenId::Start);
    EXPECT_TRUE(helpRoute(*run.shown()).empty());
    EXPECT_EQ(run.existing(ScreenId::sel), nullptr);

    TownRun game;
    game.click(game.sel().cam);
    ASSERT_EQ(game.run.doubleClick(TestSetUp::ensureScreen<CampScreen>(game.run).Option1),
              Refusal::None);
    game.answer();
    game.ticks(2);
    ASSERT_EQ(game.run.shown(), &game.bat());
    EXPECT_TRUE(helpRoute(game.bat()).empty());
}

} // namespace
} // namespace zarnith::town
