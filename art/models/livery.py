"""Paints the atlas of windows, lamps, plates and signs that vehicles and obstacles share."""
import numpy as np

from _livery import CELLS, SIZE
from kit import Canvas, arc, blend, star
from kit.palette import *

PAINTERS = {}


def cell(background):
    def register(painter):
        PAINTERS[painter.__name__] = (background, painter)
    return register


def star_at(x, y, radius, tips=5, waist=0.48):
    return np.array(star(radius, radius * waist, tips)) * (1, -1) + (x, y)


@cell(NAVY)
def glass(c):
    for y in range(64):
        c.rectangle(0, y, 128, y + 1, blend("#74c8f5", "#27478f", y / 63))
        for left, width in ((50, 20), (77, 7)):
            c.rectangle(left - y * 0.45, y, left + width - y * 0.45, y + 1, blend("#d6f3ff", "#4c7cc4", y / 63))


@cell(CHROME)
def grille(c):
    c.rectangle(7, 8, 121, 56, INK, 12)
    for x in range(22, 110, 14):
        c.rectangle(x - 2.5, 8, x + 2.5, 56, CHROME)


@cell("#8c1428")
def tail_lamp(c):
    c.rectangle(6, 8, 42, 56, "#ff3b30", 6)
    c.rectangle(44, 8, 58, 56, "#ffb02e", 5)
    c.rectangle(11, 15, 34, 26, "#ffa090", 5)


@cell(CHROME)
def round_tail_lamp(c):
    for radius, colour in ((25, "#8c1428"), (22, "#ff3326"), (11, "#ff8a5c")):
        c.disc(32, 32, radius, colour)
    c.disc(24, 22, 4, WHITE)


@cell(STEEL)
def head_lamp(c):
    for radius, colour in ((26, "#ffe27a"), (19, "#fff7cf"), (11, WHITE)):
        c.disc(32, 32, radius, colour)


@cell(NAVY)
def police(c):
    c.text(128, 32, "POLICE", 64, WHITE)


@cell(CREAM)
def taxi(c):
    c.text(64, 32, "TAXI", 48, INK)


@cell(INK)
def plate(c):
    c.rectangle(6, 6, 122, 58, CREAM, 8)
    c.text(64, 32, "DASH", 39, NAVY)


@cell(WHITE)
def hazard(c):
    for x in range(-64, 256, 64):
        c.polygon([(x, 64), (x + 34, 64), (x + 74, 0), (x + 40, 0)], RED)


@cell(WHITE)
def checks(c):
    for i in range(16):
        c.rectangle(i * 16, i % 2 * 16, i * 16 + 16, i % 2 * 16 + 16, INK)


@cell(INK)
def route(c):
    c.text(128, 16, "42  DOWNTOWN", 27, YELLOW)


@cell(INK)
def route_seaside(c):
    c.text(128, 16, "7  SEAFRONT", 27, "#7df0ff")


@cell(INK)
def route_old_town(c):
    c.text(128, 16, "3  OLD TOWN", 27, "#ffe27a")


@cell(FOREST)
def dollar(c):
    c.text(32, 32, "$", 56, "#f4ffd9")


@cell(NAVY)
def badge(c):
    c.polygon(star_at(32, 32, 27, 6, 0.58), GOLD)
    c.disc(32, 32, 8, AMBER)


@cell(WHITE)
def seven(c):
    c.text(33, 34, "7", 56, INK)


@cell(WHITE)
def stop(c):
    c.disc(32, 32, 27, RED)
    c.rectangle(13, 26, 51, 38, WHITE, 2)


@cell(PURPLE)
def flames(c):
    t = np.linspace(0, 1, 24)
    for colour, share in ((RED, 1), (ORANGE, 0.8), (YELLOW, 0.55)):
        for y, length in ((17, 200), (32, 248), (47, 170)):
            spine, half = y + 6 * t * np.sin(t * 9 + y), 13 * (1 - t**2) * (0.4 + 0.6 * share)
            x = 4 + t * length * share
            c.polygon(np.r_[np.c_[x, spine - half], np.c_[x, spine + half][::-1]], colour)


@cell("#d9ffc9")
def bill(c):
    c.rectangle(10, 10, 246, 118, "#1f9e48", 8)
    c.rectangle(17, 17, 239, 111, "#52d868", 5)
    for x in (46, 210):
        c.disc(x, 64, 17, "#1f9e48")
        c.polygon(star_at(x, 64, 12), "#d9ffc9")
    c.ellipse(128, 64, 48, 50, "#d9ffc9")
    c.ellipse(128, 64, 42, 44, "#18873c")
    c.text(128, 64, "$", 80, "#f4ffe9")


@cell(WHITE)
def parcels(c):
    c.rectangle(8, 8, 248, 120, BLUE, 18)
    c.text(138, 50, "ZIPPY", 66, YELLOW)
    c.text(138, 96, "PARCELS", 34, WHITE)
    for y, left in ((34, 26), (50, 16), (66, 26)):
        c.line([(left, y), (40, y)], 6, WHITE)


def stamp_coin(c, groove, field, relief):
    c.disc(64, 64, 50, groove)
    c.disc(64, 67, 46, field)
    c.text(66, 69, "$", 88, groove)
    c.text(63, 64, "$", 88, relief)
    c.line(arc(56, 200, 250, 8, (64, 64)), 5, WHITE)


@cell("#ffdf4a")
def coin(c):
    stamp_coin(c, "#dd7f00", "#ffb912", "#fff6b8")


@cell("#f6f6f6")
def silver_coin(c):
    stamp_coin(c, "#858590", "#c2c2c8", WHITE)


@cell(RUBBER)
def hubcap(c):
    c.disc(32, 32, 29, CHROME)
    c.disc(32, 32, 24, STEEL)
    for x, y in arc(16, 0, 288, 4, (32, 32)):
        c.disc(x, y, 5.5, INK)
    c.disc(32, 32, 9, WHITE)


@cell(INK)
def number_plate(c):
    c.rectangle(6, 6, 122, 58, WHITE, 8)
    c.text(64, 32, "TT 58", 39, SLATE)


@cell("#fafafa")
def ribs(c):
    for x in range(1, 126, 32):
        c.rectangle(x + 8, 4, x + 13, 60, "#aeabc0")
        c.rectangle(x + 13, 4, x + 24, 60, "#dcdae4")


@cell(WHITE)
def tnt(c):
    c.text(64, 32, "TNT", 58, INK)


@cell(PINK)
def scoops(c):
    c.text(128, 32, "ICE CREAM", 45, WHITE, 3, "#c22f7a")


@cell(WHITE)
def cargo(c):
    c.text(64, 22, "CARGO", 33, NAVY)
    c.line([(x, 48 + 4 * np.sin(x / 5)) for x in range(14, 116, 2)], 6, BLUE)


@cell("#e0aa66")
def fragile(c):
    for x in (20, 44):
        c.polygon([(x, 8), (x + 11, 24), (x + 4, 24), (x + 4, 44), (x - 4, 44), (x - 4, 24), (x - 11, 24)], BROWN)
    c.rectangle(9, 49, 55, 55, BROWN)


@cell(WHITE)
def recycle(c):
    for start in (0, 120, 240):
        c.line(arc(18, start, start + 60, 6, (32, 32)), 7, FOREST)
        corners = ((9, start + 62), (27, start + 62), (18, start + 105))
        c.polygon([arc(radius, angle, angle, 1, (32, 32))[0] for radius, angle in corners], FOREST)


atlas = Canvas(*SIZE, WHITE)
for name, (left, top, width, height) in CELLS.items():
    background, painter = PAINTERS[name]
    canvas = Canvas(width, height, background)
    painter(canvas)
    atlas.paste(canvas, left, top)
atlas.save("objects/livery", scale=2)
