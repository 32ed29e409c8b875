"""Whole games as a player plays them: by mouse, and with the result boxes closed by keys."""

import itertools
import unittest

from x11game import GameTestCase, JOKER_5050, JOKER_SWAP, read_table, wait_for


class WholeGame(GameTestCase, unittest.TestCase):

    def play_a_whole_game(self, close_with):
        """Both jokers, a right answer, three wrong ones with the banner coming and going, the name
        into the high score list and "Nein" to another game. close_with says how each result box is
        closed, one way per answer in turn."""
        game = self.start_game()
        player = self.player
        closings = itertools.cycle(close_with)

        # The 50/50 joker hides two wrong answers; the right one stays.
        game.click_joker(JOKER_5050)
        player.say_yes(r"^Joker$")
        wait_for(lambda: len(player.hidden_answers()) == 2, "two answers hidden by the joker")
        self.assertIn("richtige Antwort", player.answer_right())
        player.close_result(next(closings))

        # The swap joker replaces the question; "weiter" goes straight to the next one.
        game.click_joker(JOKER_SWAP)
        player.say_yes(r"^Joker$")
        box = game.wait_for_window(r"^Frage wurde getauscht$")
        game.click_dialog_button(box, 1)
        game.wait_until_gone(r"^Frage wurde getauscht$")
        game.wait_until_drawn()

        self.assertFalse(player.banner_shown())
        self.assertIn("1. falsche Antwort", player.answer_wrong())
        player.close_result(next(closings))
        player.wait_for_banner(True)

        self.assertIn("2. falsche Antwort", player.answer_wrong())
        player.close_result(next(closings))
        player.wait_for_banner(False)

        # The third wrong answer ends the game; one right answer is good enough for the empty list.
        self.assertIn("3. falsche Antwort", player.answer_wrong())
        player.close_result(next(closings), next_question=False)
        name_dialog = game.wait_for_window(r"Super Ergebnis")
        game.key_to(name_dialog)
        game.type_text("Erika")
        game.key("Return")
        game.wait_until_gone(r"Super Ergebnis")
        player.say_no(r"neuer Versuch")
        self.assertEqual(game.wait_for_exit(), 0, game.output())

        scores = read_table(self.folder.file("HIGHSCOR.QUZ"))
        entered = [record for record in scores if record["NAME"].strip()]
        self.assertEqual([(r["NAME"].strip(), r["RICHTIGE"]) for r in entered], [("Erika", 1)])

    def test_a_whole_game_by_mouse(self):
        self.play_a_whole_game(["click"])

    def test_a_whole_game_with_the_result_boxes_closed_by_enter_and_esc(self):
        self.play_a_whole_game(["enter", "esc"])


if __name__ == "__main__":
    unittest.main()
