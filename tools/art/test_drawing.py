#!/usr/bin/env python3
"""Checks how a drawn picture's source becomes cells: each key its own cell,
blanks where the grid has spaces or ends, the signature's words over the
grid; and every fault of a source named with its line."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from drawing import DrawingError, parse  # noqa: E402

HEAD = "title Lake\nartist Kestrel\ngroup VESK\nrows 2\nkey ~ ▒ 1 0\nkey * * F 0\nkey s space 7 1\n"


class DrawingTest(unittest.TestCase):
    def test_each_key_is_one_cell_and_the_rest_is_blank(self):
        d = parse(HEAD + "grid\n~* s\n s~\ntext 79 2 8 0 kst\n")
        self.assertEqual((d.title, d.artist, d.group), ("Lake", "Kestrel", "VESK"))
        c = d.canvas
        self.assertEqual([c.get(col, 1) for col in range(1, 5)],
                         [("▒", 1, 0), ("*", 15, 0), (" ", 7, 0), (" ", 7, 1)])
        self.assertEqual(c.get(2, 2), (" ", 7, 1))
        self.assertEqual(c.get(3, 2), ("▒", 1, 0))
        self.assertEqual(c.get(40, 2), (" ", 7, 0))
        self.assertEqual([c.get(col, 2) for col in (79, 80)], [("k", 8, 0), ("s", 8, 0)])

    def test_faults_name_their_line(self):
        cases = [
            (HEAD + "grid\n~x\n", "drawing:9: column 2 has the key 'x'"),
            (HEAD + "grid\n" + "~" * 81 + "\n", "drawing:9: the row is 81 cells wide"),
            (HEAD + "grid\n~\n~\n~\n", "the grid has 3 rows, not 2"),
            (HEAD + "key ~ ░ 1 0\ngrid\n", "drawing:8: a key is one new character"),
            (HEAD + "key b ░ F 9\ngrid\n", "drawing:8: a key draws one character, foreground 0-F on background 0-7"),
            (HEAD + "colour 3\ngrid\n", "drawing:8: unknown line colour"),
            (HEAD, "needs its rows and its grid"),
        ]
        for source, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(DrawingError) as caught:
                    parse(source)
                self.assertIn(message, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
