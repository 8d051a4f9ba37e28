#include "screens/shop.hpp"

#include "screens/inv.hpp"
#include "screens/ranges.hpp"
#include "screens/sel.hpp"

#include <array>

namespace zarnith {

namespace {

using S = ShopScreen;
using I = InvScreen;

// The goods: the button that buys one and the count it raises. All but the death powder are
// sold any number of times.
struct Ware {
    Good good;
    Button S::*button;
    Label I::*count;
};

constexpr auto wares = std::to_array<Ware>({
    {Good::Herb, &S::Command1, &I::i1},
    {Good::Fruit, &S::Command2, &I::i2},
    {Good::Blast, &S::Command4, &I::i4},
    {Good::Tent, &S::Command3, &I::if_},
    {Good::DeathPowder, &S::Command6, &I::id_},
});
static_assert(wares.size() == goodCount, "one ware per good");

constexpr bool inGoodOrder() {
    for (std::size_t i = 0; i < wares.size(); ++i) {
        if (static_cast<std::size_t>(wares[i].good) != i)
            return false;
    }
    return true;
}
static_assert(inGoodOrder(), "the wares are listed in the order of their goods");

// Money moves in its steps: every price is a number of them.
constexpr bool pricedInSteps() {
    for (const Number charged : prices) {
        if (charged % moneyRange.step != 0)
            return false;
    }
    return true;
}
static_assert(pricedInSteps(), "every price is a number of money's steps");

constexpr std::string_view notEnoughFunds = "Not enough funds";

// The quantity column copies four of the inventory's counts.
struct Shown {
    Label S::*copy;
    Label I::*count;
};

constexpr auto shown = std::to_array<Shown>({
    {&S::h, &I::i1},
    {&S::f, &I::i2},
    {&S::b, &I::i4},
    {&S::t, &I::if_},
});

} // namespace

ShopScreen::ShopScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Shop", .client = {60, 450, 7305, 5865}}) {
    for (const Ware& ware : wares) {
        if (ware.good == Good::DeathPowder)
            continue;
        const Number cost = price(ware.good);
        Label I::*count = ware.count;
        (this->*ware.button).onClick([this, cost, count] { return buy(cost, inv().*count); });
    }
    Command6.onClick([this] { return deathPowderClick(); });
    Timer1.onTick([this] { displayWatch(); });
    Command5.onClick([this] { backToMenu(); });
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

// A count at its limit takes no more: the purchase changes nothing.
// The count is a control of the inventory, which lives as long as the run.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task ShopScreen::buy(Number price, Label& count) {
    if (count.number() >= countRange.top())
        co_return;
    if (!affordable(price)) {
        co_await box(notEnoughFunds, Icon::Error);
        co_return;
    }
    sell(price, count);
}

// The death powder is sold once per run: its row disappears with the purchase.
Task ShopScreen::deathPowderClick() {
    const Ware& powder = wares[static_cast<std::size_t>(Good::DeathPowder)];
    if (!affordable(price(powder.good))) {
        co_await box(notEnoughFunds, Icon::Error);
        co_return;
    }
    sell(price(powder.good), inv().*powder.count);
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
