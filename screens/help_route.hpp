// The way to How to play from the screen on view, for a front end's help key: the controls to
// click, one after the other. From the main menu it is its menu item; from a screen reached from
// the main menu outside battle, that screen's "<<Back" first. There is none from the start screen
// (the element is not chosen yet), from a battle, or from How to play itself.
#pragma once

#include "model/screen.hpp"

#include <vector>

namespace zarnith {

std::vector<Control*> helpRoute(Screen& shown);

// Whether there is a way from the screen at all, whatever the game holds: the screens on which
// a front end offers the help key.
bool helpRouteFrom(ScreenId screen);

} // namespace zarnith
