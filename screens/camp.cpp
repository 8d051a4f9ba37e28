#include "screens/camp.hpp"

#include "battle/bat.hpp"
#include "model/text.hpp"
#include "screens/sel.hpp"
#include "screens/stats.hpp"

#include <array>

namespace zarnith {

// The six levels, played in order. The Holy Sage's sanctuary also fills the player's HP and MP.
struct CampLevel {
    OptionButton CampScreen::*button;
    std::string_view code;
    std::string_view taunt;
    std::string_view title;
    bool fillsHpAndMp;
};

namespace {

constexpr auto levels = std::to_array<CampLevel>({
    {&CampScreen::Option1, "1", "I am the holy sage,You will be blessed if you defeat me",
     "Holy Sage ", true},
    {&CampScreen::Option2, "2", "I control the water,can you stop my waves?", "Water Mage", false},
    {&CampScreen::Option3, "3", "I am the Fire Mage, you will be burned to ashes", "Fire Mage",
     false},
    {&CampScreen::Option4, "4", "I'll cast a twister that will blow you to the hell!", "Wind Mage ",
     false},
    {&CampScreen::Option5, "5", "Can you stand my earthquakes?", "Earth Mage ", false},
    {&CampScreen::Option6, "6",
     "Welcome to Hell.I'm your worst nightmare.Are you ready to Rest In Peace?", "Hades", false},
});
static_assert(levels.size() == 6, "five temples and the Castle of Hades");

} // namespace

CampScreen::CampScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Campaign", .client = {60, 345, 6885, 6600}}) {
    for (const CampLevel& level : levels)
        (this->*level.button).onDblClick([this, &level] { return enter(level); });
    Command1.onClick([this] {
        hide();
        sel().show();
    });
    Timer1.onTick([this] { watch(); });
}

// The opponent taunts the player while the battle screen behind the box is already set up.
Task CampScreen::enter(const CampLevel& level) {
    hide();
    Bat().OPP.setCaption(level.code);
    Bat().show();
    if (level.fillsHpAndMp) {
        Bat().HP.setCaption(Stats().HP.caption());
        Bat().MP.setCaption(Stats().MP.caption());
    }
    Bat().st.setEnabled(true);
    co_await box(level.taunt, Icon::None, level.title);
}

// The level now open is the progress; the one before it has been won and closes. Opening the
// final level turns the map black and shows the Castle of Hades. The watcher never closes the
// open level, so the final level can be fought again and again.
void CampScreen::watch() {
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
