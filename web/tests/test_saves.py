"""Saved games in the browser: the autosave in localStorage, the question at start-up, a corrupt
autosave kept aside, and Open Game with a file that is not a saved game."""

import os
import shutil
import sys
import tempfile

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from test_page import GREETING, PageTest, number

AUTOSAVE = "zarnith.autosave"
TITLE = GREETING[1]
QUESTION = ("question", TITLE, "Continue the last game?")

LABELS = """
    return Object.fromEntries([...document.querySelectorAll(`#${arguments[0]} .label`)]
        .map(node => [node.id, node.querySelector('.caption').textContent]));"""


class Saves(PageTest):
    def storage(self):
        return self.driver.execute_script("return Object.assign({}, window.localStorage)")

    def labels(self, screen):
        return self.driver.execute_script(LABELS, screen)

    def greeted(self):
        self.assertEqual(self.page.wait_box("the greeting"), GREETING)
        self.page.ok()

    def buy_a_herb(self):
        page = self.page
        self.leave_for("sel.sh", "Shop")
        page.wait(lambda: page.caption("Shop.mon") != "", "the shop's copies")
        money = page.caption("Shop.mon")
        page.click("Shop.Command1")
        page.wait(lambda: page.caption("Shop.mon") != money, "the herb paid")
        self.leave_for("Shop.Command5", "sel")

    def autosaved(self):
        """The autosave, once the page has written the main menu's on show."""
        page = self.page
        page.wait(page.idle, "the clock to stop")
        page.wait(lambda: AUTOSAVE in self.storage(), "the autosave")
        return self.storage()[AUTOSAVE]

    def test_yes_to_the_question_goes_on_with_the_autosaved_game(self):
        page = self.page
        self.to_main_menu("Start.fire")
        fresh = number(page.caption("sel.money"))
        first = self.autosaved()
        self.buy_a_herb()
        page.wait(lambda: self.autosaved() != first, "the autosave of the herb bought")
        herb = self.autosaved()
        menu = self.labels("sel")
        self.assertNotEqual(number(menu["sel.money"]), fresh)
        self.leave_for("sel.sta", "Stats")
        status = self.labels("Stats")
        self.leave_for("Stats.back", "sel")
        saved = self.autosaved()
        self.assertTrue(saved.startswith("zarnith-save "), saved[:40])
        # The autosave before the last is kept beside it.
        self.assertEqual(self.storage().get(AUTOSAVE + ".previous"),
                         first if saved == herb else herb)

        page.load()
        self.greeted()
        self.assertEqual(page.wait_box("the question"), QUESTION)
        self.assertEqual(page.shown(), ["Start"])
        page.screenshot("box-continue")
        page.settle_guard(self.driver.find_element(By.CSS_SELECTOR, "dialog.box[open]"))
        page.key(Keys.ENTER)  # Yes is the default answer
        page.wait_shown("sel")
        self.assertEqual(self.labels("sel"), menu)
        self.leave_for("sel.sta", "Stats")
        self.assertEqual(self.labels("Stats"), status)
        self.leave_for("Stats.back", "sel")
        self.assertEqual(self.autosaved(), saved)
        stats = page.stats()
        print(f"\n  saved game: {stats['saveBytes']} bytes,"
              f" read and drawn in {stats['restoreMs']:.1f} ms", file=sys.stderr)

    def test_no_to_the_question_starts_a_new_game(self):
        page = self.page
        self.to_main_menu("Start.fire")
        self.buy_a_herb()
        saved = self.autosaved()
        page.load()
        self.greeted()
        self.assertEqual(page.wait_box("the question"), QUESTION)
        page.settle_guard(self.driver.find_element(By.CSS_SELECTOR, "dialog.box[open]"))
        self.driver.find_element(By.CSS_SELECTOR, "dialog.box[open] .box-no").click()
        page.wait_shown("Start")
        page.click("Start.water")
        page.click("Start.ok")
        page.wait_shown("sel")
        page.wait(lambda: self.autosaved() != saved, "the new game's autosave")
        self.assertEqual(self.storage().get(AUTOSAVE + ".previous"), saved)

    def test_a_corrupt_autosave_is_kept_and_a_new_game_starts(self):
        page = self.page
        bad = "zarnith-save 1\ngame \"Zarnith 1.3\"\nnot a line of a saved game\n"
        self.driver.execute_script("localStorage.setItem(arguments[0], arguments[1])",
                                   AUTOSAVE, bad)
        page.load()
        self.greeted()
        icon, title, text = page.wait_box("the error")
        page.screenshot("box-corrupt-autosave")
        self.assertEqual((icon, title), ("error", TITLE))
        kept = [key for key in self.storage() if key.startswith(AUTOSAVE + ".corrupt-")]
        self.assertEqual(len(kept), 1, self.storage())
        self.assertEqual(self.storage()[kept[0]], bad)
        self.assertNotIn(AUTOSAVE, self.storage())
        head = f"The last game, saved in {AUTOSAVE}, cannot be loaded: "
        tail = f"\nThe file is kept as {kept[0]}. A new game starts."
        self.assertTrue(text.startswith(head) and text.endswith(tail), text)
        self.assertGreater(len(text), len(head) + len(tail), "the error gives no reason")
        page.ok()
        page.wait_shown("Start")
        page.click("Start.water")
        page.click("Start.ok")
        page.wait_shown("sel")
        self.assertTrue(self.autosaved().startswith("zarnith-save "))
        self.assertEqual(self.storage()[kept[0]], bad)

    def test_open_game_with_a_bad_file_says_why_and_the_game_goes_on(self):
        page = self.page
        self.to_main_menu()
        page.click("sel.File")
        page.wait(lambda: page.is_visible("sel.openGame"), "the File menu")
        entries = self.driver.execute_script(
            "return [...document.querySelectorAll('#sel .menu-list button')]"
            ".filter(b => b.closest('.menu').contains(document.getElementById('sel.Exit')))"
            ".map(b => b.id)")
        self.assertEqual(entries[-3:], ["sel.saveGame", "sel.openGame", "sel.Exit"])
        page.control("sel.File").click()
        page.wait(lambda: not page.is_visible("sel.openGame"), "the menu to close")
        menu = self.labels("sel")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "bad.zsave")
            with open(path, "wb") as file:
                file.write(b"zarnith-save 1\n\xff\xfe not a saved game\n")
            self.driver.find_element(By.CSS_SELECTOR, "input.file-picker").send_keys(path)
            icon, title, text = page.wait_box("the error")
        page.screenshot("box-bad-file")
        self.assertEqual((icon, title), ("error", TITLE))
        head = "Cannot open the saved game bad.zsave: "
        self.assertTrue(text.startswith(head) and len(text) > len(head), text)
        page.ok()
        page.wait_shown("sel")
        self.assertEqual(self.labels("sel"), menu)
        self.leave_for("sel.sta", "Stats")
        self.leave_for("Stats.back", "sel")

    def test_save_game_downloads_the_file_that_open_game_opens(self):
        page = self.page
        folder = tempfile.mkdtemp(prefix="zarnith-downloads-")
        self.addCleanup(shutil.rmtree, folder, True)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder})
        self.to_main_menu("Start.fire")
        self.buy_a_herb()
        saved = self.autosaved()
        menu = self.labels("sel")
        page.menu("sel.File", "sel.saveGame")
        path = os.path.join(folder, "zarnith.zsave")
        page.wait(lambda: os.path.exists(path) and os.path.getsize(path) > 0, "the download")
        with open(path, encoding="utf-8") as file:
            self.assertEqual(file.read(), saved)

        page.load()
        self.greeted()
        self.assertEqual(page.wait_box("the question"), QUESTION)
        page.key(Keys.ESCAPE)  # No, as on the desktop
        page.wait_shown("Start")
        page.click("Start.water")
        page.click("Start.ok")
        page.wait_shown("sel")
        self.assertNotEqual(self.labels("sel"), menu)
        self.driver.find_element(By.CSS_SELECTOR, "input.file-picker").send_keys(path)
        page.wait(lambda: self.labels("sel") == menu, "the opened game's main menu")
        self.assertEqual(page.shown(), ["sel"])
        self.assertEqual(self.autosaved(), saved)
