#include "screens/sel.hpp"

#include "model/text.hpp"
#include "screens/battle/bat.hpp"
#include "screens/camp.hpp"
#include "screens/inst.hpp"
#include "screens/inv.hpp"
#include "screens/shop.hpp"
#include "screens/stats.hpp"
#include "screens/towr.hpp"

namespace zarnith {

namespace {

// A message that the main menu shows and that changes nothing.
struct Notice {
    std::string_view text;
    Icon icon;
    std::string_view title; // empty: the application title
};

constexpr Notice aboutNotice{"Zarnith v.1,3", Icon::Information, "About..."};
constexpr Notice creditsNotice{
    "Programmed and Produced by Orlen.Designed by Vasko", Icon::Information, {}};
constexpr Notice finalNotice{"Thanks for playing Zarnith.If you liked it and think you can assist "
                             "us upgrading it contact us!",
                             Icon::None,
                             {}};

} // namespace

SelScreen::SelScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Main Menu", .client = {165, 855, 6885, 6600}}) {
    sta.onClick([this] { leaveFor(Stats()); });
    cam.onClick([this] { leaveFor(camp()); });
    twr.onClick([this] { leaveFor(towr()); });
    sh.onClick([this] { leaveFor(Shop()); });
    // Unlike the other moves, the inventory is shown first and the menu hidden after it.
    i.onClick([this] {
        inv().show();
        hide();
    });
    htpm.onClick([this] { leaveFor(Inst()); });
    Command1.onClick([this] { return restClick(); });

    const auto telling = [this](const Notice& notice) {
        return [this, &notice] { return tell(notice.text, notice.icon, notice.title); };
    };
    about.onClick(telling(aboutNotice));
    cr.onClick(telling(creditsNotice));
    me.onClick(telling(finalNotice));
    Exit.onClick([this] { return exitClick(); });

    Timer1.onTick([this] { towerWatch(); });
    Timer2.onTick([this] { conditionWatch(); });
}

Task SelScreen::tell(std::string_view text, Icon icon, std::string_view title) {
    co_await box(text, icon, title);
}

void SelScreen::leaveFor(Screen& other) {
    hide();
    other.show();
}

// Resting is allowed whenever either mirror differs from its maximum, also after a maximum was
// raised on the status screen; it always fills both and always costs one tent.
Task SelScreen::restClick() {
    if (sameText(HP.caption(), Stats().HP.caption()) &&
        sameText(MP.caption(), Stats().MP.caption())) {
        co_await box("HP and MP are full", Icon::Error);
        co_return;
    }
    if (inv().if_.number() > 0) {
        Bat().HP.setCaption(Stats().HP.caption());
        Bat().MP.setCaption(Stats().MP.caption());
        inv().if_.add(-1);
        co_await box("HP and MP fully recovered", Icon::None, "Rest");
    } else {
        co_await box("No more tents", Icon::Error);
    }
}

// The farewell is the last thing of a run: nothing runs once the player has dismissed it.
Task SelScreen::exitClick() {
    co_await box("Thanks for playing Zarnith!", Icon::None);
    run().end();
}

// The tower opens with the White Key and never closes again.
void SelScreen::towerWatch() {
    if (Stats().wk.enabled())
        twr.setEnabled(true);
}

// Current HP and MP live on the battle screen; the menu shows copies of them. Money that a
// defeat took below zero is floored here.
void SelScreen::conditionWatch() {
    HP.setCaption(Bat().HP.caption());
    MP.setCaption(Bat().MP.caption());
    if (money.number() < 0)
        money.setCaption("0");
}

} // namespace zarnith
