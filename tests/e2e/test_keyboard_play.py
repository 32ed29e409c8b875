"""The game played by keyboard alone: not one pointer event from start to end."""

import unittest

from x11game import ANSWER_PLACES, GameTestCase, read_table, wait_for

# The harness names the answer places from the bottom left; the keys count in reading order.
SCREEN_ORDER = ["C", "D", "A", "B"]
DIGIT_KEY = {place: str(index + 1) for index, place in enumerate(SCREEN_ORDER)}
LETTER_KEY = {place: "abcd"[index] for index, place in enumerate(SCREEN_ORDER)}


def black_pixels(image, rect):
    """The focus mark is the only black inside an answer (texts are blue or red); the hover frame
    on its very edge is left out."""
    left, top, right, bottom = rect
    inner = (left + 3, top + 3, right - 3, bottom - 3)
    return image.count(inner, lambda r, g, b: r < 40 and g < 40 and b < 40)


class KeyboardPlay(GameTestCase, unittest.TestCase):

    def press(self, *keys):
        self.game.key_to(self.game.main, *keys)

    def marked_answers(self):
        image = self.server.screenshot()
        return [place for place in ANSWER_PLACES if black_pixels(image, self.game.answer_rect(place)) > 0]

    def joker_by_key(self, key):
        self.press(key)
        box = self.game.wait_for_window(r"^Joker$")
        self.game.key_to(box, "alt+j")
        self.game.wait_until_gone(r"^Joker$")

    def answer_by_arrows(self, place):
        """Right arrow from the question to the place, then Enter; returns the result box's title."""
        for _ in range(SCREEN_ORDER.index(place) + 1):
            self.press("Right")
        wait_for(lambda: self.marked_answers() == [place], "the focus mark on answer " + place)
        self.press("Return")
        return self.game.wait_for_window(self.player.RESULT, "a result box").title()

    def answer_by_key(self, key):
        self.press(key)
        return self.game.wait_for_window(self.player.RESULT, "a result box").title()

    def test_a_whole_game_by_keys_alone(self):
        game = self.start_game()
        player = self.player

        # 50/50 by J, the right answer by its digit.
        self.joker_by_key("j")
        wait_for(lambda: len(player.hidden_answers()) == 2, "two answers hidden by the joker")
        self.assertIn("1. richtige Antwort", self.answer_by_key(DIGIT_KEY[game.right_place()]))
        player.close_result("enter")

        # The swap joker by T; Enter on its box shows the information, Enter again goes on.
        self.joker_by_key("t")
        swapped = game.wait_for_window(r"^Frage wurde getauscht$")
        game.key_to(swapped, "Return")
        info = game.wait_for_window(r"^Zusatzinfo", "the information on the question left")
        game.key_to(info, "Return")
        game.wait_until_gone(r"^Zusatzinfo")
        game.wait_until_drawn()

        # The right answer by arrows and Enter; at the next question no answer is marked.
        self.assertIn("2. richtige Antwort", self.answer_by_arrows(game.right_place()))
        player.close_result("enter")
        self.assertEqual(self.marked_answers(), [])

        # Three wrong answers, by digit, by letter and by arrows.
        self.assertIn("1. falsche Antwort", self.answer_by_key(DIGIT_KEY[game.wrong_places()[0]]))
        player.close_result("enter")
        self.assertIn("2. falsche Antwort", self.answer_by_key(LETTER_KEY[game.wrong_places()[0]]))
        player.close_result("enter")
        self.assertIn("3. falsche Antwort", self.answer_by_arrows(game.wrong_places()[0]))
        player.close_result("enter", next_question=False)

        name_dialog = game.wait_for_window(r"Super Ergebnis")
        game.key_to(name_dialog)
        game.type_text("Tasta")
        game.key("Return")
        game.wait_until_gone(r"Super Ergebnis")
        player.say_no(r"neuer Versuch", how="keys")
        self.assertEqual(game.wait_for_exit(), 0, game.output())

        scores = read_table(self.folder.file("HIGHSCOR.QUZ"))
        entered = [(r["NAME"].strip(), r["RICHTIGE"]) for r in scores if r["NAME"].strip()]
        self.assertEqual(entered, [("Tasta", 2)])

    def test_keys_for_a_hidden_answer_or_an_empty_place_do_nothing(self):
        game = self.start_game()
        self.joker_by_key("5")
        hidden = wait_for(lambda: len(self.player.hidden_answers()) == 2 and self.player.hidden_answers(),
                          "two answers hidden by the joker")
        for place in hidden:
            self.press(DIGIT_KEY[place])
            self.press(LETTER_KEY[place])
        # Events come in order: the instructions asked for after those keys are the only box.
        game.prove_nothing_asked()
        self.assertGameStillRuns()


if __name__ == "__main__":
    unittest.main()
