#include "screens/shop.hpp"

#include "screens/inv.hpp"
#include "screens/sel.hpp"

#include <array>

namespace zarnith {

namespace {

using S = ShopScreen;
using I = InvScreen;

// The goods sold any number of times: the button, the price and the count it raises.
struct Good {
    Button S::*button;
    Number price;
    Label I::*count;
};

constexpr std::array<Good, 4> goods{{
    {&S::Command1, 5, &I::i1},  // herb
    {&S::Command2, 15, &I::i2}, // fruit
    {&S::Command4, 20, &I::i4}, // blast
    {&S::Command3, 5, &I::if_}, // tent
}};

constexpr Number deathPowderPrice = 200;

constexpr std::string_view notEnoughFunds = "Not enough funds";

// The quantity column copies four of the inventory's counts.
struct Shown {
    Label S::*copy;
    Label I::*count;
};

constexpr std::array<Shown, 4> shown{{
    {&S::h, &I::i1},
    {&S::f, &I::i2},
    {&S::b, &I::i4},
    {&S::t, &I::if_},
}};

} // namespace

ShopScreen::ShopScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Shop", .client = {60, 450, 7305, 5865}}) {
    for (const Good& good : goods) {
        const Number price = good.price;
        Label I::*count = good.count;
        (this->*good.button).onClick([this, price, count] { return buy(price, inv().*count); });
    }
    Command6.onClick([this] { return deathPowderClick(); });
    Timer1.onTick([this] { displayWatch(); });
    Command5.onClick([this] {
        hide();
        sel().show();
    });
}

// The price is tested against the player's money itself. The funds on display lag it by up to
// a tick, so two purchases within one tick would both pass a test of the display copy.
bool ShopScreen::affordable(Number price) {
    return sel().money.number() >= price;
}

void ShopScreen::sell(Number price, Label& count) {
    count.add(1);
    sel().money.add(-price);
}

Task ShopScreen::buy(Number price, Label& count) {
    if (!affordable(price)) {
        co_await box(notEnoughFunds, Icon::Error);
        co_return;
    }
    sell(price, count);
}

// The death powder is sold once per run: its row disappears with the purchase.
Task ShopScreen::deathPowderClick() {
    if (!affordable(deathPowderPrice)) {
        co_await box(notEnoughFunds, Icon::Error);
        co_return;
    }
    sell(deathPowderPrice, inv().id_);
    Command6.setVisible(false);
    Label6.setVisible(false);
}

// Plain text copies, refreshed on every tick whether the shop is shown or not.
void ShopScreen::displayWatch() {
    mon.setCaption(sel().money.caption());
    for (const Shown& row : shown)
        (this->*row.copy).setCaption((inv().*row.count).caption());
}

} // namespace zarnith
