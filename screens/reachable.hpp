// What play can reach: the rules that tie a game's values to each other, which no sequence of
// clicks, keys and tick rounds ever breaks. A saved game is checked against them after its
// lines have been read and before it is played: a hand-edited file that keeps each value in its
// range can still hold a state the game never reaches (a spell learned without its level, a
// battle against an opponent the map does not offer, a watcher switched off), and such a state
// can leave the game with nothing to do (a defeat watch off at 0 HP refuses every click).
//
// The rules, each in the words of the game:
// - a flag that no handler writes (most buttons' enabled flags, most controls' visible flags)
//   is as declared, and the watchers that no handler switches off are on; an element's, maximum
//   HP's or MP's watcher and its Give EXP button are off exactly when its value reads "100%";
// - the spells follow their element levels (5, 20 and 35 for the first three, the complete
//   element and its key for the fourth); Death comes with the Black Key, Life with the cleared
//   tower, and a battle's spell buttons with the spells learned;
// - the keys are won in their order, one for each campaign level won, and the tower opens with
//   the White Key; the main menu's message comes with the Black Key;
// - a fight counter counts victories on a floor that was open, and a campaign battle is the
//   level the map offers; a tower battle a floor that is open;
// - the items no shop sells (holy water, hurricanes, X-weak potions) are at most what the
//   levels won gave, the death powder is bought once and its row is then hidden;
// - the focus rests only on a control that could take it: one that play switches off after the
//   player clicked it (a Give EXP button, a level, an item used up) may hold it while its screen
//   is hidden, one that play never takes back may not; on the screen shown it is on a control
//   that takes it now, whenever one can.
#pragma once

#include "model/snapshot.hpp"

#include <array>
#include <string>
#include <string_view>

namespace zarnith {

// A flag that play sets once and never clears: a learned spell, an owned key, a shown spell
// button, an opened inventory entry, a revealed super spell, the tower button, the main menu's
// message. The monkey checks that none is taken back; the loader, that none holds the focus
// while off.
struct KeptFlag {
    ScreenId screen;
    std::string_view control;
    bool visibleFlag; // the visible flag, else the enabled flag
};

// clang-format off
inline constexpr auto keptFlags = std::to_array<KeptFlag>({
    {ScreenId::Stats, "F1", false}, {ScreenId::Stats, "F2", false}, {ScreenId::Stats, "F3", false},
    {ScreenId::Stats, "F4", false}, {ScreenId::Stats, "W1", false}, {ScreenId::Stats, "W2", false},
    {ScreenId::Stats, "W3", false}, {ScreenId::Stats, "W4", false}, {ScreenId::Stats, "A1", false},
    {ScreenId::Stats, "A2", false}, {ScreenId::Stats, "A3", false}, {ScreenId::Stats, "A4", false},
    {ScreenId::Stats, "E1", false}, {ScreenId::Stats, "E2", false}, {ScreenId::Stats, "E3", false},
    {ScreenId::Stats, "E4", false},
    {ScreenId::Bat, "F1", true}, {ScreenId::Bat, "F2", true}, {ScreenId::Bat, "F3", true},
    {ScreenId::Bat, "F4", true}, {ScreenId::Bat, "W1", true}, {ScreenId::Bat, "W2", true},
    {ScreenId::Bat, "W3", true}, {ScreenId::Bat, "W4", true}, {ScreenId::Bat, "A1", true},
    {ScreenId::Bat, "A2", true}, {ScreenId::Bat, "A3", true}, {ScreenId::Bat, "A4", true},
    {ScreenId::Bat, "E1", true}, {ScreenId::Bat, "E2", true}, {ScreenId::Bat, "E3", true},
    {ScreenId::Bat, "E4", true},
    {ScreenId::Stats, "wk", false}, {ScreenId::Stats, "blk", false}, {ScreenId::Stats, "rk", false},
    {ScreenId::Stats, "gk", false}, {ScreenId::Stats, "yk", false}, {ScreenId::Stats, "bk", false},
    {ScreenId::Stats, "LIFE", true}, {ScreenId::Stats, "death", true},
    {ScreenId::Bat, "S1", true}, {ScreenId::Bat, "S2", true},
    {ScreenId::inv, "herb", false}, {ScreenId::inv, "fruit", false}, {ScreenId::inv, "holy", false},
    {ScreenId::inv, "sp1", false}, {ScreenId::inv, "sp2", false}, {ScreenId::inv, "weak", false},
    {ScreenId::inv, "deat", false},
    {ScreenId::sel, "twr", false}, {ScreenId::sel, "me", true},
});
// clang-format on

// Yields the first rule the snapshot breaks, or the empty text.
std::string unreachableBecause(const Snapshot& snapshot);

// A saved game is a run at rest: its next round changes nothing. A file edited against the
// game's own rules that the checks above do not name (a mirror that differs from its source) is
// not: a watcher would change it at once. The round runs in a scratch run. Yields what the
// round changes, or the empty text.
std::string notAtRest(const Snapshot& snapshot);

} // namespace zarnith
