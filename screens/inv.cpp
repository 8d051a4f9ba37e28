#include "screens/inv.hpp"

#include "model/text.hpp"
#include "screens/sel.hpp"

#include <array>
#include <string_view>

namespace zarnith {

namespace {

using I = InvScreen;

// An entry of the list: its option button, its count and what the item does. Every entry but
// the tents starts locked and opens for good once the item has been held.
struct Item {
    OptionButton I::*entry;
    Label I::*count;
    std::string_view description;
    bool locked;
};

constexpr auto items = std::to_array<Item>({
    {&I::herb, &I::i1, "Recovers 5 HP", true},
    {&I::fruit, &I::i2, "Recovers 10 HP", true},
    {&I::holy, &I::i3, "Fully recovers HP and MP", true},
    {&I::sp1, &I::i4, "Enemy takes 3 HP damage", true},
    {&I::sp2, &I::i5, "Enemy takes 6 HP damage", true},
    {&I::weak, &I::i6, "Enemy has no recistance for the rest of the current battle", true},
    {&I::deat, &I::id_, "See for your self(This is a unique item)", true},
    {&I::ten, &I::if_,
     "Fully recovers HP and MP.It can only be used outside of battle(main menu>rest)", false},
});

} // namespace

InvScreen::InvScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Inventory", .client = {60, 450, 7290, 6330}}) {
    for (const Item& item : items) {
        const std::string_view text = item.description;
        (this->*item.entry).onClick([this, text] { dis.setCaption(text); });
    }
    Timer1.onTick([this] { unlockWatch(); });
    Command1.onClick([this] { backToMenu(); });
}

// An entry stays open after its count falls back to 0, so its description can still be read.
void InvScreen::unlockWatch() {
    for (const Item& item : items) {
        if (item.locked && (this->*item.count).number() >= 1)
            (this->*item.entry).setEnabled(true);
    }
}

} // namespace zarnith
