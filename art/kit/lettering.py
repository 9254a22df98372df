"""Words as geometry, in the game's display font."""
from functools import cache

import numpy as np
from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

from .mesh import Mesh
from .outline import anticlockwise, contains, inset, signed_area
from .palette import WHITE
from .paths import FONT
from .shapes import plate, prism


class _Flattener(BasePen):
    def __init__(self, glyphs, steps):
        super().__init__(glyphs)
        self.steps, self.loops = steps, []

    def _moveTo(self, point):
        self.loops.append([point])

    def _lineTo(self, point):
        self.loops[-1].append(point)

    def _curveToOne(self, *controls):
        controls = np.array([self.loops[-1][-1], *controls])
        for t in np.linspace(0, 1, self.steps + 1)[1:]:
            self._lineTo(tuple(np.array([(1 - t)**3, 3 * t * (1 - t)**2, 3 * t * t * (1 - t), t**3]) @ controls))


@cache
def _font():
    return TTFont(FONT)


def _glyph(character, steps):
    """Its loops and its advance, with capitals one unit high."""
    glyphs, height = _font().getGlyphSet(), _font()["OS/2"].sCapHeight
    glyph, pen = glyphs[_font().getBestCmap()[ord(character)]], _Flattener(glyphs, steps)
    glyph.draw(pen)
    loops = [np.array(loop) / height for loop in pen.loops]
    loops = [loop[np.linalg.norm(loop - np.roll(loop, 1, axis=0), axis=1) > 0.02] for loop in loops]
    return loops, glyph.width / height


def text(words, height, colour=WHITE, depth=0, bevel=0, side_colour=None, bold=0, steps=2):
    """Centred, and read from -z; flat without a depth. `bold` fattens strokes, `steps` smooths curves."""
    mesh, x = Mesh(), 0
    for character in words:
        loops, advance = _glyph(character, steps)
        loops = [(loop + (x, 0)) * height for loop in loops]
        for loop in (loop for loop in loops if signed_area(loop) > 0):
            holes = [inset(hole, -bold) for hole in loops if signed_area(hole) < 0 and contains(loop, hole[0])]
            outer = inset(anticlockwise(loop), -bold)
            mesh += prism(outer, depth, colour, bevel, side_colour, holes) if depth else plate(outer, colour, holes)
        x += advance
    return mesh.centred()
