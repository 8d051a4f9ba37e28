#!/usr/bin/env python3
"""The keyboard never gets lost and the windows stay where the player put them, with real
pointer and key events under a window manager (run it on an X server with none yet, such as
inside xvfb-run; it starts openbox):

    x11_desktop.py GAME SHOTS

A box keeps the keyboard when the window behind it is clicked (a double click on Rest, a double
click on a spell, a click on the battle screen behind the taunt); the menus give the focus frame
back; the focus goes on when the last Fruit is used; the main menu keeps its place through
maximise and restore and the screens after it; F1 acts outside battle and Ctrl+Q wherever there
is no menu bar; a continued game and one opened from the command line open where the start
screen was. Exit status 0 when every check held."""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x11tools import (Game, check, click, desktop, differing_pixels, finish, frame, geometry, key,
                      maximised, pointer_away, require, settle, shot, title_bar_double_click,
                      until, wait_active, wait_for, windows)

GAME, SHOTS = sys.argv[1], sys.argv[2]
os.makedirs(SHOTS, exist_ok=True)
home, games = desktop("zarnith-x11-desktop-")

TITLE = "Zarnith(v1.3)"


def answer(title, what):
    """The box with this title becomes the active window and Return answers it; the play
    stops where a box stays open."""
    require(wait_for(title), f"{what}: the box {title!r}")
    settle()
    check(wait_active(title), f"{what}: the box {title!r} is active")
    key("Return")
    require(wait_for(title, present=False, timeout=3), f"{what}: Return answers the box {title!r}")


def new_game():
    game = Game(GAME, home)
    games.append(game)
    wait_for(TITLE)
    settle()
    key("Return")
    return game


# A new game: the greeting, the start screen at its place, the main menu where it was.
game = new_game()
start = require(wait_for("Starting the game"), "the start screen")
settle()
start_frame = frame(start)
print("start screen frame at", start_frame)
key("Tab", "Return")
menu = require(wait_for("Main Menu"), "the main menu")
settle()
check(until(lambda: frame(menu) == start_frame),
      f"the main menu opens where the start screen was {frame(menu)}")
bar = geometry(menu)[0][3] - 440  # the menu bar above the declared client area
menu_frame = frame(menu)

# A double click on Rest: its first click opens "HP and MP are full", the second lands on the
# main menu behind the box and the window manager activates the main menu.
click(menu, 56 + 44, bar + 240 + 24, clicks=2)
answer(TITLE, "a double click on Rest")

# The menus give the focus frame back: F10 to About, Alt+H to Credits, Alt+F and Alt+V closed
# with Escape. The screen's controls look as before the trip (Rest framed).
pointer_away()
time.sleep(0.4)
before = os.path.join(SHOTS, "x11-desktop-before-menus.png")
after = os.path.join(SHOTS, "x11-desktop-after-menus.png")
shot(menu, before)
key("F10", "Down", "Right", "Right", "Return")
answer("About...", "About from F10")
key("alt+h", "c")
answer(TITLE, "Credits from Alt+H")
key("alt+f", "Escape", "alt+v", "Escape", "Escape")
changed = None


def unchanged():
    global changed
    shot(menu, after)
    changed = differing_pixels(before, after, (0, bar, 459, 440))
    return changed == 0


check(until(unchanged), f"after the menus the focus frame is back where it was ({changed} pixels differ)")

# One Escape out of a menu opened with its key is enough: the frame is back, and Enter presses
# the framed Rest ("HP and MP are full") instead of opening the menu again.
key("alt+h", "Escape")
check(until(unchanged), f"after Alt+H, Escape the focus frame is back ({changed} pixels differ)")
key("Return")
answer(TITLE, "Enter after Alt+H, Escape presses Rest")

# Save Game... replaces only a saved game: over a note, once Qt has asked whether to replace
# it, the game refuses with the reason and the note stays as it was; a new file is saved, and
# saved over again.
notes = os.path.join(home, "data", "Zarnith", "notes.zsave")
note = "Things to buy: two herbs and a tent.\n"
with open(notes, "w") as out:
    out.write(note)


def save_as(name, replacing):
    key("ctrl+s")
    require(wait_for("Save Game"), f"Save Game... for {name}")
    settle()
    key("ctrl+a")
    subprocess.run(["xdotool", "type", name])
    key("Return")
    if replacing:
        check(until(lambda: len(windows("Save Game")) == 2, timeout=10),
              f"Qt asks whether to replace {name}")
        key("alt+y")


save_as("notes.zsave", replacing=True)
answer(TITLE, "the refusal to save over a note")
with open(notes) as saved:
    check(saved.read() == note, "the note is left as it was")
kept = os.path.join(home, "data", "Zarnith", "kept.zsave")
save_as("kept.zsave", replacing=False)
answer(TITLE, "saved in a new file")
os.utime(kept, (0, 0))
save_as("kept.zsave", replacing=True)
answer(TITLE, "saved over the saved game")
with open(kept) as saved:
    check(saved.readline().startswith("zarnith-save ") and os.stat(kept).st_mtime > 0,
          "a saved game is replaced by the game")

# Maximised from its title bar, through the shop and back, then restored: the main menu is
# back at its place, and the screens after it open there, not maximised.
title_bar_double_click(menu)
check(until(lambda: maximised(menu)), "the main menu maximised from its title bar")
click(menu, 248 + 44, bar + 184 + 24)  # Shop
shop = require(wait_for("Shop"), "the shop")
settle()
check(until(lambda: maximised(shop)), "the shop opens maximised after a maximised menu")
click(shop, 40 + 30, 320 + 12)  # <<Back
menu = require(wait_for("Main Menu"), "the main menu")
settle()
check(until(lambda: maximised(menu)), "the main menu maximised again")
title_bar_double_click(menu)
check(until(lambda: not maximised(menu) and frame(menu) == menu_frame),
      f"restored, the main menu is back at its place {frame(menu)}")
click(menu, 248 + 44, bar + 184 + 24)
shop = require(wait_for("Shop"), "the shop again")
settle()
check(until(lambda: not maximised(shop) and frame(shop) == menu_frame),
      f"then the shop opens there, not maximised {frame(shop)}")
shot(shop, os.path.join(SHOTS, "x11-desktop-shop-restored.png"))

# F1 on the shop, which has no menu bar: How to play; its <<Back to the main menu.
key("F1")
inst = require(wait_for("Instructions"), "F1 on the shop opens How to play")
settle()
click(inst, 24 + 30, 368 + 16)  # <<Back
menu = require(wait_for("Main Menu"), "the main menu")
settle()
check(until(lambda: frame(menu) == menu_frame), f"the main menu still at its place {frame(menu)}")

# The campaign's Level1; a click on the battle screen behind the taunt leaves the keyboard
# with the taunt.
click(menu, 56 + 44, bar + 144 + 24)
camp = require(wait_for("Campaign"), "the campaign")
settle()
click(camp, 48 + 20, 176 + 8, clicks=2)
wait_for("Holy Sage ")
battle = require(wait_for("Battle"), "the battle")
settle()
click(battle, 300, 420)
time.sleep(0.5)
answer("Holy Sage ", "a click on the battle screen behind the taunt")

# Four Bubbles, each by a double click whose second click lands on the battle screen behind
# the box that its first click opened.
for turn in range(4):
    settle()
    click(battle, 16 + 40, 136 + 8, clicks=2)
    answer("Spell", f"a double click on Bubble, turn {turn + 1}")
    if turn < 3:
        answer("Opponent attacks", f"the opponent's attack, turn {turn + 1}")
answer("Holy Sage", "the victory")
menu = require(wait_for("Main Menu"), "the main menu")
settle()

# Level2 with one Fruit: Tab, Tab (Fruit), Space, Enter, Enter; the focus has gone on to Holy
# Water, which Space uses. F1 in a battle does nothing.
click(menu, 56 + 44, bar + 144 + 24)
wait_for("Campaign")
settle()
key("Return")  # the open level, Level2, has the focus
answer("Water Mage", "the Water Mage's taunt")
battle = require(wait_for("Battle"), "the second battle")
settle()
key("F1")
time.sleep(0.5)
check(not windows("Instructions") and wait_active("Battle"), "F1 leaves no battle behind")
key("Tab", "Tab", "space")
answer("Item", "Fruit")
answer("Opponent attacks", "the attack after the Fruit")
settle()
key("space")
answer("Item", "Space on the next item once the last Fruit has gone")
answer("Opponent attacks", "the attack after the Holy Water")
settle()
click(battle, 8 + 48, 408 + 12)  # Retreat
answer(TITLE, "the retreat")
menu = require(wait_for("Main Menu"), "the main menu")
settle()

# Ctrl+Q on a screen without a menu bar is Exit, as its close box is.
click(menu, 248 + 44, bar + 136 + 24)  # Check your status
wait_for("Status")
settle()
key("ctrl+q")
answer(TITLE, "Ctrl+Q on the status screen")
check(game.end() == 0, "the game ended with status 0")
autosave = os.path.join(home, "data", "Zarnith", "autosave.zsave")
check(os.path.exists(autosave), "the autosave of the status screen, where the game rested")
saved = os.path.join(home, "saved.zsave")
shutil.copy(autosave, saved)

# Continued: Yes to the question; the status screen, where the game rested, opens where the
# start screen was.
game = new_game()
wait_for("Starting the game")
answer(TITLE, "the continue question")
status = require(wait_for("Status"), "the status screen")
settle()
check(until(lambda: frame(status) == start_frame),
      f"the continued game opens where the start screen was {frame(status)}")
key("ctrl+q")
answer(TITLE, "Ctrl+Q on the status screen")
check(game.end() == 0, "the continued game ended with status 0")

# Opened from the command line: the same, once the box has said where the autosave's game is
# kept.
game = Game(GAME, home, saved)
games.append(game)
wait_for(TITLE)
settle()
key("Return")
answer(TITLE, "where the last game is kept")
status = require(wait_for("Status"), "the status screen")
settle()
check(until(lambda: frame(status) == start_frame),
      f"the opened game opens where the start screen was {frame(status)}")
key("ctrl+q")
answer(TITLE, "Ctrl+Q on the opened game's status screen")
check(game.end() == 0, "the opened game ended with status 0")

# A replay that goes another way than its recording stops with a box; once it is answered the
# game prints the FAIL line and the console's "N passed, M failed", and exits with status 1.
recording = os.path.join(home, "goes-astray.zs")
with open(recording, "w") as out:
    out.write("ok\ntick 3\nclick Start.ok\ntick 3\nexpect shown Stats\nexpect shown sel\n")
replay = subprocess.Popen([GAME, "--replay", recording, "--speed", "20"], stdout=subprocess.PIPE,
                          text=True, env=dict(os.environ, HOME=home, QT_QPA_PLATFORM="xcb"))
answer("Replay", "the replay that goes astray")
printed, _ = replay.communicate(timeout=30)
check(replay.returncode == 1, f"the replay that went astray exited with status {replay.returncode}")
check(printed == "FAIL line 5: expected shown Stats, got sel\n1 passed, 1 failed\n",
      f"the replay printed its FAIL line and the count: {printed!r}")
finish()
