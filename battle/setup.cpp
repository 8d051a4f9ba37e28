#include "battle/bat.hpp"
#include "battle/roster.hpp"

#include "model/text.hpp"

namespace zarnith {

// The set-up writes the opponent named by the code once and stops; a code that names no
// opponent leaves it waiting.
void BatScreen::stTick() {
    const Opponent* opponent = findOpponent(OPP.caption());
    if (opponent == nullptr)
        return;
    OH.setCaption(writeNumber(opponent->hp));
    ONA.setCaption(opponent->name);
    ow.setCaption(opponent->water);
    of.setCaption(opponent->fire);
    oa.setCaption(opponent->wind);
    oe.setCaption(opponent->earth);
    st.setEnabled(false);
}

// The portrait follows the code: a campaign opponent's picture, none for the tower.
void BatScreen::oiTick() {
    const Opponent* opponent = findOpponent(OPP.caption());
    Image BatScreen::*shown = opponent != nullptr ? opponent->portrait : nullptr;
    for (Image BatScreen::*portrait : portraits)
        (this->*portrait).setVisible(portrait == shown);
}

} // namespace zarnith
