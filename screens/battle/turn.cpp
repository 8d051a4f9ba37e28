#include "screens/battle/bat.hpp"

#include "model/text.hpp"
#include "screens/ranges.hpp"
#include "screens/sel.hpp"
#include "screens/stats.hpp"

namespace zarnith {

// Focus gathers its MP, never above the maximum, and always ends the turn.
Task BatScreen::focusClick() {
    MP.add(focusMp);
    if (!(Stats().MP.leadingNumber() > MP.leadingNumber()))
        MP.setCaption(Stats().MP.caption());
    co_await box("MP increased", Icon::Warning, "Focus");
    ot.setEnabled(true);
}

// Retreat leaves the battle at once and costs nothing; the opponent does not strike.
Task BatScreen::retreatClick() {
    co_await box("You retreated the battle!", Icon::None);
    backToMenu();
}

// After every carried-out action the opponent strikes back while it stands, else the battle is
// won.
void BatScreen::afterTurn() {
    if (OH.number() > 0)
        ta.setEnabled(true);
    else
        tk.setEnabled(true);
    ot.setEnabled(false);
}

// A player at 0 HP or below is defeated: back to the main menu with 1 HP and 5 money less. The
// watch shows its message once, because it does not tick while its own box is open. It looks on
// every tick, so only a defeat costs a coroutine.
Task BatScreen::defeatWatch() {
    if (HP.leadingNumber() > 0)
        return {};
    return defeat();
}

namespace {

// What a defeat takes: one step of money.
constexpr Number defeatCost = moneyRange.step;

} // namespace

Task BatScreen::defeat() {
    co_await box("You were defeated", Icon::Error, "R.I.P.");
    backToMenu();
    HP.setCaption("1");
    sel().money.add(-defeatCost);
}

} // namespace zarnith
