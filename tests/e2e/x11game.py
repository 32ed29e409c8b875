"""The real game in a real X server, played with real input.

Each test gets its own Xvfb (a free display chosen by the server itself), starts the real
`brimora` in a data folder of its own and plays it through xdotool: pointer motion, clicks and
keys arrive exactly as a player's would. What the game shows is read back from the outside: window
titles (every result box, notice and question is a window of its own), screenshots of the root
window (the colours of the play field), and the tables through python3-dbfread.

The play field is described as the game lays it out: positions count from the bottom-left corner of
the main window's client area, y upwards, and scale with the window factor F.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

BRIMORA = os.environ.get("BRIMORA_GAME", "brimora")
KATALOG = os.environ.get("BRIMORA_KATALOG", "brimora-katalog")
HERE = os.path.dirname(os.path.abspath(__file__))

# Generous, because a loaded machine (or an ASan build) is slow; they only matter when a test fails.
DEADLINE = float(os.environ.get("BRIMORA_E2E_DEADLINE", "60"))

# The answer places at F = 1, bottom-left corners; each answer is 380 x 45.
ANSWER_PLACES = {"A": (4, 4), "B": (396, 4), "C": (4, 54), "D": (396, 54)}
ANSWER_SIZE = (380, 45)
JOKER_5050 = (580, 105)
JOKER_SWAP = (648, 105)
JOKER_SIZE = (60, 60)
QUESTION = (4, 105, 566, 60)
LOGO_SIZE = (770, 345)
BANNER_WEBSITE = (80, 10, 220, 30)  # inside the logo, not scaled

# Palette colours the play field uses.
BLUE = (0, 0, 255)
RED = (255, 0, 0)
PINK = (255, 0, 255)
CYAN = (0, 255, 255)
PALE_GREY = (192, 192, 192)


class Timeout(AssertionError):
    pass


def wait_for(condition, what, deadline=DEADLINE, interval=0.05):
    """Polls condition until it returns something true, and returns that."""
    end = time.monotonic() + deadline
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Timeout("timed out waiting for " + what)
        time.sleep(interval)


class Image:
    """A screenshot: RGB pixels of the root window."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels

    @staticmethod
    def from_ppm(data):
        # P6 header: magic, width, height, maxval, each separated by whitespace (comments are not used).
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        pos += 1
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit PPM")
        return Image(int(fields[1]), int(fields[2]), data[pos:])

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def count(self, rect, predicate):
        x0, y0, x1, y1 = rect
        n = 0
        for y in range(max(0, y0), min(self.height, y1)):
            row = (y * self.width) * 3
            for x in range(max(0, x0), min(self.width, x1)):
                i = row + x * 3
                if predicate(self.pixels[i], self.pixels[i + 1], self.pixels[i + 2]):
                    n += 1
        return n


def near(colour, wanted, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


class XServer:
    """An Xvfb of its own, on the first free display the server finds; with BRIMORA_E2E_DISPLAY set,
    a display of the developer's choice instead, to watch the test play."""

    def __init__(self, width=1600, height=1200):
        self.width = width
        self.height = height
        self.process = None
        if os.environ.get("BRIMORA_E2E_DISPLAY"):
            self.display = os.environ["BRIMORA_E2E_DISPLAY"]
            return
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        return env

    def run(self, *args, check=True):
        result = subprocess.run(list(args), env=self.env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=DEADLINE)
        if check and result.returncode != 0:
            raise RuntimeError("%s failed: %s" % (" ".join(args), result.stderr.decode(errors="replace")))
        return result.stdout.decode(errors="replace")

    def xdotool(self, *args, check=True):
        return self.run("xdotool", *[str(a) for a in args], check=check)

    def screenshot(self):
        data = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "ppm:-"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=DEADLINE,
                              check=True).stdout
        return Image.from_ppm(data)

    def save_screenshot(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", path], timeout=DEADLINE,
                       check=False)

    def close(self):
        if self.process is None:
            return
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Window:
    def __init__(self, server, window_id):
        self.server = server
        self.id = window_id

    def geometry(self):
        out = self.server.xdotool("getwindowgeometry", "--shell", self.id)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def title(self):
        return self.server.xdotool("getwindowname", self.id, check=False).strip()


class Game:
    """The real game on an X server, in a data folder of its own."""

    def __init__(self, server, data_dir, extra_env=None):
        self.server = server
        self.data_dir = data_dir
        self.log_path = os.path.join(data_dir, "stderr.log")
        env = server.env()
        env["QT_QPA_PLATFORM"] = "xcb"
        env.pop("BRIMORA_ANSWERS", None)
        env.pop("ALLUSERSPROFILE", None)
        # Leak checks would make every exit fail under ASan for Qt's own allocations.
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        if extra_env:
            env.update(extra_env)
        self.log = open(self.log_path, "wb")
        self.process = subprocess.Popen([BRIMORA], cwd=data_dir, env=env, stdout=self.log, stderr=self.log)
        self.main = Window(server, wait_for(self._find_main_window, "the main window"))
        self.scale = float(wait_for(lambda: re.search(r"Faktor ([0-9.]+)", self.output()), "the start-up line")
                           .group(1))
        self.wait_until_drawn()
        self.start_windows = self.visible_windows()

    # --- the process ---
    def output(self):
        with open(self.log_path, "rb") as log:
            return log.read().decode(errors="replace")

    def exit_code(self):
        return self.process.poll()

    def wait_for_exit(self):
        try:
            return self.process.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            raise Timeout("the game did not end")

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
        self.log.close()

    # --- windows ---
    def _find_main_window(self):
        if self.process.poll() is not None:
            raise AssertionError("the game ended at start-up (%s):\n%s" % (self.process.returncode, self.output()))
        ids = self.windows(r"^Brimora 2\.0")
        return ids[0] if ids else None

    def windows(self, title_pattern):
        out = self.server.xdotool("search", "--onlyvisible", "--name", title_pattern, check=False)
        return [line for line in out.split() if line]

    def wait_for_window(self, title_pattern, what=None):
        ids = wait_for(lambda: self._alive_and(lambda: self.windows(title_pattern)), what or title_pattern)
        return Window(self.server, ids[0])

    def wait_until_gone(self, title_pattern):
        wait_for(lambda: self._alive_and(lambda: not self.windows(title_pattern)), "no window " + title_pattern)

    def _alive_and(self, condition):
        if self.process.poll() is not None:
            raise AssertionError("the game ended (status %s):\n%s" % (self.process.returncode, self.output()))
        return condition()

    # --- geometry of the play field ---
    def to_screen(self, x, y):
        """A bottom-left play-field position (unscaled numbers times F done by the caller) on the screen."""
        wx, wy, ww, wh = self.main.geometry()
        return int(round(wx + x)), int(round(wy + wh - y))

    def rect(self, x, y, w, h, scaled=True):
        """A play-field rectangle as screen corners (left, top, right, bottom)."""
        f = self.scale if scaled else 1
        left, bottom = self.to_screen(x * f, y * f)
        return left, bottom - int(round(h * f)), left + int(round(w * f)), bottom

    def answer_rect(self, place):
        x, y = ANSWER_PLACES[place]
        return self.rect(x, y, *ANSWER_SIZE)

    def logo_rect(self):
        wx, wy, ww, wh = self.main.geometry()
        f = self.scale
        x = (ww - 784) / 2
        y = 170 * f + (wh - 170 * f - 50 - LOGO_SIZE[1]) / 2
        return self.rect(x, y, *LOGO_SIZE, scaled=False)

    def banner_website_rect(self):
        left, top, right, bottom = self.logo_rect()
        bx, by, bw, bh = BANNER_WEBSITE
        return left + bx, bottom - by - bh, left + bx + bw, bottom - by

    @staticmethod
    def centre(rect):
        left, top, right, bottom = rect
        return (left + right) // 2, (top + bottom) // 2

    # --- reading the play field ---
    def wait_until_drawn(self):
        wait_for(lambda: all(self.answer_shows_text(place) for place in ANSWER_PLACES), "the answers drawn")

    def question_pixels(self):
        """The question field as drawn now; the test catalogs number their questions, so a new
        question looks different."""
        image = self.server.screenshot()
        left, top, right, bottom = self.rect(*QUESTION)
        return b"".join(image.pixels[(y * image.width + left) * 3:(y * image.width + right) * 3]
                        for y in range(top, bottom))

    def answer_shows_text(self, place, image=None):
        image = image or self.server.screenshot()
        return self.text_pixels(image, self.answer_rect(place)) > 0

    @staticmethod
    def text_pixels(image, rect, inset=4):
        left, top, right, bottom = rect
        inner = (left + inset, top + inset, right - inset, bottom - inset)
        return image.count(inner, lambda r, g, b: abs(r - 192) > 80 or abs(g - 192) > 80 or abs(b - 192) > 80)

    @staticmethod
    def red_text_pixels(image, rect, inset=4):
        left, top, right, bottom = rect
        inner = (left + inset, top + inset, right - inset, bottom - inset)
        return image.count(inner, lambda r, g, b: r > 150 and g < 110 and b < 110)

    def background(self, image, place):
        """The colour just inside the left edge of an answer, where no caption reaches."""
        left, top, right, bottom = self.answer_rect(place)
        return image.at(left + 6, (top + bottom) // 2)

    def right_place(self):
        """Where the right answer is: in the test catalogs it is the one short answer of the four."""
        image = self.server.screenshot()
        shown = [place for place in ANSWER_PLACES if not near(self.background(image, place), RED, 30)]
        counts = {place: self.text_pixels(image, self.answer_rect(place)) for place in shown}
        return min(counts, key=counts.get)

    def wrong_places(self):
        """The wrong answers on show (all three, or one after the 50/50 joker)."""
        image = self.server.screenshot()
        right = self.right_place()
        return [place for place in ANSWER_PLACES
                if place != right and not near(self.background(image, place), RED, 30)]

    # --- input ---
    def move(self, x, y):
        self.server.xdotool("mousemove", "--sync", x, y)

    def click_at(self, x, y):
        self.move(x, y)
        self.server.xdotool("click", 1)

    def server_pointer(self):
        out = self.server.xdotool("getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def click_without_moving(self):
        self.server.xdotool("click", 1)

    def click_answer(self, place):
        self.click_at(*self.centre(self.answer_rect(place)))

    def click_joker(self, joker):
        self.click_at(*self.centre(self.rect(*joker, *JOKER_SIZE)))

    def key(self, *keys):
        self.server.xdotool("key", "--clearmodifiers", *keys)

    def has_focus(self, window):
        return self.server.xdotool("getwindowfocus", "-f", check=False).strip() == str(window.id)

    def key_to(self, window, *keys):
        """Keys for a window once it has the keyboard: a player types into the box they see, and the
        game gives a new box the focus a moment after it appears."""
        wait_for(lambda: self._alive_and(lambda: self.has_focus(window)), "the keyboard in " + window.title())
        if keys:
            self.key(*keys)

    def type_text(self, text):
        self.server.xdotool("type", "--delay", 30, text)

    def focus(self, window):
        self.server.xdotool("windowfocus", "--sync", window.id, check=False)

    # --- dialogs ---
    def dialog_buttons(self, window):
        """The push buttons in the bottom row of a dialog, left to right, as screen rectangles.

        Every dialog of the game has its buttons in one row at the bottom, on the plain dialog
        background: the lowest rows that differ from the background are the buttons' frames."""
        image = self.server.screenshot()
        x0, y0, w, h = window.geometry()
        bg = image.at(x0 + 3, y0 + h - 3)

        def differs(x, y):
            return not near(image.at(x, y), bg, 12)

        bottom = None
        for y in range(y0 + h - 3, y0 + h // 3, -1):
            if any(differs(x, y) for x in range(x0 + 3, x0 + w - 3)):
                bottom = y
                break
        if bottom is None:
            return []
        top = bottom
        while top > y0 and any(differs(x, top - 1) for x in range(x0 + 3, x0 + w - 3)):
            top -= 1
        row = (top + bottom) // 2
        buttons, start = [], None
        for x in range(x0 + 2, x0 + w - 1):
            inside = any(differs(x, y) for y in (top, top + 1, bottom - 1, bottom))
            if inside and start is None:
                start = x
            elif not inside and start is not None:
                if x - start > 20:
                    buttons.append((start, top, x, bottom))
                start = None
        del row
        return buttons

    def click_dialog_button(self, window, index):
        buttons = wait_for(lambda: self.dialog_buttons(window), "buttons in " + window.title())
        self.click_at(*self.centre(buttons[index]))

    # --- the menu bar ---
    def menu_bar_items(self):
        """The menu bar's items, left to right, as screen rectangles (found by their text)."""
        image = self.server.screenshot()
        wx, wy, ww, wh = self.main.geometry()
        # The client area below the bar is red.
        client_top = wy
        while client_top < wy + wh and not near(image.at(wx + ww - 3, client_top), RED, 30):
            client_top += 1
        bg = image.at(wx + ww - 3, wy + 3)
        columns = []
        for x in range(wx, wx + ww):
            columns.append(any(not near(image.at(x, y), bg, 60) for y in range(wy + 2, client_top - 2)))
        items, start, gap = [], None, 0
        for i, ink in enumerate(columns + [False] * 12):
            if ink:
                if start is None:
                    start = i
                gap = 0
            elif start is not None:
                gap += 1
                if gap > 10:
                    items.append((wx + start, wy, wx + i - gap + 1, client_top))
                    start, gap = None, 0
        return items


    def visible_windows(self):
        out = self.server.xdotool("search", "--onlyvisible", "--pid", self.process.pid, "", check=False)
        return {w for w in out.split() if w}

    def other_windows(self):
        """Visible windows the game opened after its start (message boxes, also those without a title)."""
        return sorted(self.visible_windows() - self.start_windows)

    def window_step(self, larger, expect_question=True):
        """Clicks "+" or "-" in the menu bar and declines the restart the game then offers. A step the
        game refuses asks nothing: with expect_question false, the test proves that no question came."""
        items = wait_for(lambda: len(self.menu_bar_items()) >= 4 and self.menu_bar_items(), "the menu bar")
        self.click_at(*self.centre(items[2 if larger else 3]))
        if not expect_question:
            self.prove_nothing_asked()
            return
        box = Window(self.server, wait_for(self.other_windows, "the restart question")[0])
        self.key_to(box, "alt+n")
        wait_for(lambda: not self.other_windows(), "the restart question answered")
        self.scale = round(self.scale + (0.1 if larger else -0.1), 1)

    def prove_nothing_asked(self):
        """The game handles events in order: when the short instructions asked for after a click are
        the only box on screen, that click opened none."""
        self.focus(self.main)
        self.key("alt+h")
        self.key("Return")
        help_box = self.wait_for_window(r"^Kurzanleitung$")
        if self.other_windows() != [help_box.id]:
            raise AssertionError("the game opened a box: %s" % [Window(self.server, w).title()
                                                                for w in self.other_windows()])
        self.key_to(help_box, "Return")
        self.wait_until_gone(r"^Kurzanleitung$")


class GameFolder:
    """A data folder built from a catalog text with the catalog tool."""

    def __init__(self, catalog="catalog.txt"):
        self.path = tempfile.mkdtemp(prefix="brimora-e2e-")
        subprocess.run([KATALOG, "build", os.path.join(HERE, catalog), self.path, "--mit-sachgebieten",
                        "--mit-highscores"], check=True, stdout=subprocess.DEVNULL, timeout=DEADLINE)

    def file(self, name):
        return os.path.join(self.path, name)

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


def read_table(path):
    """The records of a table as python3-dbfread reads them (the game must have unlocked it)."""
    import dbfread
    return list(dbfread.DBF(path, encoding="cp850", char_decode_errors="strict"))


class Player:
    """A player's moves on a running game: answers, result boxes, jokers."""

    RESULT = r"(richtige|falsche) Antwort$"

    def __init__(self, game):
        self.game = game

    def answer(self, place, move=True):
        """Answers at a place and returns the title of the result box that follows."""
        if move:
            self.game.click_answer(place)
        else:
            self.game.click_without_moving()
        return self.game.wait_for_window(self.RESULT, "a result box").title()

    def answer_right(self):
        return self.answer(self.game.right_place())

    def answer_wrong(self):
        return self.answer(self.game.wrong_places()[0])

    def close_result(self, how="click", next_question=True):
        """Goes on to the next question: by a click on "weiter", by Esc, or by Enter on "Zusatzinfo"
        and Enter again on the information box; then waits until the next question is drawn (unless
        the game ends there)."""
        game = self.game
        box = game.wait_for_window(self.RESULT, "a result box")
        before = game.question_pixels() if next_question else None
        if how == "click":
            game.click_dialog_button(box, 1)
        elif how == "esc":
            game.key_to(box, "Escape")
        elif how == "enter":
            game.key_to(box, "Return")
            info = game.wait_for_window(r"^Zusatzinfo", "the additional information")
            game.key_to(info, "Return")
            game.wait_until_gone(r"^Zusatzinfo")
        else:
            raise ValueError(how)
        game.wait_until_gone(self.RESULT)
        if next_question:
            wait_for(lambda: game._alive_and(lambda: game.question_pixels() != before), "the next question")
            game.wait_until_drawn()

    def say_yes(self, title_pattern, how="click"):
        self._yes_no(title_pattern, 0, how)

    def say_no(self, title_pattern, how="click"):
        self._yes_no(title_pattern, 1, how)

    def _yes_no(self, title_pattern, index, how):
        game = self.game
        box = game.wait_for_window(title_pattern)
        if how == "click":
            game.click_dialog_button(box, index)
        else:
            game.key_to(box, "alt+j" if index == 0 else "alt+n")
        # The answer may end the game ("Nein" to another game): then the box is gone with it.
        wait_for(lambda: game.exit_code() is not None or not game.windows(title_pattern), "no window " + title_pattern)

    def wait_for_banner(self, shown):
        wait_for(lambda: self.game._alive_and(lambda: self.banner_shown() == shown),
                 "the banner " + ("shown" if shown else "gone"))

    def banner_shown(self):
        """The banner's "Website ansehen" button: a light push button where the logo is dark blue."""
        image = self.game.server.screenshot()
        x, y = self.game.centre(self.game.banner_website_rect())
        return all(channel > 200 for channel in image.at(x - 60, y))

    def hidden_answers(self):
        image = self.game.server.screenshot()
        return sorted(place for place in ANSWER_PLACES if near(self.game.background(image, place), RED, 30))


class GameTestCase:
    """setUp/tearDown for a unittest.TestCase: an X server, a data folder, and the game on them.

    Mixed into unittest.TestCase; a failing test leaves its screenshot and the game's output in
    BRIMORA_E2E_ARTIFACTS (default: the system's temporary folder)."""

    screen_size = (1600, 1200)
    catalog = "catalog.txt"

    def setUp(self):
        self.server = XServer(*self.screen_size)
        self.folder = GameFolder(self.catalog)
        self.game = None

    def start_game(self, extra_env=None):
        self.game = Game(self.server, self.folder.path, extra_env)
        self.player = Player(self.game)
        return self.game

    def tearDown(self):
        # unittest has recorded a failure of the test method by now; tearDown itself is not judged yet.
        result = self._outcome.result
        failed = any(test is self for test, _ in result.failures + result.errors)
        if failed:
            folder = os.environ.get("BRIMORA_E2E_ARTIFACTS", tempfile.gettempdir())
            name = os.path.join(folder, "brimora-e2e-" + self.id().split(".")[-1])
            self.server.save_screenshot(name + ".png")
            with open(name + ".txt", "w") as report:
                report.write("".join(text for test, text in result.failures + result.errors if test is self))
            if self.game:
                shutil.copy(self.game.log_path, name + ".log")
        if self.game:
            self.game.close()
        self.server.close()
        self.folder.remove()

    def assertGameStillRuns(self):
        self.assertIsNone(self.game.exit_code(), "the game ended:\n" + self.game.output())
