#include "screens/battle/bat.hpp"
#include "screens/battle/opponents.hpp"

#include "model/text.hpp"

namespace zarnith {

// The set-up writes the opponent named by the code once and stops; a code that names no
// opponent leaves it waiting.
void BatScreen::setUpOpponent() {
    const std::optional<OpponentId> id = opponentByCode(OPP.caption());
    if (!id)
        return;
    const Opponent& foe = opponent(*id);
    OH.setCaption(writeNumber(foe.hp));
    ONA.setCaption(foe.name);
    ow.setCaption(foe.weaknesses.water);
    of.setCaption(foe.weaknesses.fire);
    oa.setCaption(foe.weaknesses.wind);
    oe.setCaption(foe.weaknesses.earth);
    st.setEnabled(false);
}

// The portrait follows the code: a campaign opponent's picture, none for the tower. The six
// portraits share one place, so exactly one or none shows.
void BatScreen::showPortrait() {
    const std::optional<OpponentId> id = opponentByCode(OPP.caption());
    Image BatScreen::*shown = id ? opponent(*id).portrait : nullptr;
    for (const Opponent& foe : opponents) {
        if (foe.portrait != nullptr)
            (this->*foe.portrait).setVisible(foe.portrait == shown);
    }
}

} // namespace zarnith
