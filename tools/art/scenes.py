"""The issue's drawn pictures: every shape below is placed by hand, in pixels
(80 across, two to a cell down), back to front, the way an artist blocks in
a picture before shading it. painter.py turns them into cells."""

from painter import Painter

# Colours by name, as the artist picks them from the sixteen.
BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, GREY = range(8)
DARK, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN, LIGHT_RED, PINK, YELLOW, WHITE = range(8, 16)


def lighthouse():
    """A lighthouse on a cliff at night, its beam across the sky, the moon on the sea."""
    p = Painter(30, ground=BLACK)
    # sky: night at the top, deep blue towards the horizon, in ragged bands
    p.polygon([(0, 27), (14, 25), (30, 28), (47, 26), (63, 29), (80, 27), (80, 44), (0, 44)], BLUE)
    p.polygon([(0, 41), (20, 40), (41, 42), (60, 40), (80, 41), (80, 44), (0, 44)], LIGHT_BLUE)
    # stars, one by one
    for x, y, c in [(4, 3, WHITE), (11, 9, GREY), (23, 2, GREY), (31, 7, WHITE), (38, 13, GREY), (44, 4, GREY),
                    (58, 3, WHITE), (71, 3, GREY), (76, 12, WHITE), (6, 16, GREY), (34, 18, GREY), (55, 17, GREY)]:
        p.dot(x, y, c)
    # the moon, a crescent, and a cloud across it
    p.ellipse(47, 6, 4.5, 4.5, WHITE)
    p.ellipse(45, 5, 4, 4, BLACK)
    p.ellipse(53, 9, 6, 1.5, DARK)
    # the beam: a wide pale cone and a bright core, from the lantern to the right
    p.polygon([(25, 13), (80, 6), (80, 24)], BROWN)
    p.polygon([(25, 14), (80, 11.5), (80, 17.5)], YELLOW)
    p.polygon([(19, 14), (0, 9), (0, 17)], BROWN)
    # the cliff, rock on rock, lit from the lantern's side
    p.polygon([(0, 36), (9, 33), (16, 31), (30, 32), (37, 37), (41, 43), (45, 48), (0, 48)], DARK)
    p.polygon([(16, 31), (30, 32), (35, 35), (27, 35), (20, 34)], GREY)
    p.polygon([(30, 32), (37, 37), (41, 43), (37, 41), (33, 36)], GREY)
    p.polygon([(2, 41), (12, 38), (20, 40), (14, 43)], GREY)
    # the tower: a tapering column in red and white bands
    p.polygon([(18, 32), (20, 17), (25, 17), (27, 32)], WHITE)
    for top, bottom in ((17, 21), (25, 29)):
        def side(y, left):
            return 20 - 2 * (y - 17) / 15 if left else 25 + 2 * (y - 17) / 15
        p.polygon([(side(top, True), top), (side(top, False), top), (side(bottom, False), bottom),
                   (side(bottom, True), bottom)], LIGHT_RED)
    p.polygon([(24.5, 17), (25, 17), (27, 32), (25.5, 32)], GREY)  # the shaded side
    p.rect(21, 23, 1.2, 2, BLACK)  # a window
    # the gallery, the lantern and its roof
    p.rect(18.5, 16, 8, 1.2, DARK)
    p.rect(20, 12, 5, 4, YELLOW)
    p.rect(21.5, 12, 2, 4, WHITE)
    p.polygon([(19, 12.2), (22.5, 8.5), (26, 12.2)], RED)
    p.dot(22, 7.5, LIGHT_RED)
    # the sea: dark water, long swells placed stroke by stroke, the moon's path
    p.polygon([(0, 44), (80, 44), (80, 60), (0, 60)], BLUE)
    p.polygon([(41, 43), (45, 48), (60, 48), (50, 44)], BLUE)
    for y, x0, x1, c in [(54, 64, 76, CYAN), (49, 3, 22, CYAN), (50, 30, 47, LIGHT_BLUE), (52, 52, 75, CYAN),
                         (54, 8, 30, LIGHT_BLUE), (56, 40, 58, CYAN), (58, 2, 16, CYAN), (58, 66, 79, LIGHT_BLUE)]:
        p.stroke([(x0, y), ((x0 + x1) / 2, y - 0.6), (x1, y)], 0.9, c)
    for y, half_width in ((45, 2), (47, 3), (49, 2.5), (51, 4), (53, 3), (55, 5), (57, 3.5), (59, 6)):
        p.stroke([(48 - half_width, y), (48 + half_width, y)], 0.8, WHITE if y < 50 else GREY)
    # spray at the foot of the cliff
    p.ellipse(43, 48.5, 3, 1, GREY)
    p.ellipse(39, 46.5, 1.5, 0.8, WHITE)
    c = p.to_canvas()
    c.text(61, 29, " the lighthouse ", 8, 0)
    return c, "Lighthouse"


def cat():
    """The editors' cat asleep on the keyboard, in front of the monitor's glow."""
    p = Painter(26, ground=BLACK)
    # the monitor behind: its case, the glowing screen, a few lines of text
    p.polygon([(12, 2), (68, 2), (70, 4), (70, 34), (10, 34), (10, 4)], GREY)
    p.polygon([(10, 30), (70, 30), (70, 34), (10, 34)], GREY)
    p.polygon([(15, 5), (65, 5), (65, 28), (15, 28)], BLUE)
    for y, x0, x1 in ((7, 18, 44), (9, 18, 58), (11, 18, 51), (13, 18, 35), (17, 18, 56), (19, 18, 48)):
        p.rect(x0, y, x1 - x0, 0.9, LIGHT_CYAN if y == 7 else CYAN)
    p.rect(18, 21, 2, 1, WHITE)  # the cursor
    p.rect(63, 31, 2, 1.2, LIGHT_GREEN)  # the power light
    # the keyboard, in perspective, and its rows of keys
    p.rect(0, 34, 80, 18, BROWN)  # the desk
    p.polygon([(6, 39), (74, 39), (78, 52), (2, 52)], GREY)
    for y, x0, x1 in ((40.5, 8, 72), (43, 6.5, 73.5), (45.5, 5, 75), (48, 3.5, 76.5)):
        x = x0
        while x < x1 - 3:
            p.rect(x, y, 3, 1.5, WHITE)
            p.rect(x, y + 1.5, 3, 0.6, DARK)
            x += 4
    # the cat: a curled body, the head on its paws, the tail round the front
    p.ellipse(46, 38, 17, 8.5, BLACK)
    p.ellipse(46, 35, 14, 4.5, DARK)              # the monitor's light along its back
    p.ellipse(46, 37, 14.5, 5.5, BLACK)
    p.ellipse(26, 38, 8, 6.5, BLACK)              # the head
    p.polygon([(19.5, 34), (20.5, 28), (25, 32.5)], BLACK)  # the ears
    p.polygon([(27, 32), (31.5, 28), (32.5, 34.5)], BLACK)
    p.polygon([(20.8, 33), (21.3, 30), (23.6, 32.6)], PINK)
    p.polygon([(28.3, 32.3), (30.8, 30), (31.1, 33.5)], PINK)
    p.stroke([(21.5, 38.5), (24.5, 39.4)], 0.8, LIGHT_GREEN)  # closed eyes, asleep
    p.stroke([(27.5, 39.4), (30.5, 38.5)], 0.8, LIGHT_GREEN)
    p.dot(25.5, 40.6, PINK)                       # the nose
    for y0, y1 in ((41, 40), (42, 42.5)):
        p.stroke([(21, y0), (12, y1)], 0.45, WHITE)
        p.stroke([(30, y0), (39, y1)], 0.45, WHITE)
    p.ellipse(29, 44.5, 6, 2.2, BLACK)            # the paws under the chin
    p.ellipse(26.5, 45, 1.5, 1, GREY)
    p.ellipse(31.5, 45, 1.5, 1, GREY)
    p.stroke([(62, 40), (67, 44), (61, 47.5), (49, 48), (39, 47.5)], 2.8, BLACK)  # the tail
    p.stroke([(62.5, 40.5), (66.5, 43.8)], 0.7, DARK)
    p.stroke([(40, 47.5), (36.5, 47.3)], 2.4, DARK)  # its tip
    c = p.to_canvas()
    c.text(26, 26, " do not disturb the editor ", 7, 0)
    for col, ch in ((58, "z"), (61, "Z"), (64, "Z")):
        c.put(col, 13 - (col - 58) // 3, (ch, 15, 1))
    return c, "Sleeping Editor"


def chrome_logo():
    """VESK in slanted chrome letters with a sky reflected in their upper half,
    a horizon line through the middle and a drop shadow, on a starfield."""
    p = Painter(25, ground=BLACK)
    for x, y in [(3, 4), (9, 40), (15, 8), (27, 44), (33, 3), (48, 43), (56, 6), (66, 41), (74, 5), (77, 30),
                 (2, 28), (40, 47)]:
        p.dot(x, y, GREY if (x + y) % 3 else WHITE)
    slant = 0.3  # letters lean right: x moves this much per pixel up

    def lean(points, dx=0, dy=0):
        return [(x + (34 - y) * slant + dx, y + dy) for x, y in points]

    letters = [
        # V: two strokes meeting at the foot
        [(5, 14), (11, 14), (15, 27), (19, 14), (25, 14), (18, 34), (12, 34)],
        # E: a spine and three arms
        [(27, 14), (40, 14), (40, 18), (32.5, 18), (32.5, 22), (38, 22), (38, 26), (32.5, 26), (32.5, 30), (40, 30),
         (40, 34), (27, 34)],
        # S: a band that turns twice
        [(45, 14), (57, 14), (57, 18), (49.5, 18), (49.5, 22), (55, 22), (58, 25), (58, 31), (55, 34), (42, 34),
         (42, 30), (52.5, 30), (52.5, 26), (47, 26), (44, 23), (44, 17)],
        # K: a spine, an arm up, a leg down
        [(60, 14), (65.5, 14), (65.5, 21.5), (71, 14), (77, 14), (70, 23.5), (77, 34), (71, 34), (65.5, 26.5),
         (65.5, 34), (60, 34)],
    ]
    for shape in letters:
        p.polygon(lean(shape, 1, 1), BLUE)  # the shadow
    for shape in letters:
        p.polygon(lean(shape), LIGHT_BLUE)
    # the chrome: sky above the horizon, ground below, cut to each letter
    for top, bottom, colour in ((14, 16, WHITE), (16, 21, LIGHT_CYAN), (24, 25.5, DARK), (25.5, 34, CYAN)):
        for shape in letters:
            clip = Painter(25)
            clip.polygon(lean(shape), 1)
            for sy in range(int(top * 4), int(bottom * 4)):
                row, mask = p.samples[sy], clip.samples[sy]
                for sx, inside in enumerate(mask):
                    if inside:
                        row[sx] = colour
    # the glint on the E and the horizon line
    p.polygon([(37.5, 15), (38.5, 11.5), (39.5, 15), (38.5, 18.5)], WHITE)
    p.stroke([(0, 38), (80, 38)], 0.8, BLUE)
    p.stroke([(10, 40), (70, 40)], 0.6, BLUE)
    c = p.to_canvas()
    for i, ch in enumerate("m a g a z i n e   ·   i s s u e   x 0 0 5"):
        c.put(20 + i, 22, (ch, 7 if ch.isalpha() else 12 if ch.isdigit() else 8, 0))
    return c, "Chrome"


def sysop():
    """The sysop at the board's machine late at night: seen from behind, lit by
    the screen, a window with the town's lights behind the desk."""
    p = Painter(25, ground=BLACK)
    # the window: frame, night sky, the town's roofs and lit windows
    p.rect(44, 2, 32, 22, DARK)
    p.rect(45.5, 3.5, 29, 19, BLUE)
    p.polygon([(45.5, 22.5), (45.5, 16), (50, 16), (50, 13), (55, 13), (55, 17), (60, 17), (62, 14), (64, 17),
               (68, 17), (68, 12), (72, 12), (72, 16), (74.5, 16), (74.5, 22.5)], BLACK)
    for x, y in [(47, 18), (52, 15), (53, 19), (57, 19), (65, 19), (69, 14), (70, 18), (73, 18)]:
        p.rect(x, y, 1, 1, YELLOW)
    p.ellipse(70, 7, 2.5, 2.5, WHITE)
    p.rect(59.5, 3.5, 1, 19, DARK)  # the window's cross
    p.rect(45.5, 12.5, 29, 1, DARK)
    # the desk and the machine on it
    p.rect(0, 36, 80, 3, BROWN)
    p.rect(0, 39, 80, 11, BLACK)
    p.rect(3, 38.5, 74, 0.8, DARK)
    p.polygon([(6, 12), (38, 12), (40, 14), (40, 34), (4, 34), (4, 14)], GREY)  # the monitor
    p.rect(8, 15, 28, 16, BLUE)
    for y, x1, colour in ((17, 30, LIGHT_CYAN), (19, 24, WHITE), (21, 33, CYAN), (23, 28, CYAN), (25, 20, YELLOW),
                          (27, 26, CYAN)):
        p.rect(10, y, x1 - 10, 0.9, colour)
    p.polygon([(16, 34), (28, 34), (30, 36), (14, 36)], DARK)  # its stand
    p.rect(52, 30, 18, 6, GREY)  # the modem, its lights
    for x, colour in ((55, LIGHT_RED), (58, LIGHT_GREEN), (61, LIGHT_GREEN), (64, YELLOW)):
        p.rect(x, 32, 1.5, 1, colour)
    # the sysop: head and shoulders from behind, the screen's light on one side
    p.ellipse(30, 30, 7, 8, DARK)          # the head
    p.ellipse(27.5, 29, 4, 6.5, GREY)      # lit from the screen at the left
    p.ellipse(30.5, 30, 5.5, 7.5, DARK)
    p.polygon([(17, 50), (18, 42), (22, 38), (38, 38), (43, 42), (45, 50)], DARK)  # the shoulders
    p.polygon([(18, 50), (19, 42.5), (22.5, 38.8), (25, 38.5), (22, 43), (21, 50)], GREY)
    p.polygon([(26, 37), (34, 37), (33, 39.5), (27, 39.5)], DARK)  # the neck
    p.ellipse(30, 23, 6, 2, DARK)          # the headphones' band
    p.ellipse(23.5, 29, 1.6, 2.8, RED)
    p.ellipse(36.5, 29, 1.6, 2.8, RED)
    c = p.to_canvas()
    c.text(50, 25, " the sysop, 3 a.m. ", 8, 0)
    return c, "The Sysop"
