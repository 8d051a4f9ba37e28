"""The game's screens as the real-event tests play them (see x11tools): each screen's client
area and the controls pressed, in twips as the game declares them (15 to the pixel at 100 %),
and the ways from the main menu to a screen and back, at the zoom of View > Zoom."""

import math
import time

from x11tools import check, geometry, key, maximised, require, settle, until, wait_for, xdo

TITLE = "Zarnith(v1.3)"
CLIENT = {"Starting the game": (6885, 6600), "Main Menu": (6885, 6600), "Status": (6885, 6600),
          "Shop": (7305, 5865), "Inventory": (7290, 6330), "Campaign": (6885, 6600),
          "The tower": (6885, 6600), "Instructions": (6885, 6600), "Battle": (7185, 6720)}
# The main menu's buttons, and each screen's <<Back.
OPENS = {"Status": (3720, 2040, 1335, 735), "The tower": (840, 2880, 1335, 735),
         "Campaign": (840, 2160, 1335, 735), "Shop": (3720, 2760, 1335, 735),
         "Inventory": (3720, 3480, 1335, 735)}
BACK = {"Status": (240, 5040, 1095, 615), "Shop": (600, 4800, 975, 375),
        "Inventory": (5040, 3600, 975, 495), "Campaign": (360, 4800, 735, 495),
        "The tower": (3240, 5160, 975, 495), "Instructions": (360, 5520, 975, 495)}
LEVEL5, RETREAT = (2640, 1560, 855, 195), (120, 6120, 1455, 375)
STEPS = [1.0, 1.25, 1.5, 2.0]


def window_title(window):
    return xdo("getwindowname", window).rstrip("\n")


def answer(title, what):
    require(wait_for(title), f"{what}: the box {title!r}")
    settle()
    key("Return")
    require(wait_for(title, present=False, timeout=10), f"{what}: Return answers {title!r}")


class Play:
    """The zoom the game is at, and the main menu's menu bar measured at each zoom."""

    def __init__(self):
        self.zoom = 1.0
        self.bars = {}

    def pixels(self, twips):
        """As the game rounds: halves up."""
        return math.floor(twips * self.zoom / 15 + 0.5)

    def press(self, window, place, clicks=1):
        """A click in the middle of a control, below the menu bar where the window has one."""
        (x, y, _, _), _ = geometry(window)
        left, top, width, tall = place
        bar = self.bars[self.zoom] if window_title(window) == "Main Menu" else 0
        xdo("mousemove", x + self.pixels(left + width // 2),
            y + bar + self.pixels(top + tall // 2), "click", "--repeat", clicks, "--delay", "80",
            "1")

    def own_size(self, window, title):
        """The client area at the zoom: the declared size, and the main menu's bar above it."""
        (_, _, width, height), _ = geometry(window)
        wide, tall = CLIENT[title]
        if title != "Main Menu":
            return width == self.pixels(wide) and height == self.pixels(tall)
        if width != self.pixels(wide) or not self.pixels(tall) < height < self.pixels(tall) + 60:
            return False
        self.bars[self.zoom] = height - self.pixels(tall)
        return True

    def opened(self, title, what, placed, maximised_too=False):
        """The screen that has just opened, where `placed(window, title)` holds, or maximised."""
        window = require(wait_for(title), f"{what}: {title}")
        settle()
        if maximised_too:
            check(until(lambda: maximised(window)), f"{what}: {title} opens maximised")
        else:
            check(until(lambda: placed(window, title)),
                  f"{what}: {title} in place at its own size, not {geometry(window)}")
        return window

    def visit(self, menu, title, placed, maximised_too=False):
        """From the main menu to a screen and back with its <<Back."""
        if title == "Instructions":
            key("F1")
        else:
            self.press(menu, OPENS[title])
        screen = self.opened(title, f"{title} from the main menu", placed, maximised_too)
        self.press(screen, BACK[title])
        return self.opened("Main Menu", f"back from {title}", placed, maximised_too)

    def battle(self, menu, placed):
        """The campaign's Level5 (open in the saved game the tests play), its taunt, Retreat."""
        self.press(menu, OPENS["Campaign"])
        camp = self.opened("Campaign", "the campaign for a battle", placed)
        self.press(camp, LEVEL5, clicks=2)
        answer("Earth Mage ", "the taunt")
        battle = self.opened("Battle", "the battle", placed)
        self.press(battle, RETREAT)
        answer(TITLE, "the retreat")
        return self.opened("Main Menu", "back from the battle", placed)

    def choose_zoom(self, step):
        """View > Zoom > step, with the keys, as the player picks it; the zoom is then the one
        the window shows."""
        key("alt+v", "z")
        key(*["Down"] * STEPS.index(step))
        key("Return")
        time.sleep(0.3)
