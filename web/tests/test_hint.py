"""Help > Hint (F2) in the page: the solver's next step in a box of the page's own, on the main
menu and in a battle; asking changes nothing in the game."""

import unittest

from selenium.webdriver.common.keys import Keys

from test_page import PageTest

LABELS = """
    return Object.fromEntries([...document.querySelectorAll('.window .label')]
        .map(node => [node.id, node.textContent]));"""


class Hint(PageTest):
    def labels(self):
        return self.driver.execute_script(LABELS)

    def hint_box(self):
        """The page's own box with the hint, answered; what it said."""
        page = self.page
        box = page.wait_box("the hint")
        self.assertEqual(box[0], "information")
        page.ok()
        return box[2]

    def test_the_menu_entry_and_f2_show_the_next_step(self):
        page = self.page
        self.to_main_menu("Start.fire")
        page.wait(page.idle, "the clock to stop")
        before = self.labels()
        page.menu("sel.hel", "sel.hint")
        page.wait_box("the hint")
        page.screenshot("hint")
        self.assertEqual(self.hint_box(), "Enter Level1. Cast Flare 4 times.")
        page.key(Keys.F2)
        self.assertEqual(self.hint_box(), "Enter Level1. Cast Flare 4 times.")
        self.assertEqual(self.labels(), before)
        self.assertEqual(page.shown(), ["sel"])

    def test_in_a_battle(self):
        page = self.page
        self.to_main_menu("Start.fire")
        self.leave_for("sel.cam", "camp")
        page.double_click("camp.Option1")
        page.wait_box("the taunt")
        page.ok()
        page.wait_shown("Bat")
        page.wait(page.idle, "the clock to stop")
        page.key(Keys.F2)
        self.assertEqual(self.hint_box(), "Cast Flare 4 times.")


if __name__ == "__main__":
    unittest.main()
