#!/usr/bin/env python3
"""Writes the issue's ANSI pictures, issue/x005/ansi/*.ans: those drawn a cell
at a time from their grids in tools/art/drawn/ (drawing.py reads them), the
rest from shapes placed by hand (scenes.py) or from this file.
   python3 tools/art/pictures.py [OUT_DIR]
Each is 80 columns wide with a SAUCE record (title, its artist, their group),
signed by the artist in its lower right corner;
the picture view shows 24 rows at a time, so the tall ones scroll."""

import os
import sys

from drawing import load
from scenes import cat
from textart import Canvas, EMBER, FIRE, colour_word, logo_mask, shade


def logo():
    """The magazine's logo as a scene group would sign a release: big letters in a
    fire ramp with a shadow, a shaded frame, and the issue under it."""
    rows = 26
    c = Canvas(rows)
    for r in range(1, rows + 1):
        for col in range(1, 81):
            t = abs(col - 40.5) / 40
            if r in (1, rows) or col in (1, 80):
                c.put(col, r, shade(EMBER, 0.4 + 0.5 * (1 - t)))
    mask = logo_mask("vesk", 2, 3, gap=1)
    left = (80 - len(mask[0])) // 2 + 1
    rows_colour = [15, 15, 14, 14, 14, 14, 12, 12, 12, 12, 12, 12, 4, 4, 4, 4, 4, 4, 4, 4, 4]
    c.pixels(left, 3, colour_word(mask, lambda y, x: rows_colour[y], 8))
    bar_row = 3 + len(mask) // 2 + 2
    for col in range(3, 79):
        t = 1 - abs(col - 40.5) / 38
        c.put(col, bar_row, shade(FIRE, t))
    c.text(41 - 9, bar_row + 2, "m a g a z i n e", 7)
    for i, (label, colour) in enumerate((("issue x005", 12), ("blocks · shades · sound", 8), ("kestrel / vesk", 14))):
        c.text(41 - len(label) // 2, bar_row + 4 + i * 2, label, colour)
    return c, "VESK Logo"


# Each picture, who drew it and their group, as in issue/x005/roster.toml.
PICTURES = [("vesk_logo", logo, "Kestrel", "VESK"), ("lighthouse", None, "Kestrel", "VESK"),
            ("sleeping_editor", cat, "Rustbucket", "solo"), ("valley", None, "Mothwing", "Sixteen Shades"),
            ("outrun", None, "Cobalt", "Bitfrost"), ("chrome", None, "Cobalt", "Bitfrost"),
            ("sysop", None, "Cinder", "Sixteen Shades"), ("floppy", None, "Rustbucket", "solo"),
            ("aurora", None, "Cinder", "Sixteen Shades")]


DRAWN = os.path.join(os.path.dirname(__file__), "drawn")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "issue", "x005", "ansi")
    os.makedirs(out, exist_ok=True)
    for name, build, artist, group in PICTURES:
        drawn = os.path.join(DRAWN, name + ".pic")
        if os.path.exists(drawn):
            d = load(drawn)
            canvas, title, artist, group = d.canvas, d.title, d.artist, d.group
        else:
            canvas, title = build()
            signature = artist.lower()
            canvas.text(80 - len(signature), canvas.rows, signature, 8, 0)
        with open(os.path.join(out, name + ".ans"), "wb") as f:
            f.write(canvas.ansi(title, artist, group))


if __name__ == "__main__":
    main()
