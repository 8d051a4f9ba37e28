#include "screens/battle/bat.hpp"
#include "screens/battle/opponents.hpp"

#include "model/text.hpp"
#include "screens/camp.hpp"
#include "screens/inv.hpp"
#include "screens/ranges.hpp"
#include "screens/sel.hpp"
#include "screens/stats.hpp"
#include "screens/towr.hpp"

namespace zarnith {
namespace {

// EXP and money move in their steps, so every reward pays a number of them; the tenth floor
// marks the tower cleared.
struct PaidInSteps {
    constexpr bool operator()(const LevelReward& r) const { return exp(r.exp) && money(r.money); }
    constexpr bool operator()(const FinalReward& r) const { return exp(r.exp) && money(r.money); }
    constexpr bool operator()(const FloorReward& r) const {
        return exp(r.exp) && money(r.moneyEveryWin) && money(r.moneyOnOpening);
    }
    constexpr bool operator()(const TopFloorReward& r) const {
        return exp(r.exp) && money(r.money) && r.cleared == towerCleared;
    }
    static constexpr bool exp(Number paid) { return paid % expRange.step == 0; }
    static constexpr bool money(Number paid) { return paid % moneyRange.step == 0; }
};

constexpr bool rewardsInSteps() {
    for (const Opponent& o : opponents) {
        if (!std::visit(PaidInSteps{}, o.reward))
            return false;
    }
    return true;
}
static_assert(rewardsInSteps(), "every reward pays EXP and money in their steps");

} // namespace

// The victory pays the reward of the beaten opponent and always closes the battle, even for a
// code that names no opponent.
Task BatScreen::victory() {
    if (const std::optional<OpponentId> id = opponentByCode(OPP.caption())) {
        const Opponent& beaten = opponent(*id);
        co_await std::visit([this, &beaten](const auto& reward) { return pay(beaten, reward); },
                            beaten.reward);
    }
    tk.setEnabled(false);
    backToMenu();
}

// The beaten opponent and its reward are rows of the constant roster, kept by reference across
// the boxes of the reward.
// NOLINTBEGIN(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task BatScreen::pay(const Opponent& beaten, const LevelReward& reward) {
    co_await box(reward.message, Icon::Warning, reward.title);
    StatsScreen& stats = Stats();
    (stats.*reward.key).setEnabled(true);
    stats.exp.addUpTo(reward.exp, expRange.top());
    if (reward.element != nullptr &&
        !sameText((stats.*reward.element).caption(), StatsScreen::completeMark))
        (stats.*reward.element).add(5);
    camp().lv.setCaption(writeNumber(beaten.met.number + 1));
    for (const Gift& gift : reward.gifts) {
        if (gift.count != nullptr)
            (inv().*gift.count).addUpTo(gift.amount, countRange.top());
    }
    sel().money.addUpTo(reward.money, moneyRange.top());
}

Task BatScreen::pay(const Opponent&, const FinalReward& reward) {
    co_await box(reward.message, Icon::Warning, reward.title);
    (Stats().*reward.key).setEnabled(true);
    Stats().exp.addUpTo(reward.exp, expRange.top());
    co_await box(reward.congratulation, Icon::Warning);
    sel().me.setVisible(true);
    sel().money.addUpTo(reward.money, moneyRange.top());
}

// A floor opens the next one only when it is the highest open; a lower floor changes no
// progress.
Task BatScreen::pay(const Opponent& beaten, const FloorReward& reward) {
    co_await box(floorMessage, Icon::Warning, towerTitle);
    Stats().exp.addUpTo(reward.exp, expRange.top());
    TowrScreen& tower = towr();
    const int floor = beaten.met.number;
    if (tower.l.number() <= floor) {
        tower.l.setCaption(writeNumber(floor + 1));
        if (reward.moneyOnOpening != 0)
            sel().money.addUpTo(reward.moneyOnOpening, moneyRange.top());
    }
    if (reward.counter != nullptr)
        (tower.*reward.counter).add(1);
    if (reward.moneyEveryWin != 0)
        sel().money.addUpTo(reward.moneyEveryWin, moneyRange.top());
}

Task BatScreen::pay(const Opponent&, const TopFloorReward& reward) {
    co_await box(reward.message, Icon::Warning, towerTitle);
    Stats().exp.addUpTo(reward.exp, expRange.top());
    towr().l.setCaption(writeNumber(reward.cleared));
    sel().money.addUpTo(reward.money, moneyRange.top());
}
// NOLINTEND(cppcoreguidelines-avoid-reference-coroutine-parameters)

} // namespace zarnith
