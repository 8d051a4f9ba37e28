// The ranges of the game's values: what every caption that holds a number may read. The monkey
// checks them after every step of a run, and a saved game is refused when its values break
// them.
#pragma once

#include "model/screen.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zarnith {

struct Ranged {
    ScreenId screen;
    std::string_view control;
};

// The counts that play raises without end of its own (victories and the shop go on as long as
// the player does) stop at a limit: no game played by a person comes near it, and no sum of
// counts within it leaves a Number. Item and tent counts stop at 999, what the inventory's
// count labels have room for; money and EXP at 999999, what the funds and EXP labels show. A
// purchase of a count at its limit changes nothing, a reward past it stops at it.
inline constexpr Number countLimit = 999;
inline constexpr Number earningsLimit = 999999;

// The controls whose captions have a range, in a fixed order.
inline constexpr std::array<Ranged, 30> rangedControls = {{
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
}};

// The captions of the ranged controls, in the order of rangedControls; null for a control whose
// screen does not exist.
using RangedCaptions = std::array<const std::string*, rangedControls.size()>;

// Checks every value against its range and yields a description of the first one out of it,
// or the empty text:
// - every number reads as the game writes it: "10", never " 10 ", "+10" or "010";
// - EXP, item and tent counts are numbers of 0 or more, EXP a multiple of 5, each at most its
//   limit (countLimit, earningsLimit);
// - element levels are 0 to 50 in steps of 5, the EXP given to HP and MP 0 to 100 in steps of 5,
//   or "100%" once complete;
// - maximum HP and MP are 5 to 25; current HP and MP at most the maximums, MP 0 or more (HP may
//   be down to 0 or below until the defeat watch acts);
// - the campaign level is 1 to 6, the tower progress 1 to 10 or 100, the fight counters 0 to 10;
// - money is a number. It may fall below 0 for a moment (sel.Timer2 raises it back to 0 on its
//   next tick), but not in a settled run: with `settled`, money is 0 or more too. It is at most
//   earningsLimit.
std::string rangeBroken(const RangedCaptions& captions, bool settled);

} // namespace zarnith
