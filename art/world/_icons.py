"""What the town's signs show in place of words. Each draws on a clear canvas of 100 by 100."""
from _colours import *
from kit import Canvas, arc, star


def coffee(c):
    c.disc(76, 56, 15, WHITE)
    c.disc(76, 56, 7, "#ffffff00")
    c.rectangle(18, 38, 72, 82, WHITE, 16)
    c.rectangle(18, 36, 72, 56, WHITE)
    c.ellipse(45, 38, 24, 6, BROWN)
    c.rectangle(12, 82, 80, 90, CREAM, 4)
    for x in (34, 54):
        c.line([(x, 27), (x + 5, 19), (x, 10)], 5, CREAM)


def pizza(c):
    c.polygon([(16, 24), (84, 24), (50, 94)], YELLOW)
    c.line([(17, 22), (50, 15), (83, 22)], 15, WOOD)
    for x, y in ((39, 40), (61, 43), (49, 64)):
        c.disc(x, y, 8, RED)


def donut(c):
    for radius, colour in ((42, WOOD), (35, PINK), (16, WOOD), (11, "#ffffff00")):
        c.disc(50, 50, radius, colour)
    for i, (x, y) in enumerate(arc(26, 0, 315, 7, (50, 50))):
        c.line([(x - 2, y - i % 3), (x + 2, y + 2)], 3.5, (WHITE, CYAN, YELLOW)[i % 3])


def burger(c):
    c.ellipse(50, 42, 38, 27, APRICOT)
    c.rectangle(13, 62, 87, 84, APRICOT, 10)
    for y, colour in ((44, LIME), (52, RED), (59, BROWN)):
        c.rectangle(9, y, 91, y + 11, colour, 5)


def flower(c):
    for x, y in arc(25, 0, 300, 5, (50, 50)):
        c.disc(x, y, 16, PINK)
    c.disc(50, 50, 15, YELLOW)


def note(c):
    c.line([(38, 72), (38, 24), (76, 16), (76, 64)], 9, WHITE)
    c.ellipse(28, 74, 15, 12, WHITE)
    c.ellipse(66, 66, 15, 12, WHITE)


def cross(c):
    c.rectangle(36, 10, 64, 90, WHITE, 5)
    c.rectangle(10, 36, 90, 64, WHITE, 5)


def shirt(c):
    c.polygon([(34, 16), (50, 26), (66, 16), (94, 34), (82, 52), (72, 46), (72, 86), (28, 86), (28, 46), (18, 52),
               (6, 34)], CORAL)
    c.rectangle(28, 54, 72, 64, WHITE)


def film(c):
    c.polygon([(50 + x, 53 - y) for x, y in star(46, 21)], WHITE)


def cone(c):
    c.polygon([(29, 50), (71, 50), (50, 97)], WOOD)
    for x, y, colour in ((37, 42, MINT), (63, 42, CREAM), (50, 23, PINK)):
        c.disc(x, y, 18, colour)


def fish(c):
    c.polygon([(62, 50), (94, 26), (94, 74)], ORANGE)
    c.ellipse(42, 50, 36, 25, ORANGE)
    c.line([(46, 29), (52, 50), (46, 71)], 7, WHITE)
    c.disc(24, 45, 5, INK)


def anchor(c):
    c.line([(50, 24), (50, 86)], 9, WHITE)
    c.line([(34, 38), (66, 38)], 8, WHITE)
    c.line(arc(34, 5, 175, 8, (50, 52)), 9, WHITE)
    c.disc(50, 17, 10, WHITE)


def palm(c):
    c.disc(68, 50, 22, YELLOW)
    c.line([(38, 86), (36, 58), (42, 32)], 8, BROWN)
    for x, y in ((10, 40), (20, 14), (62, 10), (74, 36)):
        c.line([(42, 30), ((42 + x) / 2, (30 + y) / 2 - 6), (x, y)], 10, GREEN)
    c.line([(10 + 16 * i, 88 - 6 * (i % 2)) for i in range(6)], 9, CYAN)


def towers(c):
    for left, top, colour in ((8, 44, CORAL), (64, 32, JADE), (34, 10, WHITE)):
        c.rectangle(left, top, left + 30, 90, colour, 2)
        for y in range(top + 8, 82, 14):
            c.rectangle(left + 7, y, left + 23, y + 6, NAVY)


def castle(c):
    c.rectangle(20, 54, 80, 90, STONE)
    for x in (22, 78):
        c.rectangle(x - 12, 38, x + 12, 90, CHALK)
        c.polygon([(x - 17, 40), (x + 17, 40), (x, 8)], TERRACOTTA)
    c.rectangle(41, 64, 59, 98, TIMBER, 9)
    c.rectangle(0, 90, 100, 100, "#ffffff00")


def pretzel(c):
    for x in (32, 68):
        c.line(arc(20, 0, 360, 14, (x, 42)), 11, APRICOT)
    c.line(arc(38, 0, 180, 10, (50, 44)), 11, APRICOT)


def key(c):
    c.line(arc(15, 0, 360, 12, (26, 50)), 10, BUTTER)
    c.line([(42, 50), (88, 50), (88, 68)], 10, BUTTER)
    c.line([(72, 50), (72, 65)], 9, BUTTER)


def boot(c):
    c.rectangle(22, 14, 56, 76, APRICOT, 4)
    c.rectangle(22, 52, 88, 82, APRICOT, 14)
    c.rectangle(20, 78, 90, 88, CREAM, 3)
    c.rectangle(18, 12, 60, 26, CREAM, 4)


def cheese(c):
    c.polygon([(10, 46), (66, 20), (90, 46)], CREAM)
    c.rectangle(10, 46, 90, 80, BUTTER)
    for x, y, radius in ((28, 62, 8), (54, 68, 6), (74, 58, 7)):
        c.disc(x, y, radius, AMBER)


def soda(c):
    c.line([(52, 34), (58, 10), (74, 6)], 6, WHITE)
    c.polygon([(27, 34), (73, 34), (66, 94), (34, 94)], ORANGE)
    c.rectangle(22, 28, 78, 38, WHITE, 4)
    c.disc(50, 63, 12, CREAM)


def stamp(canvas, icon, x, y, size):
    """Lays an icon over what is there, centred on (x, y)."""
    drawing = Canvas(100, 100)
    icon(drawing)
    canvas.overlay(drawing, x - size / 2, y - size / 2, size, size)
