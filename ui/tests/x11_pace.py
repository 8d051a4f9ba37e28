#!/usr/bin/env python3
"""One input a round, with real pointer and key events under a window manager (run it on an X
server with none yet, such as inside xvfb-run; it starts openbox):

    x11_pace.py GAME CONSOLE WALKTHROUGH SHOTS

Inputs that come faster than the game's clock (two clicks 0 ms apart, keys typed at once) each
wait for the round after the one before: Give EXP clicked twice at maximum MP 24, and pressed
twice with Space, stops at 25; the victory box answered with Return and Space, Space typed at
once (the keys that follow Return reach the box's window, which has the keyboard) never fights
the won level again. Each game's autosave loads in the console, and its recording (--record)
replays there to the same end, with a round between every two of its inputs. Exit status 0 when
every check held."""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x11tools import (Game, check, desktop, finish, geometry, require, settle, until, wait_active,
                      wait_for, xdo)

GAME, CONSOLE, WALKTHROUGH, SHOTS = sys.argv[1:5]
os.makedirs(SHOTS, exist_ok=True)
work, games = desktop("zarnith-x11-pace-")

TITLE = "Zarnith(v1.3)"
TWIPS = 15  # twips a pixel at the game's own size


def console(text):
    """Plays a script in the console; its exit status and what it said."""
    path = os.path.join(work, "check.zs")
    with open(path, "w") as f:
        f.write(text)
    out = subprocess.run([CONSOLE, path], capture_output=True, text=True)
    return out.returncode, out.stdout + out.stderr


def saved_at(lines, then, name):
    """The walkthrough's first lines and `then`, saved where they rest."""
    with open(WALKTHROUGH) as f:
        script = f.read().split("\n")[:lines]
    path = os.path.join(work, name)
    status, said = console("\n".join(script) + "\ntick 5\n" + then + f'save "{path}"\n')
    require(path if status == 0 else None, f"the saved game {name} ({said.strip()[-200:]})")
    return path


def center(window, place):
    """The screen position of a control's centre from its place in twips."""
    (x, y, _, _), _ = geometry(window)
    left, top, width, height = place
    return x + (left + width // 2) // TWIPS, y + (top + height // 2) // TWIPS


def autosave(home):
    path = os.path.join(home, "data", "Zarnith", "autosave.zsave")
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""


def caption(text, control):
    found = re.search("^" + re.escape(control) + r' "([^"]*)"', text, re.M)
    return found.group(1) if found else None


def play(name, saved):
    """A game of its own home, opened from the saved game and recorded."""
    home = os.path.join(work, name)
    os.makedirs(home)
    recording = os.path.join(home, "recording.zs")
    game = Game(GAME, home, "--record", recording, saved)
    games.append(game)
    require(wait_for(TITLE), f"{name}: the greeting")
    settle()
    xdo("key", "Return")
    return game, home, recording


def answer(title, what):
    require(wait_for(title), f"{what}: the box {title!r}")
    settle()
    check(wait_active(title), f"{what}: the box {title!r} is active")
    xdo("key", "Return")
    require(wait_for(title, present=False, timeout=5), f"{what}: Return answers it")


INPUTS = ("click ", "secondclick ", "key ", "close ", "ok")


def exit_and_replay(name, game, home, recording):
    """Ctrl+Q and the farewell; then the autosave loads, and the recording replays, with a round
    between every two inputs."""
    xdo("key", "ctrl+q")
    answer(TITLE, f"{name}: the farewell")
    check(game.end() == 0, f"{name}: the game ended with status 0")
    kept = os.path.join(home, "data", "Zarnith", "autosave.zsave")
    status, said = console(f'load "{kept}"\n')
    check(status == 0, f"{name}: the autosave loads ({said.strip()[-200:]})")
    replayed = subprocess.run([CONSOLE, recording], capture_output=True, text=True)
    check(replayed.returncode == 0,
          f"{name}: the recording replays in the console to the same end "
          f"({replayed.stdout.strip()[-300:]})")
    with open(recording) as f:
        text = f.read()
    lines = [line for line in text.split("\n") if line and not line.startswith(("#", "expect"))]
    pairs = [(a, b) for a, b in zip(lines, lines[1:]) if a.startswith(INPUTS) and b.startswith(INPUTS)]
    check(not pairs, f"{name}: a round between every two inputs of the recording {pairs[:3]}")
    return text


# Give EXP at maximum MP 24, twice 0 ms apart: with the pointer, then with Space on the button.
mp24 = saved_at(1685, "key Stats Backtab\nexpect focus Stats.MPE\n", "mp24.zsave")
MPE = (2520, 3240, 1215, 255)
for how in ("click", "key"):
    name = f"give-exp-{how}"
    game, home, recording = play(name, mp24)
    status = require(wait_for("Status"), f"{name}: the status screen")
    settle()
    check(wait_active("Status"), f"{name}: the status screen is active")
    if how == "click":
        xdo("mousemove", *center(status, MPE), "click", "--repeat", "2", "--delay", "0", "1")
    else:
        xdo("key", "--delay", "0", "space", "space")
    check(until(lambda: caption(autosave(home), "Stats.MX") == "100%"),
          f"{name}: maximum MP complete in the autosave")
    time.sleep(0.5)
    subprocess.run(["import", "-window", "root", os.path.join(SHOTS, f"x11-pace-{name}.png")])
    kept = autosave(home)
    check(caption(kept, "Stats.MP") == "25", f"{name}: maximum MP 25 ({caption(kept, 'Stats.MP')})")
    text = exit_and_replay(name, game, home, recording)
    check(text.count("click Stats.MPE") == (1 if how == "click" else 0),
          f"{name}: the recording holds the one click that the game took")

# The last Bubble on the Holy Sage; with its victory box open, Return, then Space on the main
# menu's Campaign and Space on the level framed, with no pause.
sage = saved_at(39, "", "holy-sage.zsave")
name = "victory-then-campaign"
game, home, recording = play(name, sage)
battle = require(wait_for("Battle"), f"{name}: the battle")
settle()
check(wait_active("Battle"), f"{name}: the battle is active")
xdo("key", "space")
answer("Spell", f"{name}: the Bubble")
require(wait_for("Holy Sage"), f"{name}: the victory box")
settle()
check(wait_active("Holy Sage"), f"{name}: the victory box is active")
xdo("key", "--delay", "0", "Return", "space", "space")
check(until(lambda: caption(autosave(home), "camp.lv") == "2" and
            caption(autosave(home), "Stats.wk") is not None),
      f"{name}: the victory is kept")
time.sleep(1)
shown = [title for title in ("Main Menu", "Campaign", "Battle") if wait_for(title, timeout=0.2)]
print(f"{name}: the screen on view after the keys: {shown}", flush=True)
kept = autosave(home)
check(not (caption(kept, "Bat.ONA") == "Holy Sage" and "screen Bat shown" in kept),
      f"{name}: the won level is not fought again")
subprocess.run(["import", "-window", "root", os.path.join(SHOTS, f"x11-pace-{name}.png")])
if wait_for("Water Mage", timeout=0.2):
    # The next level entered: its taunt is answered, and its battle comes to rest.
    answer("Water Mage", f"{name}: the next level's taunt")
    time.sleep(0.5)
exit_and_replay(name, game, home, recording)
finish()
