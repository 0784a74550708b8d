"""Draws the shades, box lines and blocks of code page 437 (B0h to DFh).

Every font of the issue gets these same glyphs, so frames drawn in single and
double lines join in all of them, also across the ninth column the VGA copies
for C0h to DFh. Single lines: row 7 and columns 3-4; double lines: rows 6 and
8 and columns 2 and 5.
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

SHADES = {0xB0: (0x22, 0x88), 0xB1: (0x55, 0xAA), 0xB2: (0xDD, 0x77)}
BLOCKS = {
    0xDB: [0xFF] * 16, 0xDC: [0x00] * 8 + [0xFF] * 8, 0xDD: [0xF0] * 16,
    0xDE: [0x0F] * 16, 0xDF: [0xFF] * 8 + [0x00] * 8,
}

# The lines of each kind across an arm, nearer the top or the left first: the
# side of each says which perpendicular arm may cut it (0 the first, 1 the
# second, None a single line, cut by neither).
SIDES = {SINGLE: [None], DOUBLE: [0, 1]}
# Along the vertical axis: rows of horizontal lines; along the horizontal
# axis: columns of vertical lines. Index 0 is nearer to the top or the left.
ROWS = {SINGLE: (7, 7), DOUBLE: (6, 8)}
COLS = {SINGLE: (3, 4), DOUBLE: (2, 5)}


def stop(from_start, own_side, perpendicular, opposite, lines):
    """How far, from its cell edge, an arm's line reaches towards the centre.

    lines gives the positions of the perpendicular lines (nearer the top or
    left first); from_start is true for an arm coming from the top or left.
    """
    near, far = (0, 1) if from_start else (1, 0)
    centre = 7 if lines is ROWS else 4
    cross = max(perpendicular)
    if own_side is not None and perpendicular[own_side]:
        return lines[perpendicular[own_side]][near]
    if opposite:
        if own_side is None and cross == DOUBLE and all(perpendicular):
            return lines[DOUBLE][near]
        return centre if from_start else centre - 1
    return lines[cross][far] if cross else (15 if lines is ROWS else 7)


def box_glyph(up, down, left, right):
    dots = [[0] * 8 for _ in range(16)]
    for kind, from_start in ((up, True), (down, False)):
        for i, side in enumerate(SIDES.get(kind, [])):
            cols = COLS[kind] if kind == SINGLE else (COLS[kind][i],)
            end = stop(from_start, side, (left, right), down if from_start else up, ROWS)
            rows = range(0, end + 1) if from_start else range(end, 16)
            for y in rows:
                for x in cols:
                    dots[y][x] = 1
    for kind, from_start in ((left, True), (right, False)):
        for i, side in enumerate(SIDES.get(kind, [])):
            y = ROWS[kind][i]
            end = stop(from_start, side, (up, down), right if from_start else left, COLS)
            for x in (range(0, end + 1) if from_start else range(end, 8)):
                dots[y][x] = 1
    return bytes(sum(bit << (7 - x) for x, bit in enumerate(row)) for row in dots)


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
