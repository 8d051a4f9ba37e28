#!/usr/bin/python3
"""What a blind player hears of the page in Firefox ESR with Orca 43: the page played with real
keys (xdotool, into a real Firefox window on an X server with a window manager, a session bus
and the AT-SPI registry, which ui/tests/atspi.sh sets up), and Orca's speech, read from its
debug log as it speaks, checked at each step: the greeting, the continue question, the shop and
a purchase, a Level1 battle to its victory and rewards, a Level2 battle lost and its cost, the
menus, the hint and Exit, in Orca's browse mode and in its focus mode.

    orca_firefox.py URL SHOTS

What Orca spoke is written to SHOTS/orca-firefox-speech.txt, and a picture of the screen at
each step beside it. Exit status 0 when every check held."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

URL, SHOTS = sys.argv[1], sys.argv[2]
os.makedirs(SHOTS, exist_ok=True)
LOG = os.path.join(SHOTS, "orca-firefox-debug.out")
ORCA_ALONE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "tests",
                          "orca_alone.py")
failures = []

# Firefox as a player has it, without its first-run pages, its questions and its updates.
PREFERENCES = """
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("browser.newtabpage.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.enabled", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("browser.sessionstore.resume_from_crash", false);
"""


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def spoken():
    """What Orca has spoken so far, one utterance a line, without the keys it echoed."""
    said = []
    if not os.path.exists(LOG):
        return said
    for line in open(LOG, errors="replace"):
        # An utterance ends in its voice, '{...}' or '[{...}]'; a key's echo has a blank first.
        found = re.search(r" - SPEECH OUTPUT: '(.*)'( ?)\[?\{", line)
        if found and not found.group(2):
            said.append(found.group(1))
    return said


class Ear:
    """Orca's speech since the last step."""

    def __init__(self):
        self.mark = 0

    def wait(self, wanted, timeout=30.0):
        """Waits until what Orca said since the mark holds `wanted` (a function of the list of
        utterances) and Orca has fallen quiet, then returns what it said and moves the mark."""
        end = time.time() + timeout
        heard = []
        while time.time() < end:
            heard = spoken()[self.mark:]
            if wanted(heard):
                break
            time.sleep(0.2)
        # Orca goes quiet: nothing new for a second, as a player waits for the speech to end.
        quiet = time.time() + 1.0
        while time.time() < min(quiet, end):
            now = spoken()[self.mark:]
            if len(now) != len(heard):
                heard = now
                quiet = time.time() + 1.0
            time.sleep(0.2)
        self.mark += len(heard)
        return heard


def key(*keys):
    for one in keys:
        subprocess.run(["xdotool", "key", one])
        time.sleep(0.2)


def shot(name):
    subprocess.run(["import", "-window", "root", os.path.join(SHOTS, f"firefox-{name}.png")])


def times(words, heard):
    """How often the utterance was heard: words exactly, or a pattern that matches it whole."""
    if isinstance(words, re.Pattern):
        return sum(1 for said in heard if words.fullmatch(said))
    return heard.count(words)


def says(*words):
    """A check of what was heard: every one of the utterances."""
    return lambda heard: all(times(w, heard) >= 1 for w in words)


def step(ear, label, keys, wanted):
    """Presses the keys, waits for the utterances wanted, and checks that each of them was
    spoken exactly once."""
    key(*keys)
    heard = ear.wait(says(*wanted))
    for words in wanted:
        n = times(words, heard)
        shown = words.pattern if isinstance(words, re.Pattern) else words
        check(n == 1, f"{label}: says {shown!r} once (said it {n} times; heard {heard})")
    return heard


def box(title, text):
    """A box as Orca says it as its button takes the focus: its title, its role, its text."""
    return f"{title} dialog {text}"


def start_orca(home):
    for _ in range(3):
        if os.path.exists(LOG):
            os.remove(LOG)
        orca = subprocess.Popen([ORCA_ALONE, "-u", os.path.join(home, "orca"), "--debug-file", LOG],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                env=dict(os.environ, HOME=home))
        end = time.time() + 40
        while time.time() < end and orca.poll() is None:
            if "Screen reader on." in spoken():
                return orca
            time.sleep(0.2)
        orca.kill()
        orca.wait()
    return None


MAIN_MENU = "Main Menu. Current HP 5. Current MP 5. Money 10 dollars"
ARRIVAL = ("Battle, Level1. Opponent Holy Sage. Opponent's HP 8. Current HP 5 of 5. Current MP 5 "
           "of 5")
VICTORY = ("Main Menu. Current HP 2. Current MP 1. Money 15 dollars, 10 more. Current EXP 10, 10 "
           "more. You have the White Key. Herbs 3, 2 more. Fruits 1, 1 more. Holy water 1, 1 more. "
           "Train at the tower is now open. Level2 is now open")
VICTORY_MENU = "Main Menu. Current HP 2. Current MP 1. Money 15 dollars"
LEVEL2 = "Battle, Level2. Opponent Water Mage. Opponent's HP 9. Current HP 2 of 5. Current MP 1 of 5"
DEFEAT = "Main Menu. Current HP 1. Current MP 0. Money 10 dollars, 5 less"
OK = "OK push button."


def play(ear):
    heard = ear.wait(says(OK), timeout=60)
    greeting = box("Zarnith(v1.3)", "Welcome to Zarnith, a Quelbo Production")
    check(heard.count(greeting) == 1 and heard.index(greeting) < heard.index(OK),
          f"greeting: its title and text once, then its button ({heard})")
    shot("greeting")
    step(ear, "start", ["Return"], ["Starting the game"])
    step(ear, "start's OK", ["Tab"], [OK])
    step(ear, "main menu", ["Return"], [MAIN_MENU])

    # The game is kept as it rests; the page opened again asks whether to continue it.
    time.sleep(1)
    key("F5")
    heard = ear.wait(says(OK), timeout=60)
    step(ear, "continue question", ["Return"],
         [re.compile(re.escape(box("Zarnith(v1.3)", "Continue the last game? ")) + ".*"),
          "Yes push button."])
    shot("continue")

    # The shop and a purchase, and back.
    step(ear, "continued", ["Return"], [MAIN_MENU])
    step(ear, "shop", ["Tab", "Tab", "Return"], ["Shop. Money 10 dollars"])
    step(ear, "purchase", ["Return"], ["Herbs 1. Money 5 dollars"])
    heard = step(ear, "back", ["Tab"] * 5, ["<<Back push button."])
    step(ear, "back to the main menu", ["Return"],
         ["Main Menu. Current HP 5. Current MP 5. Money 5 dollars"])

    # Level1: the taunt, four Bubbles, each box once, each turn's news, the victory's rewards.
    step(ear, "campaign", ["shift+Tab", "Return"], ["Campaign"])
    step(ear, "taunt", ["Return"],
         [box("Holy Sage", "I am the holy sage,You will be blessed if you defeat me"), OK])
    step(ear, "battle", ["Return"], [ARRIVAL])
    shot("battle")
    turns = ["Current HP 4 of 5. Current MP 4 of 5. Opponent's HP 6",
             "Current HP 3 of 5. Current MP 3 of 5. Opponent's HP 4",
             "Current HP 2 of 5. Current MP 2 of 5. Opponent's HP 2"]
    for turn, news in enumerate(turns):
        step(ear, f"turn {turn + 1}: the spell", ["Return"], [box("Spell", "Casted Bubble"), OK])
        step(ear, f"turn {turn + 1}: the strike", ["Return"],
             [box("Opponent attacks", "The enemy used strike"), OK])
        step(ear, f"turn {turn + 1}: its news", ["Return"], [news])
    step(ear, "the last spell", ["Return"], [box("Spell", "Casted Bubble")])
    step(ear, "victory", ["Return"],
         [box("Holy Sage", "Good.Now take this key and this bag to continue your journey")])
    shot("victory")
    step(ear, "rewards", ["Return"], [VICTORY])

    # Level2, by Orca's focus mode, where the arrow keys are the game's: on the main menu they
    # go from button to button, and Enter acts on the one just said. The Water Mage beats a
    # player with 2 HP, and the main menu tells the cost. (Orca goes back to browse mode by
    # itself as a box takes the focus.)
    # In browse mode Orca's Down goes on to the next control, and Enter acts on the one it
    # named, not on the one the game had framed.
    step(ear, "Down in browse mode", ["Down"], ["Shop push button."])
    step(ear, "Enter on it", ["Return"], ["Shop. Money 15 dollars"])
    # Tab to "<<Back", however many stops that takes from where Orca left the focus.
    for _ in range(8):
        key("Tab")
        if "<<Back push button." in ear.wait(says("push button.")):
            break
    step(ear, "back again", ["Return"], [VICTORY_MENU])
    step(ear, "focus mode", ["Insert+a"], ["Focus mode"])
    step(ear, "Up in focus mode", ["Up"], ["Enter the campaign push button."])
    step(ear, "Enter in focus mode", ["Return"], ["Campaign"])
    step(ear, "Level2's taunt", ["Return"],
         [box("Water Mage", "I control the water,can you stop my waves?")])
    step(ear, "Level2's battle", ["Return"], [LEVEL2])
    step(ear, "Level2's spell", ["Return"], [box("Spell", "Casted Bubble")])
    step(ear, "Level2's strike", ["Return"], [box("Opponent attacks", "The enemy used Aqua breath")])
    step(ear, "defeat", ["Return"], [box("R.I.P.", "You were defeated")])
    step(ear, "its cost", ["Return"], [DEFEAT])

    # The menus, the hint and Exit.
    step(ear, "About", ["alt+h", "Return"], [box("About...", "Zarnith v.1,3")])
    step(ear, "back from About", ["Return"], [])
    key("F2")
    heard = ear.wait(lambda said: any(s.startswith("Zarnith(v1.3) dialog ") for s in said),
                     timeout=60)
    check(any(s.startswith("Working out a hint") for s in heard),
          f"hint: its wait is announced ({heard})")
    check(any(s.startswith("Zarnith(v1.3) dialog ") and "Level" in s for s in heard),
          f"hint: its answer is spoken ({heard})")
    step(ear, "back from the hint", ["Return"], [])
    step(ear, "Exit", ["alt+f", "Up", "Return"], [box("Zarnith(v1.3)", "Thanks for playing Zarnith!")])
    heard = step(ear, "the end", ["Return"], [])
    check(any("The game is over. Thanks for playing Zarnith!" in said for said in heard),
          f"the end: its words are spoken ({heard})")
    shot("end")


def main():
    home = tempfile.mkdtemp()
    profile = tempfile.mkdtemp()
    with open(os.path.join(profile, "user.js"), "w") as out:
        out.write(PREFERENCES)
    orca = start_orca(home)
    check(orca is not None, "Orca starts")
    if orca is None:
        return
    firefox = subprocess.Popen(["firefox-esr", "--no-remote", "--profile", profile, URL],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=dict(os.environ, HOME=home, GNOME_ACCESSIBILITY="1"))
    try:
        play(Ear())
    finally:
        with open(os.path.join(SHOTS, "orca-firefox-speech.txt"), "w") as out:
            out.write("\n".join(spoken()) + "\n")
        firefox.terminate()
        firefox.wait(timeout=30)
        orca.terminate()
        orca.wait(timeout=10)
        shutil.rmtree(profile, ignore_errors=True)
    print("%d failed" % len(failures))


main()
sys.exit(1 if failures else 0)
