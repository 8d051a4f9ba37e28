#include "battle/attacks.hpp"
#include "battle/bat.hpp"

#include "model/text.hpp"

namespace zarnith {

// The opponent strikes once. Its choice between two attacks is made by its HP before the
// message; the player's HP falls only when the message has been read.
Task BatScreen::taTick() {
    for (const Attack& attack : attacks) {
        if (!sameText(OPP.caption(), attack.code))
            continue;
        const bool weakened = attack.threshold.has_value() && OH.number() <= *attack.threshold;
        const Strike& strike = weakened ? attack.stronger : attack.weaker;
        co_await box(strike.message, Icon::Warning, attackTitle);
        if (strike.kills)
            HP.setCaption("0");
        else
            HP.add(-strike.damage);
        if (strike.drain != 0)
            OH.add(strike.drain);
        break;
    }
    ta.setEnabled(false);
}

} // namespace zarnith
