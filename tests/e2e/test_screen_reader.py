"""The game as a screen reader meets it: read from outside the process through the accessibility
service (AT-SPI) on a session bus of the test's own, while the game is played by keys."""

import os
import subprocess
import time
import unittest

from x11game import DEADLINE, GameTestCase, Timeout, wait_for

# The harness names the answer places from the bottom left; the game's letters count in reading order.
LETTER_OF_PLACE = {"C": "A", "D": "B", "A": "C", "B": "D"}
DIGIT_OF_PLACE = {"C": "1", "D": "2", "A": "3", "B": "4"}

bus = None
pyatspi = None
GLib = None


def setUpModule():
    global bus, pyatspi, GLib
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
    # Imported only now: the accessibility client connects to the bus named in the environment.
    import pyatspi as atspi
    from gi.repository import GLib as glib
    pyatspi, GLib = atspi, glib


def tearDownModule():
    bus.terminate()
    bus.wait()


class Listener:
    """Collects accessibility events as (event type, role, name, description)."""

    KINDS = ["object:property-change:accessible-name", "object:state-changed:showing", "focus:"]

    def __init__(self):
        self.events = []
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self.on_event, kind)

    def close(self):
        for kind in self.KINDS:
            pyatspi.Registry.deregisterEventListener(self.on_event, kind)

    def on_event(self, event):
        try:
            source = event.source
            self.events.append((event.type, source.getRoleName(), source.name, source.description))
        except Exception:
            pass  # an object gone before its event was read

    def wait_for(self, predicate, what):
        """Lets the events come in until one matches."""
        context = GLib.MainContext.default()
        end = time.monotonic() + DEADLINE
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            if any(predicate(*event) for event in self.events):
                return
            time.sleep(0.02)
        raise Timeout("no event: %s; seen: %s" % (what, self.events[-20:]))


class ScreenReader(GameTestCase, unittest.TestCase):

    def start_game(self):
        return super().start_game({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            child = desktop.getChildAtIndex(index)
            if child and child.name == "Brimora 2.0":
                return child
        return None

    def play_field(self):
        """The controls of the client area as (role, name, focused)."""
        app = wait_for(self.application, "the game on the accessibility bus")
        frame = app.getChildAtIndex(0)
        client = next(frame.getChildAtIndex(i) for i in range(frame.childCount)
                      if frame.getChildAtIndex(i).getRoleName() == "filler")
        controls = []
        for index in range(client.childCount):
            control = client.getChildAtIndex(index)
            focused = control.getState().contains(pyatspi.STATE_FOCUSED)
            controls.append((control.getRoleName(), control.name, focused))
        return controls

    def test_the_play_field_reads_as_a_player_sees_it(self):
        game = self.start_game()
        controls = wait_for(lambda: len(self.play_field()) >= 9 and self.play_field(), "the play field")
        names = {name: (role, focused) for role, name, focused in controls}
        self.assertEqual(names["falsche Antworten: 0"], ("label", False))
        self.assertEqual(names["richtige Antworten: 0"], ("label", False))
        self.assertEqual(names["Joker 50/50"], ("push button", False))
        self.assertEqual(names["Joker Tausch"], ("push button", False))
        question = [name for role, name, focused in controls if name.startswith("Testfrage")]
        self.assertEqual(len(question), 1)
        self.assertEqual(names[question[0]], ("label", True), "the focus starts on the question")
        answers = sorted(name for role, name, _ in controls if role == "push button" and name.startswith("Antwort "))
        self.assertEqual([name[:10] for name in answers], ["Antwort A:", "Antwort B:", "Antwort C:", "Antwort D:"])
        # The right answer of the test catalog is the short "Ja", read at the place it is shown.
        self.assertIn("Antwort %s: Ja" % LETTER_OF_PLACE[game.right_place()], answers)

    def test_an_answer_is_announced_and_the_next_question_takes_the_focus(self):
        game = self.start_game()
        wait_for(lambda: len(self.play_field()) >= 9, "the play field")
        listener = Listener()
        self.addCleanup(listener.close)

        game.key_to(game.main, DIGIT_OF_PLACE[game.right_place()])
        listener.wait_for(lambda kind, role, name, description: role == "alert" and kind.endswith("showing")
                          and "deine Antwort war richtig" in description, "the result box as an alert")
        listener.wait_for(lambda kind, role, name, description: kind.endswith("accessible-name")
                          and name == "richtige Antworten: 1", "the counter's new name")

        before = [name for _, name, _ in self.play_field() if name.startswith("Testfrage")][0]
        box = game.wait_for_window(self.player.RESULT)
        game.key_to(box, "Escape")
        listener.wait_for(lambda kind, role, name, description: kind.startswith("focus:") and role == "label"
                          and name.startswith("Testfrage") and name != before, "the focus on the next question")
        for letter in "ABCD":
            listener.wait_for(lambda kind, role, name, description: kind.endswith("accessible-name")
                              and name.startswith("Antwort %s: " % letter), "answer %s renamed" % letter)


if __name__ == "__main__":
    unittest.main()
