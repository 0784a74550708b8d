"""The issue's drawn pictures: every shape below is placed by hand, in pixels
(80 across, two to a cell down), back to front, the way an artist blocks in
a picture before shading it. painter.py turns them into cells."""

from painter import Painter

# Colours by name, as the artist picks them from the sixteen.
BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, GREY = range(8)
DARK, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN, LIGHT_RED, PINK, YELLOW, WHITE = range(8, 16)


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
