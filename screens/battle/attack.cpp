#include "screens/battle/bat.hpp"
#include "screens/battle/opponents.hpp"

#include "model/text.hpp"

namespace zarnith {

// The opponent strikes once. Its choice between two attacks is made by its HP before the
// message; the player's HP falls only when the message has been read. A code that names no
// opponent strikes with nothing.
Task BatScreen::opponentStrikes() {
    if (const std::optional<OpponentId> id = opponentByCode(OPP.caption())) {
        const Attack& attack = opponent(*id).attack;
        const bool weakened = attack.threshold.has_value() && OH.number() <= *attack.threshold;
        const Strike& strike = weakened ? attack.stronger : attack.weaker;
        co_await box(strike.message, Icon::Warning, attackTitle);
        if (strike.kills)
            HP.setCaption("0");
        else
            HP.add(-strike.damage);
        if (strike.drain != 0)
            OH.add(strike.drain);
    }
    ta.setEnabled(false);
}

} // namespace zarnith
