#include "screens/camp.hpp"

#include "model/text.hpp"
#include "screens/battle/bat.hpp"
#include "screens/battle/opponents.hpp"
#include "screens/ranges.hpp"
#include "screens/sel.hpp"
#include "screens/stats.hpp"

#include <array>

namespace zarnith {

// The six levels, played in order, each with its opponent. The Holy Sage's sanctuary also
// fills the player's HP and MP.
struct CampLevel {
    OptionButton CampScreen::*button;
    OpponentId opponent;
    bool fillsHpAndMp = false;
};

namespace {

constexpr auto levels = std::to_array<CampLevel>({
    {&CampScreen::Option1, OpponentId::HolySage, true},
    {&CampScreen::Option2, OpponentId::WaterMage},
    {&CampScreen::Option3, OpponentId::FireMage},
    {&CampScreen::Option4, OpponentId::WindMage},
    {&CampScreen::Option5, OpponentId::EarthMage},
    {&CampScreen::Option6, OpponentId::Hades},
});
static_assert(levels.size() == opponentsMetIn(Where::Campaign), "one level per campaign opponent");
static_assert(campaignRange.high == static_cast<Number>(levels.size()),
              "the campaign's progress runs over its levels");

constexpr bool metOnTheirLevels() {
    for (std::size_t n = 0; n < levels.size(); ++n) {
        const Meeting met = opponent(levels[n].opponent).met;
        if (met.where != Where::Campaign || met.number != static_cast<int>(n + 1))
            return false;
    }
    return true;
}
static_assert(metOnTheirLevels(), "each level's opponent is met on that level");

} // namespace

CampScreen::CampScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Campaign", .client = {60, 345, 6885, 6600}}) {
    for (const CampLevel& level : levels)
        (this->*level.button).onDblClick([this, &level] { return enter(level); });
    Command1.onClick([this] { backToMenu(); });
    Timer1.onTick([this] { progressWatch(); });
}

// The opponent taunts the player while the battle screen behind the box is already set up.
// The level is a row of the constant table of levels, kept by reference across its box.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task CampScreen::enter(const CampLevel& level) {
    const Opponent& foe = opponent(level.opponent);
    hide();
    Bat().OPP.setCaption(foe.code);
    Bat().show();
    if (level.fillsHpAndMp) {
        Bat().HP.setCaption(Stats().HP.caption());
        Bat().MP.setCaption(Stats().MP.caption());
    }
    Bat().st.setEnabled(true);
    co_await box(foe.taunt.text, Icon::None, foe.taunt.title);
}

// The level now open is the progress; the one before it has been won and closes. Opening the
// final level turns the map black and shows the Castle of Hades. The watcher never closes the
// open level, so the final level can be fought again and again.
void CampScreen::progressWatch() {
    const Number open = lv.number();
    for (std::size_t n = 1; n < levels.size(); ++n) {
        if (open == static_cast<Number>(n + 1)) {
            (this->*levels[n].button).setEnabled(true);
            (this->*levels[n - 1].button).setEnabled(false);
        }
    }
    if (open == static_cast<Number>(levels.size())) {
        Option6.setVisible(true);
        Label7.setVisible(true);
        setBackground(Background::Black);
    }
}

} // namespace zarnith
