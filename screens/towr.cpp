#include "screens/towr.hpp"

#include "model/text.hpp"
#include "screens/battle/bat.hpp"
#include "screens/battle/opponents.hpp"
#include "screens/ranges.hpp"
#include "screens/sel.hpp"

#include <array>

namespace zarnith {

// The ten floors, each with its opponent. Floors 1 to 8 close for good after ten victories
// (their opponents count them); floors 9 and 10 stay open. The tenth floor is entered by a
// single click, the others by a double click.
struct TowerFloor {
    OptionButton TowrScreen::*button;
    OpponentId opponent;
    bool singleClick = false;
};

namespace {

constexpr auto floors = std::to_array<TowerFloor>({
    {&TowrScreen::Option1, OpponentId::MadBeast},
    {&TowrScreen::Option2, OpponentId::TowerSage},
    {&TowrScreen::Option3, OpponentId::AquaticSerpent},
    {&TowrScreen::Option4, OpponentId::TowerWaterMage},
    {&TowrScreen::Option5, OpponentId::ElectricBuffalo},
    {&TowrScreen::Option6, OpponentId::TowerFireMage},
    {&TowrScreen::Option7, OpponentId::TreeOfHell},
    {&TowrScreen::Option8, OpponentId::FrostFreak},
    {&TowrScreen::Option9, OpponentId::WizardOfTheLightness},
    {&TowrScreen::Option10, OpponentId::WizardOfTheDarkness, true},
});
static_assert(floors.size() == opponentsMetIn(Where::Tower), "one floor per tower opponent");
static_assert(towerRange.high == static_cast<Number>(floors.size()),
              "the tower's progress runs over its floors");

constexpr bool metOnTheirFloors() {
    for (std::size_t n = 0; n < floors.size(); ++n) {
        const Meeting met = opponent(floors[n].opponent).met;
        if (met.where != Where::Tower || met.number != static_cast<int>(n + 1))
            return false;
    }
    return true;
}
static_assert(metOnTheirFloors(), "each floor's opponent is met on that floor");

// The fight counter of a floor, kept by its reward; none for the two top floors.
constexpr Label TowrScreen::*counterOf(const TowerFloor& floor) {
    const Reward& reward = opponent(floor.opponent).reward;
    const auto* paid = std::get_if<FloorReward>(&reward);
    return paid != nullptr ? paid->counter : nullptr;
}

// A floor closes once it has been won this many times.
constexpr Number victoriesToClose = fightRange.high;

} // namespace

TowrScreen::TowrScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "The tower", .client = {60, 345, 6885, 6600}}) {
    for (const TowerFloor& floor : floors) {
        OptionButton& button = this->*floor.button;
        if (floor.singleClick)
            button.onClick([this, &floor] { enter(floor); });
        else
            button.onDblClick([this, &floor] { enter(floor); });
    }
    back.onClick([this] { backToMenu(); });
    Timer1.onTick([this] { openFloors(); });
    Timer2.onTick([this] { closeFloors(); });
}

// Entering a floor shows no message and leaves the player's HP and MP as they are.
void TowrScreen::enter(const TowerFloor& floor) {
    hide();
    Bat().show();
    Bat().OPP.setCaption(opponent(floor.opponent).code);
    Bat().st.setEnabled(true);
}

// The progress names the newest open floor; floor 1 is open from the start.
void TowrScreen::openFloors() {
    for (std::size_t k = 2; k <= floors.size(); ++k) {
        if (l.number() == static_cast<Number>(k))
            (this->*floors[k - 1].button).setEnabled(true);
    }
}

void TowrScreen::closeFloors() {
    for (const TowerFloor& floor : floors) {
        Label TowrScreen::*counter = counterOf(floor);
        if (counter != nullptr && (this->*counter).number() >= victoriesToClose)
            (this->*floor.button).setEnabled(false);
    }
}

} // namespace zarnith
