"""Real pointer and key events for the desktop game's tests under an X server with a window
manager (Xvfb and openbox): xdotool moves the real pointer and types real keys, never with
--window, which would send synthetic events that the window manager never sees."""

import atexit
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def require(found, what):
    """A window that the rest of the play needs: without it, the play stops here."""
    if not check(found is not None, what):
        finish()
    return found


def xdo(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True).stdout


def windows(title):
    out = xdo("search", "--onlyvisible", "--name", "^" + re.escape(title) + "$")
    return [w for w in out.split() if w]


def wait_for(title, present=True, timeout=10.0):
    """The first shown window with this title (or, with present=False, True once none is)."""
    end = time.time() + timeout
    while time.time() < end:
        found = windows(title)
        if bool(found) == present:
            return found[0] if present else True
        time.sleep(0.05)
    return None


def until(condition, timeout=30.0):
    """Whether the condition comes to hold within the timeout, a safety net only: a busy
    machine may take its time over a window manager's move or a repaint."""
    end = time.time() + timeout
    while not condition():
        if time.time() >= end:
            return False
        time.sleep(0.05)
    return True


def active_title():
    window = xdo("getactivewindow").strip()
    return xdo("getwindowname", window).rstrip("\n") if window else ""


def wait_active(title, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        if active_title() == title:
            return True
        time.sleep(0.05)
    return False


def geometry(window):
    """The client area (x, y, width, height) and the frame's top-left corner."""
    out = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True).stdout
    value = lambda name: int(re.search(name + r":\s+(-?\d+)", out).group(1))
    x, y = value("Absolute upper-left X"), value("Absolute upper-left Y")
    rx, ry = value("Relative upper-left X"), value("Relative upper-left Y")
    return (x, y, value("Width"), value("Height")), (x - rx, y - ry)


def frame(window):
    return geometry(window)[1]


def maximised(window):
    state = subprocess.run(["xprop", "-id", str(window), "_NET_WM_STATE"], capture_output=True,
                           text=True).stdout
    return "MAXIMIZED_VERT" in state and "MAXIMIZED_HORZ" in state


def at(window, px, py):
    (x, y, _, _), _ = geometry(window)
    return x + px, y + py


def click(window, px, py, clicks=1):
    xdo("mousemove", *at(window, px, py), "click", "--repeat", clicks, "--delay", "80", "1")
    time.sleep(0.15)


def title_bar_double_click(window):
    (x, y, width, _), (_, fy) = geometry(window)
    xdo("mousemove", x + width // 2, fy + (y - fy) // 2, "click", "--repeat", "2", "--delay", "80",
        "1")


def pointer_away():
    width, height = map(int, xdo("getdisplaygeometry").split())
    xdo("mousemove", width - 2, height - 2)


def key(*keys):
    for k in keys:
        xdo("key", k)
        time.sleep(0.15)


def settle():
    """A window that has just appeared takes no click for a moment; the window manager moves."""
    time.sleep(0.6)


def shot(window, path):
    subprocess.run(["import", "-window", str(window), path], check=True)


def differing_pixels(a, b, crop):
    """How many pixels differ between two pictures within crop = (x, y, width, height)."""
    x, y, w, h = crop
    area = f"{w}x{h}+{x}+{y}"
    out = subprocess.run(["compare", "-metric", "AE", "(", a, "-crop", area, ")", "(", b, "-crop",
                          area, ")", "null:"], capture_output=True, text=True)
    return int(float(out.stderr.split()[0]))


class Game:
    """One run of the game with a data and a settings folder of the test's own."""

    def __init__(self, program, home, *args):
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"), QT_QPA_PLATFORM="xcb")
        self.process = subprocess.Popen([program, *args], env=env)

    def end(self, timeout=10):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def window_manager_running():
    """Whether a window manager has said so on the root window, as the EWMH has it."""
    return "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                         capture_output=True, text=True).stdout


def desktop(prefix, manager=("openbox",)):
    """Starts a window manager of the test's own (openbox unless another is given) and makes a
    folder for the games' homes; both go, with every game in the list returned, when the test
    ends."""
    home = tempfile.mkdtemp(prefix=prefix)
    wm = subprocess.Popen(list(manager), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    games = []

    def cleanup():
        for game in games:
            game.kill()
        wm.terminate()
        shutil.rmtree(home, ignore_errors=True)

    atexit.register(cleanup)
    until(window_manager_running, timeout=30)
    time.sleep(0.5)  # its first windows' decorations, which it reads after saying it runs
    return home, games


def finish():
    print(f"{len(failures)} failed" if failures else "every check held", flush=True)
    sys.exit(1 if failures else 0)
