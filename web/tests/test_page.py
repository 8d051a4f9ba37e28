"""The game in a web browser: real clicks and keys in headless Chromium, checked in the DOM."""

import sys
import time
import unittest

from selenium.webdriver.common.keys import Keys

from page import GUARD_SECONDS, Page, chromium

SCREENS = ["Start", "sel", "Inst", "Stats", "inv", "Shop", "camp", "towr", "Bat"]
GREETING = ("none", "Zarnith(v1.3)", "Welcome to Zarnith, a Quelbo Production")
VICTORY_TEXT = "Good.Now take this key and this bag to continue your journey"


def number(caption):
    return int(caption.strip().lstrip("$"))


class PageTest(unittest.TestCase):
    """Each test plays its own run in a fresh browser."""

    def setUp(self):
        self.driver = chromium()
        self.addCleanup(self.driver.quit)
        self.page = Page(self.driver)
        self.page.load()

    def tearDown(self):
        self.assertEqual(self.page.errors(), [], "the page logged errors")

    def to_main_menu(self, element="Start.water"):
        page = self.page
        self.assertEqual(page.wait_box("the greeting"), GREETING)
        page.ok()
        page.wait_shown("Start")
        page.click(element)
        page.click("Start.ok")
        page.wait_shown("sel")

    def leave_for(self, button, screen):
        self.page.click(button)
        self.page.wait_shown(screen)


class Loading(PageTest):
    def test_every_screen_is_built_from_its_declarations(self):
        page = self.page
        built = self.driver.execute_script(
            "return [...document.querySelectorAll('.window')].map(w => w.id)")
        self.assertEqual(sorted(built), sorted(SCREENS))
        # The start screen waits behind the greeting; the others have not been shown yet.
        self.assertEqual(page.shown(), [])
        self.assertEqual(page.title("Start"), "Starting the game")
        self.assertEqual(page.title("sel"), "Main Menu")
        self.assertEqual(page.caption("Start.ok"), "OK")
        self.assertEqual(page.caption("Bat.att"), "Spells")

    def test_the_greeting_opens_first_and_ok_shows_the_start_screen(self):
        page = self.page
        self.assertEqual(page.wait_box(), GREETING)
        page.screenshot("box-greeting")
        page.ok()
        page.wait_shown("Start")
        self.assertTrue(page.has_class("Start.water", "selected"))
        self.assertTrue(page.has_class("Start.water", "focused"))
        self.assertFalse(page.has_class("Start.fire", "selected"))

    def test_the_page_greets_and_falls_idle(self):
        page = self.page
        page.wait_box()
        # A figure, not a test: measure.mjs times the greeting on a slow link.
        stats = page.stats()
        print(f"\n  page load to the greeting: {stats['loadMs']:.0f} ms", file=sys.stderr)
        page.wait(page.idle, "the clock to stop")
        before = page.stats()["rounds"]
        page.pass_frames()
        self.assertEqual(page.stats()["rounds"], before, "an idle page kept ticking")

    def test_an_idle_game_costs_no_processor_time(self):
        page = self.page
        page.wait_box()
        page.ok()
        page.wait_shown("Start")
        page.wait(page.idle, "the clock to stop")
        seconds = 3
        self.driver.execute_cdp_cmd("Performance.enable", {})
        before = self.task_seconds()
        time.sleep(seconds)
        busy = self.task_seconds() - before
        print(f"\n  idle tab: {busy * 1000:.1f} ms of main-thread work in {seconds} s"
              f" ({100 * busy / seconds:.2f}% of one core)", file=sys.stderr)
        self.assertLess(busy / seconds, 0.01)

    def task_seconds(self):
        metrics = self.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
        return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


class Input(PageTest):
    def press_too_soon(self, node):
        """Presses the control as if 100 ms after its window or box appeared: Chromium dates the
        press with the time it is given, so a slow machine presses too soon all the same."""
        x, y, when = self.driver.execute_script("""
            const node = arguments[0];
            const appeared = Number(node.closest('.window, dialog').dataset.appearedAt);
            const r = node.getBoundingClientRect();
            return [r.x + r.width / 2, r.y + r.height / 2,
                    (performance.timeOrigin + appeared + 100) / 1000];""", node)
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "clickCount": 1,
                "timestamp": when})

    def test_a_press_right_after_a_box_appears_is_ignored(self):
        page = self.page
        self.to_main_menu()
        page.click("sel.Command1")  # Rest, with HP and MP full: a box and nothing else
        box = page.wait_box("the box of Rest")
        page.screenshot("box-error")
        self.press_too_soon(self.driver.find_element("css selector", "dialog.box[open] .box-ok"))
        self.assertEqual(page.box(), box, "a press too soon after the box appeared answered it")
        page.ok()
        self.assertIsNone(page.box())

    def test_a_press_right_after_a_screen_appears_is_ignored(self):
        page = self.page
        self.to_main_menu()
        page.click("sel.sh")
        page.wait(lambda: page.shown() == ["Shop"], "the shop")
        page.wait(lambda: page.caption("Shop.h") != "", "the shop's copies")
        herbs = page.caption("Shop.h")
        self.press_too_soon(page.control("Shop.Command1"))
        time.sleep(GUARD_SECONDS)
        page.wait(page.idle, "the clock to stop")
        self.assertEqual(page.caption("Shop.h"), herbs, "a press too soon bought a herb")
        page.click("Shop.Command1")
        page.wait(lambda: page.caption("Shop.h") != herbs, "a herb bought in good time")

    def test_a_held_key_answers_one_box_only(self):
        page = self.page
        page.wait_box()
        # What a key held down sends after its first press.
        self.driver.execute_script(
            "window.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', repeat: true}))")
        self.assertEqual(page.box(), GREETING)
        page.key(Keys.ESCAPE)  # Escape answers a box, as on the desktop
        page.wait_shown("Start")

    def test_keys_choose_the_element_and_answer_the_box(self):
        page = self.page
        page.wait_box()
        page.key(Keys.ENTER)
        page.wait_shown("Start")
        chosen = [name for name in ("fire", "water", "wind", "earth")
                  if page.has_class(f"Start.{name}", "selected")]
        self.assertEqual(len(chosen), 1)
        page.key(Keys.ARROW_DOWN)
        page.wait(lambda: not page.has_class(f"Start.{chosen[0]}", "selected"),
                  "the arrow key to move the choice")
        now = [name for name in ("fire", "water", "wind", "earth")
               if page.has_class(f"Start.{name}", "selected")]
        self.assertEqual(len(now), 1)
        self.assertTrue(page.has_class(f"Start.{now[0]}", "focused"))
        page.key(Keys.TAB)
        page.wait(lambda: page.has_class("Start.ok", "focused"), "Tab to reach OK")
        page.key(Keys.ENTER)
        page.wait_shown("sel")
        # Shift+Tab moves the focus back along the main menu's order, away from where it was.
        focused = self.driver.find_element("css selector", "#sel .focused").get_attribute("id")
        page.key(Keys.TAB, shift=True)
        page.wait(lambda: self.driver.find_element(
            "css selector", "#sel .focused").get_attribute("id") != focused, "Shift+Tab")

    def test_the_close_box_says_farewell_and_ends_the_game(self):
        page = self.page
        page.wait_box()
        page.ok()
        page.wait_shown("Start")
        page.close_window("Start")
        self.assertEqual(page.wait_box("the farewell")[2], "Thanks for playing Zarnith!")
        page.ok()
        page.wait(lambda: self.driver.find_element("id", "ended").is_displayed(), "the end")
        self.assertEqual(page.shown(), [])

    def test_the_menu_bar_opens_its_items(self):
        page = self.page
        self.to_main_menu()
        page.click("sel.hel")
        page.wait(lambda: page.is_visible("sel.about"), "the Help menu")
        page.screenshot("sel-menu")
        # A click beside an open menu only closes it.
        page.control("sel.sh").click()
        page.wait(lambda: not page.is_visible("sel.about"), "the menu to close")
        self.assertEqual(page.shown(), ["sel"])
        page.click("sel.hel")
        page.wait(lambda: page.is_visible("sel.about"), "the Help menu")
        page.control("sel.about").click()
        self.assertEqual(page.wait_box("About"), ("information", "About...", "Zarnith v.1,3"))
        page.screenshot("box-about")
        page.ok()
        page.menu("sel.File", "sel.Exit")
        self.assertEqual(page.wait_box("the farewell")[2], "Thanks for playing Zarnith!")


class Redraw(PageTest):
    """The page redraws what the engine reports as changed, and nothing else."""

    SNAPSHOT = """
        const state = {};
        for (const node of document.querySelectorAll('#desk [id]'))
            state[node.id] = [node.textContent, node.className, node.hidden, node.disabled,
                              node.getAttribute('aria-label')];
        return state;"""

    def test_a_purchase_touches_only_the_controls_it_changes(self):
        page = self.page
        self.to_main_menu()
        self.leave_for("sel.sh", "Shop")
        page.wait(page.idle, "the clock to stop")
        before = self.driver.execute_script(self.SNAPSHOT)
        self.driver.execute_script("""
            window.touched = new Set();
            new MutationObserver(records => {
                for (const record of records) {
                    const node = record.target.nodeType === 1 ? record.target
                                                               : record.target.parentElement;
                    const owner = node.closest('#desk [id]');
                    if (owner) window.touched.add(owner.id);
                }
            }).observe(document.getElementById('desk'),
                       {subtree: true, childList: true, attributes: true, characterData: true});""")
        page.click("Shop.Command1")
        page.wait(lambda: self.driver.execute_script("return window.touched.size") > 0,
                  "the purchase on the page")
        page.wait(page.idle, "the clock to stop")
        after = self.driver.execute_script(self.SNAPSHOT)
        touched = set(self.driver.execute_script("return [...window.touched]"))
        changed = {name for name in after if after[name] != before.get(name)}
        self.assertIn("Shop.h", changed)
        self.assertIn("Shop.mon", changed)
        self.assertLessEqual(touched, changed, "controls were redrawn that did not change")


class Walkthrough(PageTest):
    """From the greeting through every screen to the first victory of the campaign."""

    def test_play_to_the_victory_over_the_holy_sage(self):
        page = self.page
        page.wait_box()
        page.ok()
        page.wait_shown("Start")
        page.wait(lambda: page.picture_shown("Start.Image1"), "the Holy Sage's picture")
        page.click("Start.fire")
        self.assertTrue(page.has_class("Start.fire", "selected"))
        self.assertFalse(page.has_class("Start.water", "selected"))
        page.screenshot("Start")
        page.click("Start.ok")
        page.wait_shown("sel")
        page.screenshot("sel")

        self.visit_the_instructions()
        self.visit("sel.sta", "Stats", "Stats.back")
        self.visit("sel.i", "inv", "inv.Command1")
        self.buy_a_herb()
        self.fight_the_holy_sage()
        # The White Key opens the tower.
        page.wait(lambda: page.control("sel.twr").is_enabled(), "the tower to open")
        self.visit("sel.twr", "towr", "towr.back")
        stats = page.stats()
        print(f"\n  {stats['rounds']} rounds in {stats['frames']} frames,"
              f" {stats['busyMs']:.0f} ms of frame work"
              f" ({stats['rounds'] / max(stats['busyMs'], 1):.1f} rounds per ms)", file=sys.stderr)

    def visit(self, button, screen, back):
        self.leave_for(button, screen)
        self.page.screenshot(screen)
        self.leave_for(back, "sel")

    def visit_the_instructions(self):
        page = self.page
        page.menu("sel.hel", "sel.htpm")
        page.wait_shown("Inst")
        before = page.caption("Inst.help")
        page.click("Inst.Command1")
        page.wait(lambda: page.caption("Inst.help") != before, "the campaign's help")
        page.screenshot("Inst")
        self.leave_for("Inst.Command6", "sel")

    def buy_a_herb(self):
        page = self.page
        self.leave_for("sel.sh", "Shop")
        # The shop's quantity column and funds are copies that its watcher fills.
        page.wait(lambda: page.caption("Shop.h") != "" and page.caption("Shop.mon") != "",
                  "the shop's copies")
        herbs, money = number(page.caption("Shop.h")), number(page.caption("Shop.mon"))
        price = number(page.caption("Shop.p1"))
        self.assertEqual(page.caption("Shop.Command1"), "Buy a herb")
        page.click("Shop.Command1")
        page.wait(lambda: number(page.caption("Shop.h")) == herbs + 1, "one more herb")
        page.wait(lambda: number(page.caption("Shop.mon")) == money - price, "the herb paid")
        self.assertIsNone(page.box())
        page.screenshot("Shop")
        self.leave_for("Shop.Command5", "sel")
        self.assertEqual(number(page.caption("sel.money")), money - price)

    def fight_the_holy_sage(self):
        page = self.page
        self.leave_for("sel.cam", "camp")
        page.screenshot("camp")
        page.click("camp.Option1")
        self.assertTrue(page.has_class("camp.Option1", "selected"))
        time.sleep(GUARD_SECONDS)
        self.assertEqual(page.shown(), ["camp"], "a single click entered the level")
        page.double_click("camp.Option1")
        icon, title, text = page.wait_box("the Holy Sage's taunt")
        self.assertEqual(title.strip(), "Holy Sage")
        self.assertIn("holy sage", text)
        page.wait(lambda: page.shown() == ["Bat"], "the battle behind the taunt")
        page.screenshot("box-taunt")
        page.ok()
        page.wait(lambda: page.is_visible("Bat.F1"), "the fire spell")
        page.wait(lambda: page.caption("Bat.ONA") == "Holy Sage", "the opponent's name")
        page.wait(lambda: page.picture_shown("Bat.Image1") and page.picture_shown("Bat.hs"),
                  "the player's and the opponent's pictures")
        self.assertFalse(page.is_visible("Bat.hads"))
        page.screenshot("Bat")
        seen = self.cast_until_victory()
        self.assertIn(("warning", "Spell", "Casted Flare"), seen)
        self.assertTrue(any(title == "Opponent attacks" for _, title, _ in seen))
        page.wait_shown("sel")

    def cast_until_victory(self):
        page = self.page
        seen = []
        opponent_hp = number(page.caption("Bat.OH"))
        for _ in range(60):
            # The turn is the player's again only once the timers have come to rest: a click
            # while the opponent's attack is pending would be a different game.
            box = page.wait(lambda: page.box() or (page.idle() and self.ready_to_cast()),
                            "a box or the next turn")
            if box is True:
                page.click("Bat.F1")
                page.wait_box("the spell's box")
                continue
            seen.append(box)
            if box[2] == VICTORY_TEXT:
                self.assertEqual(number(page.caption("Bat.OH")), 0)
                page.screenshot("box-victory")
                page.ok()
                return seen
            page.ok()
            if box[1] == "Spell":
                hp = number(page.caption("Bat.OH"))
                self.assertLess(hp, opponent_hp, "the spell did no damage")
                opponent_hp = hp
        self.fail(f"no victory after {len(seen)} boxes: {seen}")

    def ready_to_cast(self):
        page = self.page
        return (page.shown() == ["Bat"] and page.is_visible("Bat.F1")
                and page.control("Bat.F1").is_enabled())


if __name__ == "__main__":
    unittest.main(verbosity=2)
