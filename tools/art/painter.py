"""Pictures painted from shapes placed by hand: filled polygons, ellipses and
strokes in the sixteen colours on a grid of pixels, half a cell each, laid
down in order, later shapes over earlier ones. `to_canvas` turns the pixels
into cells as an ANSI artist would: a half block where each half of the cell
is one colour, and a shade character where a shape's edge runs through the
cell, so diagonals and curves come out smooth instead of stepped."""

from textart import WIDTH, Canvas, half_cell

# Colours by name, as the artist picks them from the sixteen.
BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, GREY = range(8)
DARK, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN, LIGHT_RED, PINK, YELLOW, WHITE = range(8, 16)

# Each pixel is looked at through this many samples across and down, so an
# edge can cover part of a half cell.
SAMPLES_X, SAMPLES_Y = 4, 4
SHADES = [(0.30, "░"), (0.55, "▒"), (0.80, "▓")]


class Painter:
    def __init__(self, rows, ground=0):
        self.rows = rows
        self.width, self.height = WIDTH * SAMPLES_X, 2 * rows * SAMPLES_Y
        self.samples = [[ground] * self.width for _ in range(self.height)]

    # Coordinates are in pixels: x 0-80 across, y 0-2*rows down, fractions allowed.
    def polygon(self, points, colour):
        """A filled polygon, by the even-odd rule along each sample row."""
        pts = [(x * SAMPLES_X, y * SAMPLES_Y) for x, y in points]
        for sy in range(self.height):
            y = sy + 0.5
            crossings = []
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if (y0 <= y) != (y1 <= y):
                    crossings.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for a, b in zip(crossings[::2], crossings[1::2]):
                for sx in range(max(0, int(a + 0.5)), min(self.width, int(b + 0.5))):
                    self.samples[sy][sx] = colour

    def ellipse(self, cx, cy, rx, ry, colour, clip=None):
        """A filled ellipse; clip(x, y), in pixels, keeps part of it (a crescent, a half)."""
        for sy in range(self.height):
            y = (sy + 0.5) / SAMPLES_Y
            for sx in range(self.width):
                x = (sx + 0.5) / SAMPLES_X
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1 and (clip is None or clip(x, y)):
                    self.samples[sy][sx] = colour

    def rect(self, x, y, w, h, colour):
        self.polygon([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], colour)

    def stroke(self, points, width, colour):
        """A line through points, width pixels wide."""
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            dx, dy = x1 - x0, y1 - y0
            length = (dx * dx + dy * dy) ** 0.5 or 1
            nx, ny = -dy / length * width / 2, dx / length * width / 2
            self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)

    def dot(self, x, y, colour):
        self.rect(x, y, 1, 1, colour)

    def half(self, col, row, upper):
        """The colours in one half of a cell (1-based), most first, with their shares."""
        counts = {}
        top = 2 * (row - 1) * SAMPLES_Y + (0 if upper else SAMPLES_Y)
        for sy in range(top, top + SAMPLES_Y):
            for sx in range((col - 1) * SAMPLES_X, col * SAMPLES_X):
                v = self.samples[sy][sx]
                counts[v] = counts.get(v, 0) + 1
        total = SAMPLES_X * SAMPLES_Y
        return sorted(((n / total, v) for v, n in counts.items()), reverse=True)

    def to_canvas(self):
        c = Canvas(self.rows)
        for row in range(1, self.rows + 1):
            for col in range(1, WIDTH + 1):
                c.put(col, row, self.cell(col, row))
        return c

    def cell(self, col, row):
        upper, lower = self.half(col, row, True), self.half(col, row, False)
        if upper[0][0] >= 0.75 and lower[0][0] >= 0.75:
            return half_cell(upper[0][1], lower[0][1])
        # An edge runs through the cell: the two colours it divides, shaded
        # by how much of the cell each covers.
        share = {}
        for part in (upper, lower):
            for amount, v in part:
                share[v] = share.get(v, 0) + amount / 2
        (a_share, a), (b_share, b) = sorted(((s, v) for v, s in share.items()), reverse=True)[:2] + \
            ([(0, 0)] if len(share) == 1 else [])
        if a >= 8 and b >= 8 or a == b:
            return half_cell(upper[0][1], lower[0][1])
        light, dark = (a, b) if b < 8 else (b, a)
        amount = share[light] / (share[light] + share[dark])
        for limit, ch in SHADES:
            if amount < limit:
                return (ch, light, dark) if ch != "░" or amount > 0.12 else (" ", 7, dark)
        return ("█", light, 0) if light >= 8 else (" ", 7, light)
