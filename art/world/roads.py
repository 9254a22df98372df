"""The road: its meshes, and for each theme a plain floor, a tunnel's threshold and a crossing's two surfaces.

A floor's picture is 6 wide and 8 long. It has fewer texels along the road than across it, which keeps the lane marks
sharp far ahead.
"""
import numpy as np
from PIL import Image

from _colours import *
from kit import UNLIT, Canvas, Node, plate, save
from kit.paths import output

ACROSS = 128  # texels to a unit, while painting


class Surface:
    """A stretch of road to paint on, in units: x from its middle and z from its far end."""

    def __init__(self, colour, length=8):
        self.canvas, self.colour, self.length = Canvas(6 * ACROSS, length * ACROSS // 2, colour), colour, length
        self.chance = np.random.default_rng(7)

    def patch(self, left, right, far, near, colour, radius=0):
        self.canvas.rectangle((left + 3) * ACROSS, far * ACROSS / 2, (right + 3) * ACROSS, near * ACROSS / 2, colour,
                              radius * ACROSS)

    def spot(self, x, z, radius, colour):
        self.canvas.ellipse((x + 3) * ACROSS, z * ACROSS / 2, radius * ACROSS, radius * ACROSS / 2, colour)

    def grit(self, count=420):
        for x, z, size, tone in self.chance.random((count, 4)):
            colour = lighter(self.colour, 0.07) if tone < 0.5 else darker(self.colour, 0.08)
            self.spot(x * 6 - 3, 0.1 + z * (self.length - 0.2), 0.015 + 0.035 * size**2, colour)

    def setts(self, width, length, tones):
        for row in range(round(self.length / length)):
            for x in np.arange(-3 - row % 2 * width / 2, 3, width):
                tone = blend(*tones, self.chance.random())
                self.patch(x + 0.015, x + width - 0.015, row * length + 0.02, (row + 1) * length - 0.02, tone, 0.055)

    def dashes(self, colour):
        for x in (-0.9, 0.9):
            for z in range(1, self.length, 4):
                self.patch(x - 0.06, x + 0.06, z, z + 2, colour, 0.02)

    def edges(self, gutter, line=None):
        for side in (-1, 1):
            self.patch(*sorted((side * 2.76, side * 3)), 0, self.length, gutter)
            for z in range(self.length + 1):
                self.patch(*sorted((side * 2.76, side * 3)), z - 0.025, z + 0.025, darker(gutter, 0.2))
            if line:
                self.patch(*sorted((side * 2.6, side * 2.68)), 0, self.length, line)

    def image(self, width):
        size = (width, width * self.length // 16)
        pixels = np.asarray(self.canvas.image.convert("RGB").resize(size, Image.BOX), float)
        x = np.linspace(-3, 3, size[0])
        tyre_tracks = sum(np.exp(-((x - lane - side) / 0.2)**2) for lane in (-1.8, 0, 1.8) for side in (-0.45, 0.45))
        light = 1.02 - 0.045 * tyre_tracks - 0.16 * np.clip((abs(x) - 2) / 1, 0, 1)**2
        return Image.fromarray(np.clip(pixels * light[:, None], 0, 255).astype(np.uint8))


def asphalt(colour, length=8):
    surface = Surface(colour, length)
    surface.grit()
    return surface


def downtown(length=8):
    return asphalt("#6a7190", length)


def seaside(length=8):
    return asphalt("#8391ad", length)


def old_town(length=8):
    surface = Surface("#766c80", length)
    surface.setts(0.4, 0.4, ("#8d8496", "#a0939c"))
    return surface


def tunnel(length=8):
    return asphalt("#5f6280", length)


def marked(paving, dashes, gutter, line):
    surface = paving()
    surface.dashes(dashes)
    surface.edges(gutter, line)
    return surface


def threshold(outside):
    """From the theme at its near end to the tunnel at its far end, with a drain and rumble strips between."""
    surface = marked(tunnel, *MARKS[tunnel])
    surface.canvas.image.paste(outside.canvas.image.crop((0, 0, outside.canvas.image.width,
                                                          outside.canvas.image.height // 2)),
                               (0, surface.canvas.image.height // 2))
    surface.patch(-3, 3, 3.7, 4.3, STEEL)
    for x in np.arange(-2.9, 3, 0.2):
        surface.patch(x - 0.05, x + 0.05, 3.8, 4.2, INK, 0.02)
    return surface


def junction(paving, paint):
    """10 long: the side road, and a zebra and a stop line at either end."""
    surface = paving(10)
    for far, line in ((0.8, 0.15), (7.7, 9.65)):
        surface.patch(-2.75, 2.75, line, line + 0.2, paint)
        for x in np.arange(-2.4, 2.5, 0.8):
            surface.patch(x - 0.23, x + 0.23, far, far + 1.5, paint, 0.03)
    return surface


def side_road(paving, paint):
    surface = paving()
    for z in (1, 5):
        surface.patch(-0.08, 0.08, z, z + 2, paint)
    return surface


def strip(width, length, repeats=1):
    """Lies along z, cut for the world's bend."""
    flat = plate((width, length)).pictured((0.001, 0, 0.999, repeats)).turn(pitch=90)
    return flat.cut("z", *np.arange(2 - length / 2, length / 2, 2))


def write(name, surface, width=512):
    surface.image(width).save(output(f"textures/world/{name}.png"), optimize=True)


MARKS = {downtown: (CHALK, "#9a9db5", "#e8d9a0"), seaside: (WHITE, BEACH, None),
         old_town: ("#fff0d8", "#b9a898", None), tunnel: ("#e6e6f0", "#7d819c", "#f0b45a")}

write("road_tunnel", marked(tunnel, *MARKS[tunnel]))
for theme in (downtown, seaside, old_town):
    road, name = marked(theme, *MARKS[theme]), theme.__name__
    write(f"road_{name}", road, 768 if theme is old_town else 512)
    write(f"threshold_{name}", threshold(road))
    write(f"junction_{name}", junction(theme, MARKS[theme][0]))
    write(f"side_road_{name}", side_road(theme, MARKS[theme][0]), 256)

arm = plate((4.8, 20)).pictured((0.1, 0, 0.9, 2.5)).turn(pitch=90, yaw=90).cut("z", 0).at(13)
save("world/road", *(Node(name, mesh, "road_downtown", light=UNLIT) for name, mesh in dict(
    Quarter=strip(6.04, 8), Start=strip(6.04, 48, 6), Junction=strip(6, 10), Arms=arm.around(2)).items()))
