#include "screens/towr.hpp"

#include "battle/bat.hpp"
#include "model/text.hpp"
#include "screens/sel.hpp"

#include <array>

namespace zarnith {

// The ten floors. Floors 1 to 8 close for good after ten victories; floors 9 and 10 have no
// counter and stay open. The tenth floor is entered by a single click, the others by a double
// click.
struct TowerFloor {
    OptionButton TowrScreen::*button;
    std::string_view code;
    Label TowrScreen::*counter;
    bool singleClick = false;
};

namespace {

constexpr auto floors = std::to_array<TowerFloor>({
    {&TowrScreen::Option1, "t1", &TowrScreen::to1},
    {&TowrScreen::Option2, "t2", &TowrScreen::to2},
    {&TowrScreen::Option3, "t3", &TowrScreen::to3},
    {&TowrScreen::Option4, "t4", &TowrScreen::to4},
    {&TowrScreen::Option5, "t5", &TowrScreen::to5},
    {&TowrScreen::Option6, "t6", &TowrScreen::to6},
    {&TowrScreen::Option7, "t7", &TowrScreen::to7},
    {&TowrScreen::Option8, "t8", &TowrScreen::to8},
    {&TowrScreen::Option9, "t9", nullptr},
    {&TowrScreen::Option10, "t10", nullptr, true},
});
static_assert(floors.size() == 10, "ten floors");

// A floor closes once it has been won this many times.
constexpr Number victoriesToClose = 10;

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
    back.onClick([this] {
        hide();
        sel().show();
    });
    Timer1.onTick([this] { openFloors(); });
    Timer2.onTick([this] { closeFloors(); });
}

// Entering a floor shows no message and leaves the player's HP and MP as they are.
void TowrScreen::enter(const TowerFloor& floor) {
    hide();
    Bat().show();
    Bat().OPP.setCaption(floor.code);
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
        if (floor.counter != nullptr && (this->*floor.counter).number() >= victoriesToClose)
            (this->*floor.button).setEnabled(false);
    }
}

} // namespace zarnith
