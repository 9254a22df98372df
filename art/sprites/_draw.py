"""A small drawing kit for the sprites.

Shapes are plain geometry; `flat`, `line` and `solid` turn them into SVG markup. Only what
SDL2_image's SVG reader understands is emitted: no filters, masks, clips, CSS or text.
"""

import math
import re
import zlib
from pathlib import Path
from typing import NamedTuple

from matplotlib.font_manager import FontProperties
from matplotlib.path import Path as Outline
from matplotlib.textpath import TextPath

ROOT = Path(__file__).resolve().parents[2]
SPRITES = ROOT / "data" / "sprites"
FONT = FontProperties(fname="/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf")

NAVY = "#1b2350"


class Paint(NamedTuple):
    light: str
    base: str
    dark: str


GOLD = Paint("#ffec6e", "#ffb91d", "#d97d0a")
ORANGE = Paint("#ffb347", "#ff7a1f", "#c9500e")
RED = Paint("#ff7d6b", "#ee3b3b", "#ac1f35")
PINK = Paint("#ffaed6", "#ff64a8", "#c93a82")
PURPLE = Paint("#c693ff", "#8c4fe8", "#5f2fb0")
BLUE = Paint("#62cdff", "#2389f0", "#1758b8")
ICE = Paint("#e2fbff", "#7fdcff", "#3fa5dd")
TEAL = Paint("#6ff0d8", "#17b8a6", "#0d817f")
GREEN = Paint("#9bec4f", "#3fba35", "#22812f")
GREY = Paint("#ccd3e2", "#97a1ba", "#666f8e")
SLATE = Paint("#525d8c", "#323b6b", "#232a55")
WHITE = Paint("#ffffff", "#e6eefc", "#b4c2e0")
CREAM = Paint("#fffaea", "#ffedc4", "#e6c58a")
WOOD = Paint("#f2bc72", "#d4893c", "#9a5a26")


class Shape(NamedTuple):
    tag: str  # an element that still lacks its paint
    top: float
    bottom: float


def rect(x, y, width, height, radius=0):
    return Shape(f'<rect x="{x:g}" y="{y:g}" width="{width:g}" height="{height:g}" rx="{radius:g}"', y, y + height)


def circle(x, y, radius):
    return Shape(f'<circle cx="{x:g}" cy="{y:g}" r="{radius:g}"', y - radius, y + radius)


def path(steps):
    """A path of absolute M, L, Q, C and Z steps."""
    heights = [float(number) for number in re.findall(r"-?[\d.]+", steps)[1::2]]
    return Shape(f'<path d="{steps}"', min(heights), max(heights))


def polygon(points):
    return path("M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points) + "Z")


def oval(x, y, rx, ry):
    kx, ky = rx * 0.5523, ry * 0.5523
    return path(
        f"M{x - rx:g} {y:g}C{x - rx:g} {y - ky:g} {x - kx:g} {y - ry:g} {x:g} {y - ry:g}"
        f"C{x + kx:g} {y - ry:g} {x + rx:g} {y - ky:g} {x + rx:g} {y:g}"
        f"C{x + rx:g} {y + ky:g} {x + kx:g} {y + ry:g} {x:g} {y + ry:g}"
        f"C{x - kx:g} {y + ry:g} {x - rx:g} {y + ky:g} {x - rx:g} {y:g}Z"
    )


def polar(x, y, radius, degrees):
    """The point at a bearing from (x, y): 0 is up, 90 is right."""
    return x + radius * math.sin(math.radians(degrees)), y - radius * math.cos(math.radians(degrees))


def arc(x, y, radius, start, end):
    points = [polar(x, y, radius, start + (end - start) * i / 40) for i in range(41)]
    return path("M" + "L".join(f"{px:.1f} {py:.1f}" for px, py in points))


def star(x, y, outer, inner, points=5):
    return polygon(polar(x, y, inner if i % 2 else outer, i * 180 / points) for i in range(points * 2))


def sparkle(x, y, radius):
    return path(
        f"M{x} {y - radius}Q{x} {y} {x + radius} {y}Q{x} {y} {x} {y + radius}"
        f"Q{x} {y} {x - radius} {y}Q{x} {y} {x} {y - radius}Z"
    )


def letters(text, x, y, height, max_width=math.inf):
    """The outlines of `text`, centred on (x, y), `height` tall and squeezed to `max_width`."""
    outline = TextPath((0, 0), text, size=100, prop=FONT)
    box = outline.get_extents()
    scale_y = height / box.height
    scale_x = min(scale_y, max_width / box.width)
    middle_x, middle_y = (box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2
    commands = {Outline.MOVETO: "M", Outline.LINETO: "L", Outline.CURVE3: "Q", Outline.CURVE4: "C"}
    steps = ""
    for points, code in outline.iter_segments(simplify=False):
        if code == Outline.CLOSEPOLY:
            steps += "Z"
            continue
        steps += commands[code] + " ".join(
            f"{x + (px - middle_x) * scale_x:.1f} {y - (py - middle_y) * scale_y:.1f}"
            for px, py in points.reshape(-1, 2)
        )
    return path(steps)


def _each(shapes):
    return [shapes] if isinstance(shapes, Shape) else list(shapes)


def flat(shapes, colour, opacity=1):
    fade = f' fill-opacity="{opacity:g}"' if opacity < 1 else ""
    return "".join(f'{shape.tag} fill="{colour}"{fade}/>\n' for shape in _each(shapes))


def line(shapes, colour, width, opacity=1, fill="none"):
    fade = f' stroke-opacity="{opacity:g}"' if opacity < 1 else ""
    return "".join(
        f'{shape.tag} fill="{fill}" stroke="{colour}" stroke-width="{width:g}"{fade}'
        ' stroke-linejoin="round" stroke-linecap="round"/>\n'
        for shape in _each(shapes)
    )


def _graded(shapes, kind, geometry, stops):
    body = "".join(
        f'<stop offset="{at:g}" stop-color="{colour}" stop-opacity="{opacity:g}"/>' for at, colour, opacity in stops
    )
    name = f"g{zlib.crc32((geometry + body).encode()):x}"
    gradient = f'<defs><{kind} id="{name}" gradientUnits="userSpaceOnUse" {geometry}>{body}</{kind}></defs>\n'
    return gradient + flat(shapes, f"url(#{name})")


def linear(shapes, start, end, stops):
    """`stops` are (offset, colour, opacity)."""
    geometry = f'x1="{start[0]:g}" y1="{start[1]:g}" x2="{end[0]:g}" y2="{end[1]:g}"'
    return _graded(shapes, "linearGradient", geometry, stops)


def radial(shapes, x, y, radius, stops):
    return _graded(shapes, "radialGradient", f'cx="{x:g}" cy="{y:g}" fx="{x:g}" fy="{y:g}" r="{radius:g}"', stops)


def shaded(shapes, top_colour, bottom_colour):
    shapes = _each(shapes)
    top, bottom = min(shape.top for shape in shapes), max(shape.bottom for shape in shapes)
    return linear(shapes, (0, top), (0, bottom), [(0, top_colour, 1), (1, bottom_colour, 1)])


def place(art, x=0, y=0, scale=1, turn=0, pivot=(0, 0)):
    """Scales and turns `art` about `pivot`, and puts the pivot at (x, y)."""
    moves = f"translate({x:g} {y:g}) rotate({turn:g}) scale({scale:g}) translate({-pivot[0]:g} {-pivot[1]:g})"
    return f'<g transform="{moves}">\n{art}</g>\n'


def put(icon, x, y, scale=1, turn=0):
    """Places a 128-pixel icon by its centre."""
    return place(icon, x, y, scale, turn, (64, 64))


def mirrored(art, width=128):
    return f'<g transform="translate({width} 0) scale(-1 1)">\n{art}</g>\n'


def solid(shapes, paint, edge=5, depth=0):
    """The house style: shapes merged under one navy outline, lit from above, `depth` thick."""
    shapes = _each(shapes)
    art = line(shapes, NAVY, edge * 2, fill=NAVY)
    if depth:
        layers = math.ceil(depth / 3)
        drops = [depth * (i + 1) / layers for i in range(layers)]
        art += "".join(place(art, y=drop) for drop in drops)
        art += "".join(place(flat(shapes, paint.dark), y=drop) for drop in drops)
    return art + shaded(shapes, paint.light, paint.base)


def tube(shapes, colour, width, edge=5):
    """An outlined stroke."""
    return line(shapes, NAVY, width + edge * 2) + line(shapes, colour, width)


def gloss(shape, width=5):
    return line(shape, "#ffffff", width, 0.75)


def title(text, x, y, height, paint, max_width=math.inf):
    return solid(letters(text, x, y, height, max_width), paint, height * 0.12, height * 0.09)


def sunburst(x, y, radius, count):
    step = 360 / count
    return [
        polygon([(x, y), polar(x, y, radius, (i - 0.25) * step), polar(x, y, radius, (i + 0.25) * step)])
        for i in range(count)
    ]


def document(width, height, art):
    size = f'width="{width}" height="{height}" viewBox="0 0 {width} {height}"'
    return f'<svg xmlns="http://www.w3.org/2000/svg" {size}>\n{art}</svg>\n'


def save(name, width, height, art):
    SPRITES.mkdir(parents=True, exist_ok=True)
    (SPRITES / f"{name}.svg").write_text(document(width, height, art))
