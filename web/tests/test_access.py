"""What a screen reader reads of the page: Chromium's accessibility tree (the DevTools
Protocol's Accessibility.getFullAXTree) on every screen and box, checked against a table of
expected nodes; the focused element on Tab and the arrow keys; the live region after a purchase
and an attack; the menus with the keyboard alone; Readable Colours, by choice and by the
browser's wish for more contrast; and the contrast of every coloured caption measured in the
screenshots."""

import io
import json
import os
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page import SCREENSHOTS, Page, chromium

try:
    from PIL import Image
except ImportError:  # python3-pil; the contrast test needs it
    Image = None

BATTLE_ARRIVAL = ("Battle, Level1. Opponent Holy Sage. Opponent's HP 8. Current HP 5 of 5. "
                  "Current MP 5 of 5")
SAGE = "The Holy Sage: a bald, smiling sage in an orange robe with his hands together"


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = rgb[:3]
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


class AccessTest(unittest.TestCase):
    def setUp(self):
        self.driver = chromium()
        self.addCleanup(self.driver.quit)
        self.page = Page(self.driver)
        self.page.load()
        self.driver.execute_cdp_cmd("Accessibility.enable", {})

    def tearDown(self):
        self.assertEqual(self.page.errors(), [], "the page logged errors")

    # ---- The accessibility tree ----

    def tree(self):
        """The nodes a screen reader meets: (role, name, description, properties), in order."""
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        found = []
        for node in nodes:
            if node.get("ignored"):
                continue
            role = node.get("role", {}).get("value", "")
            name = node.get("name", {}).get("value", "")
            description = node.get("description", {}).get("value", "")
            properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            found.append((role, name, description, properties))
        return found

    def expect_tree(self, label, table):
        """Each row: (role, name, properties that must hold), a name of None for any name."""
        self.page.wait(self.page.idle, "the clock to stop")
        nodes = self.tree()
        os.makedirs(SCREENSHOTS, exist_ok=True)
        with open(os.path.join(SCREENSHOTS, f"ax-{label}.txt"), "w") as out:
            for role, name, description, properties in nodes:
                if role in ("generic", "none", "StaticText", "InlineTextBox") and not name:
                    continue
                out.write(f"{role} | {name} | {description} | {json.dumps(properties)}\n")
        for role, name, wanted in table:
            match = [n for n in nodes if n[0] == role and (name is None or n[1] == name)]
            with self.subTest(screen=label, role=role, name=name):
                self.assertTrue(match, f"no {role} {name!r} in {label}")
                properties = match[0][3]
                for key, value in wanted.items():
                    if key == "description":
                        self.assertEqual(match[0][2], value)
                    else:
                        self.assertEqual(properties.get(key, False), value, f"{key} of {name!r}")

    def focused(self):
        return self.driver.execute_script("return document.activeElement.id")

    def keys(self, *keys):
        for key in keys:
            ActionChains(self.driver).send_keys(key).perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def news(self):
        return self.driver.execute_script("return document.getElementById('news').dataset.told")

    def wait_news(self, words):
        self.page.wait(lambda: self.news() == words, f"the news {words!r} (have {self.news()!r})")

    # ---- The tests ----

    def test_every_screen_and_box_reads_by_keyboard(self):
        """A new player by keyboard alone: the greeting, the element, the main menu, the shop
        and a purchase, the status screen, the inventory, How to play, and a battle's first
        turn, with the tree of each and the news of each change."""
        page = self.page
        page.wait_box("the greeting")
        self.expect_tree("greeting", [
            ("dialog", "Zarnith(v1.3)",
             {"modal": True, "description": "Welcome to Zarnith, a Quelbo Production"}),
            ("button", "OK", {"focused": True}),
        ])
        self.keys(Keys.ENTER)
        page.wait_shown("Start")
        self.expect_tree("Start", [
            ("region", "Starting the game", {}),
            ("heading", "Starting the game", {"level": 2}),
            ("radiogroup", "Element", {}),
            ("radio", "water", {"checked": "true", "focused": True}),
            ("radio", "fire", {"checked": "false"}),
            ("button", "OK", {}),
            ("image", SAGE, {}),
            ("button", "Close", {}),
        ])
        self.assertEqual(self.focused(), "Start.water")
        # The focus frame: 2 pixels of the highlight colour, 3:1 or better on the grey.
        frame = self.driver.execute_script("""
            const caption = document.getElementById('Start.water').querySelector('.caption');
            const style = getComputedStyle(caption);
            return [style.outlineWidth, style.outlineStyle, style.outlineColor];""")
        self.assertEqual(frame[:2], ["2px", "solid"])
        highlight = [int(c) for c in frame[2][4:-1].split(",")]
        self.assertGreaterEqual(ratio(highlight, (239, 239, 239)), 3)
        self.keys(Keys.ARROW_DOWN)
        page.wait(lambda: self.focused() == "Start.fire", "the arrow key to move the focus")
        self.keys(Keys.ARROW_UP)
        page.wait(lambda: self.focused() == "Start.water", "the arrow key back")
        self.keys(Keys.TAB)
        page.wait(lambda: self.focused() == "Start.ok", "Tab to OK")
        self.assertEqual("rgb(48, 140, 198) 0px 0px 0px 2px inset", self.driver.execute_script(
            "return getComputedStyle(document.activeElement).boxShadow"))
        self.keys(Keys.ENTER)
        page.wait_shown("sel")
        self.expect_tree("sel", [
            ("heading", "Main Menu", {}),
            ("StaticText", "Current HP 5", {}),
            ("StaticText", "Current MP 5", {}),
            ("StaticText", "Money 10 dollars", {}),
            ("button", "Check your status", {"focused": True}),
            ("button", "Train at the tower", {"disabled": True}),
            ("menubar", None, {}),
            ("menuitem", "File", {"hasPopup": "menu", "expanded": False}),
            ("menuitem", "View", {}),
            ("menuitem", "Help", {}),
        ])
        self.assertEqual(self.focused(), "sel.sta")
        self.keys(Keys.TAB)
        page.wait(lambda: self.focused() == "sel.cam", "Tab past the tower, which is closed")

        # The shop and a purchase: the news in the live region.
        self.keys(Keys.TAB, Keys.ENTER)
        page.wait_shown("Shop")
        self.expect_tree("Shop", [
            ("StaticText", "Money 10 dollars", {}),
            ("button", "Buy a herb, $5, you have 0", {"focused": True}),
            ("button", "Death powder, $200", {}),
        ])
        self.keys(Keys.ENTER)
        self.wait_news("Herbs 1. Money 5 dollars")
        page.wait(lambda: self.driver.execute_script(
            "return document.getElementById('news').textContent") == "Herbs 1. Money 5 dollars",
            "the live region's text")
        self.expect_tree("Shop-purchase", [
            ("status", None, {"live": "polite"}),
            ("StaticText", "Herbs 1. Money 5 dollars", {}),
            ("button", "Buy a herb, $5, you have 1", {"focused": True}),
        ])
        self.keys(*[Keys.TAB] * 5, Keys.ENTER)
        page.wait_shown("sel")

        # The status screen, the inventory and How to play, each and back.
        for _ in range(2):  # from the shop's button back to "Check your status"
            self.chord(Keys.SHIFT, Keys.TAB)
        page.wait(lambda: self.focused() == "sel.sta", "the focus on the status button")
        self.keys(Keys.ENTER)
        page.wait_shown("Stats")
        self.expect_tree("Stats", [
            ("button", "Give EXP here, fire, 0", {"focused": True}),
            ("button", "Give EXP here, water, 5", {}),
            ("button", "Give EXP here, maximum HP 5, EXP given 0", {}),
            ("StaticText", "Water level 5", {}),
            ("StaticText", "Current EXP 0", {}),
            ("radiogroup", "Keys", {}),
            ("radio", "White Key", {"disabled": True}),
            ("button", "Bubble, 1 MP", {}),
        ])
        page.click("Stats.back")
        page.wait_shown("sel")
        page.click("sel.i")
        page.wait_shown("inv")
        self.expect_tree("inv", [
            ("group", "Items", {}),
            ("radiogroup", "Items", {}),
            ("radio", "Herb, 1", {}),
            ("radio", "Tents, 2", {}),
            ("radio", "Fruit, 0", {"disabled": True}),
            ("StaticText", "Tents 2", {}),
        ])
        page.click("inv.Command1")
        page.wait_shown("sel")
        self.keys(Keys.F1)
        page.wait_shown("Inst")
        self.expect_tree("Inst", [("heading", "Instructions", {}),
                                  ("button", "The campaign", {"focused": True})])
        page.click("Inst.Command6")
        page.wait_shown("sel")

        # A battle: the taunt, the opponent, a spell and the strike, each told after its box.
        page.click("sel.cam")
        page.wait_shown("camp")
        self.expect_tree("camp", [
            ("radiogroup", "Campaign level", {}),
            ("radio", "Level1, Sanctuary of Life", {"focused": True, "checked": "true"}),
            ("radio", "Level2, Temple of water", {"disabled": True}),
        ])
        self.keys(Keys.ENTER)
        page.wait_box("the taunt")
        self.expect_tree("taunt", [
            ("dialog", "Holy Sage",
             {"description": "I am the holy sage,You will be blessed if you defeat me"}),
            ("button", "OK", {"focused": True}),
        ])
        self.keys(Keys.ENTER)
        page.wait_shown("Bat")
        self.wait_news(BATTLE_ARRIVAL)
        self.expect_tree("Bat", [
            ("heading", "Battle", {}),
            ("StaticText", "Current HP 5 of 5", {}),
            ("StaticText", "Opponent's HP 8", {}),
            ("group", "Spells", {}),
            ("button", "Bubble, 1 MP", {"focused": True}),
            ("group", "Items", {}),
            ("button", "Herb", {}),
            ("image", "You: a small mage in a tall hat and a blue coat, holding a staff", {}),
            ("image", "The opponent: a bald, smiling sage in an orange robe", {}),
        ])
        self.assertEqual(self.focused(), "Bat.W1")
        self.keys(Keys.ENTER)
        page.wait_box("the spell's box")
        self.expect_tree("spell", [
            ("dialog", "Spell", {"description": "Casted Bubble"}),
            ("button", "OK", {"focused": True}),
        ])
        self.keys(Keys.ENTER)
        self.assertEqual(page.wait_box("the strike")[2], "The enemy used strike")
        self.assertEqual(self.news(), BATTLE_ARRIVAL,
                         "news between the spell's box and the strike's")
        self.expect_tree("strike", [
            ("dialog", "Opponent attacks", {"description": "The enemy used strike"}),
            ("button", "OK", {"focused": True}),
        ])
        self.keys(Keys.ENTER)
        self.wait_news("Current HP 4 of 5. Current MP 4 of 5. Opponent's HP 6")
        page.screenshot("access-battle")
        # The state key says where the player is and the numbers on show, in the live region.
        self.keys(Keys.F3)
        self.wait_news("Battle, Level1: Opponent Holy Sage, Opponent's HP 6, Current HP 4 of 5, "
                       "Current MP 4 of 5")

    def test_the_menus_by_keyboard(self):
        """F10 and Alt+letter open the menus, the arrows go through them, Enter picks and
        Escape closes; F1 is How to play and Ctrl+Q is Exit."""
        page = self.page
        page.wait_box()
        self.keys(Keys.ENTER)
        page.wait_shown("Start")
        self.keys(Keys.TAB, Keys.ENTER)
        page.wait_shown("sel")
        self.keys(Keys.F10)
        page.wait(lambda: self.focused() == "sel.saveGame", "F10 to open File")
        self.expect_tree("sel-file-menu", [("menu", "File", {}),
                                           ("menuitem", "File", {"expanded": True}),
                                           ("menuitem", "Exit", {})])
        self.keys(Keys.ESCAPE)
        page.wait(lambda: self.focused() == "sel.sta", "Escape back to the game's focus")
        self.chord(Keys.ALT, "h")
        page.wait(lambda: self.focused() == "sel.about", "Alt+H to open Help")
        self.keys(Keys.ENTER)
        self.assertEqual(page.wait_box("About"), ("information", "About...", "Zarnith v.1,3"))
        self.keys(Keys.ENTER)
        page.wait(lambda: page.box() is None and self.focused() == "sel.sta", "back to the menu")
        self.chord(Keys.ALT, "h")
        self.keys(Keys.ARROW_DOWN, Keys.ENTER)  # How to play Zarnith
        page.wait_shown("Inst")
        page.click("Inst.Command6")
        page.wait_shown("sel")
        self.chord(Keys.ALT, "f")
        self.keys(Keys.ARROW_UP)  # the last entry, Exit
        page.wait(lambda: self.focused() == "sel.Exit", "the arrow up to Exit")
        self.keys(Keys.ESCAPE)
        self.chord(Keys.CONTROL, "q")
        self.assertEqual(page.wait_box("the farewell")[2], "Thanks for playing Zarnith!")
        self.expect_tree("farewell", [
            ("dialog", "Zarnith(v1.3)", {"description": "Thanks for playing Zarnith!"}),
            ("button", "OK", {"focused": True}),
        ])
        self.keys(Keys.ENTER)
        page.wait(lambda: self.driver.find_element("id", "ended").is_displayed(), "the end")

    def test_readable_colours_by_choice_and_by_the_browser(self):
        page = self.page
        page.wait_box()
        self.keys(Keys.ENTER)
        page.wait_shown("Start")
        self.keys(Keys.TAB, Keys.ENTER)
        page.wait_shown("sel")
        readable = lambda: self.driver.execute_script(
            "return document.documentElement.classList.contains('readable')")
        self.assertFalse(readable())
        self.chord(Keys.ALT, "v")
        page.wait(lambda: self.focused() == "sel.readableColours" or
                  self.driver.execute_script(
                      "return document.activeElement.classList.contains('readable-colours')"),
                  "Alt+V to open View")
        self.keys(Keys.ENTER)
        page.wait(readable, "Readable Colours on")
        self.assertEqual(self.driver.execute_script(
            "return localStorage.getItem('zarnith.readableColours')"), "1")
        page.load()
        page.wait(readable, "Readable Colours kept")
        # A browser that asks for more contrast gets them without being asked, until the
        # player chooses.
        self.driver.execute_script("localStorage.removeItem('zarnith.readableColours')")
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-contrast", "value": "more"}]})
        page.load()
        page.wait(readable, "Readable Colours for prefers-contrast: more")
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-contrast", "value": "no-preference"}]})
        page.load()
        self.assertFalse(readable())

    def test_a_minimum_font_size_keeps_every_caption_in_its_place(self):
        """With the browser's minimum font size at 16 pixels (the game's smallest is 11), the
        page lays the windows out larger, fonts and places together: on each screen of a new
        game no caption leaves its control or overlaps another where it does not at the
        browser's defaults (a trailing blank of "HP " touches its value there already)."""
        default = self.play_overlaps()
        self.driver.quit()
        self.driver = chromium(minimum_font_size=16)
        self.addCleanup(self.driver.quit)
        self.page = Page(self.driver)
        self.page.load()
        self.assertGreater(float(self.driver.execute_script(
            "return getComputedStyle(document.documentElement).getPropertyValue('--font-zoom')")),
            1.4)
        larger = self.play_overlaps("minimum-font-")
        with open(os.path.join(SCREENSHOTS, "minimum-font.txt"), "w") as out:
            for screen in default:
                out.write(f"{screen} | default: {', '.join(default[screen]) or 'none'} | "
                          f"16 px minimum: {', '.join(larger[screen]) or 'none'}\n")
        for screen in default:
            with self.subTest(screen=screen):
                self.assertEqual(sorted(set(larger[screen]) - set(default[screen])), [])

    def play_overlaps(self, shots=None):
        """A new game through six screens by keyboard and clicks: each screen's overlaps."""
        page = self.page
        found = {}
        page.wait_box()
        self.keys(Keys.ENTER)
        page.wait_shown("Start")
        found["Start"] = self.overlaps("Start")
        self.keys(Keys.TAB, Keys.ENTER)
        page.wait_shown("sel")
        for screen, button, back in [("sel", None, None), ("Stats", "sel.sta", "Stats.back"),
                                     ("Shop", "sel.sh", "Shop.Command5"),
                                     ("inv", "sel.i", "inv.Command1"),
                                     ("camp", "sel.cam", "camp.Command1"),
                                     ("Inst", Keys.F1, "Inst.Command6")]:
            if button == Keys.F1:
                self.keys(Keys.F1)
            elif button:
                page.click(button)
            page.wait_shown(screen)
            page.wait(page.idle, "the clock to stop")
            if shots:
                page.screenshot(shots + screen)
            found[screen] = self.overlaps(screen)
            if back:
                page.click(back)
                page.wait_shown("sel")
        return found

    def overlaps(self, screen):
        """The captions of the screen that leave their control, or overlap another caption."""
        return self.driver.execute_script("""
            const inside = (a, b) => a.left >= b.left - 1 && a.right <= b.right + 1 &&
                                     a.top >= b.top - 1 && a.bottom <= b.bottom + 1;
            const meet = (a, b) => a.left < b.right - 1 && b.left < a.right - 1 &&
                                   a.top < b.bottom - 1 && b.top < a.bottom - 1;
            const shown = [...document.querySelectorAll(`#${arguments[0]} .control`)]
              .filter(n => n.offsetParent !== null && !n.classList.contains('frame'))
              .map(n => [n, n.querySelector('.caption')])
              .filter(([n, c]) => c && c.textContent.trim() !== '');
            const found = [];
            const boxes = shown.map(([n, c]) => {
              const range = document.createRange();
              range.selectNodeContents(c);
              return [n.id, range.getBoundingClientRect(), n.getBoundingClientRect()];
            });
            for (const [id, text, box] of boxes)
              if (!inside(text, box)) found.push(`${id} leaves its control`);
            for (let i = 0; i < boxes.length; ++i)
              for (let j = i + 1; j < boxes.length; ++j)
                if (meet(boxes[i][1], boxes[j][1]))
                  found.push(`${boxes[i][0]} overlaps ${boxes[j][0]}`);
            return found;""", screen)

    @unittest.skipIf(Image is None, "python3-pil is not installed")
    def test_contrast_of_every_coloured_caption(self):
        """Each caption drawn in a colour of its own, measured in a screenshot: the most
        contrasting pixel of its text against the commonest colour of its box, default and
        readable. Readable draws every caption in a colour at 4.5:1 or better against the
        ground measured, and the text's own pixels come within a tenth of that (the edges of
        small glyphs are blended with the ground)."""
        page = self.page
        page.wait_box()
        self.keys(Keys.ENTER)
        page.wait_shown("Start")
        self.keys(Keys.TAB, Keys.ENTER)
        page.wait_shown("sel")
        rows = []
        for screen, button in [("sel", None), ("Stats", "sel.sta"), ("camp", "sel.cam")]:
            if button:
                page.click(button)
                page.wait_shown(screen)
            for readable in (False, True):
                self.driver.execute_script(
                    "document.documentElement.classList.toggle('readable', arguments[0])",
                    readable)
                page.wait(page.idle, "the clock to stop")
                rows += self.measure(screen, readable)
            back = {"Stats": "Stats.back", "camp": "camp.Command1"}.get(screen)
            if back:
                page.click(back)
                page.wait_shown("sel")
        with open(os.path.join(SCREENSHOTS, "contrast.txt"), "w") as out:
            out.write("caption | colours | measured | of its colour\n")
            for name, readable, value, drawn in rows:
                out.write(f"{name} | {'readable' if readable else 'default'} | {value:.2f} | "
                          f"{drawn:.2f}\n")
        measured = {(name, readable): (value, drawn) for name, readable, value, drawn in rows}
        self.assertTrue(any(not r for _, r in measured), "no caption measured")
        for (name, readable), (value, drawn) in measured.items():
            if readable:
                with self.subTest(caption=name):
                    self.assertGreaterEqual(drawn, 4.5, f"{name} is drawn at {drawn:.2f}:1")
                    self.assertGreaterEqual(value, 4.05, f"{name} reads at {value:.2f}:1")

    def measure(self, screen, readable):
        shot = Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")
        scale = self.driver.execute_script("return window.devicePixelRatio")
        boxes = self.driver.execute_script("""
            return [...document.querySelectorAll(`#${arguments[0]} .control.has-readable`)]
              .filter(n => n.offsetParent !== null && !n.classList.contains('disabled'))
              .map(n => { const c = n.querySelector('.caption') || n;
                          const r = c.getBoundingClientRect();
                          const rgb = getComputedStyle(c).color.match(/\\d+/g).map(Number);
                          return [n.id, r.left, r.top, r.width, r.height, rgb]; })
              .filter(b => b[3] > 0 && b[4] > 0);""", screen)
        rows = []
        for name, left, top, width, height, colour in boxes:
            area = shot.crop(tuple(round(v * scale) for v in
                                   (left, top, left + width, top + height)))
            colours = area.getcolors(area.width * area.height)
            ground = max(colours)[1]
            best = max(ratio(pixel, ground) for _, pixel in colours)
            rows.append((name, readable, best, ratio(colour, ground)))
        return rows


if __name__ == "__main__":
    unittest.main()
