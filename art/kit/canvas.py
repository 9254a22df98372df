"""Smooth-edged drawing for textures. Coordinates are pixels from the top left."""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from .palette import rgba
from .paths import FONT, output

OVERSAMPLING = 4


def _ink(colour):
    return tuple(int(round(channel * 255)) for channel in rgba(colour))


def _fine(points):
    return (np.ravel(points) * OVERSAMPLING).tolist()


class Canvas:
    """Shapes replace what is under them, alpha included."""

    def __init__(self, width, height, colour="#ffffff00"):
        self.image = Image.new("RGBA", (width * OVERSAMPLING, height * OVERSAMPLING), _ink(colour))
        self._draw = ImageDraw.Draw(self.image)

    def rectangle(self, left, top, right, bottom, colour, radius=0):
        self._draw.rounded_rectangle(_fine([left, top, right, bottom]), radius * OVERSAMPLING, _ink(colour))

    def ellipse(self, x, y, radius_x, radius_y, colour):
        self._draw.ellipse(_fine([x - radius_x, y - radius_y, x + radius_x, y + radius_y]), _ink(colour))

    def disc(self, x, y, radius, colour):
        self.ellipse(x, y, radius, radius, colour)

    def polygon(self, points, colour):
        self._draw.polygon(_fine(points), _ink(colour))

    def line(self, points, width, colour):
        self._draw.line(_fine(points), _ink(colour), round(width * OVERSAMPLING))
        for x, y in points:
            self.disc(x, y, width / 2, colour)

    def text(self, x, y, words, size, colour, outline=0, outline_colour="#000000"):
        """Centred on (x, y) by its ink."""
        font = ImageFont.truetype(FONT, round(size * OVERSAMPLING))
        left, top, right, bottom = font.getbbox(words)
        origin = (x * OVERSAMPLING - (left + right) / 2, y * OVERSAMPLING - (top + bottom) / 2)
        self._draw.text(origin, words, _ink(colour), font, stroke_width=round(outline * OVERSAMPLING),
                        stroke_fill=_ink(outline_colour))

    def paste(self, other, left, top):
        self.image.paste(other.image, (left * OVERSAMPLING, top * OVERSAMPLING))

    def overlay(self, other, left, top, width, height):
        """Lays another canvas, resized, over what is there."""
        left, top, width, height = (round(value) for value in _fine([left, top, width, height]))
        self.image.alpha_composite(other.image.resize((width, height), Image.BILINEAR), (left, top))

    def blur(self, radius):
        self.image.paste(self.image.filter(ImageFilter.GaussianBlur(radius * OVERSAMPLING)))

    def save(self, name, scale=1):
        """Writes data/textures/NAME.png, at scale 1, 2 or 4. Clear texels keep their colour."""
        channels = [channel.reduce(OVERSAMPLING // scale) for channel in self.image.split()]
        Image.merge("RGBA", channels).save(output(f"textures/{name}.png"), optimize=True)
