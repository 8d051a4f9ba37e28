"""Saved games in the browser, kept by the engine's session in localStorage: the autosave where the
game rests, the question at start-up and the game kept on No, a corrupt autosave and the one
before it, Save Game and Open Game, a kept game deleted, a game set aside once, a recording
downloaded, two tabs (one of them on its greeting), and a storage that is full or refused."""

import os
import shutil
import subprocess
import sys
import tempfile

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from test_page import GREETING, PageTest

AUTOSAVE = "zarnith.autosave"
PREVIOUS = "zarnith.autosave.previous"
TITLE = GREETING[1]
NATIVE = os.environ.get("ZARNITH_NATIVE_SIGNATURE", "")

LABELS = """
    return Object.fromEntries([...document.querySelectorAll(`#${arguments[0]} .label`)]
        .map(node => [node.id, node.querySelector('.caption').textContent]));"""

# A localStorage that the browser refuses, as with site data blocked.
BLOCKED = """
    Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('The operation is insecure.', 'SecurityError'); }
    });"""

# Fills localStorage to the brim, so that the next write of a saved game fails.
FILL = """
    let chunk = 'x'.repeat(1 << 20);
    for (let n = 0; chunk.length > 0; ++n) {
        try { localStorage.setItem('filler-' + n, chunk); }
        catch (error) { chunk = chunk.slice(0, chunk.length >> 1); }
    }"""


class Saves(PageTest):
    def storage(self):
        return self.driver.execute_script("return Object.assign({}, window.localStorage)")

    def labels(self, screen):
        return self.driver.execute_script(LABELS, screen)

    def greeted(self):
        self.assertEqual(self.page.wait_box("the greeting"), GREETING)
        self.page.ok()

    def box_saying(self, words, what):
        """The innermost box once its text begins with the words."""
        page = self.page
        return page.wait(lambda: page.box() and page.box()[2].startswith(words) and page.box(),
                         what)

    def answers(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('dialog[open] .box-buttons button')]"
            ".map(b => b.textContent)")

    def answer(self, label):
        """Presses the innermost box's button with this label."""
        page = self.page
        button = self.driver.find_elements(
            By.XPATH, f"//dialog[@open]//div[contains(@class,'box-buttons')]"
                      f"/button[text()={label!r}]")[-1]
        page.settle_guard(button)
        button.click()

    def buy_a_herb(self):
        page = self.page
        self.leave_for("sel.sh", "Shop")
        page.wait(lambda: page.caption("Shop.mon") != "", "the shop's copies")
        money = page.caption("Shop.mon")
        page.click("Shop.Command1")
        page.wait(lambda: page.caption("Shop.mon") != money, "the herb paid")

    def autosaved(self, containing=""):
        """The autosave once the clock has stopped, holding the words given."""
        page = self.page
        page.wait(page.idle, "the clock to stop")
        page.wait(lambda: containing in self.storage().get(AUTOSAVE, "\0"), "the autosave")
        return self.storage()[AUTOSAVE]

    def downloads(self):
        folder = tempfile.mkdtemp(prefix="zarnith-downloads-")
        self.addCleanup(shutil.rmtree, folder, True)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder})
        return folder

    def test_a_tab_closed_in_the_shop_goes_on_in_the_shop(self):
        page = self.page
        self.to_main_menu("Start.fire")
        self.buy_a_herb()
        saved = self.autosaved("on the Shop screen")
        shop = self.labels("Shop")
        self.driver.get("about:blank")  # the tab closed
        page.load()
        self.greeted()
        icon, title, text = page.wait_box("the question")
        self.assertEqual((icon, title), ("question", TITLE))
        self.assertTrue(text.startswith("Continue the last game?\nfire 5, campaign level 1"), text)
        self.assertTrue(text.endswith(", on the Shop screen"), text)
        page.screenshot("box-continue")
        page.settle_guard(self.driver.find_element(By.CSS_SELECTOR, "dialog.box[open]"))
        page.key(Keys.ENTER)  # Yes is the default answer
        page.wait_shown("Shop")
        self.assertEqual(self.labels("Shop"), shop)
        self.assertEqual(self.autosaved(), saved)
        print(f"\n  autosave: {len(saved)} bytes, read and drawn in "
              f"{page.stats()['restoreMs']:.1f} ms", file=sys.stderr)

    def test_no_keeps_the_last_game_and_open_game_brings_it_back(self):
        page = self.page
        self.to_main_menu("Start.fire")
        self.buy_a_herb()
        self.leave_for("Shop.Command5", "sel")
        saved = self.autosaved("on the Main Menu screen")
        menu = self.labels("sel")
        page.load()
        self.greeted()
        page.wait_box("the question")
        self.answer("No")
        icon, _, text = page.wait(lambda: page.box()[0] == "information" and page.box(),
                                  "where the game is kept")
        # The game set aside, and its timeline with it (which is no game of its own).
        kept = [key for key in self.storage()
                if key.startswith(AUTOSAVE + ".kept-") and not key.endswith(".timeline")]
        self.assertEqual(len(kept), 1, self.storage().keys())
        self.assertIn(kept[0] + ".timeline", self.storage())
        self.assertEqual(text, f"The last game is kept as {kept[0]}; Open Game... brings it back.")
        page.screenshot("box-kept")
        page.ok()
        page.wait_shown("Start")
        page.click("Start.water")
        page.click("Start.ok")
        page.wait_shown("sel")
        self.leave_for("sel.sta", "Stats")
        self.leave_for("Stats.back", "sel")
        self.autosaved("water 5")
        self.assertEqual(self.storage()[kept[0]], saved)
        # Open Game... lists the kept games, the new game's first.
        page.menu("sel.File", "sel.openGame")
        page.wait_box("the list of kept games")
        answers = self.driver.execute_script(
            "return [...document.querySelectorAll('dialog[open] .box-buttons button')]"
            ".map(b => b.textContent)")
        page.screenshot("box-open-game")
        self.assertTrue(answers[0].startswith("water 5"), answers)
        self.assertEqual(answers[-2:], ["Another File...", "Cancel"])
        old = [answer for answer in answers if answer.startswith("fire 5")]
        self.assertGreaterEqual(len(old), 1, answers)
        self.answer(old[0])
        page.wait(lambda: self.labels("sel") == menu, "the kept game back")

    def test_a_corrupt_autosave_offers_the_one_before_it(self):
        page = self.page
        self.to_main_menu("Start.fire")
        self.leave_for("sel.sta", "Stats")
        self.autosaved("on the Status screen")
        before = self.storage()[PREVIOUS]
        bad = "zarnith-save 1\ngame \"Zarnith 1.3\"\nnot a line of a saved game\n"
        self.driver.execute_script("localStorage.setItem(arguments[0], arguments[1])",
                                   AUTOSAVE, bad)
        page.load()
        self.greeted()
        icon, _, text = page.wait_box("the question")
        page.screenshot("box-corrupt-autosave")
        self.assertEqual(icon, "question")
        kept = [key for key in self.storage() if key.startswith(AUTOSAVE + ".corrupt-")]
        self.assertEqual(len(kept), 1, self.storage().keys())
        self.assertEqual(self.storage()[kept[0]], bad)
        self.assertTrue(text.startswith(f"The last game, saved in {AUTOSAVE}, cannot be loaded: "),
                        text)
        self.assertIn(f"The file is kept as {kept[0]}.\nContinue the game saved before it?\n",
                      text)
        self.answer("Yes")
        page.wait_shown("sel")
        self.assertEqual(self.storage()[PREVIOUS], before)

    def test_when_neither_loads_a_new_game_starts_and_both_stay(self):
        page = self.page
        self.driver.execute_script(
            "localStorage.setItem(arguments[0], 'one'); localStorage.setItem(arguments[1], 'two')",
            AUTOSAVE, PREVIOUS)
        page.load()
        self.greeted()
        icon, _, text = page.wait_box("the error")
        self.assertEqual(icon, "error")
        self.assertTrue(text.endswith("A new game starts."), text)
        page.ok()
        page.wait_shown("Start")
        page.click("Start.ok")
        page.wait_shown("sel")
        self.leave_for("sel.sta", "Stats")
        self.autosaved("on the Status screen")
        values = sorted(value for key, value in self.storage().items() if ".corrupt-" in key)
        self.assertEqual(values, ["one", "two"])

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
        folder = self.downloads()
        self.to_main_menu("Start.fire")
        self.buy_a_herb()
        self.leave_for("Shop.Command5", "sel")
        saved = self.autosaved("on the Main Menu screen")
        menu = self.labels("sel")
        page.menu("sel.File", "sel.saveGame")
        _, _, text = page.wait_box("where the game went")
        prefix = "The game is saved in the browser's downloads as "
        self.assertTrue(text.startswith(prefix + "fire-"), text)
        name = text[len(prefix):-1]
        page.ok()
        path = os.path.join(folder, name)
        page.wait(lambda: os.path.exists(path) and os.path.getsize(path) > 0, "the download")
        with open(path, encoding="utf-8") as file:
            self.assertEqual(file.read(), saved)

        page.load()
        self.greeted()
        page.wait_box("the question")
        page.key(Keys.ESCAPE)  # No, as on the desktop
        page.wait_box("where the game is kept")
        page.ok()
        page.wait_shown("Start")
        page.click("Start.water")
        page.click("Start.ok")
        page.wait_shown("sel")
        self.assertNotEqual(self.labels("sel"), menu)
        self.driver.find_element(By.CSS_SELECTOR, "input.file-picker").send_keys(path)
        page.wait_box("where the new game is kept")
        page.ok()
        page.wait(lambda: self.labels("sel") == menu, "the opened game's main menu")
        self.assertEqual(page.shown(), ["sel"])

    def test_a_recording_downloaded_replays_in_the_console(self):
        page = self.page
        folder = self.downloads()
        self.to_main_menu("Start.fire")
        self.buy_a_herb()
        self.leave_for("Shop.Command5", "sel")
        page.wait(page.idle, "the clock to stop")
        page.menu("sel.hel", "sel.saveRecording")
        path = os.path.join(folder, "zarnith-recording.zs")
        page.wait(lambda: os.path.exists(path) and os.path.getsize(path) > 0, "the recording")
        with open(path, encoding="utf-8") as file:
            recording = file.read()
        self.assertTrue(recording.startswith("# A game of Zarnith 1.3, recorded "), recording[:80])
        self.assertIn("\nclick Start.ok\n", recording)
        self.assertIn("\nclick Shop.Command1\n", recording)
        if NATIVE:
            done = subprocess.run([NATIVE, path], capture_output=True, text=True, timeout=60)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_a_second_tab_takes_the_game_over(self):
        page = self.page
        self.to_main_menu("Start.fire")
        self.buy_a_herb()
        first = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        page.load()
        self.greeted()
        _, _, text = page.wait_box("the game open elsewhere")
        self.assertTrue(text.startswith("This game is open in another window of Zarnith."), text)
        page.screenshot("box-open-elsewhere")
        self.answer("Take Over")
        # Until the first tab lets the game go, this one waits, and says so.
        _, _, text = self.box_saying("Continue the last game?", "the question")
        self.assertTrue(text.endswith("on the Shop screen"), text)
        second = self.driver.current_window_handle
        self.driver.switch_to.window(first)
        _, _, text = page.wait_box("why the first tab stops")
        self.assertTrue(text.startswith("This game has been taken over"), text)
        page.ok()
        page.wait(lambda: self.driver.find_element(By.ID, "ended").is_displayed(), "the end")
        self.driver.switch_to.window(second)
        self.answer("Yes")
        page.wait_shown("Shop")

    def test_a_tab_on_its_greeting_gives_the_game_to_another(self):
        page = self.page
        self.to_main_menu("Start.fire")
        saved = self.autosaved("on the Main Menu screen")
        page.load()  # the first tab again, left on its greeting, which holds the lock
        page.wait_box("the greeting")
        first = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        page.load()
        self.greeted()
        self.box_saying("This game is open in another window of Zarnith.", "the game elsewhere")
        self.answer("Take Over")
        _, _, text = self.box_saying("Continue the last game?", "the question, the lock this tab's")
        self.assertTrue(text.endswith("on the Main Menu screen"), text)
        second = self.driver.current_window_handle
        self.driver.switch_to.window(first)
        self.box_saying("This game has been taken over", "why the tab on its greeting stops")
        self.driver.switch_to.window(second)
        self.answer("Yes")
        page.wait_shown("sel")
        self.assertEqual(self.autosaved(), saved)

    def test_a_kept_game_is_deleted_after_a_question_and_the_autosave_stays(self):
        page = self.page
        self.to_main_menu("Start.fire")
        self.leave_for("sel.sta", "Stats")
        self.autosaved("on the Status screen")
        page.load()
        self.greeted()
        page.wait_box("the question")
        self.answer("No")
        page.wait(lambda: page.box()[0] == "information" and page.box(), "where the game is kept")
        page.ok()
        self.to_start_and_menu()
        self.autosaved("water 5")
        kept = sorted(key for key in self.storage()
                      if ".kept-" in key and not key.endswith(".timeline"))
        self.assertEqual(len(kept), 2, kept)  # the game and the autosave before it
        page.menu("sel.File", "sel.openGame")
        _, _, text = self.box_saying("Which game do you want to open?", "the list")
        size = sum(len(value) for key, value in self.storage().items()
                   if key.startswith(AUTOSAVE))
        self.assertTrue(text.endswith(f"The games kept here take {(size + 1023) // 1024} KB."),
                        text)
        self.assertIn("Delete a Kept Game...", self.answers())
        self.answer("Delete a Kept Game...")
        self.box_saying("Which kept game do you want to delete?", "the games that can go")
        listed = self.answers()
        self.assertEqual(len(listed), 3, listed)  # the two set aside, and Cancel
        self.assertFalse(any(line.startswith("water 5") for line in listed), listed)
        self.answer(listed[0])
        _, _, text = self.box_saying("Delete this kept game?", "the question before")
        self.assertTrue(text.endswith(listed[0]), text)
        page.screenshot("box-delete-kept")
        self.answer("Delete")
        self.box_saying("Which game do you want to open?", "the list again")
        self.assertNotIn(listed[0], self.answers())
        left = sorted(key for key in self.storage()
                      if ".kept-" in key and not key.endswith(".timeline"))
        self.assertEqual(len(left), 1, left)
        self.assertIn(AUTOSAVE, self.storage())
        times = self.driver.execute_script("return JSON.parse(localStorage['zarnith.times'])")
        self.assertEqual(sorted(times), sorted(key[len("zarnith."):] for key in self.storage()
                                               if key.startswith(AUTOSAVE)))
        # The autosave was written after the previous one, which the list's order shows.
        self.assertGreater(times["autosave"], times["autosave.previous"])

    def to_start_and_menu(self):
        page = self.page
        page.wait_shown("Start")
        page.click("Start.water")
        page.click("Start.ok")
        page.wait_shown("sel")
        self.leave_for("sel.sta", "Stats")
        self.leave_for("Stats.back", "sel")

    def test_a_game_opened_and_set_aside_in_turn_is_not_copied_again(self):
        page = self.page
        self.to_main_menu("Start.fire")
        self.autosaved("on the Main Menu screen")
        page.load()
        self.greeted()
        page.wait_box("the question")
        self.answer("No")
        page.wait(lambda: page.box()[0] == "information" and page.box(), "where the game is kept")
        page.ok()
        self.to_start_and_menu()
        self.autosaved("water 5")
        names = []
        for turn in range(4):
            wanted = "fire 5" if turn % 2 == 0 else "water 5"
            page.menu("sel.File", "sel.openGame")
            self.box_saying("Which game do you want to open?", "the list")
            line = next(a for a in self.answers() if a.startswith(wanted))
            self.answer(line)
            while page.boxes():
                page.ok()
            page.wait_shown("sel")
            self.autosaved(wanted)
            names.append(sorted(self.storage()))
        self.assertEqual(names[1], names[3])

    def test_a_full_storage_still_offers_the_last_game_at_the_start(self):
        page = self.page
        self.to_main_menu("Start.fire")
        saved = self.autosaved("on the Main Menu screen")
        self.driver.execute_script(FILL)
        page.load()
        self.greeted()
        _, _, text = self.box_saying("No more games can be kept here", "the question")
        self.assertTrue(text.startswith(
            "No more games can be kept here: the browser's storage is full. Open Game... can "
            "delete the games kept.\nContinue the last game?\nfire 5"), text)
        page.screenshot("box-full-continue")
        self.answer("Yes")
        page.wait_shown("sel")
        self.assertEqual(self.storage()[AUTOSAVE], saved)

    def test_a_second_tab_may_play_without_autosaves(self):
        page = self.page
        self.to_main_menu("Start.fire")
        saved = self.autosaved("on the Main Menu screen")
        self.driver.switch_to.new_window("tab")
        page.load()
        self.greeted()
        page.wait_box("the game open elsewhere")
        self.answer("Play Without Autosaves")
        page.wait_shown("Start")
        page.click("Start.water")
        page.click("Start.ok")
        page.wait_shown("sel")
        self.leave_for("sel.sta", "Stats")
        page.wait(page.idle, "the clock to stop")
        self.assertEqual(self.storage()[AUTOSAVE], saved)

    def test_a_full_storage_says_so_once_and_the_game_goes_on(self):
        page = self.page
        self.to_main_menu("Start.fire")
        kept = self.autosaved("on the Main Menu screen")
        self.driver.execute_script(FILL)
        page.click("sel.sta")
        icon, _, text = page.wait_box("the failed write")
        page.screenshot("box-storage-full")
        self.assertEqual(icon, "error")
        self.assertEqual(text, "The game cannot be kept here: the browser's storage is full. "
                               "File > Save Game... can save it elsewhere.")
        page.ok()
        page.wait_shown("Stats")
        self.leave_for("Stats.back", "sel")
        page.wait(page.idle, "the clock to stop")
        self.assertEqual(page.boxes(), [])
        self.assertEqual(self.storage()[AUTOSAVE], kept)
        # Room again: the next rest is kept, and nothing is said.
        self.driver.execute_script(
            "for (const key of Object.keys(localStorage)) "
            "if (key.startsWith('filler-')) localStorage.removeItem(key)")
        self.leave_for("sel.sta", "Stats")
        self.autosaved("on the Status screen")
        self.assertEqual(page.boxes(), [])

    def test_a_storage_refused_says_at_the_start_that_nothing_is_kept(self):
        page = self.page
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": BLOCKED})
        page.load()
        self.greeted()
        icon, _, text = page.wait_box("that nothing is kept")
        page.screenshot("box-storage-refused")
        self.assertEqual(icon, "error")
        self.assertEqual(text, "No game will be kept here: the browser refuses its storage. "
                               "File > Save Game... can save the game elsewhere.")
        page.ok()
        page.wait_shown("Start")
        page.click("Start.ok")
        page.wait_shown("sel")
        self.leave_for("sel.sta", "Stats")
        self.assertEqual(page.boxes(), [])
