/*
 * Pays for a won battle and then shows the sel screen in place of this one. The opponent's code
 * goes from tkTick to pay, which tries the campaign levels, the final level, the tower floors and
 * the top floor in turn and awaits the first match. Each payment awaits its message box before it
 * changes a key, a count or the money on the other screens.
 */
#include "battle/bat.hpp"
#include "battle/rewards.hpp"

#include "model/text.hpp"
#include "screens/camp.hpp"
#include "screens/inv.hpp"
#include "screens/sel.hpp"
#include "screens/stats.hpp"
#include "screens/towr.hpp"

#include <string>

namespace zarnith {

// The victory pays the reward of the beaten opponent and always closes the battle, even for a
// code that names no opponent.
Task BatScreen::tkTick() {
    // A copy that lives in this coroutine, because pay keeps only a view of it while the boxes are
    // awaited.
    const std::string code = OPP.caption();
    co_await pay(code);
    tk.setEnabled(false);
    hide();
    sel().show();
}

Task BatScreen::pay(std::string_view code) {
    for (const LevelReward& reward : levelRewards) {
        if (sameText(code, reward.code)) {
            co_await payLevel(reward);
            co_return;
        }
    }
    if (sameText(code, finalReward.code)) {
        co_await payFinal();
        co_return;
    }
    for (const FloorReward& reward : floorRewards) {
        if (sameText(code, reward.code)) {
            co_await payFloor(reward);
            co_return;
        }
    }
    if (sameText(code, topFloorReward.code))
        co_await payTopFloor();
}

Task BatScreen::payLevel(const LevelReward& reward) {
    co_await box(reward.message, Icon::Warning, reward.title);
    StatsScreen& stats = Stats();
    (stats.*reward.key).setEnabled(true);
    stats.exp.add(reward.exp);
    // An element that already shows the complete mark is skipped, so that no sum is written over
    // the mark.
    if (reward.element != nullptr &&
        !sameText((stats.*reward.element).caption(), StatsScreen::completeMark))
        (stats.*reward.element).add(5);
    camp().lv.setCaption(writeNumber(reward.nextLevel));
    for (const Gift& gift : reward.gifts) {
        if (gift.count != nullptr)
            (inv().*gift.count).add(gift.amount);
    }
    sel().money.add(reward.money);
}

Task BatScreen::payFinal() {
    co_await box(finalReward.message, Icon::Warning, finalReward.title);
    (Stats().*finalReward.key).setEnabled(true);
    Stats().exp.add(finalReward.exp);
    co_await box(finalReward.congratulation, Icon::Warning);
    sel().me.setVisible(true);
    sel().money.add(finalReward.money);
}

// A floor opens the next one only when it is the highest open; a lower floor changes no
// progress.
Task BatScreen::payFloor(const FloorReward& reward) {
    co_await box(floorMessage, Icon::Warning, towerTitle);
    Stats().exp.add(reward.exp);
    TowrScreen& tower = towr();
    // With l at 3, beating floor 3 writes 4, while beating floor 2 leaves it at 3. For floor 9
    // this also limits the opening money to the win that opens floor 10.
    if (tower.l.number() <= reward.floor) {
        tower.l.setCaption(writeNumber(reward.floor + 1));
        if (reward.moneyOnOpening != 0)
            sel().money.add(reward.moneyOnOpening);
    }
    if (reward.counter != nullptr)
        (tower.*reward.counter).add(1);
    if (reward.moneyEveryWin != 0)
        sel().money.add(reward.moneyEveryWin);
}

Task BatScreen::payTopFloor() {
    co_await box(topFloorReward.message, Icon::Warning, towerTitle);
    Stats().exp.add(topFloorReward.exp);
    // The value 100 lies above every floor number, so later wins on lower floors fail the test in
    // payFloor and leave it.
    towr().l.setCaption(writeNumber(topFloorReward.cleared));
    sel().money.add(topFloorReward.money);
}

} // namespace zarnith
