#!/usr/bin/env python3
"""Going back, with real key events under a window manager (run it on an X server with none yet,
such as inside xvfb-run; it starts openbox):

    x11_goback.py GAME CONSOLE STUCK SHOTS

The stuck game STUCK is opened with the timeline beside it. F2 asks for the hint, which says that
the final level can no longer be won and offers to go back; Return takes the offer, and the game
goes on from the point while the stuck game is kept. Then Ctrl+Z, Go Back..., lists the points:
Escape leaves it as it was; Return on the most recent point and Return on the question that says
what happens go back again, the game left kept once more. After Ctrl+Q every kept game loads in
the console, and the recording, which says where the game went back to, replays there to the same
end. Exit status 0 when every check held."""

import glob
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x11tools import (Game, check, desktop, finish, require, settle, until, wait_active, wait_for,
                      windows, xdo)

GAME, CONSOLE, STUCK, SHOTS = sys.argv[1:5]
os.makedirs(SHOTS, exist_ok=True)
work, games = desktop("zarnith-x11-goback-")
TITLE = "Zarnith(v1.3)"


def console(text):
    path = os.path.join(work, "check.zs")
    with open(path, "w") as f:
        f.write(text)
    out = subprocess.run([CONSOLE, path], capture_output=True, text=True)
    return out.returncode, out.stdout + out.stderr


def read(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""


def answer(title, what, key="Return", then_another=False):
    """Answers the box of this title; with then_another, another box of the same title follows
    at once, which takes its place."""
    box = require(wait_for(title), f"{what}: the box {title!r}")
    settle()
    check(wait_active(title), f"{what}: the box {title!r} is active")
    xdo("key", key)
    if then_another:
        require(until(lambda: windows(title) and box not in windows(title), timeout=10) or None,
                f"{what}: {key} answers it, and the next box comes")
    else:
        require(wait_for(title, present=False, timeout=5), f"{what}: {key} answers it")


def shot(name):
    subprocess.run(["import", "-window", "root", os.path.join(SHOTS, f"x11-goback-{name}.png")])


home = os.path.join(work, "home")
data = os.path.join(home, "data", "Zarnith")
os.makedirs(home)
opened = os.path.join(work, "stuck.zsave")
shutil.copy(STUCK, opened)
shutil.copy(re.sub(r"\.zsave$", ".ztimeline", STUCK), os.path.join(work, "stuck.ztimeline"))
stuck = read(opened)
recording = os.path.join(home, "recording.zs")
game = Game(GAME, home, "--record", recording, opened)
games.append(game)
answer(TITLE, "the greeting")
require(wait_for("Main Menu"), "the stuck game on the main menu")
settle()
check(until(lambda: read(os.path.join(data, "autosave.zsave")) == stuck),
      "the stuck game is the autosave")

# The hint's offer, taken with Return: the stuck game is kept, and the game goes back.
check(wait_active("Main Menu"), "the main menu is active")
xdo("key", "F2")
require(wait_for("Hint", timeout=30), "the hint")
shot("offer")
answer("Hint", "the hint's offer to go back")
answer(TITLE, "where the stuck game is kept")
kept = [path for path in glob.glob(os.path.join(data, "autosave.kept-*.zsave"))
        if ".previous." not in path]
check(any(read(path) == stuck for path in kept), "the stuck game is kept whole")
check(any(os.path.exists(path.replace(".zsave", ".ztimeline")) for path in kept),
      "with its timeline")
check(until(lambda: read(os.path.join(data, "autosave.zsave")) not in ("", stuck)),
      "the autosave holds the point gone back to")
back = read(os.path.join(data, "autosave.zsave"))

# Go Back...: the list, left with Escape; then the most recent point, and the question, each
# answered with Return.
shown = next((t for t in ("Campaign", "The tower", "Main Menu") if wait_for(t, timeout=0.5)), None)
require(shown, "a screen of the game on view after going back")
settle()
xdo("key", "ctrl+z")
answer(TITLE, "Go Back... left with Escape", key="Escape")
time.sleep(0.5)
check(read(os.path.join(data, "autosave.zsave")) == back, "Escape changes nothing")
xdo("key", "ctrl+z")
require(wait_for(TITLE), "Go Back...'s list")
shot("list")
answer(TITLE, "the most recent point picked", then_another=True)
settle()
shot("question")
answer(TITLE, "Go Back", then_another=True)
answer(TITLE, "where the game as it stood is kept")
kept = [path for path in glob.glob(os.path.join(data, "autosave.kept-*.zsave"))
        if ".previous." not in path]
check(len(kept) == 2, f"two games kept ({len(kept)})")
check(any(read(path) == back for path in kept), "the game as it stood is kept whole")
time.sleep(0.5)

# Every kept game loads; the recording says where the game went back to and replays.
xdo("key", "ctrl+q")
answer(TITLE, "the farewell")
check(game.end() == 0, "the game ended with status 0")
for path in glob.glob(os.path.join(data, "*.zsave")):
    status, said = console(f'load "{path}"\n')
    check(status == 0, f"{os.path.basename(path)} loads ({said.strip()[-200:]})")
text = read(recording)
check(len(re.findall(r"^goback \d+$", text, re.M)) == 2, "the recording goes back twice")
replayed = subprocess.run([CONSOLE, recording], capture_output=True, text=True, cwd=work)
check(replayed.returncode == 0,
      f"the recording replays in the console to the same end ({replayed.stdout.strip()[-300:]})")
finish()
