#!/usr/bin/env python3
"""Checks how painted shapes become cells: flat halves as half blocks, an edge
through a cell as the shade of the share each colour covers, never a light
background."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from painter import Painter  # noqa: E402


class PainterTest(unittest.TestCase):
    def test_whole_halves_become_half_blocks(self):
        p = Painter(1)
        p.rect(0, 0, 1, 1, 14)   # the upper half of cell 1 yellow
        p.rect(1, 1, 1, 1, 12)   # the lower half of cell 2 light red
        p.rect(2, 0, 1, 2, 9)    # cell 3 all light blue
        c = p.to_canvas()
        self.assertEqual(c.get(1, 1), ("▀", 14, 0))
        self.assertEqual(c.get(2, 1), ("▄", 12, 0))
        self.assertEqual(c.get(3, 1), ("█", 9, 0))

    def test_an_edge_through_a_cell_is_shaded_by_its_cover(self):
        cases = [(0.25, "░"), (0.5, "▒"), (0.75, "▓")]
        for cover, shade in cases:
            with self.subTest(cover=cover):
                p = Painter(1, ground=1)
                # a slanted edge across cell 1, white on its left over `cover` of it
                p.polygon([(0, 0), (cover + 0.3, 0), (cover - 0.3, 2), (0, 2)], 15)
                self.assertEqual(p.to_canvas().get(1, 1), (shade, 15, 1))


if __name__ == '__main__':
    unittest.main()
