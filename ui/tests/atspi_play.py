#!/usr/bin/python3
"""What a screen reader reads from the desktop game: the AT-SPI tree of the greeting, the start
screen, the main menu, a battle and a battle's box, each checked against a table of expected
nodes (role, name, description, states, the group that holds them), and the events that a
purchase and an attack send, played with real keys (xdotool) on an X server with a window
manager, a session bus and the AT-SPI registry, to the victory over the Holy Sage.
ui/tests/atspi.sh sets those up.

    atspi_play.py GAME SHOTS [--orca]

Every node and every event seen is written to SHOTS/atspi-*.txt beside the screenshots. With
--orca, the screen reader Orca runs meanwhile, without a speech synthesiser: what it would have
spoken (its debug log's speech lines) is written to SHOTS/orca-speech.txt and checked too.
Exit status 0 when every check held."""

import os
import re
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

GAME, SHOTS = sys.argv[1], sys.argv[2]
ORCA = "--orca" in sys.argv[3:]
os.makedirs(SHOTS, exist_ok=True)
failures = []
events = []  # (kind, role, name) of the events heard, in order


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def pump(seconds):
    """Lets the events come in for a while."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def key(*keys):
    for k in keys:
        subprocess.run(["xdotool", "key", k])
        pump(0.25)
        orca_idle()


ORCA_LOG = os.path.join(SHOTS, "orca-debug.out")
# Orca, started beside the Orcas of other tests on the same machine.
ORCA_ALONE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_alone.py")


def orca_idle():
    """With Orca: waits until it has worked through the events, as a player waits for the speech
    to end before the next key. It logs every event it takes, so its log stops growing then."""
    if not ORCA:
        return
    size = -1
    for _ in range(120):
        now = os.path.getsize(ORCA_LOG) if os.path.exists(ORCA_LOG) else 0
        if now == size:
            return
        size = now
        pump(0.5)


def shot(name):
    subprocess.run(["import", "-window", "root", os.path.join(SHOTS, "atspi-" + name + ".png")])


STATES = {
    "focused": Atspi.StateType.FOCUSED,
    "checked": Atspi.StateType.CHECKED,
    "enabled": Atspi.StateType.SENSITIVE,
    "showing": Atspi.StateType.SHOWING,
}


def node_states(node):
    held = node.get_state_set()
    return {word for word, state in STATES.items() if held.contains(state)}


def nodes(root, holder=""):
    """Every node under root: (role, name, description, states, holder's name)."""
    found = []
    for i in range(root.get_child_count()):
        child = root.get_child_at_index(i)
        if child is None:
            continue
        role = child.get_role_name()
        found.append((role, child.get_name(), child.get_description(), node_states(child), holder))
        found += nodes(child, child.get_name() if role in ("panel", "frame") else holder)
    return found


def application():
    desktop = Atspi.get_desktop(0)
    for _ in range(100):
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "Zarnith":
                return app
        pump(0.1)
    return None


def window(app, role, name, timeout=30.0):
    """The top-level node of this role and name, showing."""
    end = time.time() + timeout
    while time.time() < end:
        for i in range(app.get_child_count()):
            top = app.get_child_at_index(i)
            if (top is not None and top.get_role_name() == role and top.get_name() == name
                    and "showing" in node_states(top)):
                return top
        pump(0.1)
    return None


def expect_tree(app, label, role, name, table):
    """The window and a row of the table for each node expected in it: (role, name, states that
    must hold, states that must not, the group that holds it or None, description or None)."""
    top = window(app, role, name)
    check(top is not None, f"{label}: a showing {role} named {name!r}")
    if top is None:
        return
    pump(0.3)
    seen = nodes(top, name)
    with open(os.path.join(SHOTS, f"atspi-{label}.txt"), "w") as out:
        out.write(f"{role} | {name} | {top.get_description()}\n")
        for r, n, d, s, h in seen:
            out.write(f"  {r} | {n} | {d} | {' '.join(sorted(s))} | in {h}\n")
    for want_role, want_name, have, lack, holder, description in table:
        match = [x for x in seen if x[0] == want_role and x[1] == want_name]
        ok = bool(match)
        if ok:
            _, _, d, s, h = match[0]
            ok = set(have) <= s and not (set(lack) & s)
            ok = ok and (holder is None or h == holder)
            ok = ok and (description is None or d == description)
        check(ok, f"{label}: {want_role} {want_name!r}"
                  + (f" {'+'.join(have)}" if have else "")
                  + (f" not {'+'.join(lack)}" if lack else "")
                  + (f" in {holder!r}" if holder else "")
                  + ("" if ok or not match else f" (got {match[0][2:]})"))


def alert(app, timeout=30.0):
    """The name of the message box on show, once one shows."""
    end = time.time() + timeout
    while time.time() < end:
        for i in range(app.get_child_count()):
            top = app.get_child_at_index(i)
            if top is not None and top.get_role_name() == "alert" and "showing" in node_states(top):
                return top.get_name()
        pump(0.05)
    return None


def start_orca(home):
    """Orca with preferences of its own and its debug log, once it is on the accessibility bus
    (its log is written in blocks, so it cannot tell). On a loaded machine Orca now and then dies
    or never joins the bus as it starts; it is started again then, three times at most."""
    log = ORCA_LOG
    desktop = Atspi.get_desktop(0)
    for _ in range(3):
        if os.path.exists(log):
            os.remove(log)
        orca = subprocess.Popen([ORCA_ALONE, "-u", os.path.join(home, "orca"), "--debug-file", log],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                env=dict(os.environ, HOME=home))
        for _ in range(400):
            names = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
            if any(app is not None and app.get_name() == "orca" for app in names):
                pump(1)
                return orca, log
            if orca.poll() is not None:
                break
            pump(0.1)
        orca.kill()
        orca.wait()
    check(False, "Orca starts")
    return orca, log


def spoken(log):
    """What Orca spoke, one utterance a line, without the keys it echoed."""
    said = []
    for line in open(log, errors="replace"):
        # An utterance ends in its voice, '{...}'; a key's echo has a blank before it.
        found = re.search(r" - SPEECH OUTPUT: '(.*)'( ?)\[?\{", line)
        if found and not found.group(2):
            said.append(found.group(1))
    return said


def check_speech(said):
    count = lambda words: sum(1 for s in said if s == words)
    check(count("Element panel.") >= 1, "Orca: the start screen's group is named")
    check(count("selected radio button") >= 1, "Orca: the element is a selected radio button")
    check(count("Buy a herb, $5, you have 0 push button.") >= 1, "Orca: the shop's first button")
    # The news, each once, as Orca speaks a notification: its role, then its name.
    for news in ["Shop. Money 10 dollars", "Herbs 1. Money 5 dollars", ARRIVAL, WHEREABOUTS,
                 FIRST_TURN,
                 "Current HP 3 of 5. Current MP 3 of 5. Opponent's HP 4", VICTORY, LEVEL2,
                 DEFEAT]:
        times = count(f"notification {news}.")
        check(times == 1, f"Orca: speaks {news!r} once (spoke it {times} times)")
    # No news is heard again (not as its window comes back, not in the next battle): each
    # notification is spoken as often as the game showed it.
    shown = [name for kind, role, name in events if kind == "shown" and role == "notification"]
    again = sorted({n for n in shown if count(f"notification {n}.") != shown.count(n)})
    check(not again, f"Orca: each piece of news spoken as often as shown ({again})")
    # A box's title once, then its text once, then its button.
    at = said.index("alert Holy Sage.") if "alert Holy Sage." in said else -1
    victory = "Good.Now take this key and this bag to continue your journey."
    check(at >= 0 and said[at + 1:at + 3] == [victory, "OK push button."],
          f"Orca: the victory's box, its text once ({said[at:at + 3] if at >= 0 else None})")
    check(count("Spells panel.") >= 1, "Orca: the spells' frame is named as the focus enters it")
    check(count("Instructions frame.") >= 1, "Orca: How to play")
    # The menus, each entry named as the keys reach it, with its state.
    menus = ["File.", "Save Game...", "Readable Colours, not checked.", "Zoom, menu.",
             "100% checked.", "Zoom, menu."]
    at = next((i for i in range(len(said)) if said[i:i + len(menus)] == menus), -1)
    check(at >= 0, f"Orca: the menus by keyboard ({said[said.index('File.'):][:8] if 'File.' in said else None})")
    after = said[at + len(menus):at + len(menus) + 4] if at >= 0 else []
    check(any(s.endswith("push button.") for s in after),
          f"Orca: Escape from the menus names the focused control ({after})")
    # Ticked, it is checked, as View opens on it twice before it is unticked again.
    check(count("Readable Colours checked.") == 2, "Orca: Readable Colours, once ticked, checked")
    # A control that takes no click is read in flat review, greyed: the tower, still closed.
    check(count("Train at the tower, grayed") == 1,
          "Orca: flat review reads the closed tower as greyed")
    # Flat review of the battle, right after its arrival: its lines, not "blank".
    arrival = f"notification {ARRIVAL}."
    review = said.index(arrival) + 1 if arrival in said else len(said)
    lines = said[review:review + 5]
    check(bool(lines) and lines[0] == "Bubble, 1 MP" and "blank" not in lines
          and any("Current HP 5 of 5" in s for s in lines)
          and any("Opponent's HP 8" in s for s in lines),
          f"Orca: flat review reads the new game's battle ({lines})")


def heard(event):
    source = event.source
    try:
        role = source.get_role_name()
        name = source.get_name()
    except GLib.Error:
        return
    if event.type.startswith("object:state-changed:showing") and event.detail1 == 1:
        events.append(("shown", role, name))
    elif event.type.startswith("object:property-change:accessible-name"):
        events.append(("name", role, name))


def heard_since(mark, kind, role):
    return [name for k, r, name in events[mark:] if k == kind and r == role]


def news_since(mark, timeout=30.0):
    """The notifications shown since the mark, once one has come (and a moment for a second,
    which would be a fault)."""
    end = time.time() + timeout
    while time.time() < end and not heard_since(mark, "shown", "notification"):
        pump(0.05)
    pump(0.3)
    return heard_since(mark, "shown", "notification")


ARRIVAL = ("Battle, Level1. Opponent Holy Sage. Opponent's HP 8. Current HP 5 of 5. "
           "Current MP 5 of 5")
WHEREABOUTS = ("Battle, Level1: Opponent Holy Sage, Opponent's HP 8, Current HP 5 of 5, "
               "Current MP 5 of 5")
FIRST_TURN = "Current HP 4 of 5. Current MP 4 of 5. Opponent's HP 6"
VICTORY = ("Main Menu. Current HP 2. Current MP 1. Money 15 dollars, 10 more. Current EXP 10, "
           "10 more. You have the White Key. Herbs 3, 2 more. Fruits 1, 1 more. Holy water 1, "
           "1 more. Train at the tower is now open. Level2 is now open")
LEVEL2 = ("Battle, Level2. Opponent Water Mage. Opponent's HP 9. Current HP 2 of 5. "
          "Current MP 1 of 5")
DEFEAT = "Main Menu. Current HP 1. Current MP 0. Money 10 dollars, 5 less"

SAGE = "The Holy Sage: a bald, smiling sage in an orange robe with his hands together"

GREETING = [
    ("label", "Welcome to Zarnith, a Quelbo Production", [], [], None, None),
    ("push button", "OK", ["focused"], [], None, None),
]
START = [
    ("panel", "Element", [], [], None, None),
    ("radio button", "fire", ["enabled"], ["checked"], "Element", None),
    ("radio button", "water", ["checked", "focused"], [], "Element", None),
    ("radio button", "wind", [], ["checked"], "Element", None),
    ("radio button", "earth", [], ["checked"], "Element", None),
    ("push button", "OK", ["enabled"], ["focused"], None, None),
    ("image", SAGE, [], [], None, None),
]
MAIN_MENU = [
    ("label", "Current HP 5", [], [], None, None),
    ("label", "Current MP 5", [], [], None, None),
    ("label", "Money 10 dollars", [], [], None, None),
    ("push button", "Check your status", ["focused", "enabled"], [], None, None),
    ("push button", "Train at the tower, grayed", [], ["enabled"], None, None),
    ("push button", "Enter the campaign", ["enabled"], [], None, None),
    ("push button", "Rest", ["enabled"], [], None, None),
    ("menu bar", "", [], [], None, None),
]
SHOP = [
    ("label", "Money 10 dollars", [], [], None, None),
    ("push button", "Buy a herb, $5, you have 0", ["focused"], [], None, None),
    ("push button", "Death powder, $200", ["enabled"], [], None, None),
]
TAUNT = [
    ("label", "I am the holy sage,You will be blessed if you defeat me", [], [], None, None),
    ("push button", "OK", ["focused"], [], None, None),
]
BATTLE = [
    ("label", "Current HP 5 of 5", [], [], None, None),
    ("label", "Current MP 5 of 5", [], [], None, None),
    ("label", "Opponent Holy Sage", [], [], None, None),
    ("label", "Opponent's HP 8", [], [], None, None),
    ("panel", "Spells", [], [], None, None),
    ("push button", "Bubble, 1 MP", ["focused", "enabled"], [], "Spells", None),
    ("panel", "Items", [], [], None, None),
    ("push button", "Herb", ["showing", "enabled"], [], "Items", None),
    ("push button", "Focus", ["enabled"], [], None, None),
    ("push button", "Retreat", ["enabled"], [], None, None),
    ("image", "You: a small mage in a tall hat and a blue coat, holding a staff", ["showing"], [],
     None, None),
    ("image", "The opponent: a bald, smiling sage in an orange robe", ["showing"], [], None, None),
]


def main():
    home = tempfile.mkdtemp()
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data",
               XDG_CONFIG_HOME=home + "/config", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_QPA_PLATFORM="xcb")
    orca, log = start_orca(home) if ORCA else (None, None)
    game = subprocess.Popen([GAME], env=env)
    try:
        app = application()
        check(app is not None, "the game is on the accessibility bus")
        if app is None:
            return
        listener = Atspi.EventListener.new(heard)
        listener.register("object:state-changed:showing")
        listener.register("object:property-change:accessible-name")

        expect_tree(app, "greeting", "alert", "Zarnith(v1.3)", GREETING)
        shot("greeting")
        key("Return")
        expect_tree(app, "start", "frame", "Starting the game", START)
        shot("start")
        key("Tab", "Return")
        expect_tree(app, "main-menu", "frame", "Main Menu", MAIN_MENU)
        shot("main-menu")
        # Flat review, down to the tower's button, which takes no key.
        if ORCA:
            key("KP_Up", "KP_Page_Up", "KP_Page_Up", "KP_Page_Up")

        # A purchase: the shop's copies of the money and the count follow it, and the
        # notification tells both, once.
        key("Tab", "Tab")
        mark = len(events)
        key("Return")
        expect_tree(app, "shop", "frame", "Shop", SHOP)
        told = news_since(mark)
        check(told == ["Shop. Money 10 dollars"], f"shop: its arrival, once ({told})")
        mark = len(events)
        key("Return")
        told = news_since(mark)
        check(told == ["Herbs 1. Money 5 dollars"], f"purchase: told once as news ({told})")
        renamed = heard_since(mark, "name", "label") + heard_since(mark, "name", "push button")
        check("Money 5 dollars" in renamed and "Buy a herb, $5, you have 1" in renamed,
              f"purchase: the labels and the button are renamed ({renamed})")
        shot("purchase")

        # Back to the menu, then the campaign's Level1 with Enter.
        key(*["Tab"] * 5, "Return", "shift+Tab", "Return")
        expect_tree(app, "campaign", "frame", "Campaign",
                    [("panel", "Campaign level", [], [], None, None),
                     ("radio button", "Level1, Sanctuary of Life", ["focused", "checked"], [],
                      "Campaign level", None),
                     ("radio button", "Level2, Temple of water, grayed", [], ["enabled"],
                      "Campaign level", None)])
        key("Return")
        expect_tree(app, "taunt", "alert", "Holy Sage ", TAUNT)
        shot("taunt")
        mark = len(events)
        key("Return")
        expect_tree(app, "battle", "frame", "Battle", BATTLE)
        told = news_since(mark)
        check(told == [ARRIVAL], f"battle: its arrival is told after the taunt ({told})")
        shot("battle")
        # Flat review reads the new game's battle, which was created hidden: the focused
        # button's line, then the lines above it, up to the player's HP and MP.
        if ORCA:
            key("KP_Up", "KP_Home", "KP_Home", "KP_Home", "KP_Home")
        # The state key says where the player is and what a sighted player sees, as news.
        mark = len(events)
        key("F3")
        told = news_since(mark)
        check(told == [WHEREABOUTS], f"battle: the state key ({told})")

        # An attack: the spell's box, at once the opponent's strike, then, at rest, the news of
        # both: the player's HP, the MP spent and the opponent's HP.
        mark = len(events)
        key("Return")
        check(heard_since(mark, "shown", "notification") == [], "attack: nothing over the box")
        shot("spell")
        key("Return")
        check(alert(app) == "Opponent attacks", "attack: the strike follows")
        check(heard_since(mark, "shown", "notification") == [],
              "attack: nothing between the spell's box and the strike's")
        key("Return")
        told = news_since(mark)
        check(told == [FIRST_TURN],
              f"attack: told once the boxes are answered ({told})")
        shot("strike")

        # Three more Bubbles beat the Holy Sage.
        for turn in range(3):
            key("Return")
            check(alert(app) is not None, f"turn {turn + 2}: the spell's box")
            key("Return")
            box = alert(app)
            if turn < 2:
                check(box == "Opponent attacks", f"turn {turn + 2}: the strike ({box})")
                key("Return")
        check(box == "Holy Sage", f"the victory's box ({box})")
        shot("victory")
        mark = len(events)
        key("Return")
        check(window(app, "frame", "Main Menu") is not None, "back on the main menu")
        told = news_since(mark)
        check(told == [VICTORY], f"victory: the rewards are told once ({told})")
        orca_idle()

        # Level2 with 2 HP and 1 MP: one Bubble, the Water Mage's Aqua breath, and the defeat,
        # whose cost the main menu tells.
        key("Return", "Down", "Return")
        check(alert(app) == "Water Mage", "Level2: the taunt")
        key("Return")
        check(window(app, "frame", "Battle") is not None, "Level2: the battle")
        told = news_since(mark)
        check(told[-1:] == [LEVEL2], f"Level2: its arrival, as the battle is now ({told})")
        key("Return")
        key("Return")
        check(alert(app) == "Opponent attacks", "Level2: the strike")
        key("Return")
        check(alert(app) == "R.I.P.", "Level2: the defeat")
        mark = len(events)
        key("Return")
        check(window(app, "frame", "Main Menu") is not None, "back on the main menu")
        told = news_since(mark)
        check(told == [DEFEAT], f"defeat: its cost is told once ({told})")
        orca_idle()
        # The menus by keyboard: F10 opens File, Right goes on to View's first entry, an entry to
        # tick says whether it is ticked, Zoom that it opens a menu, and Escape from Zoom's steps
        # says Zoom again; Escape from View names the control that has the focus.
        key("F10", "Down", "Right", "Down", "Right", "Escape", "Escape")
        key("alt+v", "Return", "alt+v", "Escape")
        key("alt+v", "Return")
        # How to play, with F1; then the close box, which is Exit on every screen.
        key("F1")
        expect_tree(app, "how-to-play", "frame", "Instructions",
                    [("push button", "The campaign", ["focused"], [], None, None),
                     ("label", "Click on the topic you want to learn about.", [], [], None,
                      None)])
        with open(os.path.join(SHOTS, "atspi-events.txt"), "w") as out:
            for kind, role, name in events:
                out.write(f"{kind} | {role} | {name}\n")

        key("alt+F4")
        check(window(app, "alert", "Zarnith(v1.3)") is not None, "the close box's farewell")
        key("Return")
        game.wait(timeout=60)
        check(game.returncode == 0, "the game ends with status 0")
        if orca is not None:
            # Orca writes its log in blocks: the whole of it is there once Orca has ended.
            orca_idle()
            orca.terminate()
            orca.wait(timeout=10)
            said = spoken(log)
            with open(os.path.join(SHOTS, "orca-speech.txt"), "w") as out:
                out.write("\n".join(said) + "\n")
            check_speech(said)
    finally:
        if game.poll() is None:
            game.kill()
        if orca is not None:
            orca.terminate()
            orca.wait(timeout=10)
    print("%d failed" % len(failures))


main()
sys.exit(1 if failures else 0)
