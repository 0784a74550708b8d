"""The variants the issue derives from a font, each a function of one glyph.

A glyph is 16 rows of 8 dots, bit 7 the leftmost. The drawing characters
(shades, box lines, blocks: B0h to DFh) are never changed, so frames and
pictures still join in every variant. A variant adds or takes dots one at a
time and only where the glyph keeps its strokes and counters, so an 8 never
closes into a blob, an e never opens into a c and an m keeps its three stems.
"""

from drawing import DRAWING
from legibility import runs, shape, stems


def shift(row, dots):
    """Moves a row right by dots (left when negative), losing what falls off."""
    return (row >> dots) if dots >= 0 else (row << -dots) & 0xFF


def dot(g, x, y):
    return 0 <= x < 8 and 0 <= y < 16 and g[y] >> (7 - x) & 1


def toggled(g, x, y):
    return bytes(r ^ (0x80 >> x) if row == y else r for row, r in enumerate(g))


def outline_of(g):
    """What must stay for a glyph to read as itself: its strokes and counters,
    and on every row the strokes that stand apart."""
    return shape(g), [runs(r) for r in g]


def keeping(g, places, measure=outline_of):
    """Flips the dots at places one by one, each only where the measure of the
    glyph stays as it was."""
    want = measure(g)
    for x, y in places:
        changed = toggled(g, x, y)
        if measure(changed) == want:
            g = changed
    return g


def ink(g):
    return [(x, y) for y in range(16) for x in range(8) if dot(g, x, y)]


def bold(g):
    # Every stroke one dot wider to the right, where that joins nothing.
    return keeping(g, [(x + 1, y) for x, y in ink(g) if x < 7 and not dot(g, x + 1, y)])


def slant(g):
    # The rows above a split lean one dot right: the split at the middle of
    # the x-height, or the nearest row where the letter stays whole.
    for split in (7, 6, 8, 5, 9):
        leaned = bytes(shift(r, 1) if y < split else r for y, r in enumerate(g))
        if all(not r & 1 for r in g[:split]) and shape(leaned) == shape(g):
            return leaned
    return g


def thin(g):
    # Every run of two dots or more loses its right end, so double strokes
    # become single while single dots stay.
    return keeping(g, [(x, y) for x, y in ink(g) if dot(g, x - 1, y) and not dot(g, x + 1, y)], shape)


def shadow(g):
    # A copy one dot right and one down behind the glyph, kept a dot away from
    # its strokes on the same row, and only where it adds no stroke between
    # the x-height and the baseline.
    def measure(glyph):
        return shape(glyph), stems(glyph)
    return keeping(g, [(x, y) for y in range(1, 16) for x in range(1, 8)
                       if dot(g, x - 1, y - 1) and not (dot(g, x - 1, y) or dot(g, x, y) or dot(g, x + 1, y))], measure)


VARIANTS = {'bold': bold, 'slant': slant, 'shadow': shadow, 'thin': thin}


def derive(font, variants):
    """Applies variants ("thin+slant": thin, then slant) to a 4096-byte font,
    leaving the drawing characters alone."""
    cells = [font[16 * c:16 * c + 16] for c in range(256)]
    for variant in variants.split('+') if variants else []:
        make = VARIANTS[variant]
        cells = [cell if c in DRAWING else make(cell) for c, cell in enumerate(cells)]
    return b''.join(cells)
