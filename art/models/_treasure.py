"""Things worth having, shown both on the road and as prizes. All are centred, face -z and are about one unit across."""
import numpy as np

from _livery import decal, round_decal
from kit import box, cylinder, lathe, plate, prism, star, text
from kit.outline import inset
from kit.palette import *


def both_faces(mesh):
    return mesh.around(2)


def label(words, height, z, colour=WHITE, outline=INK, steps=2):
    """Outlined lettering on a surface at -z."""
    return (text(words, height, outline, bold=height * 0.08, steps=steps).at(z=-z - 0.01)
            + text(words, height, colour, steps=steps).at(z=-z - 0.025)).glowing()


def coin(picture="coin", edge_colour="#ffb012"):
    edge = cylinder(0.5, 0.18, edge_colour).without((0, 1, 0), (0, -1, 0)).turn(pitch=90)
    return edge + both_faces(round_decal(picture, 0.5, 12).at(z=-0.09)).glowing()


def bundle(thickness=0.2):
    """A stack of bills."""
    pages = box(1, 0.52, thickness, "#d9ffc9").without((0, 0, 1), (0, 0, -1))
    pages = pages.band("z", -thickness * 0.3, -thickness * 0.1, GREEN).band("z", thickness * 0.1, thickness * 0.3,
                                                                            GREEN)
    return pages + both_faces(decal("bill", 1, 0.52).at(z=-thickness / 2))


def bolt(size):
    corners = [(0.2, 0.5), (-0.3, -0.08), (-0.03, -0.08), (-0.2, -0.5), (0.3, 0.12), (0.04, 0.12)]
    return np.multiply(corners, size)


def nitro_bottle(sides=10):
    profile = [(0.17, -0.5), (0.25, -0.43), (0.25, -0.32), (0.25, -0.29), (0.25, 0.11), (0.25, 0.14), (0.19, 0.28),
               (0.08, 0.35), (0.08, 0.44)]
    bottle = lathe(profile, [BLUE, "#19a7ff", NAVY, WHITE, NAVY, "#19a7ff", CYAN, CHROME], sides)
    bottle += cylinder(0.15, 0.08, RED, sides, 0.02).at(y=0.47)
    bottle += cylinder(0.045, 0.18, GOLD, 6).turn(roll=90).at(0.13, 0.38)
    flash = prism(bolt(0.46), 0.08, "#ff7a14", side_colour=CRIMSON).at(0, -0.09, -0.235)
    return (bottle + both_faces(flash)).turn(roll=-18)


def shield():
    side = [(0, -0.52), (0.22, -0.39), (0.37, -0.2), (0.44, 0.05), (0.44, 0.37), (0.22, 0.41), (0, 0.52)]
    outline = side + [(-x, y) for x, y in side[-2:0:-1]]
    field = plate(inset(outline, 0.09), BLUE).cut("x", 0).paint("#45b0ff", lambda face: face.centre[0] < 0)
    emblem = prism(star(0.25, 0.12), 0.06, YELLOW, 0.015, AMBER).at(0, 0.02, -0.12)
    return prism(outline, 0.18, WHITE, 0.04, STEEL) + both_faces(field.at(z=-0.1) + emblem)


def star_badge(words, colour):
    body = prism(star(0.62, 0.39), 0.22, colour, 0.05, darker(colour, 0.2))
    return body + both_faces(label(words, 0.36 if len(words) < 3 else 0.29, 0.11, outline=darker(colour, 0.7)))


def gift(colour, ribbon, width, height):
    """A bevelled box with ribbon round it both ways."""
    strip = width * 0.11
    return (box(width, height, width, colour, 0.04).band("x", -strip, strip, ribbon).band("z", -strip, strip, ribbon))
