#include "screens/battle/bat.hpp"

#include "model/text.hpp"
#include "screens/battle/items.hpp"
#include "screens/battle/spells.hpp"
#include "screens/inv.hpp"
#include "screens/sel.hpp"
#include "screens/stats.hpp"

namespace zarnith {

BatScreen::BatScreen(Run& run)
    : GameScreen(
          run, {.id = id, .caption = "Battle", .client = {60, 345, 7185, 6720}, .ownIcon = true}) {
    st.onTick([this] { stTick(); });
    oi.onTick([this] { oiTick(); });
    os.onTick([this] { osTick(); });
    tpo.onTick([this] { tpoTick(); });
    Timer1.onTick([this] { timer1Tick(); });
    th.onTick([this] { return thTick(); });
    ot.onTick([this] { otTick(); });
    ta.onTick([this] { return taTick(); });
    tk.onTick([this] { return tkTick(); });
    Command2.onClick([this] { return focusClick(); });
    Command1.onClick([this] { return retreatClick(); });
    for (const Spell& spell : spells)
        (this->*spell.button).onClick([this, &spell] { return cast(spell); });
    S1.onClick([this] { return castLife(); });
    S2.onClick([this] { return castDeath(); });
    for (const Item& item : items)
        (this->*item.button).onClick([this, &item] { return use(item); });
}

// Focus gathers 4 MP, never above the maximum, and always ends the turn.
Task BatScreen::focusClick() {
    MP.add(4);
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
void BatScreen::otTick() {
    if (OH.number() > 0)
        ta.setEnabled(true);
    else
        tk.setEnabled(true);
    ot.setEnabled(false);
}

// A player at 0 HP or below is defeated: back to the main menu with 1 HP and 5 money less. The
// watch shows its message once, because it does not tick while its own box is open. It looks on
// every tick, so only a defeat costs a coroutine.
Task BatScreen::thTick() {
    if (HP.leadingNumber() > 0)
        return {};
    return defeat();
}

Task BatScreen::defeat() {
    co_await box("You were defeated", Icon::Error, "R.I.P.");
    backToMenu();
    HP.setCaption("1");
    sel().money.add(-5);
}

void BatScreen::timer1Tick() {
    mh.setCaption(Stats().HP.caption());
    mm.setCaption(Stats().MP.caption());
}

// A spell learned on the status screen shows its battle button for good.
void BatScreen::osTick() {
    StatsScreen& stats = Stats();
    for (const Spell& spell : spells) {
        if ((stats.*spell.learned).enabled())
            (this->*spell.button).setVisible(true);
    }
    if (stats.LIFE.visible())
        S1.setVisible(true);
    if (stats.death.visible())
        S2.setVisible(true);
}

// An item's button shows exactly while the player holds one.
void BatScreen::tpoTick() {
    InvScreen& inventory = inv();
    for (const Item& item : items)
        (this->*item.button).setVisible((inventory.*item.count).number() != 0);
}

} // namespace zarnith
