// Battles that every way to a goal needs, from what a state holds. The bound is the solver's
// own reasoning about the game (the search never uses it to play, only to say how far its way
// can be from the shortest):
//
// - Each campaign level still closed, and each tower floor not yet won, opens only by a
//   victory over the one before it: so many battles at the least.
// - Hades and the Wizard of the Darkness have 25 HP, resist every element and strike 8 while
//   above 7 HP, but kill with Death at 7 or less: the killing action must take them from 8 or
//   more to 0 or less. Only a level-4 spell (8 damage, 10 after an X-Weak Potion), the Death
//   Powder (sold once, 200 money) and the Death spell do that. Without the powder the fight
//   needs at least three actions before the kill (two level-4 spells leave 9, and the potion
//   is an action too), so three strikes of 8: after the first, HP is at most the maximum less
//   8, and unless the maximum is 17 or more every later action but the kill must heal. So the
//   fight needs maximum HP 17, maximum MP 8 and one element complete with its key.
// - EXP comes only from victories: 10 for campaign levels 1 to 4, 15 for level 5, 5 for a
//   tower floor; the tenth floor (10) and Hades (20) pay more only once that fight can be won.
//   Money likewise: 10 for a campaign level, at most 10 for a tower floor.
#pragma once

#include "tools/solve/profile.hpp"
#include "tools/solve/search.hpp"

namespace zarnith::solve {

int lowerBound(const Profile& profile, Goal goal);

} // namespace zarnith::solve
