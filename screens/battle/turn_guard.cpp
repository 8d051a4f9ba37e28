#include "screens/battle/bat.hpp"

namespace zarnith {

// While the battle's turn is in motion, the set-up of a new opponent, the after-turn step, the
// opponent's attack or the victory pending, or the player already defeated (at 0 HP or below,
// the defeat watch acts on its next tick), the screen refuses the player: its buttons (spells,
// items, Focus and Retreat) and its close box. A click in the middle of the turn would
// otherwise open the attack or the victory inside its own box, pay a victory twice, or strike
// the previous opponent's HP. It is refused as a click on a disabled button is, and changes
// nothing; the turn comes to rest within a few tick rounds.
bool BatScreen::turnInMotion() const {
    const bool pending = st.enabled() || ot.enabled() || ta.enabled() || tk.enabled();
    return pending || HP.leadingNumber() <= 0;
}

bool BatScreen::accepts(const Control*) const {
    return !turnInMotion();
}

} // namespace zarnith
