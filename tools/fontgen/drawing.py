"""Draws the shades, box lines and blocks of code page 437 (B0h to DFh) and the
symbols that ANSI art uses as shapes, with the geometry of the VGA's ROM set.

Every font of the issue gets the drawing range, so frames drawn in single and
double lines join in all of them, also across the ninth column the VGA copies
for C0h to DFh; the built-in set also gets the symbols. Single lines: row 7
and dots 3-4; double lines: rows 5 and 7 and dots 2-3 and 5-6.
"""

NONE, SINGLE, DOUBLE = 0, 1, 2

DRAWING = range(0xB0, 0xE0)  # the codes drawn here

# (up, down, left, right) of each box character.
BOX = {
    0xB3: (1, 1, 0, 0), 0xB4: (1, 1, 1, 0), 0xB5: (1, 1, 2, 0), 0xB6: (2, 2, 1, 0),
    0xB7: (0, 2, 1, 0), 0xB8: (0, 1, 2, 0), 0xB9: (2, 2, 2, 0), 0xBA: (2, 2, 0, 0),
    0xBB: (0, 2, 2, 0), 0xBC: (2, 0, 2, 0), 0xBD: (2, 0, 1, 0), 0xBE: (1, 0, 2, 0),
    0xBF: (0, 1, 1, 0), 0xC0: (1, 0, 0, 1), 0xC1: (1, 0, 1, 1), 0xC2: (0, 1, 1, 1),
    0xC3: (1, 1, 0, 1), 0xC4: (0, 0, 1, 1), 0xC5: (1, 1, 1, 1), 0xC6: (1, 1, 0, 2),
    0xC7: (2, 2, 0, 1), 0xC8: (2, 0, 0, 2), 0xC9: (0, 2, 0, 2), 0xCA: (2, 0, 2, 2),
    0xCB: (0, 2, 2, 2), 0xCC: (2, 2, 0, 2), 0xCD: (0, 0, 2, 2), 0xCE: (2, 2, 2, 2),
    0xCF: (1, 0, 2, 2), 0xD0: (2, 0, 1, 1), 0xD1: (0, 1, 2, 2), 0xD2: (0, 2, 1, 1),
    0xD3: (2, 0, 0, 1), 0xD4: (1, 0, 0, 2), 0xD5: (0, 1, 0, 2), 0xD6: (0, 2, 0, 1),
    0xD7: (2, 2, 1, 1), 0xD8: (1, 1, 2, 2), 0xD9: (1, 0, 1, 0), 0xDA: (0, 1, 0, 1),
}

# Two row patterns alternating from row 0: light, medium and dark shade.
SHADES = {0xB0: (0x11, 0x44), 0xB1: (0x55, 0xAA), 0xB2: (0xDD, 0x77)}
BLOCKS = {
    0xDB: [0xFF] * 16, 0xDC: [0x00] * 7 + [0xFF] * 9, 0xDD: [0xF0] * 16,
    0xDE: [0x0F] * 16, 0xDF: [0xFF] * 7 + [0x00] * 9,
}

# A vertical arm's strokes (each two dots wide) and a horizontal arm's rows.
STROKES = {SINGLE: [(3, 4)], DOUBLE: [(2, 3), (5, 6)]}
LINES = {SINGLE: [7], DOUBLE: [5, 7]}


class Axis:
    """Where an arm along this axis stops, coming from the start (top or left)
    or from the end: across a single line (or meeting its own other half), at
    the near or far line of a double line across, or at the glyph's far edge."""

    def __init__(self, single, near, far, last):
        self.single, self.near, self.far, self.last = single, near, far, last


VERTICAL = Axis(single=(7, 7), near=(5, 7), far=(7, 5), last=15)
HORIZONTAL = Axis(single=(4, 3), near=(3, 5), far=(6, 2), last=7)


def reach(kind, index, from_start, own, cross, axis):
    """The last row or dot, from its edge, of one stroke or line of an arm.

    own: the arms along the same axis (start side first); cross: the arms
    across it, the one on the side of stroke or line 0 first. Facing a double
    line, a line turns at the near one when an arm across lies on its side
    (it is the inside of a corner) and at the far one otherwise; a double
    line with nothing on its side runs straight through when its axis does.
    """
    k = 0 if from_start else 1
    if max(cross) != DOUBLE:
        return axis.single[k]
    through = all(own)
    if kind == SINGLE:
        inside = all(cross) and not through
    else:
        if not cross[index] and through:
            return axis.last if from_start else 0
        inside = bool(cross[index])
    return (axis.near if inside else axis.far)[k]


def box_glyph(up, down, left, right):
    dots = [[0] * 8 for _ in range(16)]
    for kind, from_start in ((up, True), (down, False)):
        for index, xs in enumerate(STROKES.get(kind, [])):
            end = reach(kind, index, from_start, (up, down), (left, right), VERTICAL)
            for y in (range(0, end + 1) if from_start else range(end, 16)):
                for x in xs:
                    dots[y][x] = 1
    for kind, from_start in ((left, True), (right, False)):
        for index, y in enumerate(LINES.get(kind, [])):
            end = reach(kind, index, from_start, (left, right), (up, down), HORIZONTAL)
            for x in (range(0, end + 1) if from_start else range(end, 8)):
                dots[y][x] = 1
    return bytes(sum(bit << (7 - x) for x, bit in enumerate(row)) for row in dots)


def picture(top, rows):
    """A glyph drawn as rows of '#' and '.' from row `top`, blank elsewhere."""
    glyph = [0] * 16
    for y, row in enumerate(rows):
        glyph[top + y] = sum(1 << (7 - x) for x, c in enumerate(row) if c == '#')
    return bytes(glyph)


RING = picture(5, ['..####..', '.##..##.', '.#....#.', '.#....#.', '.##..##.', '..####..'])
RIGHT = ['#.......', '##......', '###.....', '####....', '#####...', '#######.',
         '#####...', '####....', '###.....', '##......', '#.......']
UP = ['...#....', '..###...', '..###...', '.#####..', '.#####..', '#######.', '#######.']

# Symbols art uses as shapes: solid triangles (not arrows), the small ring and
# its inverse, the small square.
SYMBOLS = {
    0x09: RING,
    0x0A: bytes(0xFF ^ r for r in RING),
    0x10: picture(1, RIGHT),
    0x11: picture(1, [r[6::-1] + '.' for r in RIGHT]),
    0x1E: picture(4, UP),
    0x1F: picture(4, UP[::-1]),
    0xFE: picture(4, ['.######.'] * 7),
}


def drawing_glyph(code):
    if code in SHADES:
        even, odd = SHADES[code]
        return bytes([even, odd] * 8)
    if code in BLOCKS:
        return bytes(BLOCKS[code])
    return box_glyph(*BOX[code])


def with_drawing(font):
    """The font with its characters B0h to DFh replaced by the drawn ones."""
    cells = [font[16 * c:16 * c + 16] for c in range(256)]
    for code in DRAWING:
        cells[code] = drawing_glyph(code)
    return b''.join(cells)


def with_symbols(font):
    """The font with the symbols art uses as shapes drawn as the VGA draws them."""
    cells = [font[16 * c:16 * c + 16] for c in range(256)]
    for code, glyph in SYMBOLS.items():
        cells[code] = glyph
    return b''.join(cells)
