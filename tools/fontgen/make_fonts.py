#!/usr/bin/env python3
"""Writes the 17 screen fonts of issue x005 into issue/x005/fonts/ as PSF2 files.

Each font is 256 glyphs of 8x16 in code page 437 order, taken from an openly
licensed bitmap font of Debian's packages through its Unicode table; a glyph
the font lacks comes from the reader's built-in VGA character set
(platform/builtin_font.cpp), and the drawing characters B0h to DFh are drawn
by drawing.py. Some fonts are variants derived from their source (variants.py).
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
ROOT = os.path.join(os.path.dirname(__file__), '..', '..')
BUILTIN = os.path.join(ROOT, 'platform', 'builtin_font.cpp')
VGA = 'builtin'

# Font number order: name (at most 12 characters), file, source, variant.
FONTS = [
    ('Fixed', 'fixed', FIXED, None),
    ('Spleen', 'spleen', SPLEEN, None),
    ('Shinonome', 'shinonome', X11 + 'shnm8x16a.pcf.gz', None),
    ('efont Italic', 'efont-italic', X11 + 'h16_i.pcf.gz', None),
    ('Terminus', 'terminus', TERMINUS, None),
    ('TerminusBold', 'terminus-bold', CONSOLE + 'Uni2-TerminusBold16.psf.gz', None),
    ('Shinonome Bd', 'shinonome-bold', X11 + 'shnm8x16ab.pcf.gz', None),
    ('Fixed Bold', 'fixed-bold', FIXED, 'bold'),
    ('Fixed Shadow', 'fixed-shadow', FIXED, 'shadow'),
    ('VGA Bold', 'vga-bold', VGA, 'bold'),
    ('VGA Italic', 'vga-italic', VGA, 'italic'),
    ('VGA Outline', 'vga-outline', VGA, 'outline'),
    ('VGA Shadow', 'vga-shadow', VGA, 'shadow'),
    ('VGA Thin', 'vga-thin', VGA, 'thin'),
    ('Spleen Slant', 'spleen-slant', SPLEEN, 'italic'),
    ('Spleen Thin', 'spleen-thin', SPLEEN, 'thin'),
    ('Term Outline', 'terminus-outline', TERMINUS, 'outline'),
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
    cells = []
    for code in range(256):
        glyph = lookup([font], cp437_unicode(code)) if code not in (0, 0x20, 0xFF) else None
        cells.append(glyph or builtin[16 * code:16 * code + 16])
    return with_drawing(b''.join(cells))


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
