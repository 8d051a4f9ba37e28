#include "screens/battle/bat.hpp"
#include "screens/battle/items.hpp"

#include "model/text.hpp"
#include "screens/inv.hpp"

namespace zarnith {

// Every item takes the whole turn: its effect, one item fewer, its message, then the turn
// passes. The button shows only while the player holds one, so the count is not tested here.
// The item is a row of the constant table of items, kept by reference across its box.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task BatScreen::use(const Item& item) {
    switch (item.effect) {
    case ItemEffect::Heal:
        HP.add(item.amount);
        if (HP.number() >= mh.number())
            HP.setCaption(mh.caption());
        break;
    case ItemEffect::Restore:
        HP.setCaption(mh.caption());
        MP.setCaption(mm.caption());
        break;
    case ItemEffect::Damage:
        OH.add(-item.amount);
        break;
    case ItemEffect::RemoveResistances:
        for (Label BatScreen::*flag : resistanceOrder) {
            if (sameText((this->*flag).caption(), "0"))
                (this->*flag).setCaption("");
        }
        break;
    case ItemEffect::Kill:
        OH.setCaption("0");
        break;
    }
    (inv().*item.count).add(-1);
    co_await box(item.message, Icon::Warning, itemTitle);
    ot.setEnabled(true);
}

} // namespace zarnith
