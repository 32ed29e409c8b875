"""What a player's hands do that no API call does: Tab into whatever takes the focus, a click without
moving the mouse, Enter on a notice, a dialog opened by keys while the pointer rests on an answer."""

import unittest

from x11game import ANSWER_PLACES, GameTestCase, near, wait_for


class PlayerHands(GameTestCase, unittest.TestCase):

    def test_a_second_wrong_answer_with_the_focus_on_the_banner_goes_on(self):
        game = self.start_game()
        self.player.answer_wrong()
        self.player.close_result("click")
        self.player.wait_for_banner(True)
        game.focus(game.main)
        game.key("Tab")  # the banner's first button takes the focus
        self.player.answer_wrong()
        self.player.close_result("click")
        game.wait_until_drawn()
        self.assertGameStillRuns()
        self.player.wait_for_banner(False)

    def test_the_next_question_shows_no_answer_highlighted(self):
        """After a result box closed by a key, the pointer rests where the old answer was; the answer
        now at that place must not light up, or it would give the next right answer away."""
        game = self.start_game()
        for how in ("esc", "enter"):
            self.player.answer_right()
            self.player.close_result(how)
            game.wait_until_drawn()
            image = game.server.screenshot()
            for place in ANSWER_PLACES:
                self.assertEqual(game.red_text_pixels(image, game.answer_rect(place)), 0,
                                 "answer %s is highlighted after closing with %s" % (place, how))

    def test_a_click_without_moving_counts_on_the_answer_under_the_pointer(self):
        game = self.start_game()
        # Twice: the answer under the pointer may be wrong, and a third wrong answer ends the game.
        for _ in range(2):
            self.player.answer_right()
            self.player.close_result("esc")
            game.wait_until_drawn()
            # The pointer still rests where the last right answer was; whatever lies there now counts.
            x, y = game.server_pointer()
            under = next(p for p in ANSWER_PLACES if inside(game.answer_rect(p), x, y))
            expected = "richtige" if under == game.right_place() else "falsche"
            self.assertIn(expected, self.player.answer(under, move=False))
            self.player.close_result("esc")
            game.wait_until_drawn()

    def test_enter_on_the_notice_that_every_question_was_asked_keeps_the_game_going(self):
        self.folder.remove()
        self.catalog = "three.txt"
        self.folder = type(self.folder)(self.catalog)
        game = self.start_game()
        for _ in range(2):
            self.player.answer_right()
            self.player.close_result("click")
        self.player.answer_right()
        box = game.wait_for_window(self.player.RESULT)
        game.click_dialog_button(box, 1)
        notice = game.wait_for_window(r"^Info$", "the notice that every question was asked")
        game.key_to(notice, "Return")
        game.wait_until_gone(r"^Info$")
        game.wait_until_drawn()
        # The game goes on as before: the next answer is coloured and reported.
        right = game.right_place()
        game.click_answer(right)
        game.wait_for_window(self.player.RESULT, "a result box after the notice")
        # The right answer is marked (no longer the pale grey of an open answer).
        wait_for(lambda: not near(game.background(game.server.screenshot(), right), (192, 192, 192), 30),
                 "the right answer marked")

    def test_a_dialog_opened_by_keys_takes_clicks(self):
        """The pointer rests on an answer (which holds the mouse while hovered) when the player opens
        the short instructions with Alt+H, Enter: a click on their button must close them."""
        game = self.start_game()
        self.player.answer_right()
        self.player.close_result("esc")
        game.wait_until_drawn()
        game.move(*game.centre(game.answer_rect("A")))
        game.focus(game.main)
        game.key("alt+h")
        game.key("Return")
        box = game.wait_for_window(r"^Kurzanleitung$")
        game.click_dialog_button(box, 0)
        game.wait_until_gone(r"^Kurzanleitung$")
        self.assertGameStillRuns()


def inside(rect, x, y):
    left, top, right, bottom = rect
    return left <= x < right and top <= y < bottom


if __name__ == "__main__":
    unittest.main()
