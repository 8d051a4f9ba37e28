// The shop: four goods for sale any number of times and the death powder once.
#pragma once

#include "model/text.hpp"
#include "screens/game_screen.hpp"
#include "screens/goods.hpp"

namespace zarnith {

// Clicks on the buy buttons change counts and money that live on other screens: the inventory's
// labels and the money on sel(). Nothing is stored here, as mon, h, f, b and t are text copies
// that a timer refreshes. Code that needs a true count or balance must therefore read the other
// screens and not these labels. The constructor wires every handler once, from tables of member
// pointers, so a renamed or removed member must be changed there too.
class ShopScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::Shop;
    explicit ShopScreen(Run& run);

    // clang-format off
    Button Command6{*this, {.name = "Command6", .caption = "Death powder", .place = {240, 3960, 1815, 495}, .focus = 4}};
    Button Command5{*this, {.name = "Command5", .caption = "<<Back", .place = {600, 4800, 975, 375}, .focus = 5}};
    // Each tick runs displayWatch, so a purchase shows in the funds and quantities at the next
    // tick, not at the click.
    Timer Timer1{*this, {.name = "Timer1"}};
    Button Command4{*this, {.name = "Command4", .caption = "Buy a blast", .place = {240, 3000, 1815, 495}, .focus = 2}};
    Button Command3{*this, {.name = "Command3", .caption = "Buy a tent", .place = {240, 3480, 1815, 495}, .focus = 3}};
    Button Command2{*this, {.name = "Command2", .caption = "Buy a fruit", .place = {240, 2520, 1815, 495}, .focus = 1}};
    Button Command1{*this, {.name = "Command1", .caption = "Buy a herb", .place = {240, 2040, 1815, 495}, .focus = 0}};
    // Hidden together with Command6 once the death powder is sold; the other price labels stay.
    Label Label6{*this, {.name = "Label6", .caption = priceCaption<Good::DeathPowder>, .place = {2520, 4080, 615, 255}}};
    Label dp{*this, {.name = "dp", .place = {4080, 4080, 1095, 375}}};
    // Copies the inventory's if_, while b, f and h copy i4, i2 and i1. The pairs stand in the
    // table shown in shop.cpp.
    Label t{*this, {.name = "t", .place = {4080, 3480, 1095, 255}}};
    Label b{*this, {.name = "b", .place = {4080, 3000, 855, 255}}};
    Label f{*this, {.name = "f", .place = {4080, 2520, 975, 255}}};
    Label h{*this, {.name = "h", .place = {4080, 2160, 855, 255}}};
    Label p4{*this, {.name = "p4", .caption = priceCaption<Good::Tent>, .place = {2640, 3480, 375, 255}}};
    Label p3{*this, {.name = "p3", .caption = priceCaption<Good::Blast>, .place = {2640, 3000, 375, 255}}};
    Label p2{*this, {.name = "p2", .caption = priceCaption<Good::Fruit>, .place = {2640, 2520, 375, 255}}};
    Label mon{*this, {.name = "mon", .place = {600, 600, 735, 255}}};
    Label Label8{*this, {.name = "Label8", .caption = "$", .place = {360, 600, 135, 255}}};
    Label Label7{*this, {.name = "Label7", .caption = "Current funds", .place = {360, 360, 975, 255}}};
    Label p1{*this, {.name = "p1", .caption = priceCaption<Good::Herb>, .place = {2640, 2040, 255, 255}}};
    Label Label5{*this, {.name = "Label5", .caption = "Quantity", .place = {4080, 1560, 1095, 495}}};
    Label Label4{*this, {.name = "Label4", .caption = "Price", .place = {2400, 1560, 975, 375}}};
    Label Label3{*this, {.name = "Label3", .caption = "Name", .place = {840, 1680, 615, 375}}};
    Label Label2{*this, {.name = "Label2", .caption = "Welcome!What are you going to buy?", .place = {2160, 1080, 2775, 255}}};
    Label Label1{*this, {.name = "Label1", .caption = "The Items' Shop", .place = {1800, 360, 3495, 495},
        .look = {.text = Paint::fixed(255, 192, 128), .font = {.points = 18, .bold = true, .italic = true, .charset = 161}}}};
    // clang-format on

private:
    // Sells one of an item if the player's money covers the price, else refuses.
    Task buy(Number price, Label& count);
    // Unlike buy, this has no test of the count limit: hiding Command6 after the sale is what ends
    // it. A refused purchase leaves the button visible for another try.
    Task deathPowderClick();
    // Whether the player's money covers the price, and the sale itself.
    bool affordable(Number price);
    // Tests nothing itself, so callers check the price first. At a price of 10, a count of 3
    // becomes 4 and money of 25 becomes 15.
    void sell(Number price, Label& count);
    void displayWatch();
};

} // namespace zarnith
