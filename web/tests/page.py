"""The game's web page in a real headless Chromium, driven with real mouse clicks and keys.

Every helper reads the page as a player sees it: the windows on show, the captions in the DOM,
the open message boxes. Nothing here knows a rule of the game.
"""

import os
import tempfile
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

URL = os.environ.get("ZARNITH_URL", "http://127.0.0.1:8000/")
SCREENSHOTS = os.environ.get("ZARNITH_SCREENSHOTS", "build/web/screenshots")

# The page ignores a press that reaches a screen or a box sooner than this after it appeared.
GUARD_SECONDS = 0.4


def chromium(minimum_font_size=None):
    options = webdriver.ChromeOptions()
    if minimum_font_size:
        options.add_experimental_option(
            "prefs", {"webkit.webprefs.minimum_font_size": minimum_font_size})
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="zarnith-chromium-")
    for argument in (
        "--headless=new",
        "--disable-gpu",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--no-first-run",
        f"--user-data-dir={profile}",
        "--window-size=1000,900",
    ):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page:
    def __init__(self, driver):
        self.driver = driver

    # ---- Loading ----

    def load(self):
        self.driver.get(URL)
        self.wait(lambda: self.driver.execute_script("return Boolean(window.zarnith)"),
                  "the page to start the game")

    def stats(self):
        return self.driver.execute_script("return Object.assign({}, window.zarnith.stats)")

    def idle(self):
        """Whether the game's clock has stopped: the last round changed nothing."""
        return not self.driver.execute_script("return window.zarnith.clock.running")

    def pass_frames(self, count=30):
        """Lets the page draw this many animation frames: the clock's rounds run on them, so a
        clock still going has shown itself by then, however slow the machine."""
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "let left = arguments[0];"
            "const next = () => (--left > 0 ? requestAnimationFrame(next) : done());"
            "requestAnimationFrame(next);", count)

    def errors(self):
        return [entry for entry in self.driver.get_log("browser")
                if entry["level"] in ("SEVERE", "ERROR")]

    def wait(self, condition, what, timeout=10):
        try:
            return WebDriverWait(self.driver, timeout, poll_frequency=0.02).until(
                lambda _: condition())
        except TimeoutException:
            raise AssertionError(f"timed out waiting for {what}") from None

    # ---- What is on show ----

    def control(self, name):
        """A control by its game name, SCREEN.CONTROL."""
        return self.driver.find_element(By.ID, name)

    def caption(self, name):
        return self.driver.execute_script(
            "const node = document.getElementById(arguments[0]);"
            "const caption = node.querySelector('.caption, .frame-caption');"
            "return (caption || node).textContent;", name)

    def shown(self):
        """The screens on show, by name."""
        return self.driver.execute_script(
            "return [...document.querySelectorAll('.window')]"
            ".filter(w => !w.hidden).map(w => w.id)")

    def title(self, screen):
        return self.driver.execute_script(
            "return document.querySelector(`#${arguments[0]} .window-title`).textContent", screen)

    def is_visible(self, name):
        return self.driver.execute_script(
            "const node = document.getElementById(arguments[0]);"
            "return node.offsetParent !== null && !node.closest('[hidden]');", name)

    def picture_shown(self, name):
        """Whether an image control shows its picture: loaded, and drawn at its size."""
        return self.driver.execute_script(
            "const image = document.getElementById(arguments[0]);"
            "return image.complete && image.naturalWidth > 0 && image.offsetWidth > 0;", name)

    def has_class(self, name, css_class):
        return css_class in self.control(name).get_attribute("class").split()

    def boxes(self):
        """The open message boxes as (icon, title, text), innermost last."""
        return self.driver.execute_script(
            "return [...document.querySelectorAll('dialog.box[open]')].map(d => ["
            "[...d.classList].find(c => c.startsWith('icon-')).slice(5),"
            "d.querySelector('.window-title').textContent,"
            "d.querySelector('.box-text').textContent])")

    def box(self):
        boxes = self.boxes()
        return tuple(boxes[-1]) if boxes else None

    def wait_box(self, what="a message box"):
        return self.wait(self.box, what)

    def wait_shown(self, screen):
        self.wait(lambda: self.shown() == [screen] and not self.boxes(), f"{screen} alone on show")

    # ---- Acting ----

    def settle_guard(self, node):
        """Waits until a press on the node acts: its screen or box has been on show long enough,
        and the press would be no further click of a multi-click begun before it appeared."""
        self.wait(lambda: self.driver.execute_script(
            "return performance.now() > window.zarnith.actsFrom(arguments[0])", node),
            "the page's guard to let a press through")

    def click(self, name):
        node = self.control(name)
        self.settle_guard(node)
        node.click()

    def double_click(self, name):
        node = self.control(name)
        self.settle_guard(node)
        ActionChains(self.driver).double_click(node).perform()

    def menu(self, menu, item):
        self.click(menu)
        self.control(item).click()

    def close_window(self, screen):
        node = self.driver.find_element(By.CSS_SELECTOR, f"#{screen} .window-close")
        self.settle_guard(node)
        node.click()

    def ok(self):
        """Answers the innermost box with a click on its OK button."""
        count = len(self.boxes())
        button = self.driver.find_elements(By.CSS_SELECTOR, "dialog.box[open] .box-ok")[-1]
        serial = button.find_element(By.XPATH, "ancestor::dialog").get_attribute("data-serial")
        self.settle_guard(button)
        button.click()
        self.wait(lambda: not self.driver.find_elements(
            By.CSS_SELECTOR, f"dialog.box[open][data-serial='{serial}']"),
            f"the box to close (of {count})")

    def key(self, key, shift=False):
        chain = ActionChains(self.driver)
        if shift:
            chain.key_down(Keys.SHIFT).send_keys(key).key_up(Keys.SHIFT)
        else:
            chain.send_keys(key)
        chain.perform()

    # ---- Pictures ----

    def screenshot(self, name):
        os.makedirs(SCREENSHOTS, exist_ok=True)
        path = os.path.join(SCREENSHOTS, f"{name}.png")
        self.driver.save_screenshot(path)
        return path
