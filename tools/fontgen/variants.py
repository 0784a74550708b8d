"""The variants the issue derives from a font, each a function of one glyph.

A glyph is 16 rows of 8 dots, bit 7 the leftmost. The drawing characters
(shades, box lines, blocks: B0h to DFh) are never changed, so frames and
pictures still join in every variant.
"""

from drawing import DRAWING


def shift(row, dots):
    """Moves a row right by dots (left when negative), losing what falls off."""
    return (row >> dots) if dots >= 0 else (row << -dots) & 0xFF


def bold(g):
    return bytes(r | shift(r, 1) for r in g)


def italic(g):
    # Rows above the baseline lean right, the descenders left: 2, 1, 0, -1.
    return bytes(shift(r, (11 - y) // 4) for y, r in enumerate(g))


def grown(g):
    """The glyph with every dot spread to its eight neighbours."""
    out = []
    for y in range(16):
        near = 0
        for dy in (-1, 0, 1):
            if 0 <= y + dy < 16:
                r = g[y + dy]
                near |= r | shift(r, 1) | shift(r, -1)
        out.append(near)
    return out


def outline(g):
    return bytes(n & ~r & 0xFF for n, r in zip(grown(g), g))


def shadow(g):
    # A copy one dot right and one down behind the glyph, kept a dot away from it.
    below = [0] + [shift(r, 1) for r in g[:-1]]
    return bytes(r | (s & ~shift(r, 1) & ~shift(r, -1)) for r, s in zip(g, below))


def thin(g):
    # A run of exactly two dots loses its right one, so double-width strokes
    # become single while longer bars and single dots stay.
    return bytes(r & ~(r & shift(r, 1) & ~shift(r, -1) & ~shift(r, 2)) & 0xFF for r in g)


VARIANTS = {'bold': bold, 'italic': italic, 'outline': outline, 'shadow': shadow, 'thin': thin}


def derive(font, variant):
    """Applies a variant to a 4096-byte font, leaving the drawing characters alone."""
    if variant is None:
        return font
    make = VARIANTS[variant]
    cells = [font[16 * c:16 * c + 16] for c in range(256)]
    return b''.join(cell if c in DRAWING else make(cell) for c, cell in enumerate(cells))
