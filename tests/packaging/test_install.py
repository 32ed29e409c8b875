"""The installed game: `cmake --install` of the build into a temporary DESTDIR with the prefix /usr,
as the Debian package installs it.

The file list is compared with what a desktop program needs (programs, demo data, menu entry,
icons, AppStream data, man pages), the desktop entry and the AppStream data go through their
validators, and the installed `brimora` is started under an Xvfb of its own with an empty HOME from
a folder without data: it must play in the player's XDG data folder, filled from the installed demo
data, and use that folder again on the next start.

Environment: BRIMORA_BUILD_DIR (the build to install), BRIMORA_DEMO_DATA (its demo-data folder).
"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import x11game  # noqa: E402

BUILD_DIR = os.environ.get("BRIMORA_BUILD_DIR", "")
DEMO_DATA = os.environ.get("BRIMORA_DEMO_DATA", "")
APP_ID = "example.brimora.Brimora"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
TIMEOUT = 300


def install(destdir):
    env = dict(os.environ, DESTDIR=destdir)
    subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", "/usr"], env=env, check=True,
                   stdout=subprocess.DEVNULL, timeout=TIMEOUT)
    return os.path.join(destdir, "usr")


def installed_libdir():
    """The library folder below the prefix as the build was configured ("lib", or "lib/<triplet>" for /usr)."""
    with open(os.path.join(BUILD_DIR, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_INSTALL_LIBDIR:"):
                return line.split("=", 1)[1].strip()
    return "lib"


SOUND_PLUGIN = installed_libdir() + "/brimora/libbrimora-sound.so"


def contents(folder):
    """Every file of a folder by name, with its bytes."""
    found = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as f:
            found[name] = f.read()
    return found


def files_below(root):
    found = set()
    for folder, _, files in os.walk(root):
        for name in files:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


class InstalledFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="brimora-install-")
        cls.usr = install(cls.tmp)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def expected_files(self):
        expected = {
            "bin/brimora",
            "bin/brimora-katalog",
            SOUND_PLUGIN,
            "share/applications/%s.desktop" % APP_ID,
            "share/metainfo/%s.metainfo.xml" % APP_ID,
            "share/man/man6/brimora.6.gz",
            "share/man/man1/brimora-katalog.1.gz",
            "share/man/de/man6/brimora.6.gz",
            "share/man/de/man1/brimora-katalog.1.gz",
            "share/doc/brimora/copyright",
            "share/doc/brimora/changelog.gz",
        }
        expected |= {"share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, APP_ID) for s in ICON_SIZES}
        expected |= {"share/brimora/" + name for name in os.listdir(DEMO_DATA)}
        return expected

    def test_the_installation_holds_exactly_the_programs_data_and_desktop_files(self):
        self.assertEqual(sorted(files_below(self.tmp)), sorted("usr/" + f for f in self.expected_files()))
        for program in ("brimora", "brimora-katalog"):
            self.assertTrue(os.access(os.path.join(self.usr, "bin", program), os.X_OK), program)

    def test_the_demo_data_is_the_built_one_with_every_catalog_sound_and_settings_file(self):
        installed = os.path.join(self.usr, "share", "brimora")
        names = os.listdir(installed)
        upper = {n.upper() for n in names}
        for table in ("QUIZ.QUZ", "QUIZ.DBT", "GEBIET.QUZ", "HIGHSCOR.QUZ"):
            self.assertIn(table, upper)
        self.assertEqual(sorted(n for n in upper if n.endswith(".WAV")), ["JA.WAV", "JAA.WAV", "NO.WAV", "NOO.WAV"])
        specials = [n[:-4] for n in upper if n.endswith(".QUZ")
                    and n not in ("QUIZ.QUZ", "GEBIET.QUZ", "HIGHSCOR.QUZ")]
        self.assertTrue(specials, "no special catalog installed")
        for special in specials:
            self.assertIn(special + ".CFG", upper)
            self.assertIn(special + ".DBT", upper)
        match, mismatch, errors = filecmp.cmpfiles(DEMO_DATA, installed, names, shallow=False)
        self.assertEqual((mismatch, errors), ([], []))

    def test_the_icons_have_their_sizes(self):
        for size in ICON_SIZES:
            path = os.path.join(self.usr, "share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID))
            with open(path, "rb") as icon:
                header = icon.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n", path)
            width, height = int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")
            self.assertEqual((width, height), (size, size), path)

    def test_the_desktop_entry_and_the_appstream_data_pass_their_validators(self):
        desktop = os.path.join(self.usr, "share/applications/%s.desktop" % APP_ID)
        result = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True, timeout=TIMEOUT)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        metainfo = os.path.join(self.usr, "share/metainfo/%s.metainfo.xml" % APP_ID)
        # --no-net: the screenshot lives on the project's web site, which a test must not need.
        result = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo],
                                capture_output=True, text=True, timeout=TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_the_desktop_entry_starts_the_installed_game_with_the_installed_icon(self):
        entry = {}
        with open(os.path.join(self.usr, "share/applications/%s.desktop" % APP_ID), encoding="utf-8") as f:
            for line in f:
                if "=" in line:
                    key, value = line.rstrip("\n").split("=", 1)
                    entry[key] = value
        self.assertEqual(entry["Exec"], "brimora")
        self.assertEqual(entry["Icon"], APP_ID)
        self.assertEqual(entry["GenericName"], "Quizspiel")
        self.assertEqual(entry["Categories"], "Game;LogicGame;")


class InstalledGame(unittest.TestCase):
    """The installed game started as from the menu: empty HOME, a working folder without data."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="brimora-installed-game-")
        cls.usr = install(os.path.join(cls.tmp, "root"))
        x11game.BRIMORA = os.path.join(cls.usr, "bin", "brimora")
        cls.server = x11game.XServer()

    @classmethod
    def tearDownClass(cls):
        cls.server.close()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def start(self, home, folder):
        game = x11game.Game(self.server, folder, {"HOME": home})
        self.addCleanup(game.close)
        return game

    def test_the_first_start_fills_the_xdg_folder_and_the_second_uses_it_again(self):
        # No XDG variable from the caller's session: the folder must come from HOME alone.
        for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "ALLUSERSPROFILE"):
            os.environ.pop(name, None)
        home = os.path.join(self.tmp, "home")
        folder = os.path.join(self.tmp, "irgendwo")
        os.makedirs(home)
        os.makedirs(folder)
        installed = os.path.join(self.usr, "share", "brimora")
        installed_before = contents(installed)
        player = os.path.join(home, ".local", "share", "Brimora")

        game = self.start(home, folder)  # returns once the window shows a question and its answers
        self.assertIn("Brimora 2.0: Daten in %s," % player, game.output())
        self.assertEqual(set(installed_before) - set(os.listdir(player)), set())
        for name, content in installed_before.items():
            if name.upper() not in ("QUIZ.QUZ", "GEBIET.QUZ", "HIGHSCOR.QUZ"):  # the game unlocks these
                with open(os.path.join(player, name), "rb") as copy:
                    self.assertEqual(copy.read(), content, name)
        self.assertTrue(os.path.exists(os.path.join(player, "screen.xpf")))
        self.assertEqual(os.listdir(folder), ["stderr.log"])  # the helper's log, nothing of the game

        # The first sound (an answer's) loads the installed sound plugin, which the start did not need;
        # nor did it need Qt's image format plugins or Qt Svg.
        plugin = os.path.join(self.usr, SOUND_PLUGIN)
        maps = "/proc/%d/maps" % game.process.pid
        with open(maps, encoding="utf-8") as f:
            mapped = f.read()
        for library in ("libbrimora-sound", "/imageformats/", "libQt6Svg"):
            self.assertNotIn(library, mapped)
        game.click_answer("A")

        def plugin_loaded():
            with open(maps, encoding="utf-8") as f:
                return plugin in f.read()
        x11game.wait_for(plugin_loaded, "the installed sound plugin to be loaded")
        self.assertNotIn("keine Tonausgabe", game.output())
        game.close()

        # What the player changed stays: a removed sound is not copied again.
        os.remove(os.path.join(player, "ja.wav"))
        again = self.start(home, folder)
        self.assertIn("Daten in %s," % player, again.output())
        self.assertFalse(os.path.exists(os.path.join(player, "ja.wav")))
        self.assertEqual(sorted(os.listdir(os.path.join(home, ".local", "share"))), ["Brimora"])

        self.assertEqual(contents(installed), installed_before)


if __name__ == "__main__":
    unittest.main()
