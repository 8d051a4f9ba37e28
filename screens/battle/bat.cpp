#include "screens/battle/bat.hpp"

#include "model/text.hpp"
#include "screens/battle/items.hpp"
#include "screens/battle/spells.hpp"
#include "screens/inv.hpp"
#include "screens/sel.hpp"
#include "screens/stats.hpp"

namespace zarnith {

// The battle screen's handlers, one file for each part of a battle: the set-up and portrait
// (setup.cpp), the turn (turn.cpp), the player's spells (cast.cpp) and items (use_item.cpp),
// the opponent's attack (attack.cpp) and the victory (victory.cpp). Here: what the screen
// shows of the player.
BatScreen::BatScreen(Run& run)
    : GameScreen(
          run, {.id = id, .caption = "Battle", .client = {60, 345, 7185, 6720}, .ownIcon = true}) {
    st.onTick([this] { setUpOpponent(); });
    oi.onTick([this] { showPortrait(); });
    os.onTick([this] { showLearnedSpells(); });
    tpo.onTick([this] { showHeldItems(); });
    Timer1.onTick([this] { showMaximums(); });
    th.onTick([this] { return defeatWatch(); });
    ot.onTick([this] { afterTurn(); });
    ta.onTick([this] { return opponentStrikes(); });
    tk.onTick([this] { return victory(); });
    Command2.onClick([this] { return focusClick(); });
    Command1.onClick([this] { return retreatClick(); });
    for (const Spell& spell : spells)
        (this->*spell.button).onClick([this, &spell] { return cast(spell); });
    S1.onClick([this] { return castLife(); });
    S2.onClick([this] { return castDeath(); });
    for (const Item& item : items)
        (this->*item.button).onClick([this, &item] { return use(item); });
}

void BatScreen::showMaximums() {
    mh.setCaption(Stats().HP.caption());
    mm.setCaption(Stats().MP.caption());
}

// A spell learned on the status screen shows its battle button for good.
void BatScreen::showLearnedSpells() {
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
void BatScreen::showHeldItems() {
    InvScreen& inventory = inv();
    for (const Item& item : items)
        (this->*item.button).setVisible((inventory.*item.count).number() != 0);
}

} // namespace zarnith
