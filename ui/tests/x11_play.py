#!/usr/bin/env python3
"""Plays the desktop game as a new player would, under a real window manager: real pointer and
key events from xdotool (never --window), on an X server such as Xvfb with openbox.

    Xvfb :57 -screen 0 1280x1024x24 & DISPLAY=:57 openbox &
    DISPLAY=:57 ui/tests/x11_play.py build/normal/ui/zarnith build/normal/screenshots

With QT_SCALE_FACTOR=2 after the screenshots folder it only checks where the first two windows
open (on 1280x1024, and on a screen too small for them such as 1024x768).

It checks what a player meets (a double click that falls through, the keyboard, the menus,
where the windows open, the boxes' titles), wins a Level1 battle and checks its peak memory,
maximises the main menu, measures the idle processor time on the main menu, quits with Ctrl+Q
and reports the peak memory of the whole play (/usr/bin/time -v).
Exit status 0 when every check held."""

import os
import re
import subprocess
import tempfile
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x11tools import (at, check, click, failures, geometry, key, maximised,
                      title_bar_double_click, wait_for, windows, xdo)

GAME, SHOTS = sys.argv[1], sys.argv[2]
EXTRA_ENV = dict(arg.split("=", 1) for arg in sys.argv[3:])
os.makedirs(SHOTS, exist_ok=True)


def shot(name):
    subprocess.run(["import", "-window", "root", os.path.join(SHOTS, "x11-" + name + ".png")])


def stat_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def game_pid(timer_pid):
    children = subprocess.run(["pgrep", "-P", str(timer_pid)], capture_output=True, text=True)
    return int(children.stdout.split()[0])


def answer(title):
    box = wait_for(title)
    check(box is not None, f"a box titled {title!r}")
    time.sleep(0.5)  # a box takes no click for a moment after it appears
    key("Return")
    return box


# A data folder of its own, so that no autosave of an earlier game asks to be continued.
env = dict(os.environ, XDG_DATA_HOME=tempfile.mkdtemp(prefix="zarnith-x11-play-"), **EXTRA_ENV)
timing = subprocess.Popen(["/usr/bin/time", "-v", GAME], env=env, stderr=subprocess.PIPE,
                          text=True)
time.sleep(0.3)
pid = game_pid(timing.pid)


def give_up():
    """Ends the game when the play went wrong."""
    if timing.poll() is None:
        os.kill(pid, 15)


import atexit
atexit.register(give_up)

# The greeting, then the start screen at its declared place (4, 23), within the screen.
greeting = wait_for("Zarnith(v1.3)")
check(greeting is not None, "the greeting box")
(_, _, width, _), _ = geometry(greeting)
shot("greeting")
time.sleep(0.5)
key("Return")
start = wait_for("Starting the game")
check(start is not None, "the start screen")
time.sleep(0.3)
(sx, sy, sw, sh), start_frame = geometry(start)
print("start screen client", (sx, sy, sw, sh), "frame at", start_frame)
check(start_frame[1] >= 0 and start_frame[0] >= 0, "the start screen's title bar is on the screen")
if "QT_SCALE_FACTOR" in EXTRA_ENV:
    # At a larger scale the main menu at its declared place would reach below the screen: it
    # opens where the start screen was, moved up just enough to show all of it.
    shot("start-scaled")
    time.sleep(0.5)
    key("Tab", "Return")
    menu = wait_for("Main Menu")
    check(menu is not None, "the main menu at a larger scale")
    time.sleep(0.5)
    (mx, my, mw, mh), menu_frame = geometry(menu)
    screen_height = int(xdo("getdisplaygeometry").split()[1])
    print("main menu client", (mx, my, mw, mh), "frame at", menu_frame)
    check(menu_frame[1] >= 0, "the main menu's title bar is on the screen")
    if my - menu_frame[1] + mh <= screen_height:
        check(my + mh <= screen_height, "all of the main menu is on the screen")
    else:
        check(menu_frame[1] == 0, "too tall for the screen, its title bar is at the top")
    shot("sel-scaled")
    key("ctrl+q")
    answer("Zarnith(v1.3)")
    timing.wait(timeout=10)
    sys.exit(1 if failures else 0)

# The keyboard: water has the focus (drawn); Down goes to fire and Up back to water, Tab to OK,
# Enter presses it.
shot("start-focus")
key("Down")
shot("start-focus-fire")
key("Up", "Tab")
shot("start-focus-ok")
key("Return")
menu = wait_for("Main Menu")
check(menu is not None, "the main menu after Enter on OK")
time.sleep(0.3)
_, menu_frame = geometry(menu)
check(menu_frame == start_frame, f"the main menu opens where the start screen was {menu_frame}")

# F10 opens the File menu, Right goes on to View.
key("F10")
time.sleep(0.3)
shot("menu-f10")
key("Right")
time.sleep(0.2)
shot("menu-view")
key("Escape", "Escape")

# Moved by the player, the main menu's place carries over to the shop.
xdo("windowmove", menu, 300, 150)
time.sleep(0.4)
_, menu_frame = geometry(menu)
menu_client, _ = geometry(menu)
bar = menu_client[3] - 440  # the menu bar's height
click(menu, 248 + 44, bar + 184 + 24)  # Shop
shop = wait_for("Shop")
check(shop is not None, "the shop")
time.sleep(0.6)
_, shop_frame = geometry(shop)
check(shop_frame == menu_frame, f"the shop opens where the main menu was {shop_frame}")

# A double click on <<Back whose second half lands on Rest of the main menu: no box.
bx, by = at(shop, 40 + 10, 320 + 20)
rx, ry = at(shop, 56 + 44, bar + 240 + 24)
xdo("mousemove", bx, by, "click", "1", "sleep", "0.08", "mousemove", rx, ry, "click", "1")
time.sleep(0.6)
check(wait_for("Main Menu") is not None, "back on the main menu")
check(not windows("Zarnith(v1.3)") and not windows("Rest"),
      "the second click of the double click did not press Rest")
shot("after-double-click-back")

# Readable colours from the View menu, by its access key.
key("alt+v", "Return")
time.sleep(0.3)
shot("sel-readable")

# The campaign and its first level, entered with a double click.
click(menu, 56 + 44, bar + 144 + 24)
camp = wait_for("Campaign")
check(camp is not None, "the campaign")
time.sleep(0.6)
shot("camp-readable")
(cx, cy, _, _), _ = geometry(camp)
xdo("mousemove", cx + 48 + 20, cy + 176 + 8, "click", "--repeat", "2", "--delay", "80", "1")
taunt = wait_for("Holy Sage ")
check(taunt is not None, "the Holy Sage's taunt")
time.sleep(0.3)
shot("taunt")
(tx, ty, tw, th), _ = geometry(taunt)
time.sleep(0.3)
key("Return")
battle = wait_for("Battle")
check(battle is not None, "the battle")
time.sleep(0.3)

# Four Bubbles. The first "Casted" box is answered with a double click on its OK: the
# opponent's attack that opens under it stays open.
for turn in range(4):
    time.sleep(0.5)
    click(battle, 16 + 40, 136 + 8)
    cast = wait_for("Bubble", timeout=3) or wait_for("Casted Bubble", timeout=1)
    boxes = xdo("search", "--onlyvisible", "--name", ".").split()
    if turn == 0:
        shot("cast-box")
        time.sleep(0.5)
        box = xdo("getactivewindow").strip()
        (bx, by, bw, bh), _ = geometry(box)
        # OK sits at the bottom right of the box.
        xdo("mousemove", bx + bw - 50, by + bh - 22, "click", "--repeat", "2", "--delay", "80", "1")
        time.sleep(0.5)
        attack = wait_for("Opponent attacks", timeout=2)
        check(attack is not None, "the opponent's attack stays open after a double click on OK")
        shot("attack-box")
        time.sleep(0.2)
        key("Return")
    else:
        time.sleep(0.5)
        key("Return")
        if turn < 3:
            answer("Opponent attacks")
victory = wait_for("Holy Sage", timeout=3)
check(victory is not None, "the victory box")
time.sleep(0.5)
key("Return")
check(wait_for("Main Menu") is not None, "back on the main menu after the victory")
time.sleep(1.0)
shot("sel-after-battle")

def peak_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"VmHWM:\s+(\d+)", f.read()).group(1))


battle_peak = peak_kb(pid)
print(f"peak resident memory through the Level1 battle: {battle_peak / 1024:.1f} MB")
check(battle_peak < 45 * 1024, "peak memory through the battle under 45 MB")

# Maximised by a double click on its title bar, the main menu's state carries over to the
# status screen and back.
menu = wait_for("Main Menu")
title_bar_double_click(menu)
time.sleep(0.8)
check(maximised(menu), "the main menu maximised from its title bar")
click(menu, 248 + 44, bar + 136 + 24)  # Check your status (the menu bar's height as before)
status = wait_for("Status")
check(status is not None, "the status screen")
time.sleep(0.6)
check(status is not None and maximised(status), "the status screen opens maximised")
shot("status-maximised")
click(status, 16 + 36, 336 + 20)  # <<Back
menu = wait_for("Main Menu")
time.sleep(0.6)
check(menu is not None and maximised(menu), "the main menu is maximised again")
title_bar_double_click(menu)
time.sleep(0.8)
check(not maximised(menu), "the main menu back to its own size")

# Idle on the main menu: no processor time at all for ten seconds.
before = stat_ticks(pid)
time.sleep(10)
idle = stat_ticks(pid) - before
print(f"idle processor time on the main menu over 10 s: {idle} ticks")
check(idle == 0, "no processor time while idle")

key("ctrl+q")
answer("Zarnith(v1.3)")
timing.wait(timeout=10)
report = timing.stderr.read()
rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", report).group(1))
# Two maximised windows hold screen-sized pictures, a few megabytes each.
print(f"peak resident memory of the whole play, maximised windows too: {rss / 1024:.1f} MB")
check(timing.returncode == 0, "the game ended with status 0")
sys.exit(1 if failures else 0)
