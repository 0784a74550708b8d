#!/usr/bin/env python3
"""Checks the font generator: the drawn box characters meet their neighbours,
the variants keep the drawing characters, and the committed fonts are what
the generator writes from the installed source fonts."""
import os
import sys
import tempfile
import tomllib
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import make_fonts  # noqa: E402
from drawing import BOX, COLS, DRAWING, ROWS, drawing_glyph  # noqa: E402
from variants import VARIANTS, derive  # noqa: E402

COMMITTED = os.path.join(make_fonts.ROOT, 'issue', 'x005', 'fonts')


def dot(glyph, x, y):
    return glyph[y] >> (7 - x) & 1


def edge_lines(glyph, side):
    """The dots a glyph shows on one of its edges: columns or rows set there."""
    if side in ('up', 'down'):
        y = 0 if side == 'up' else 15
        return tuple(x for x in range(8) if dot(glyph, x, y))
    x = 0 if side == 'left' else 7
    return tuple(y for y in range(16) if dot(glyph, x, y))


def expected(kind, side):
    if kind == 0:
        return ()
    across = COLS if side in ('up', 'down') else ROWS
    return across[kind] if side in ('up', 'down') or kind == 2 else (across[kind][0],)


class DrawingTest(unittest.TestCase):
    def test_every_box_arm_reaches_its_edge_at_the_shared_line_positions(self):
        for code, arms in BOX.items():
            glyph = drawing_glyph(code)
            for side, kind in zip(('up', 'down', 'left', 'right'), arms):
                with self.subTest(code=hex(code), side=side):
                    self.assertEqual(edge_lines(glyph, side), expected(kind, side))

    def test_double_corners_leave_their_inside_open(self):
        # The inner corner of a double frame must not be closed off by the outer lines.
        for code, (x, y) in {0xC9: (3, 7), 0xBB: (3, 7), 0xC8: (3, 7), 0xBC: (3, 7)}.items():
            with self.subTest(code=hex(code)):
                self.assertEqual(dot(drawing_glyph(code), x, y), 0)

    def test_crossings_keep_the_inside_of_a_double_line_clear(self):
        for code in (0xCE, 0xCC, 0xB9, 0xCB, 0xCA):
            with self.subTest(code=hex(code)):
                self.assertEqual(dot(drawing_glyph(code), 3, 7), 0)


    def test_the_built_in_character_set_has_the_drawn_glyphs(self):
        builtin = make_fonts.read_builtin()
        for code in DRAWING:
            with self.subTest(code=hex(code)):
                self.assertEqual(builtin[16 * code:16 * code + 16], drawing_glyph(code))


class VariantTest(unittest.TestCase):
    def test_variants_change_letters_and_keep_drawing_characters(self):
        base = make_fonts.cp437_font(make_fonts.VGA, {})
        for name in VARIANTS:
            with self.subTest(variant=name):
                font = derive(base, name)
                self.assertEqual(len(font), 4096)
                for code in DRAWING:
                    self.assertEqual(font[16 * code:16 * code + 16], base[16 * code:16 * code + 16])
                self.assertNotEqual(font[16 * ord('A'):16 * ord('B')], base[16 * ord('A'):16 * ord('B')])


class CommittedFontsTest(unittest.TestCase):
    def test_committed_fonts_are_what_the_generator_writes(self):
        with tempfile.TemporaryDirectory() as out:
            sys.argv = ['make_fonts.py', out]
            with open(os.devnull, 'w') as quiet:
                stdout, sys.stdout = sys.stdout, quiet
                try:
                    make_fonts.main()
                finally:
                    sys.stdout = stdout
            written = sorted(os.listdir(out))
            self.assertEqual(written, sorted(f for f in os.listdir(COMMITTED) if f.endswith('.psf')))
            for name in written:
                with self.subTest(font=name):
                    with open(os.path.join(out, name), 'rb') as a, \
                            open(os.path.join(COMMITTED, name), 'rb') as b:
                        self.assertEqual(a.read(), b.read())

    def test_the_manifest_lists_the_generated_fonts_in_order(self):
        with open(os.path.join(COMMITTED, '..', 'issue.toml'), 'rb') as manifest:
            fonts = tomllib.load(manifest)['font']
        self.assertEqual([(f['name'], f['source']) for f in fonts],
                         [(name, 'fonts/%s.psf' % file) for name, file, _, _ in make_fonts.FONTS])

    def test_font_names_fit_the_fonts_menu_and_differ(self):
        names = [name for name, _, _, _ in make_fonts.FONTS]
        self.assertEqual(len(names), 17)
        self.assertEqual(len(set(names)), 17)
        self.assertTrue(all(0 < len(name) <= 12 for name in names))


if __name__ == '__main__':
    unittest.main()
