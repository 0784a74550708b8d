#!/usr/bin/env python3
"""Checks the font generator: the drawn box characters meet their neighbours,
the variants keep the drawing characters, every font reads like the built-in
set and stands on its baseline, and the committed fonts are what the
generator writes from the installed source fonts."""
import os
import sys
import tempfile
import tomllib
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import make_fonts  # noqa: E402
from drawing import BOX, COLS, DRAWING, ROWS, drawing_glyph  # noqa: E402
from variants import VARIANTS, derive  # noqa: E402
from legibility import OTHER_SHAPES, PRINTABLE, difference, glyph, ink_rows, shape, stems  # noqa: E402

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


def committed_fonts():
    """(name, 4096 bytes) of every font the manifest lists."""
    with open(os.path.join(COMMITTED, '..', 'issue.toml'), 'rb') as manifest:
        fonts = tomllib.load(manifest)['font']
    for entry in fonts:
        with open(os.path.join(COMMITTED, '..', entry['source']), 'rb') as f:
            yield entry['name'], f.read()[32:]


class LegibilityTest(unittest.TestCase):
    """Each font must read as text as well as the built-in set does."""

    @classmethod
    def setUpClass(cls):
        cls.builtin = make_fonts.read_builtin()
        cls.fonts = list(committed_fonts())

    def test_printable_glyphs_differ_from_each_other_as_much_as_in_the_built_in_set(self):
        def closest(font):
            return min(difference(glyph(font, a), glyph(font, b)) for a in PRINTABLE for b in PRINTABLE if a < b)
        threshold = closest(self.builtin)
        for name, font in self.fonts:
            with self.subTest(font=name):
                self.assertGreaterEqual(closest(font), threshold)

    def test_letters_and_digits_keep_the_strokes_and_counters_of_the_built_in_set(self):
        # A 1 is one stroke and no counter, a ! two strokes, an 8 two counters, a B too.
        for name, font in self.fonts:
            for ch in '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!?':
                with self.subTest(font=name, glyph=ch):
                    allowed = OTHER_SHAPES.get(ch, {shape(glyph(self.builtin, ord(ch)))})
                    self.assertIn(shape(glyph(font, ord(ch))), allowed)

    def test_m_w_and_W_show_three_stems_or_more_n_u_and_U_two(self):
        for name, font in self.fonts:
            for ch in 'mwW':
                with self.subTest(font=name, glyph=ch):
                    self.assertGreaterEqual(stems(glyph(font, ord(ch))), 3)
            for ch in 'nuU':
                with self.subTest(font=name, glyph=ch):
                    self.assertEqual(stems(glyph(font, ord(ch))), 2)

    def test_capitals_and_descenders_stand_on_the_built_in_rows(self):
        # A shadow falls one row under the letters.
        caps = {ink_rows(glyph(self.builtin, ord(ch))) for ch in 'EHIMNTXZ'}
        self.assertEqual(len(caps), 1)
        (cap_top, baseline), = caps
        lowest = max(ink_rows(glyph(self.builtin, ord(ch)))[1] for ch in 'gjpqy')
        for name, font in self.fonts:
            below = 1 if 'Shadow' in name else 0
            for ch in 'EHIMNTXZ':
                with self.subTest(font=name, glyph=ch):
                    top, bottom = ink_rows(glyph(font, ord(ch)))
                    self.assertEqual(top, cap_top)
                    self.assertIn(bottom, (baseline, baseline + below))
            for ch in 'gjpqy':
                with self.subTest(font=name, glyph=ch):
                    top, bottom = ink_rows(glyph(font, ord(ch)))
                    self.assertTrue(baseline + 2 <= bottom <= lowest + below, bottom)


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

    def test_font_names_fit_the_fonts_menu_differ_and_share_one_style(self):
        # "Family Style": words spelt out and apart, no run-together or cut names.
        names = [name for name, _, _, _ in make_fonts.FONTS]
        self.assertEqual(len(names), 17)
        self.assertEqual(len(set(names)), 17)
        styles = {'Bold', 'Slant', 'Shadow', 'Thin'}
        for name in names:
            with self.subTest(font=name):
                self.assertTrue(0 < len(name) <= 12)
                family, *style = name.split(' ')
                self.assertIn(family, {'Fixed', 'Spleen', 'Terminus', 'VGA', 'efont'})
                self.assertTrue(set(style) <= styles, style)


if __name__ == '__main__':
    unittest.main()
