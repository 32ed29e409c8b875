"""Window size steps and small screens, with real clicks on the resized play field."""

import os
import unittest

from x11game import ANSWER_PLACES, GameTestCase

# The answer to the right of each answer on the left.
RIGHT_NEIGHBOUR = {"A": "B", "C": "D"}


def column_pair(place):
    """The left and right answer of the row that holds place."""
    for left, right in RIGHT_NEIGHBOUR.items():
        if place in (left, right):
            return left, right


class WindowSteps(GameTestCase, unittest.TestCase):

    def click_across_the_border(self):
        """Moves from the middle of one answer across the border into its neighbour and clicks just
        inside it; the neighbour must take the click. Returns the result box's title and what was
        expected."""
        game = self.game
        right = game.right_place()
        left_place, right_place = column_pair(right)
        # From the right answer into the wrong one, or from the wrong one into the right one.
        start, target = left_place, right_place
        expected = "richtige" if target == right else "falsche"
        game.move(*game.centre(game.answer_rect(start)))
        left, top, _, bottom = game.answer_rect(target)
        for x in range(game.centre(game.answer_rect(start))[0], left + 6, 8):
            game.move(x, (top + bottom) // 2)
        game.move(left + 6, (top + bottom) // 2)
        return self.player.answer(target, move=False), expected

    def test_after_a_smaller_step_a_click_beside_the_border_counts_on_the_answer_under_the_pointer(self):
        game = self.start_game()
        game.window_step(larger=False)
        self.assertEqual(game.scale, 1.2)
        for _ in range(3):
            title, expected = self.click_across_the_border()
            self.assertIn(expected, title)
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
