#!/usr/bin/env python3
"""The game's window stays exactly where the player put it, measured from its frame, with real
pointer and key events under a window manager (run it on an X server with none yet, such as
inside xvfb-run; it starts the window manager given):

    x11_placement.py GAME SAVED WINDOW-MANAGER [ITS ARGUMENTS...]

SAVED is a game at the main menu with the tower open. The main menu is dragged to a place, and
every screen (Status, Shop, Inventory, Campaign, The tower, How to play, a battle) opens with its
frame at that pixel and at its own size; then maximise and restore, on the screen that was
maximised and on the next one, View > Zoom up and down, a zoom while maximised, and a second
drag; after all of it the main menu is at the pixel where it was put. Exit status 0 when every
check held."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x11tools import (Game, check, desktop, finish, frame, geometry, key, maximised, require,
                      settle, title_bar_double_click, until, wait_for, xdo)
from x11_screens import BACK, OPENS, TITLE, Play, answer

GAME, SAVED, MANAGER = sys.argv[1], sys.argv[2], sys.argv[3:]
home, games = desktop("zarnith-x11-placement-", MANAGER)

play = Play()


def at(where):
    """A window at the place, its frame's corner, at its own size."""
    return lambda window, title: frame(window) == where and play.own_size(window, title)


def drag(window, to):
    """The title bar dragged with the pointer until the frame's corner is at `to`."""
    (x, y, width, _), (fx, fy) = geometry(window)
    grab = (x + width // 2, fy + (y - fy) // 2)
    xdo("mousemove", *grab)
    time.sleep(0.2)
    xdo("mousedown", 1)
    for step in (0.25, 0.5, 0.75, 1.0):
        xdo("mousemove", grab[0] + round((to[0] - fx) * step), grab[1] + round((to[1] - fy) * step))
        time.sleep(0.1)
    xdo("mouseup", 1)
    return until(lambda: frame(window) == to, timeout=10)


def choose_zoom(menu, step):
    play.choose_zoom(step)
    play.zoom = step
    return until(lambda: play.own_size(menu, "Main Menu"), timeout=10)


# The saved game opens at the main menu; the player drags it to a place of their own.
game = Game(GAME, home, SAVED)
games.append(game)
require(wait_for(TITLE), "the greeting")
settle()
key("Return")
menu = require(wait_for("Main Menu"), "the saved game's main menu")
settle()
PLACE = (305, 310)
check(drag(menu, PLACE), f"the main menu dragged to {PLACE}, not {frame(menu)}")
require(True if play.own_size(menu, "Main Menu") else None, "the main menu at its own size")

# Every screen opens there, at its own size, and the main menu is back there after each.
for title in ["Status", "Shop", "Inventory", "Campaign", "The tower", "Instructions"]:
    menu = play.visit(menu, title, at(PLACE))
for title in ["Status", "Shop"]:
    menu = play.visit(menu, title, at(PLACE))
menu = play.battle(menu, at(PLACE))

# Maximised on the status screen: the main menu and the shop open maximised; the shop restored
# comes back at the place, and so does the main menu after it.
play.press(menu, OPENS["Status"])
status = play.opened("Status", "Status to maximise", at(PLACE))
title_bar_double_click(status)
check(until(lambda: maximised(status)), "Status maximised from its title bar")
play.press(status, BACK["Status"])
menu = play.opened("Main Menu", "back from the maximised Status", at(PLACE), maximised_too=True)
play.press(menu, OPENS["Shop"])
shop = play.opened("Shop", "the shop after a maximised menu", at(PLACE), maximised_too=True)
title_bar_double_click(shop)
check(until(lambda: not maximised(shop) and at(PLACE)(shop, "Shop")),
      f"the shop restored at {PLACE} at its own size, not {geometry(shop)}")
play.press(shop, BACK["Shop"])
menu = play.opened("Main Menu", "back from the restored shop", at(PLACE))

# The main menu maximised, Status opens maximised and is restored there.
title_bar_double_click(menu)
check(until(lambda: maximised(menu)), "the main menu maximised")
play.press(menu, OPENS["Status"])
status = play.opened("Status", "Status after the maximised menu", at(PLACE), maximised_too=True)
title_bar_double_click(status)
check(until(lambda: not maximised(status) and frame(status) == PLACE),
      f"Status restored at {PLACE}, not {frame(status)}")
play.press(status, BACK["Status"])
menu = play.opened("Main Menu", "back from the restored Status", at(PLACE))

# View > Zoom: the window grows from its corner, and every screen opens there at the zoom.
check(choose_zoom(menu, 1.25), "View > Zoom 125 %: the main menu at its size")
check(until(lambda: frame(menu) == PLACE), f"zoomed, the main menu stays at {PLACE}")
for title in ["Shop", "Campaign", "Instructions"]:
    menu = play.visit(menu, title, at(PLACE))
check(choose_zoom(menu, 1.0), "View > Zoom 100 %")
check(until(lambda: frame(menu) == PLACE), f"back at 100 %, the main menu stays at {PLACE}")
menu = play.visit(menu, "Inventory", at(PLACE))

# A zoom while maximised: restored, the window is at the place at the new zoom's size.
title_bar_double_click(menu)
check(until(lambda: maximised(menu)), "the main menu maximised before a zoom")
choose_zoom(menu, 1.25)
time.sleep(0.5)
check(maximised(menu), "the main menu stays maximised through the zoom")
title_bar_double_click(menu)
check(until(lambda: not maximised(menu) and at(PLACE)(menu, "Main Menu")),
      f"restored after the zoom, the main menu at {PLACE} at its new size, not {geometry(menu)}")
menu = play.visit(menu, "Status", at(PLACE))
check(choose_zoom(menu, 1.0), "View > Zoom 100 % again")

# A second place, given on another screen, passes back to the main menu; then the first again.
play.press(menu, OPENS["Shop"])
shop = play.opened("Shop", "the shop to drag", at(PLACE))
ELSEWHERE = (120, 90)
check(drag(shop, ELSEWHERE), f"the shop dragged to {ELSEWHERE}, not {frame(shop)}")
play.press(shop, BACK["Shop"])
menu = play.opened("Main Menu", "back from the dragged shop", at(ELSEWHERE))
check(drag(menu, PLACE), f"the main menu dragged back to {PLACE}, not {frame(menu)}")
for title in ["Status", "The tower"]:
    menu = play.visit(menu, title, at(PLACE))
check(at(PLACE)(menu, "Main Menu"),
      f"after all of it the main menu is at {PLACE} at its own size: {geometry(menu)}")

key("ctrl+q")
answer(TITLE, "Exit")
check(game.end() == 0, "the game ended with status 0")
finish()
