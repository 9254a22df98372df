"""The one sheet of pictures that every building uses, and its twin for the night.

From the game's camera a facade is seen almost edge on, where a square picture would blur away. So the sheet's right
quarter repeats the rest squeezed sideways, and faces that look at the road use that copy.
"""
from dataclasses import dataclass
from functools import partial
from typing import Callable

import numpy as np

import _icons as icons
from _colours import *
from kit import arc

WIDTH, HEIGHT, FULL_WIDTH = 2048, 2048, 1536
MARGIN = 12
DAY_GLASS, LIT_GLASS = ("#4f8fd0", "#93d0f5"), ("#ffc857", "#ffeaa6")


@dataclass
class Picture:
    draw: Callable  # takes a canvas and the glass's two colours
    width: int
    height: int
    night: str      # "dark", "window" (only its glass shines, and not in every one) or "sign" (what stands out of
                    # its ground shines; the ground is lit only a little)
    corner: float = 0  # the radius of its rounded corners: faces are cut to that outline, so none shows
    left: int = 0
    top: int = 0

    @property
    def region(self):
        return (self.left / WIDTH, self.top / HEIGHT, (self.left + self.width) / WIDTH,
                (self.top + self.height) / HEIGHT)


def squeezed(uvs):
    return uvs * (WIDTH / FULL_WIDTH - 1, 1) + (FULL_WIDTH / WIDTH, 0)


def picture_at(uv):
    return next(each for each in PICTURES.values()
                if each.region[0] <= uv[0] <= each.region[2] and each.region[1] <= uv[1] <= each.region[3])


# Windows and doors

def _pane(c, left, top, right, bottom, glass, radius=2):
    width, height = right - left, bottom - top
    c.rectangle(left, top, right, bottom, glass[0], radius)
    c.polygon([(left, bottom - 0.2 * height), (left, bottom - 0.55 * height), (right, top + 0.1 * height),
               (right, top + 0.1 * height + min(0.35 * height, width))], glass[1])
    c.rectangle(left, top, right, top + 5, darker(glass[0], 0.3))


def _sash(c, glass, blind=None):
    c.rectangle(0, 0, 80, 112, CHALK)
    _pane(c, 9, 10, 71, 96, glass)
    if blind:
        c.rectangle(9, 10, 71, 40, blind)
    c.rectangle(37, 10, 43, 96, CHALK)
    c.rectangle(9, 48, 71, 54, CHALK)
    c.rectangle(0, 106, 80, 112, GRANITE)


def _ribbon(c, glass):
    c.rectangle(0, 0, 200, 96, CHROME)
    for x in range(6, 190, 48):
        _pane(c, x, 6, x + 43, 90, glass)


def _shuttered(c, glass, shutter):
    c.rectangle(0, 0, 128, 112, shutter)
    for y in range(10, 104, 12):
        c.rectangle(5, y, 123, y + 4, darker(shutter, 0.25))
    c.rectangle(28, 0, 100, 112, WHITE)
    _pane(c, 36, 9, 92, 101, glass)
    c.rectangle(61, 9, 67, 101, WHITE)


def _leaded(c, glass):
    c.rectangle(0, 0, 88, 112, TIMBER)
    _pane(c, 9, 9, 79, 88, glass)
    for x in (31, 55):
        c.rectangle(x - 1, 9, x + 3, 88, CREAM)
    c.rectangle(9, 42, 79, 46, CREAM)
    for i, x in enumerate(range(8, 88, 12)):
        c.disc(x, 90, 9, LEAF)
        c.disc(x, 84 + i % 2 * 5, 5, (RED, PINK, WHITE)[i % 3])
    c.rectangle(0, 96, 88, 112, WOOD)


def _arched(c, glass):
    c.rectangle(0, 0, 80, 128, CHALK)
    c.disc(40, 40, 30, darker(glass[0], 0.3))
    _pane(c, 10, 40, 70, 116, glass)
    c.rectangle(37, 8, 43, 116, CHALK)
    c.rectangle(8, 40, 72, 45, CHALK)


def _porthole(c, glass):
    c.rectangle(0, 0, 80, 80, WHITE)
    c.disc(40, 40, 29, glass[0])
    c.line([(26, 44), (46, 24)], 10, glass[1])


def _door(c, glass, colour):
    c.rectangle(0, 0, 80, 128, CHALK)
    c.rectangle(9, 9, 71, 128, colour, 6)
    _pane(c, 20, 20, 60, 58, glass, 4)
    c.rectangle(20, 78, 60, 116, darker(colour, 0.2), 3)
    c.disc(63, 70, 4, BUTTER)


def _gate(c, glass):
    c.rectangle(0, 0, 96, 128, STONE)
    c.rectangle(10, 10, 86, 170, TIMBER, 38)
    for x in (29, 48, 67):
        c.rectangle(x - 1, 18, x + 1, 128, darker(TIMBER))
    for y in (54, 102):
        c.rectangle(10, y, 86, y + 7, IRON)


def _shutter(c, glass):
    c.rectangle(0, 0, 128, 112, IRON)
    for y in range(6, 112, 13):
        c.rectangle(6, y, 122, y + 11, CHROME)
    for x in (16, 50, 84):
        c.rectangle(x, 33, x + 28, 54, glass[0], 3)


def _shop(c, glass, frame, goods):
    c.rectangle(0, 0, 224, 128, frame)
    _pane(c, 10, 10, 150, 98, glass, 5)
    for x in (35, 80, 125):
        icons.stamp(c, goods, x, 72, 44)
    c.rectangle(6, 94, 154, 102, CHALK, 2)
    c.rectangle(14, 108, 146, 122, darker(frame, 0.2), 3)
    c.rectangle(160, 6, 218, 128, CHALK, 3)
    _pane(c, 168, 14, 210, 92, glass, 3)
    c.rectangle(168, 100, 210, 122, frame, 3)


# Signs

# The ground of a rounded sign runs out into its corners, which its faces cut away.

def _badge(c, glass, ground, icon):
    c.rectangle(0, 0, 112, 112, ground)
    icons.stamp(c, icon, 56, 56, 78)


def _board(c, glass, words, ground, ink=WHITE):
    c.rectangle(0, 0, 224, 64, ground)
    c.text(112, 32, words, min(52, 270 / len(words)), ink)


def _upright(c, glass, words, ground):
    c.rectangle(0, 0, 72, 256, ground)
    for y in range(8, 256, 16):
        c.disc(6, y, 3.5, LAMPLIGHT)
        c.disc(66, y, 3.5, LAMPLIGHT)
    for i, letter in enumerate(words):
        c.text(36, 10 + (i + 0.5) * 236 / len(words), letter, 54, WHITE)


def _poster(c, glass, words, ground, icon):
    c.rectangle(0, 0, 256, 144, ground)
    rim = arc(300, 0, 360, 20, (62, 72))
    for first, second in zip(rim[::2], rim[1::2]):
        c.polygon([(62, 72), first, second], lighter(ground, 0.2))
    icons.stamp(c, icon, 62, 72, 112)
    c.text(180, 72, words, 176 / len(words), WHITE, 4, darker(ground, 0.5))
    c.line([(0, 0), (256, 0), (256, 144), (0, 144), (0, 0)], 12, CHALK)


def _clock(c, glass):
    c.rectangle(0, 0, 128, 128, IRON)
    c.disc(64, 64, 54, CREAM)
    for x, y in arc(44, 0, 330, 11, (64, 64)):
        c.disc(x, y, 3.5, IRON)
    c.line([(44, 46), (64, 64), (92, 40)], 7, IRON)


def _signal(c, glass, open_lane):
    c.rectangle(0, 0, 80, 80, INK)
    strokes = ([(40, 16), (40, 62)], [(20, 42), (40, 63), (60, 42)]) if open_lane else (
        [(20, 20), (60, 60)], [(60, 20), (20, 60)])
    for stroke in strokes:
        c.line(stroke, 12, "#4dff7a" if open_lane else "#ff4038")


def _danger(c, glass):
    c.rectangle(0, 0, 96, 256, WHITE)
    for y in range(-112, 300, 56):
        c.polygon([(0, y + 64), (96, y), (96, y + 28), (0, y + 92)], RED)
    c.disc(48, 128, 42, WHITE)
    c.disc(48, 128, 36, RED)
    c.rectangle(22, 120, 74, 136, WHITE, 3)


# Surfaces, nearly white, for the vertex colours to tint. One covers about 4 by 2.

def _courses(c, glass, across, rows, joint, radius=2, spread=0.1, stagger=0.5):
    chance = np.random.default_rng(rows)
    width, height = 224 / across, 128 / rows
    c.rectangle(0, 0, 224, 128, joint)
    for row in range(rows):
        for column in range(-1, across):
            x, y = (column + row % 2 * stagger) * width, row * height
            c.rectangle(x + 0.8, y + 0.8, x + width - 0.8, y + height - 0.8, darker(WHITE, chance.random() * spread),
                        radius)


def _plaster(c, glass):
    c.rectangle(0, 0, 224, 128, WHITE)
    for x, y in ((14, 100), (30, 100), (22, 110), (188, 16), (196, 26), (104, 112), (180, 26)):
        c.rectangle(x, y, x + 14, y + 8, darker(WHITE, 0.1), 2)


def _planks(c, glass):
    c.rectangle(0, 0, 224, 128, WHITE)
    for y in range(13, 128, 16):
        c.rectangle(0, y, 224, y + 3, darker(WHITE, 0.15))


def _framing(c, glass):
    c.rectangle(0, 0, 224, 128, WHITE)
    for beam in ([(3, 3), (221, 3), (221, 124), (3, 124), (3, 3)], [(112, 0), (112, 128)], [(0, 92), (224, 92)],
                 [(3, 92), (30, 3)], [(221, 92), (194, 3)], [(3, 124), (56, 92), (112, 124), (168, 92), (221, 124)]):
        c.line(beam, 9, "#84563f")


def _scales(c, glass):
    chance = np.random.default_rng(3)
    c.rectangle(0, 0, 224, 128, darker(WHITE, 0.25))
    for row in range(6, -1, -1):
        for x in range(-22 + row % 2 * 11, 230, 22):
            c.rectangle(x, row * 21 - 16, x + 22, row * 21 + 20, darker(WHITE, 0.28), 10)
            c.rectangle(x + 1, row * 21 - 16, x + 21, row * 21 + 17, darker(WHITE, chance.random() * 0.13), 10)


def _catalogue():
    pictures = dict(white=Picture(lambda c, glass: c.rectangle(0, 0, 40, 40, WHITE), 40, 40, "dark"))

    def add(name, draw, width, height, night, corner=0, **options):
        pictures[name] = Picture(partial(draw, **options), width, height, night, corner)

    add("brick", _courses, 224, 128, "dark", across=9, rows=10, joint="#dcd6dc", spread=0.13)
    add("stone", _courses, 224, 128, "dark", across=6, rows=5, joint="#bdb5c2", radius=6, spread=0.15)
    add("slabs", _courses, 224, 128, "dark", across=4, rows=2, joint="#bdb9c9", spread=0.06, stagger=0)
    add("deck", _courses, 224, 128, "dark", across=8, rows=1, joint="#a8989c", spread=0.12)
    add("tiles", _courses, 224, 128, "dark", across=4, rows=6, joint="#c4c4d0", spread=0.07, stagger=0)
    for draw in (_plaster, _planks, _framing, _scales):
        add(draw.__name__[1:], draw, 224, 128, "dark")
    add("sash", _sash, 80, 112, "window")
    add("blind", _sash, 80, 112, "window", blind=CREAM)
    add("ribbon", _ribbon, 200, 96, "window")
    add("blue_shutters", _shuttered, 128, 112, "window", shutter=DENIM)
    add("green_shutters", _shuttered, 128, 112, "window", shutter="#3fae8c")
    add("leaded", _leaded, 88, 112, "window")
    add("arched", _arched, 80, 128, "window")
    add("porthole", _porthole, 80, 80, "window")
    add("blue_door", _door, 80, 128, "window", colour=DENIM)
    add("red_door", _door, 80, 128, "window", colour=CRIMSON)
    add("gate", _gate, 96, 128, "dark")
    add("shutter", _shutter, 128, 112, "window")
    add("clock", _clock, 128, 128, "sign")
    add("open", _signal, 80, 80, "sign", open_lane=True)
    add("closed", _signal, 80, 80, "sign", open_lane=False)
    add("danger", _danger, 96, 256, "sign")
    trades = dict(coffee=TIMBER, pizza=FOREST, donut=LAGOON, burger=CRIMSON, flower=FOREST, note=PLUM, cross="#22b573",
                  shirt=NAVY, film=CRIMSON, cone=DENIM, fish=NAVY, anchor=DENIM, pretzel=TIMBER, key=IRON,
                  boot=CRIMSON, cheese=FOREST)
    for trade, colour in trades.items():
        add(f"{trade}_shop", _shop, 224, 128, "sign", frame=colour, goods=getattr(icons, trade))
        add(trade, _badge, 112, 112, "sign", 22, ground=colour, icon=getattr(icons, trade))
    for place, colour in dict(towers=DENIM, palm=NAVY, castle=PLUM).items():
        add(place, _badge, 112, 112, "sign", 22, ground=colour, icon=getattr(icons, place))
    for words, colour in dict(CAFE=TIMBER, PIZZA=FOREST, DONUTS=PINK, BURGER=CRIMSON, CINEMA=NAVY, METRO=BLUE,
                              TAXI=IRON, SURF=TEAL, MARINA=DENIM, DINO=FOREST).items():
        add(words, _board, 224, 64, "sign", 12, words=words, ground=colour)
    for words, colour in dict(HOTEL=CRIMSON, DISCO=PURPLE, RADIO=BLUE, MOTEL=TEAL).items():
        add(words, _upright, 72, 256, "sign", words=words, ground=colour)
    add("soda_poster", _poster, 256, 144, "sign", words="SODA", ground=LAGOON, icon=icons.soda)
    add("palm_poster", _poster, 256, 144, "sign", words="RELAX", ground=CORNFLOWER, icon=icons.palm)
    add("note_poster", _poster, 256, 144, "sign", words="POP", ground=PINK, icon=icons.note)
    return pictures


def _shelved(pictures):
    """White comes first, for the faces that have no picture; then the rest from the tallest down."""
    x = y = shelf = 0
    for picture in [pictures["white"]] + sorted(list(pictures.values())[1:], key=lambda each: -each.height):
        if x + picture.width + 2 * MARGIN > FULL_WIDTH:
            x, y, shelf = 0, y + shelf, 0
        picture.left, picture.top = x + MARGIN, y + MARGIN
        x, shelf = x + picture.width + 2 * MARGIN, max(shelf, picture.height + 2 * MARGIN)
    if y + shelf > HEIGHT:
        raise ValueError("the pictures do not fit the sheet")
    return pictures


PICTURES = _shelved(_catalogue())
