#!/usr/bin/env python3
"""Checks the font generator: the drawn characters have the VGA's rows and dot
patterns and meet their neighbours, the symbols have the VGA's shapes, the
variants keep the drawing characters, every font reads like the built-in set
and stands on its baseline, and the committed fonts are what the
generator writes from the installed source fonts."""
import os
import sys
import tempfile
import tomllib
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import make_fonts  # noqa: E402
from drawing import BOX, DRAWING, SYMBOLS, drawing_glyph  # noqa: E402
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


def rows(text):
    """Sixteen rows given as hex bytes, a run written 'NN*count'."""
    out = []
    for part in text.split():
        value, _, count = part.partition('*')
        out += [int(value, 16)] * int(count or 1)
    return bytes(out)


# The VGA's lines at a cell's edges: single ones on dots 3-4 and row 7,
# double ones on dots 2-3 and 5-6 and rows 5 and 7.
EDGES = {'up': {1: (3, 4), 2: (2, 3, 5, 6)}, 'down': {1: (3, 4), 2: (2, 3, 5, 6)},
         'left': {1: (7,), 2: (5, 7)}, 'right': {1: (7,), 2: (5, 7)}}

# Glyphs as the VGA's ROM set draws them, row by row.
VGA_ROWS = {
    0xB0: '11 44 11 44 11 44 11 44 11 44 11 44 11 44 11 44',
    0xB1: '55 AA 55 AA 55 AA 55 AA 55 AA 55 AA 55 AA 55 AA',
    0xB2: 'DD 77 DD 77 DD 77 DD 77 DD 77 DD 77 DD 77 DD 77',
    0xDB: 'FF*16', 0xDC: '00*7 FF*9', 0xDD: 'F0*16', 0xDE: '0F*16', 0xDF: 'FF*7 00*9',
    0xB3: '18*16', 0xBA: '36*16', 0xC4: '00*7 FF 00*8', 0xCD: '00*5 FF 00 FF 00*8',
    0xC5: '18*7 FF 18*8', 0xDA: '00*7 1F 18*8', 0xD9: '18*7 F8 00*8',
    0xC9: '00*5 3F 30 37 36*8', 0xBB: '00*5 FE 06 F6 36*8', 0xC8: '36*5 37 30 3F 00*8',
    0xBC: '36*5 F6 06 FE 00*8', 0xCE: '36*5 F7 00 F7 36*8', 0xCC: '36*5 37 30 37 36*8',
    0xCB: '00*5 FF 00 F7 36*8', 0xB6: '36*7 F6 36*8', 0xD7: '36*7 FF 36*8', 0xB7: '00*7 FE 36*8',
    0xD3: '36*7 3F 00*8', 0xB5: '18*5 F8 18 F8 18*8', 0xD5: '00*5 1F 18 1F 18*8',
    0xCF: '18*5 FF 00 FF 00*8', 0xD1: '00*5 FF 00 FF 18*8', 0xD8: '18*5 FF 18 FF 18*8',
}


def runs(row):
    """The (first, last) dot of each run of set dots in a row."""
    dots = [row >> (7 - x) & 1 for x in range(8)] + [0]
    found, start = [], None
    for x, d in enumerate(dots):
        if d and start is None:
            start = x
        if not d and start is not None:
            found.append((start, x - 1))
            start = None
    return found


class DrawingTest(unittest.TestCase):
    def test_every_box_arm_reaches_its_edge_on_the_vga_lines(self):
        for code, arms in BOX.items():
            glyph = drawing_glyph(code)
            for side, kind in zip(('up', 'down', 'left', 'right'), arms):
                with self.subTest(code=hex(code), side=side):
                    self.assertEqual(edge_lines(glyph, side), EDGES[side].get(kind, ()))

    def test_blocks_shades_lines_and_junctions_have_the_vga_rows(self):
        for code, text in VGA_ROWS.items():
            with self.subTest(code=hex(code)):
                self.assertEqual(drawing_glyph(code).hex(' '), rows(text).hex(' '))

    def test_double_corners_and_crossings_leave_their_inside_open(self):
        # Between the two strokes and the two lines (dot 4 of row 6) nothing is drawn.
        for code in (0xC9, 0xBB, 0xC8, 0xBC, 0xCE, 0xCC, 0xB9, 0xCB, 0xCA):
            with self.subTest(code=hex(code)):
                self.assertEqual(dot(drawing_glyph(code), 4, 6), 0)

    def test_lines_reach_the_ninth_column_only_where_the_vga_repeats_the_eighth(self):
        # The VGA repeats dot 7 into the ninth column for C0h-DFh only, so a
        # right arm must be there and B3h-BFh must leave dot 7 empty.
        for code, (_, _, _, right) in BOX.items():
            with self.subTest(code=hex(code)):
                self.assertEqual(bool(edge_lines(drawing_glyph(code), 'right')), bool(right))
                if right:
                    self.assertGreaterEqual(code, 0xC0)

    def test_the_symbols_are_solid_triangles_a_ring_and_a_small_square(self):
        def widths(glyph):
            return [len(range(a, b + 1)) for a, b in (r[0] for r in (runs(v) for v in glyph) if r)]

        for code in (0x10, 0x11, 0x1E, 0x1F):
            with self.subTest(code=hex(code)):
                glyph = SYMBOLS[code]
                self.assertTrue(all(len(runs(r)) <= 1 for r in glyph), 'solid: one run a row')
        right, left = SYMBOLS[0x10], SYMBOLS[0x11]
        self.assertTrue(all(runs(r)[0][0] == 0 for r in right if r), 'pointing right: flat on the left')
        self.assertTrue(all(runs(r)[0][1] == 6 for r in left if r), 'pointing left: flat on the right')
        self.assertEqual(widths(right), [1, 2, 3, 4, 5, 7, 5, 4, 3, 2, 1])
        self.assertEqual(widths(left), widths(right))
        up, down = SYMBOLS[0x1E], SYMBOLS[0x1F]
        self.assertEqual(widths(up), [1, 3, 3, 5, 5, 7, 7])
        self.assertEqual(list(down), [0] * 4 + list(up)[10:3:-1] + [0] * 5)
        self.assertTrue(all(a + b == 6 for r in up if r for a, b in runs(r)), 'centred on dot 3')
        ring = SYMBOLS[0x09]
        self.assertEqual(ring, rows('00*5 3C 66 42 42 66 3C 00*5'))
        self.assertEqual(SYMBOLS[0x0A], bytes(0xFF ^ r for r in ring))
        self.assertEqual(SYMBOLS[0xFE], rows('00*4 7E*7 00*5'))

    def test_the_built_in_character_set_has_the_drawn_glyphs_and_symbols(self):
        builtin = make_fonts.read_builtin()
        for code in list(DRAWING) + list(SYMBOLS):
            with self.subTest(code=hex(code)):
                expected = SYMBOLS[code] if code in SYMBOLS else drawing_glyph(code)
                self.assertEqual(builtin[16 * code:16 * code + 16], expected)

    def test_every_font_has_the_drawing_range(self):
        for name in sorted(f for f in os.listdir(COMMITTED) if f.endswith('.psf')):
            with self.subTest(font=name):
                with open(os.path.join(COMMITTED, name), 'rb') as f:
                    glyphs = f.read()[32:32 + 4096]
                for code in DRAWING:
                    self.assertEqual(glyphs[16 * code:16 * code + 16], drawing_glyph(code), hex(code))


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
