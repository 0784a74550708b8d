#!/usr/bin/env python3
"""Writes the 17 screen fonts of issue x005 into issue/x005/fonts/ as PSF2 files.

Each font is 256 glyphs of 8x16 in code page 437 order, taken from an openly
licensed bitmap font of Debian's packages through its Unicode table; a glyph
the font lacks comes from the reader's built-in VGA character set
(platform/builtin_font.cpp), and the drawing characters B0h to DFh are drawn
by drawing.py. Every font's letters are moved to the built-in set's baseline
and cap height, so text keeps its place when the font changes. Some fonts are
variants derived from their source (variants.py).
The sources and their licences are listed in NOTICE. The output is the same
bytes on every run.
Run: python3 tools/fontgen/make_fonts.py [OUTDIR] (default issue/x005/fonts);
it prints the [[font]] entries of the issue's manifest.
"""
import os
import re
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'builtin_font'))
from make_builtin_font import cp437_unicode, lookup, read_psf  # noqa: E402
from pcf import read_pcf  # noqa: E402
from variants import derive  # noqa: E402
from drawing import with_drawing  # noqa: E402

CONSOLE = '/usr/share/consolefonts/'
X11 = '/usr/share/fonts/X11/misc/'
FIXED = CONSOLE + 'Uni2-Fixed16.psf.gz'
SPLEEN = CONSOLE + 'spleen-8x16.psfu.gz'
TERMINUS = CONSOLE + 'Uni2-Terminus16.psf.gz'
EFONT_BOLD = X11 + 'h16_b.pcf.gz'
ROOT = os.path.join(os.path.dirname(__file__), '..', '..')
BUILTIN = os.path.join(ROOT, 'platform', 'builtin_font.cpp')
VGA = 'builtin'

# Font number order: name ("Family Style", at most 12 characters), file,
# source, variants (applied in turn, joined by +).
FONTS = [
    ('Fixed', 'fixed', FIXED, None),
    ('Spleen', 'spleen', SPLEEN, None),
    ('Fixed Slant', 'fixed-slant', FIXED, 'slant'),
    ('efont Bold', 'efont-bold', EFONT_BOLD, None),
    ('Terminus', 'terminus', TERMINUS, None),
    ('Fixed Bold', 'fixed-bold', FIXED, 'bold'),
    ('Fixed Shadow', 'fixed-shadow', FIXED, 'shadow'),
    ('Spleen Bold', 'spleen-bold', SPLEEN, 'bold'),
    ('efont Thin', 'efont-thin', EFONT_BOLD, 'thin'),
    ('VGA Bold', 'vga-bold', VGA, 'bold'),
    ('VGA Slant', 'vga-slant', VGA, 'slant'),
    ('VGA Shadow', 'vga-shadow', VGA, 'shadow'),
    ('VGA Thin', 'vga-thin', VGA, 'thin'),
    ('Spleen Slant', 'spleen-slant', SPLEEN, 'slant'),
    ('Spleen Thin', 'spleen-thin', SPLEEN, 'thin'),
    ('efont Slant', 'efont-slant', EFONT_BOLD, 'thin+slant'),
    ('efont Shadow', 'efont-shadow', EFONT_BOLD, 'thin+shadow'),
]


def read_builtin():
    """The built-in character set, 4096 bytes in code page 437 order."""
    with open(BUILTIN) as source:
        text = source.read().split('kFont = {')[1]
    return bytes(int(v, 16) for v in re.findall(r'0x([0-9A-F]{2})', text)[:4096])


def read_font(path):
    return read_pcf(path) if '.pcf' in path else read_psf(path)


def cached(cache, key, load):
    """load(), read once per key: several fonts derive from the same source."""
    if key not in cache:
        cache[key] = load()
    return cache[key]


def cp437_font(source, cache):
    """The 4096 bytes of a source font in code page 437 order, gaps filled."""
    builtin = cached(cache, VGA, read_builtin)
    if source == VGA:
        return with_drawing(builtin)
    font = cached(cache, source, lambda: read_font(source))
    # The source's letters go to the built-in set's baseline: its H's top row
    # onto the built-in H's.
    capital = 16 * ord('H')
    rows = top_row(builtin[capital:capital + 16]) - top_row(lookup([font], ord('H')))
    cells = []
    for code in range(256):
        glyph = lookup([font], cp437_unicode(code)) if code not in (0, 0x20, 0xFF) else None
        cells.append(moved(glyph, rows) if glyph else builtin[16 * code:16 * code + 16])
    return with_drawing(b''.join(cells))


def moved(cell, rows):
    """A glyph moved down by rows (up when negative), only as far as its ink
    stays in the cell (an accented capital moves less)."""
    ink = [y for y in range(16) if cell[y]] or [0]
    rows = max(rows, -ink[0]) if rows < 0 else min(rows, 15 - ink[-1])
    return bytes(cell[y - rows] if 0 <= y - rows < 16 else 0 for y in range(16))


def top_row(cell):
    return next(y for y in range(16) if cell[y])


def psf2(font):
    header = struct.pack('<8I', 0x864AB572, 0, 32, 0, 256, 16, 16, 8)
    return header + font


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else 'issue/x005/fonts'
    os.makedirs(out_dir, exist_ok=True)
    cache = {}
    for name, file, source, variant in FONTS:
        assert len(name) <= 12, name
        font = derive(cp437_font(source, cache), variant)
        with open(os.path.join(out_dir, file + '.psf'), 'wb') as f:
            f.write(psf2(font))
        # The manifest's entry for the font, to keep issue.toml in step.
        print('[[font]]\nname = "%s"\nsource = "fonts/%s.psf"\n' % (name, file))


if __name__ == '__main__':
    main()
