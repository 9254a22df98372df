"""Each theme's sky: a day panorama above a night one, a quarter turn wide and 45 degrees high.

The game's camera sees only the lowest 14 degrees, and the fog washes out the lowest 4.
"""
import numpy as np
from PIL import Image

from _colours import *
from kit import Canvas
from kit.paths import output

WIDTH, HEIGHT = 2048, 512
SIDE = 1024  # of the saved picture
PER_DEGREE = WIDTH / 90
NIGHT = ((0, "#2a3c8c"), (5, "#28358a"), (13, "#161d5c"), (45, "#090c30"))
MOONLIT_WINDOW = "#ffd98a"


class Sky:
    """Drawn in degrees: x from straight ahead, and y up from the horizon. What crosses a side comes in at the other."""

    def __init__(self, stops, night):
        self.night, self.stops = night, NIGHT if night else stops
        self.canvas, self.chance = Canvas(WIDTH, HEIGHT), np.random.default_rng(11)
        if night:
            self.stars()

    def _places(self, points):
        return [[((x + 45 + turn) * PER_DEGREE, HEIGHT * (1 - y / 45)) for x, y in points] for turn in (-90, 0, 90)]

    def shape(self, points, colour):
        for place in self._places(list(points)):
            self.canvas.polygon(place, colour)

    def block(self, x, width, low, high, colour):
        self.shape([(x - width / 2, low), (x + width / 2, low), (x + width / 2, high), (x - width / 2, high)], colour)

    def oval(self, x, y, width, height, colour, floor=-90):
        angles = np.linspace(0, 2 * np.pi, 40)
        self.shape(zip(x + width * np.cos(angles), np.maximum(y + height * np.sin(angles), floor)), colour)

    def tone(self, by_day, depth):
        """A silhouette's colour; `depth` runs from 0 for the nearest to 1 for the farthest."""
        return blend("#172060", "#232f7c", depth) if self.night else by_day

    def stars(self):
        for x, y, size in np.random.default_rng(5).random((260, 3)):
            radius = 0.04 + 0.07 * size**3
            self.oval(x * 90 - 45, 5 + y * y * 38, radius, radius, "#dfe6ff")

    def orb(self, x, y, radius, colour):
        for spread, alpha in ((2.3, 0.07), (1.75, 0.14), (1.3, 0.25), (1, 1)):
            self.oval(x, y, radius * spread, radius * spread, faded(colour, alpha))

    def moon(self):
        self.orb(-3.5, 8.8, 1.5, "#fff6d6")
        for x, y, radius in ((-4, 9.2, 0.35), (-2.9, 8.4, 0.42), (-3.8, 8, 0.2)):
            self.oval(x, y, radius, radius, "#e6dcbc")

    def clouds(self, lit, shaded):
        if self.night:
            self.moon()
            lit, shaded = "#36448f", "#29357e"
        for x, y, size in ((-6, 11.4, 1), (6.5, 8.2, 0.8), (-14, 7.6, 0.9), (16, 12, 1.2), (-26, 13, 1.4), (30, 8.5, 1),
                           (41, 15, 1.5), (-38, 9, 0.9), (-8, 19, 1.6), (22, 22, 1.7)):
            for colour, lift in ((shaded, 0), (lit, 0.3)):
                for along, up, radius in ((-2.3, 0.3, 0.9), (-1, 0.9, 1.3), (0.7, 1, 1.6), (2.3, 0.35, 1)):
                    self.oval(x + (along - lift / 3) * size, y + up * size * 0.8, radius * size, radius * size * 0.8,
                              colour, y + lift * size)

    def ridge(self, height, waves, colour):
        x = np.linspace(-45, 45, 361)
        y = height + sum(size * np.sin(np.radians(x * 4 * count) + count) for count, size in waves)
        self.shape([(-45, 0), *zip(x, y), (45, 0)], colour)

    def image(self):
        degrees = np.linspace(45, 0, HEIGHT)
        heights, colours = zip(*self.stops)
        column = np.stack([np.interp(degrees, heights, channel) for channel in np.array([*map(rgba, colours)]).T], 1)
        wash = Image.fromarray((np.repeat(column[:, None], WIDTH, 1) * 255).round().astype(np.uint8))
        return Image.alpha_composite(wash, self.canvas.image.resize((WIDTH, HEIGHT), Image.BOX)).convert("RGB")


def downtown(night):
    sky = Sky(((0, "#c4e6fb"), (5, "#9ed8fd"), (14, "#4aaefa"), (45, "#2b7fe8")), night)
    sky.clouds(WHITE, "#d3e9ff")
    for depth, colour, tallest in ((1, "#a3cdf5", 8.2), (0, "#86b4ea", 5.8)):
        for x in np.arange(-45 + depth, 45, 2.25):
            width, top = sky.chance.uniform(1.4, 2.1), sky.chance.uniform(0.45, 1) * tallest
            sky.block(x, width, 0, top, sky.tone(colour, depth))
            sky.block(x, width * sky.chance.choice((0.08, 0.6)), 0, top + 0.7, sky.tone(colour, depth))
            for y in np.arange(1, top - 0.4, 0.55):
                for across in (-0.27, 0, 0.27):
                    if sky.chance.random() < (0.4 if night else 0.8):
                        sky.block(x + across * width, 0.22, y, y + 0.26,
                                  blend(MOONLIT_WINDOW, NAVY, 0.2 + 0.3 * depth) if night else lighter(colour, 0.3))
    return sky


def seaside(night):
    sky = Sky(((0, "#c2f5f2"), (5, "#9ff0f2"), (14, "#37c8f2"), (45, "#1794e8")), night)
    if not night:
        sky.orb(-9.5, 11, 1.7, "#fffbd9")
    sky.clouds(WHITE, "#cdf3fb")
    for x, width, height, depth in ((11, 10, 5.6, 1), (22, 9, 7.5, 1), (4, 5, 3.4, 0), (17, 8, 4, 0),
                                    (-13, 3.4, 3.2, 1), (-16, 3, 2.3, 0), (-34, 6, 4, 1), (34, 8, 4.4, 0)):
        across = np.linspace(-1, 1, 41)
        sky.shape(zip(x + across * width * 1.3, height * (0.5 + 0.5 * np.cos(across * np.pi))**0.8),
                  sky.tone("#7ad6cd" if depth else "#5cc7ae", depth))
    return sky


def old_town(night):
    sky = Sky(((0, "#ffe2b8"), (5, "#ffd3a0"), (10, "#fbb9a4"), (17, "#b9a6e6"), (45, "#6a86e0")), night)
    if not night:
        sky.orb(-3.5, 7.6, 2, "#fff6d0")
    sky.clouds("#fff1dc", "#fbc2b0")
    sky.ridge(5, ((3, 1.2), (8, 0.7), (19, 0.25)), sky.tone("#e6b0b4", 1))
    stone = sky.tone("#c795ac", 0)
    sky.ridge(2.6, ((2, 0.6), (5, 0.5)), stone)
    sky.oval(3, 0, 6, 4.4, stone)
    sky.block(3, 4.2, 0, 5.6, stone)
    for x, width, top in ((0.9, 0.9, 6.4), (2.4, 1.2, 8), (3.7, 0.8, 7), (5.1, 0.9, 6.2), (-19, 0.9, 5.5), (26, 1, 6)):
        sky.block(x, width, 0, top, stone)
        sky.shape([(x - width * 0.7, top), (x + width * 0.7, top), (x, top + width * 1.6)], stone)
        sky.block(x, 0.22, top - 0.8, top - 0.35, MOONLIT_WINDOW if night else lighter(stone, 0.3))
    return sky


for theme in (downtown, seaside, old_town):
    both = Image.new("RGB", (WIDTH, 2 * HEIGHT))
    for night in (False, True):
        both.paste(theme(night).image(), (0, HEIGHT * night))
    both.resize((SIDE, SIDE), Image.LANCZOS).save(output(f"textures/world/sky_{theme.__name__}.png"), optimize=True)
