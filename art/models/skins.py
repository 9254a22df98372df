"""The driver's skins and the officer's uniform. The face is centred on x = 128; the back lies on both edges."""
from _figure import SIZE, SKINS, SWATCH_TOP, SWATCH_WIDTH, SWATCHES, TORSO_AREA
from kit import Canvas, arc, star
from kit.palette import *

FACE, EYES, MOUTH = 128, 60, 82
BACKS = (0, SIZE)
COLLAR, HEM = TORSO_AREA[1], TORSO_AREA[3]
SIDES = (-1, 1)


def dressed(face, shirt, hand, leg, shoe, nose, sleeve=None):
    canvas = Canvas(SIZE, SIZE, face)
    canvas.rectangle(0, COLLAR - 4, SIZE, SIZE, shirt)
    for i, colour in enumerate((sleeve or shirt, hand, leg, shoe, nose)):
        canvas.rectangle(i * SWATCH_WIDTH, SWATCH_TOP, (i + 1) * SWATCH_WIDTH, SIZE, colour)
    return canvas


def show_headgear(canvas, worn):
    for name in SKINS:
        left = SWATCHES.index(name) * SWATCH_WIDTH
        canvas.rectangle(left, SWATCH_TOP, left + SWATCH_WIDTH, SIZE, faded(WHITE, name == worn))


def hair(canvas, colour, fringe=40, nape=88):
    canvas.rectangle(0, 0, SIZE, fringe, colour)
    for x in BACKS:
        canvas.ellipse(x, 36, 84, nape - 36, colour)


def eyes(canvas, size=8):
    for side in SIDES:
        x = FACE + side * 16
        canvas.ellipse(x, EYES, size, size * 1.1, WHITE)
        canvas.ellipse(x - side, EYES + 0.5, size * 0.58, size * 0.7, INK)
        canvas.disc(x - side - 1.5, EYES - 2, size * 0.22, WHITE)


def brows(canvas, colour, frown=4):
    for side in SIDES:
        canvas.line([(FACE + side * 8, EYES - 10 + frown), (FACE + side * 25, EYES - 11)], 4, colour)


def grin(canvas, width=14):
    canvas.polygon(arc(width, 15, 165, 12, (FACE, MOUTH - 6)), "#7a1830")
    canvas.rectangle(FACE - width * 0.8, MOUTH - 2.5, FACE + width * 0.8, MOUTH + 1.5, WHITE, 1)


def cheeks(canvas, colour):
    for side in SIDES:
        canvas.ellipse(FACE + side * 29, 76, 7, 5, colour)


def tie(canvas, colour):
    canvas.polygon([(FACE - 22, COLLAR), (FACE + 22, COLLAR), (FACE, HEM - 10)], WHITE)
    canvas.polygon([(FACE, COLLAR), (FACE + 7, HEM - 26), (FACE, HEM - 14), (FACE - 7, HEM - 26)], colour)


def bandit():
    c = dressed(PEACH, WHITE, RUBBER, NAVY, INK, "#ffab80", sleeve=RUBBER)
    c.ellipse(FACE, 92, 36, 17, "#e6b094")
    c.rectangle(FACE - 66, 56, FACE + 66, 68, INK)
    hair(c, "#6e3d22", 30, 96)
    for side in SIDES:
        c.ellipse(FACE + side * 17, EYES, 20, 13, INK)
    eyes(c)
    brows(c, INK, 5)
    grin(c)
    for y in range(COLLAR + 4, HEM, 18):
        c.rectangle(0, y, SIZE, y + 9, INK)
    return c


def clown():
    c = dressed("#fff8f0", YELLOW, WHITE, BLUE, RED, RED, sleeve=GREEN)
    for x in range(-64, 80, 16):
        for back in BACKS:
            c.ellipse(back + x - 8, 66, 12, 24, ORANGE)
    for side in SIDES:
        c.polygon([(FACE + side * 16 + x * 0.75, EYES + y) for x, y in star(22, 14, 2)], BLUE)
    eyes(c, 7)
    c.line(arc(22, 25, 155, 12, (FACE, MOUTH - 16)), 13, RED)
    c.line(arc(22, 30, 150, 12, (FACE, MOUTH - 16)), 4, WHITE)
    for i, x in enumerate(range(0, SIZE + 1, 32)):
        c.disc(x, COLLAR + 34 + i % 2 * 14, 8, (RED, BLUE)[i % 2])
        c.ellipse(x, COLLAR + 6, 18, 10, WHITE)
    return c


def granny():
    c = dressed(PEACH, PINK, PEACH, PURPLE, BROWN, "#ffab80")
    hair(c, "#d5cbee", 34, 94)
    for x in range(8, SIZE, 20):
        c.disc(x, 34, 11, "#d5cbee")
        c.line([(x, 6), (x, 36 if abs(x - FACE) < 70 else 78)], 2, "#ad9fd6")
    cheeks(c, "#ff8f96")
    c.line([(FACE - 56, EYES - 3), (FACE + 56, EYES - 3)], 2.5, CRIMSON)
    for side in SIDES:
        c.disc(FACE + side * 16, EYES, 13.5, CRIMSON)
        c.disc(FACE + side * 16, EYES, 10.5, "#d8f2ff")
        c.disc(FACE + side * 56, 78, 4, WHITE)
    eyes(c, 7)
    c.line(arc(12, 35, 145, 8, (FACE, MOUTH - 7)), 3.5, CRIMSON)
    for x in range(0, SIZE + 1, 16):
        c.disc(x, COLLAR + 16, 6, WHITE)
        c.disc(x, COLLAR + 38 + x % 32 * 0.6, 3, CREAM)
    return c


def ninja():
    c = dressed("#3c4a94", "#3c4a94", PEACH, "#3c4a94", INK, "#3c4a94")
    c.rectangle(FACE - 38, 49, FACE + 38, 70, PEACH, 10)
    c.rectangle(0, 36, SIZE, 48, RED)
    c.rectangle(FACE - 14, 37, FACE + 14, 47, CHROME, 2)
    eyes(c, 7)
    brows(c, INK, 6)
    for x in (FACE, *BACKS):
        c.line([(x - 30, COLLAR + 6), (x + 20, HEM - 16)], 6, "#6672b8")
    c.rectangle(0, HEM - 22, SIZE, HEM - 10, RED)
    return c


def panda():
    fur = "#2c2c3e"
    c = dressed(WHITE, WHITE, fur, fur, fur, fur, sleeve=fur)
    for side in SIDES:
        c.line([(FACE + side * 16, EYES - 1), (FACE + side * 21, EYES + 5)], 22, fur)
        c.line(arc(6, 10, 170, 8, (FACE + side * 6, MOUTH - 3)), 2.2, fur)
    eyes(c, 6)
    for side in SIDES:
        c.ellipse(FACE + side * 34, 82, 7, 4.5, "#ffb3c4")
    c.rectangle(0, COLLAR - 4, SIZE, COLLAR + 30, fur)
    c.rectangle(0, COLLAR - 4, SIZE, COLLAR + 14, GREEN)
    return c


def robot():
    c = dressed("#a9c9de", "#7fa3c2", ORANGE, SLATE, ORANGE, SLATE, sleeve=STEEL)
    c.rectangle(0, 28, SIZE, 31, SLATE)
    c.rectangle(FACE - 38, 46, FACE + 38, 71, INK, 10)
    c.rectangle(FACE - 20, 79, FACE + 20, 91, INK, 3)
    for side in SIDES:
        c.rectangle(FACE + side * 17 - 8, 51, FACE + side * 17 + 8, 66, CYAN, 5)
    for x in range(FACE - 17, FACE + 16, 7):
        c.rectangle(x, 81, x + 5, 89, YELLOW)
    for x in BACKS:
        c.rectangle(x - 28, 42, x + 28, 84, SLATE, 6)
        for y in (48, 59, 70):
            c.rectangle(x - 21, y, x + 21, y + 6, CYAN, 3)
    for x in (FACE, *BACKS):
        c.rectangle(x - 26, COLLAR + 20, x + 26, COLLAR + 46, INK, 4)
        for offset, colour in ((-15, RED), (0, YELLOW), (15, LIME)):
            c.disc(x + offset, COLLAR + 33, 5.5, colour)
    return c


def agent():
    skin = "#b9794e"
    c = dressed(skin, "#3b4058", skin, "#3b4058", INK, darker(skin, 0.1))
    hair(c, RUBBER, 30, 92)
    c.rectangle(FACE - 62, 53, FACE + 62, 57, INK)
    for side in SIDES:
        x = FACE + side * 17
        c.rectangle(x - 14, 53, x + 14, 70, INK, 6)
        c.line([(x - 6, 64), (x, 57)], 2.5, SKY)
    c.line([(FACE - 9, MOUTH + 3), (FACE + 4, MOUTH + 3), (FACE + 12, MOUTH - 1)], 3, WHITE)
    c.line([(FACE + 68 + i % 2 * 4, 66 + i * 4) for i in range(9)], 1.5, WHITE)
    c.rectangle(0, COLLAR - 4, SIZE, COLLAR + 12, WHITE)
    tie(c, RED)
    return c


def officer():
    c = dressed(PEACH, "#3a72e0", WHITE, NAVY, INK, "#ff9d7a")
    hair(c, BROWN, 34)
    eyes(c, 7)
    brows(c, BROWN, 5)
    c.ellipse(FACE, MOUTH + 6, 6, 5, "#7a1830")
    for side in SIDES:
        c.line([(FACE + side * 4, MOUTH - 3), (FACE + side * 17, MOUTH + 1)], 9, BROWN)
    tie(c, NAVY)
    c.polygon([(FACE + 30 + x, COLLAR + 30 - y) for x, y in star(10, 5)], GOLD)
    c.rectangle(0, HEM - 18, SIZE, HEM - 8, INK)
    c.rectangle(FACE - 9, HEM - 19, FACE + 9, HEM - 7, GOLD)
    return c


for painter in (bandit, clown, granny, ninja, panda, robot, agent):
    canvas = painter()
    show_headgear(canvas, painter.__name__)
    canvas.save(f"skins/{painter.__name__}", scale=2)
canvas = officer()
show_headgear(canvas, SKINS[0])  # the cap uses the first headgear swatch
canvas.save("objects/officer")
