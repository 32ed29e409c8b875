"""Damaged tables met during play, after a click: the game says what is wrong and either goes on
(one unreadable information text) or ends in order with its tables closed and locked."""

import struct
import unittest

from x11game import GameTestCase


def put_field(path, field_name, recno, value):
    """Writes value (bytes, padded with blanks) into a character or date field of record recno, as a
    damaged or hand-edited table would hold it."""
    with open(path, "r+b") as table:
        header = table.read(32)
        header_length, record_length = struct.unpack("<HH", header[8:12])
        offset = 1  # the deletion flag
        while True:
            descriptor = table.read(32)
            if descriptor[0] == 0x0D:
                raise KeyError(field_name)
            name = descriptor[:11].split(b"\0")[0].decode()
            length = descriptor[16]
            if name.upper() == field_name.upper():
                break
            offset += length
        table.seek(header_length + (recno - 1) * record_length + offset)
        table.write(value.ljust(length, b" ")[:length])


def first_byte(path):
    with open(path, "rb") as table:
        return table.read(1)[0]


class TableFaultsDuringPlay(GameTestCase, unittest.TestCase):

    def test_an_unreadable_information_text_is_reported_and_the_game_goes_on(self):
        # The memo file keeps its header and loses every text: each question's information is gone.
        with open(self.folder.file("QUIZ.DBT"), "r+b") as memo:
            memo.truncate(512)
        game = self.start_game()
        for _ in range(2):
            self.player.answer_right()
            self.player.close_result("enter")  # "Zusatzinfo", then its box
            game.wait_until_drawn()
        self.assertGameStillRuns()

    def test_a_damaged_date_in_the_high_score_list_ends_the_game_in_order(self):
        put_field(self.folder.file("HIGHSCOR.QUZ"), "DATUM", 1, b"2026XY01")
        game = self.start_game()
        game.click_at(*game.centre(game.rect(4, 105, 566, 60)))  # the question field shows the list
        box = game.wait_for_window(r"Fehler", "the message about the damaged table")
        game.key_to(box, "Return")
        self.assertEqual(game.wait_for_exit(), 1, game.output())
        for table in ("QUIZ.QUZ", "GEBIET.QUZ", "HIGHSCOR.QUZ"):
            self.assertEqual(first_byte(self.folder.file(table)), 0x1A, table + " is not locked")


if __name__ == "__main__":
    unittest.main()
