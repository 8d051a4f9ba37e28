#!/usr/bin/env python3
"""View > Zoom never pushes a window off the screen, with real pointer and key events on a
screen of 1024 x 768 under openbox (run it on such an X server with no window manager yet, as
xvfb-run -s "-screen 0 1024x768x24" does):

    x11_zoom.py GAME SAVED SHOTS

SAVED is a game at the main menu with the tower open. The player's kept zoom of 200 %, for
which the screen has no room, gives way to the largest step that fits; every step of View >
Zoom picked with the keys leaves the window whole on the screen, 200 % never taking; and at
the largest step every screen, a battle's Focus and Retreat among them, is whole on the
screen. Exit status 0 when every check held."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x11tools import (Game, check, desktop, finish, geometry, key, require, settle, shot, until,
                      wait_for, xdo)
from x11_screens import STEPS, TITLE, Play, answer

GAME, SAVED, SHOTS = sys.argv[1], sys.argv[2], sys.argv[3]
os.makedirs(SHOTS, exist_ok=True)
home, games = desktop("zarnith-x11-zoom-")

WIDTH, HEIGHT = map(int, xdo("getdisplaygeometry").split())
play = Play()


def whole(window, title=None):
    """The window, its frame included, within the screen."""
    (x, y, width, height), (fx, fy) = geometry(window)
    return fx >= 0 and fy >= 0 and x + width <= WIDTH and y + height <= HEIGHT


def zoom_shown(menu):
    """The step the main menu is drawn at, read from its width."""
    width = geometry(menu)[0][2]
    return next((step for step in STEPS if width == int(6885 * step / 15 + 0.5)), None)


# The player's kept choice, 200 %, made on a larger screen.
os.makedirs(os.path.join(home, "config", "Zarnith"))
with open(os.path.join(home, "config", "Zarnith", "Zarnith.conf"), "w") as kept:
    kept.write("[view]\nzoom=2\n")
game = Game(GAME, home, SAVED)
games.append(game)
require(wait_for(TITLE), "the greeting")
settle()
key("Return")
menu = require(wait_for("Main Menu"), "the saved game's main menu")
settle()
check(until(lambda: zoom_shown(menu) == 1.5),
      f"the kept 200 % gives way to 150 % on {WIDTH}x{HEIGHT}: {geometry(menu)}")
check(whole(menu), f"the main menu whole on the screen: {geometry(menu)}")

# Every step as the keys reach it: the window stays whole, and 200 % is never drawn.
for step in STEPS:
    play.choose_zoom(step)
    settle()
    drawn = zoom_shown(menu)
    check(drawn is not None and drawn != 2.0 and whole(menu),
          f"View > Zoom, {STEPS.index(step)} steps down: drawn at {drawn}, {geometry(menu)}")
key("alt+v", "z")
time.sleep(0.5)
subprocess.run(["import", "-window", "root", os.path.join(SHOTS, "x11-zoom-menu.png")])
key("Escape", "Escape")

# At the largest step that fits, every screen is whole on the screen.
play.choose_zoom(1.5)
play.zoom = 1.5
check(until(lambda: play.own_size(menu, "Main Menu")), "View > Zoom 150 %")
fits = lambda window, title: whole(window) and play.own_size(window, title)
for title in ["Status", "Shop", "Inventory", "Campaign", "The tower", "Instructions"]:
    menu = play.visit(menu, title, fits)
menu = play.battle(menu, fits)
shot(menu, os.path.join(SHOTS, "x11-zoom-150.png"))

key("ctrl+q")
answer(TITLE, "Exit")
check(game.end() == 0, "the game ended with status 0")
finish()
