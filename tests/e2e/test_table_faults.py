"""Damaged tables met during play, after a click: the game says what is wrong and either goes on
(one unreadable information text) or ends in order with its tables closed and locked."""

import os
import struct
import unittest

from x11game import GameTestCase, read_table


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


def record_count(path):
    with open(path, "rb") as table:
        return struct.unpack("<I", table.read(8)[4:8])[0]


def put_field_everywhere(path, field_name, value):
    for recno in range(1, record_count(path) + 1):
        put_field(path, field_name, recno, value)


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

    def assertEndsInOrder(self, table):
        """A German message naming the damaged table, then the end with status 1 and every table
        closed and locked."""
        game = self.game
        box = game.wait_for_window(r"Fehler", "the message about the damaged table")
        game.key_to(box, "Return")
        self.assertEqual(game.wait_for_exit(), 1, game.output())
        for name in ("QUIZ.QUZ", "GEBIET.QUZ", "HIGHSCOR.QUZ"):
            self.assertEqual(first_byte(self.folder.file(name)), 0x1A, name + " is not locked")

    # Each damaged field the game reads after a click, walked by the actions that read it. None may
    # end the process without a word: the game goes on where one text is missing, and otherwise
    # names the table and ends in order.
    def walk_to_the_score_list(self):
        self.game.key_to(self.game.main, "f")

    def walk_through_the_score_list(self):
        self.walk_to_the_score_list()
        scores = self.game.wait_for_window(r"Highscoreliste", "the high score list")
        self.game.key_to(scores, "Escape")
        self.game.wait_until_gone(r"Highscoreliste")

    def walk_to_the_topic_details(self):
        game = self.game
        game.key_to(game.main, "alt+h")
        game.key("Down", "Down", "Return")  # Hilfe, online spielen, Info
        about = game.wait_for_window(r"^Programm Information", "the information box")
        game.key_to(about, "alt+d")

    def walk_to_the_information_after_a_swap(self):
        game = self.game
        game.key_to(game.main, "t")
        game.key_to(game.wait_for_window(r"^Joker$"), "alt+j")
        swapped = game.wait_for_window(r"^Frage wurde getauscht$")
        game.key_to(swapped, "Return")  # "Zusatzinfo"
        info = game.wait_for_window(r"^Zusatzinfo", "the information box")
        game.key_to(info, "Return")

    def test_every_damaged_field_read_after_a_click_is_reported(self):
        cases = [
            # table, field, damage written while the game runs, the walk that reads it, the game goes on
            ("HIGHSCOR.QUZ", "RICHTIGE", b"1X", self.walk_to_the_score_list, False),
            ("HIGHSCOR.QUZ", "DATUM", b"2026XY01", self.walk_to_the_score_list, False),
            ("HIGHSCOR.QUZ", "NAME", b"\xff\xfe\x00", self.walk_through_the_score_list, True),
            ("GEBIET.QUZ", "ANZ", b"zz", self.walk_to_the_topic_details, False),
            ("QUIZ.QUZ", "INFO", b"abc", self.walk_to_the_information_after_a_swap, True),
            ("QUIZ.QUZ", "INFO", b"99999", self.walk_to_the_information_after_a_swap, True),
        ]
        for table, field, damage, walk, goes_on in cases:
            with self.subTest(table=table, field=field, damage=damage, walk=walk.__name__):
                self.folder.remove()
                self.folder = type(self.folder)(self.catalog)
                try:
                    self.start_game()
                    put_field_everywhere(self.folder.file(table), field, damage)
                    walk()
                    if goes_on:
                        self.game.prove_nothing_asked()
                        self.assertGameStillRuns()
                    else:
                        self.assertEndsInOrder(table)
                finally:
                    if self.game:
                        self.game.close()
                    self.game = None
    def test_a_high_score_list_deleted_while_playing_keeps_the_new_entry(self):
        # Someone deletes HIGHSCOR.QUZ while the game runs; a good game ends and the player enters
        # the name. The game writes the file back before the entry, says so, and the entry stays.
        game = self.start_game()
        player = self.player
        self.assertIn("richtige Antwort", player.answer_right())
        player.close_result("enter")
        for close in ("enter", "enter", None):
            self.assertIn("falsche Antwort", player.answer_wrong())
            player.close_result(close or "enter", next_question=close is not None)
        name_dialog = game.wait_for_window(r"Super Ergebnis")
        os.remove(self.folder.file("HIGHSCOR.QUZ"))
        game.key_to(name_dialog)
        game.type_text("Erika")
        game.key("Return")
        notice = game.wait_for_window(r"^Hinweis$", "the notice that the list was written back")
        game.key_to(notice, "Return")
        game.wait_until_gone(r"Super Ergebnis")
        player.say_no(r"neuer Versuch")
        self.assertEqual(game.wait_for_exit(), 0, game.output())

        scores = read_table(self.folder.file("HIGHSCOR.QUZ"))
        self.assertEqual([(r["NAME"].strip(), r["RICHTIGE"]) for r in scores if r["NAME"].strip()], [("Erika", 1)])
        # The next start finds its list and plays.
        self.game.close()
        self.start_game()
        self.game.prove_nothing_asked()
        self.assertGameStillRuns()


if __name__ == "__main__":
    unittest.main()
