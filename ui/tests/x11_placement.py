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
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x11tools import (Game, check, finish, frame, geometry, key, maximised, require, settle,
                      title_bar_double_click, until, wait_for, xdo)

GAME, SAVED, MANAGER = sys.argv[1], sys.argv[2], sys.argv[3:]
home = tempfile.mkdtemp(prefix="zarnith-x11-placement-")
wm = subprocess.Popen(MANAGER, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
games = []


def cleanup():
    for game in games:
        game.kill()
    wm.terminate()
    shutil.rmtree(home, ignore_errors=True)


import atexit
atexit.register(cleanup)
time.sleep(1.5)

TITLE = "Zarnith(v1.3)"
zoom = 1.0
bars = {}  # the main menu's menu bar at each zoom, measured on the window

# Each screen's client area and the controls the play presses, in twips as the game declares
# them (15 to the pixel at 100 %); the main menu's menu bar is above its client area.
CLIENT = {"Main Menu": (6885, 6600), "Status": (6885, 6600), "Shop": (7305, 5865),
          "Inventory": (7290, 6330), "Campaign": (6885, 6600), "The tower": (6885, 6600),
          "Instructions": (6885, 6600), "Battle": (7185, 6720)}
STATUS, TOWER, CAMPAIGN = (3720, 2040, 1335, 735), (840, 2880, 1335, 735), (840, 2160, 1335, 735)
SHOP, INVENTORY = (3720, 2760, 1335, 735), (3720, 3480, 1335, 735)
BACK = {"Status": (240, 5040, 1095, 615), "Shop": (600, 4800, 975, 375),
        "Inventory": (5040, 3600, 975, 495), "Campaign": (360, 4800, 735, 495),
        "The tower": (3240, 5160, 975, 495), "Instructions": (360, 5520, 975, 495)}
LEVEL5, RETREAT = (2640, 1560, 855, 195), (120, 6120, 1455, 375)


def pixels(twips):
    return round(twips * zoom / 15)


def press(window, place, clicks=1):
    """A click in the middle of a control, below the menu bar where the window has one."""
    (x, y, _, _), _ = geometry(window)
    left, top, width, tall = place
    bar = bars[zoom] if window_title(window) == "Main Menu" else 0
    xdo("mousemove", x + pixels(left + width // 2), y + bar + pixels(top + tall // 2), "click",
        "--repeat", clicks, "--delay", "80", "1")


def window_title(window):
    return xdo("getwindowname", window).rstrip("\n")


def own_size(window, title):
    """The client area at the zoom: the declared size, and the main menu's bar above it."""
    (_, _, width, height), _ = geometry(window)
    wide, tall = CLIENT[title]
    if title != "Main Menu":
        return width == pixels(wide) and height == pixels(tall)
    if width != pixels(wide) or not pixels(tall) < height < pixels(tall) + 60:
        return False
    bars[zoom] = height - pixels(tall)
    return True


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


def answer(title, what):
    require(wait_for(title), f"{what}: the box {title!r}")
    settle()
    key("Return")
    require(wait_for(title, present=False, timeout=10), f"{what}: Return answers {title!r}")


def opened(title, where, what, maximised_too=False):
    """The screen that has just opened: at the player's place and its own size, or maximised."""
    window = require(wait_for(title), f"{what}: {title}")
    settle()
    if maximised_too:
        check(until(lambda: maximised(window)), f"{what}: {title} opens maximised")
    else:
        check(until(lambda: frame(window) == where and own_size(window, title)),
              f"{what}: {title} at {where} at its own size, not {geometry(window)}")
    return window


def visit(menu, title, where, maximised_too=False):
    """From the main menu to a screen and back with its <<Back."""
    places = {"Status": STATUS, "Shop": SHOP, "Inventory": INVENTORY, "Campaign": CAMPAIGN,
              "The tower": TOWER}
    if title == "Instructions":
        key("F1")
    else:
        press(menu, places[title])
    screen = opened(title, where, f"{title} from the main menu", maximised_too)
    press(screen, BACK[title])
    return opened("Main Menu", where, f"back from {title}", maximised_too)


def choose_zoom(menu, step):
    """View > Zoom > step, with the keys: the steps are 100, 125, 150 and 200 %."""
    global zoom
    key("alt+v", "z")
    key(*["Down"] * [1.0, 1.25, 1.5, 2.0].index(step))
    key("Return")
    zoom = step
    return until(lambda: own_size(menu, "Main Menu"), timeout=10)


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
require(True if own_size(menu, "Main Menu") else None, "the main menu at its own size")

# Every screen opens there, at its own size, and the main menu is back there after each.
for title in ["Status", "Shop", "Inventory", "Campaign", "The tower", "Instructions"]:
    menu = visit(menu, title, PLACE)
for title in ["Status", "Shop"]:
    menu = visit(menu, title, PLACE)

# A battle: the campaign's open level, the taunt, Retreat.
press(menu, CAMPAIGN)
camp = opened("Campaign", PLACE, "the campaign for a battle")
press(camp, LEVEL5, clicks=2)
answer("Earth Mage ", "the taunt")
battle = opened("Battle", PLACE, "the battle")
press(battle, RETREAT)
answer(TITLE, "the retreat")
menu = opened("Main Menu", PLACE, "back from the battle")

# Maximised on the status screen: the main menu and the shop open maximised; the shop restored
# comes back at the place, and so does the main menu after it.
press(menu, STATUS)
status = opened("Status", PLACE, "Status to maximise")
title_bar_double_click(status)
check(until(lambda: maximised(status)), "Status maximised from its title bar")
press(status, BACK["Status"])
menu = opened("Main Menu", PLACE, "back from the maximised Status", maximised_too=True)
press(menu, SHOP)
shop = opened("Shop", PLACE, "the shop after a maximised menu", maximised_too=True)
title_bar_double_click(shop)
check(until(lambda: not maximised(shop) and frame(shop) == PLACE and own_size(shop, "Shop")),
      f"the shop restored at {PLACE} at its own size, not {geometry(shop)}")
press(shop, BACK["Shop"])
menu = opened("Main Menu", PLACE, "back from the restored shop")

# The main menu maximised, Status opens maximised and is restored there.
title_bar_double_click(menu)
check(until(lambda: maximised(menu)), "the main menu maximised")
press(menu, STATUS)
status = opened("Status", PLACE, "Status after the maximised menu", maximised_too=True)
title_bar_double_click(status)
check(until(lambda: not maximised(status) and frame(status) == PLACE),
      f"Status restored at {PLACE}, not {frame(status)}")
press(status, BACK["Status"])
menu = opened("Main Menu", PLACE, "back from the restored Status")

# View > Zoom: the window grows from its corner, and every screen opens there at the zoom.
check(choose_zoom(menu, 1.25), "View > Zoom 125 %: the main menu at its size")
check(until(lambda: frame(menu) == PLACE), f"zoomed, the main menu stays at {PLACE}")
for title in ["Shop", "Campaign", "Instructions"]:
    menu = visit(menu, title, PLACE)
check(choose_zoom(menu, 1.0), "View > Zoom 100 %")
check(until(lambda: frame(menu) == PLACE), f"back at 100 %, the main menu stays at {PLACE}")
menu = visit(menu, "Inventory", PLACE)

# A zoom while maximised: restored, the window is at the place at the new zoom's size.
title_bar_double_click(menu)
check(until(lambda: maximised(menu)), "the main menu maximised before a zoom")
choose_zoom(menu, 1.25)
time.sleep(0.5)
check(maximised(menu), "the main menu stays maximised through the zoom")
title_bar_double_click(menu)
check(until(lambda: not maximised(menu) and frame(menu) == PLACE and own_size(menu, "Main Menu")),
      f"restored after the zoom, the main menu at {PLACE} at its new size, not {geometry(menu)}")
menu = visit(menu, "Status", PLACE)
check(choose_zoom(menu, 1.0), "View > Zoom 100 % again")

# A second place, given on another screen, passes back to the main menu; then the first again.
press(menu, SHOP)
shop = opened("Shop", PLACE, "the shop to drag")
ELSEWHERE = (120, 90)
check(drag(shop, ELSEWHERE), f"the shop dragged to {ELSEWHERE}, not {frame(shop)}")
press(shop, BACK["Shop"])
menu = opened("Main Menu", ELSEWHERE, "back from the dragged shop")
check(drag(menu, PLACE), f"the main menu dragged back to {PLACE}, not {frame(menu)}")
for title in ["Status", "The tower"]:
    menu = visit(menu, title, PLACE)
check(frame(menu) == PLACE and own_size(menu, "Main Menu"),
      f"after all of it the main menu is at {PLACE} at its own size: {geometry(menu)}")

key("ctrl+q")
answer(TITLE, "Exit")
check(game.end() == 0, "the game ended with status 0")
finish()
