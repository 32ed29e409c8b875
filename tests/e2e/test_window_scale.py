"""Window size steps and small screens, with real clicks on the resized play field."""

import os
import unittest

from x11game import GameTestCase

# The answer beside each answer in the same row.
ROW_NEIGHBOUR = {"A": "B", "B": "A", "C": "D", "D": "C"}


class WindowSteps(GameTestCase, unittest.TestCase):

    def click_across_the_border(self):
        """Moves from the middle of the right answer's row neighbour across the border into the right
        answer and clicks just inside its near edge; the right answer must take the click. Always the
        right one, so that three rounds can never end the game."""
        game = self.game
        right = game.right_place()
        start_x = game.centre(game.answer_rect(ROW_NEIGHBOUR[right]))[0]
        left, top, right_edge, bottom = game.answer_rect(right)
        middle_y = (top + bottom) // 2
        # Just inside the edge that faces the neighbour.
        target_x = left + 6 if start_x < left else right_edge - 6
        step = 8 if target_x > start_x else -8
        for x in range(start_x, target_x, step):
            game.move(x, middle_y)
        game.move(target_x, middle_y)
        return self.player.answer(right, move=False)

    def test_after_a_smaller_step_a_click_beside_the_border_counts_on_the_answer_under_the_pointer(self):
        game = self.start_game()
        game.window_step(larger=False)
        self.assertEqual(game.scale, 1.2)
        for _ in range(3):
            self.assertIn("richtige", self.click_across_the_border())
            self.player.close_result("esc")
            game.wait_until_drawn()

    def test_after_a_larger_step_the_whole_answer_takes_the_click(self):
        game = self.start_game()
        game.window_step(larger=True)
        self.assertEqual(game.scale, 1.4)
        for _ in range(3):
            right = game.right_place()
            left, top, right_edge, bottom = game.answer_rect(right)
            game.click_at(right_edge - 6, (top + bottom) // 2)
            self.assertIn("richtige", game.wait_for_window(self.player.RESULT).title())
            self.player.close_result("esc")
            game.wait_until_drawn()


class SmallScreens(GameTestCase, unittest.TestCase):
    screen_size = (1024, 600)

    def window_on_screen(self):
        x, y, w, h = self.game.main.geometry()
        return x >= 0 and y >= 0 and x + w <= self.server.width and y + h <= self.server.height

    def test_the_first_start_picks_the_largest_step_that_fits(self):
        game = self.start_game()
        self.assertEqual(game.scale, 1.0)
        self.assertTrue(self.window_on_screen(), game.main.geometry())
        self.assertIn("richtige", self.player.answer_right())

    def test_a_stored_size_too_large_for_the_screen_starts_at_the_largest_step_that_fits(self):
        with open(self.folder.file("screen.xpf"), "w") as settings:
            settings.write("screen = 1.5\n")
        game = self.start_game()
        self.assertEqual(game.scale, 1.0)
        self.assertTrue(self.window_on_screen(), game.main.geometry())
        # Smaller is always allowed down to 1: nothing to take here, and nothing is asked.
        game.window_step(larger=False, expect_question=False)
        game.window_step(larger=True, expect_question=False)


class LaptopScreen(GameTestCase, unittest.TestCase):
    screen_size = (1366, 768)

    def test_a_stored_size_of_one_and_a_half_starts_at_one_point_three(self):
        with open(self.folder.file("screen.xpf"), "w") as settings:
            settings.write("screen = 1.5\n")
        game = self.start_game()
        self.assertEqual(game.scale, 1.3)
        x, y, w, h = game.main.geometry()
        self.assertLessEqual(y + h, self.server.height)
        # One step larger would not fit and is refused; one step smaller is taken.
        game.window_step(larger=True, expect_question=False)
        game.window_step(larger=False)
        self.assertEqual(game.scale, 1.2)


if __name__ == "__main__":
    unittest.main()
