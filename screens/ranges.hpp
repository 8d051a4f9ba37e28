// The ranges of the game's values: what every caption that holds a number may read, and where
// play stops a value. The rules that stop play (the watchers at a complete element or maximum,
// a reward or a purchase at a count's limit, a floor closed after its victories) read their
// numbers here, the monkey checks the ranges after every step of a run, and a saved game is
// refused when its values break them: play and the loader cannot disagree on a limit.
#pragma once

#include "model/screen.hpp"
#include "screens/elements.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zarnith {

// The numbers a value takes: from `low` to `high` in steps of `step` from `low`.
struct Range {
    Number low;
    Number high;
    Number step = 1;

    // The largest value of the range: where play stops a value that would pass it.
    constexpr Number top() const { return high - (high - low) % step; }
    constexpr bool holds(Number value) const {
        return value >= low && value <= high && (value - low) % step == 0;
    }
};

// EXP moves in steps of 5 (each Give EXP costs one step, every reward is a number of steps), and
// so does money (every price, reward and the defeat's loss). The counts that play raises without
// end of its own (victories and the shop go on as long as the player does) stop at a limit: no
// game played by a person comes near it, and no sum of counts within it leaves a Number. Money
// and EXP stop below what their labels show (999999), at the last step, 999995; item and tent
// counts at 999, what the inventory's count labels have room for. A purchase of a count at its
// limit changes nothing, a reward past it stops at it.
inline constexpr Range expRange{0, 999999, 5};
inline constexpr Range moneyRange{0, 999999, 5};
inline constexpr Range countRange{0, 999};
// An element's level, the EXP given to it: complete at the top, where its watcher marks it. Its
// level-1, level-2 and level-3 spells are learned at `spellLearnedAt`.
inline constexpr Range elementRange{0, 50, 5};
inline constexpr auto spellLearnedAt = std::to_array<Number>({5, 20, 35});
static_assert(spellLearnedAt.size() == spellLevelCount - 1, "the level-4 spell comes with a key");
// Maximum HP and MP, and the EXP given to them (5 for each point): complete at the top.
inline constexpr Range maximumRange{5, 25};
inline constexpr Range spentRange{0, (maximumRange.high - maximumRange.low) * expRange.step,
                                  expRange.step};
inline constexpr Range campaignRange{1, 6};
// The tower's progress: the floor open highest, until the tenth is won; then towerCleared.
inline constexpr Range towerRange{1, 10};
inline constexpr Number towerCleared = 100;
// A floor's victories: it closes once it has been won `fightRange.high` times.
inline constexpr Range fightRange{0, 10};

static_assert(expRange.top() == 999995 && moneyRange.top() == 999995 && countRange.top() == 999);
static_assert(spentRange.top() == 100);

struct Ranged {
    ScreenId screen;
    std::string_view control;
};

// The controls whose captions have a range, in a fixed order.
inline constexpr auto rangedControls = std::to_array<Ranged>({
    {ScreenId::Stats, "exp"}, {ScreenId::Stats, "FX"}, {ScreenId::Stats, "WX"},
    {ScreenId::Stats, "AX"},  {ScreenId::Stats, "EX"}, {ScreenId::Stats, "HX"},
    {ScreenId::Stats, "MX"},  {ScreenId::Stats, "HP"}, {ScreenId::Stats, "MP"},
    {ScreenId::Bat, "HP"},    {ScreenId::Bat, "MP"},   {ScreenId::camp, "lv"},
    {ScreenId::towr, "l"},    {ScreenId::towr, "to1"}, {ScreenId::towr, "to2"},
    {ScreenId::towr, "to3"},  {ScreenId::towr, "to4"}, {ScreenId::towr, "to5"},
    {ScreenId::towr, "to6"},  {ScreenId::towr, "to7"}, {ScreenId::towr, "to8"},
    {ScreenId::inv, "i1"},    {ScreenId::inv, "i2"},   {ScreenId::inv, "i3"},
    {ScreenId::inv, "i4"},    {ScreenId::inv, "i5"},   {ScreenId::inv, "i6"},
    {ScreenId::inv, "id"},    {ScreenId::inv, "if"},   {ScreenId::sel, "money"},
});

// The captions of the ranged controls, in the order of rangedControls; null for a control whose
// screen does not exist.
using RangedCaptions = std::array<const std::string*, rangedControls.size()>;

// Checks every value against its range and yields a description of the first one out of it,
// or the empty text:
// - every number reads as the game writes it: "10", never " 10 ", "+10" or "010";
// - EXP, item and tent counts are in their ranges (expRange, countRange);
// - element levels are in elementRange, the EXP given to HP and MP in spentRange, or "100%" once
//   complete;
// - maximum HP and MP are in maximumRange; current HP and MP at most the maximums, MP 0 or more
//   (HP may be down to 0 or below until the defeat watch acts);
// - the campaign level is in campaignRange, the tower progress in towerRange or 100, the fight
//   counters in fightRange;
// - money is a number in steps of moneyRange. It may fall below 0 for a moment (sel.Timer2
//   raises it back to 0 on its next tick), but not in a settled run: with `settled`, money is
//   0 or more too. It is at most moneyRange.high.
std::string rangeBroken(const RangedCaptions& captions, bool settled);

} // namespace zarnith
