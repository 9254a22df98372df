"""What buildings are put together from.

A lot is modelled as seen from the road: x runs along the street from -2 to 2, and z away from the kerb. `save_lot`
turns it into its place. The game's camera sees the ends of a building and what sticks out of it better than its front,
and sees either end, because the left-hand row is turned half round.
"""
import zlib
from dataclasses import dataclass, replace

import numpy as np

from _atlas import PICTURES, picture_at, squeezed
from _colours import *
from kit import (UNLIT, Light, Mesh, Node, arc, ball, box, circle, hull, join, lathe, plate, polygon, prism, rod,
                 rounded_rectangle, save, tube)

DAYLIGHT = Light(suns=((-0.45, 0.6, -0.66), (-0.45, 0.6, 0.66)), reach=1.1, occlusion=0.58, gloss=0.04, underside=0.2)
KERB = 0.14      # the pavement's height
LIFT = 0.035     # of a picture from its wall
SHOP, FLOOR = 2.4, 1.75  # the heights of a ground floor and of those above it
LIT_SHARE = 0.72
UP, DOWN, BACK = (0, 1, 0), (0, -1, 0), (0, 0, 1)
WINDOW_SIZES = dict(sash=(0.8, 1.12), blind=(0.8, 1.12), ribbon=(2.9, 1.15), blue_shutters=(1.25, 1.08),
                    green_shutters=(1.25, 1.08), leaded=(0.82, 1.04), arched=(0.78, 1.25), porthole=(0.85, 0.85))


# Flat things, facing -z

def arch(width, height):
    return [(-width / 2, -height / 2), (width / 2, -height / 2)] + arc(width / 2, 0, 180, 4, (0, (height - width) / 2))


def outline_of(name, width, height=None):
    """Without a height it keeps its proportions; None for a plain rectangle."""
    source = PICTURES[name]
    height = height or width * source.height / source.width
    if name in ("arched", "gate"):
        return arch(width, height)
    if name in ("porthole", "clock"):
        return circle(width * 0.53, 10)
    if source.corner:
        return rounded_rectangle(width, height, source.corner * width / source.width, steps=3)
    return None


def picture(name, width, height=None, colour=WHITE):
    """Without a height it keeps its proportions. Round, arched and rounded pictures are cut to shape."""
    source = PICTURES[name]
    height = height or width * source.height / source.width
    outline = outline_of(name, width, height)
    return plate((width, height) if outline is None else outline, colour).pictured(source.region)


def surfaced(mesh, name):
    """Stretches a surface over each face, upright on walls and roofs."""
    left, top, right, bottom = PICTURES[name].region

    def uvs(face):
        across = np.cross(face.normal, UP) if abs(face.normal[1]) < 0.99 else np.array([1.0, 0, 0])
        flat = face.points @ np.array([across, np.cross(across, face.normal)]).T
        flat = (flat - flat.min(axis=0)) / np.ptp(flat, axis=0)
        share = min(1, np.ptp(face.points @ across) / np.linalg.norm(across) / 2.6)
        return flat * ((right - left) * share, top - bottom) + (left, bottom)

    return mesh.mapped(uvs)


def both_sides(flat, gap=0):
    return (flat.at(z=-gap)).around(2)


def ground(left, right, near, far, colour, y=KERB):
    return polygon([(left, y, near), (right, y, near), (right, y, far), (left, y, far)], colour, UP)


def block(width, height, depth, colour, bevel=0):
    """A box that stands on y = 0."""
    return box(width, height, depth, colour, bevel).without(DOWN).at(y=height / 2)


def turned(profile, colour, sides=8):
    return lathe(profile, colour, sides, caps=False).creased(65)


# Houses

@dataclass(frozen=True)
class Plan:
    """The footprint of a storey, and the ways to dress its three walls."""
    front: float = 1.7
    width: float = 3.8
    depth: float = 5.6

    def grown(self, margin):
        return Plan(self.front - margin, self.width + 2 * margin, self.depth + margin)

    def on_front(self, flat, x=0, y=0):
        return flat.at(x, y, self.front - LIFT)

    def on_ends(self, flat, behind=1, y=0):
        """`behind` is the distance from the facade."""
        return flat.at(z=-self.width / 2 - LIFT).turn(yaw=90).around(2).at(0, y, self.front + behind)

    def walls(self, low, high, colour, surface=None, chamfer=0.14):
        x, near, far = self.width / 2, self.front, self.front + self.depth

        def wall(start, end):
            return polygon([(start[0], low, start[1]), (start[0], high, start[1]), (end[0], high, end[1]),
                            (end[0], low, end[1])], colour).creased(20)

        flat = wall((chamfer - x, near), (x - chamfer, near)) + wall((-x, far), (-x, near + chamfer)).pair()
        flat = flat.cut("z", *np.arange(near + 3.3, far - 1, 3.3))
        corners = wall((-x, near + chamfer), (chamfer - x, near)).pair().paint(lighter(colour, 0.2))
        return (surfaced(flat, surface) if surface else flat) + corners

    def ledge(self, y, colour, height=0.2, reach=0.14):
        wide = self.grown(reach)
        return box(wide.width, height, wide.depth, colour).at(0, y, wide.front + wide.depth / 2)

    def windows(self, name, y, count=2, sill=None):
        pane = picture(name, *WINDOW_SIZES[name])
        width, height = WINDOW_SIZES[name]
        front = pane + box(width + 0.2, 0.12, 0.24, sill).at(0, -height / 2, -0.08) if sill else pane
        step = (self.width - 0.3) / count
        row = join(self.on_front(front, (i - (count - 1) / 2) * step, y) for i in range(count))
        pitch = max(1.62, width + 0.4)
        return row + join(self.on_ends(pane, behind, y) for behind in np.arange(pitch / 2 + 0.1, self.depth - 1, pitch))

    def storeys(self, count, colour, surface, window, across=2, sill=None, start=SHOP):
        return join(self.walls(y, y + FLOOR, colour, surface) + self.windows(window, y + FLOOR * 0.53, across, sill)
                    for y in start + FLOOR * np.arange(count))

    def shop(self, trade, colour, surface="plaster"):
        return (self.walls(0, SHOP, colour, surface) + self.on_front(picture(f"{trade}_shop", 3.1), y=KERB + 0.89)
                + self.on_ends(picture("sash", 0.9), 1, 1.25))

    def hall(self, door, window, colour, surface):
        return (self.walls(0, SHOP, colour, surface) + self.on_front(picture(door, 1.05), 0.85, KERB + 0.8)
                + self.on_front(picture(window, *WINDOW_SIZES[window]), -0.75, 1.3)
                + self.on_ends(picture(window, *WINDOW_SIZES[window]), 1, 1.3))

    def flat_roof(self, y, trim, colour=TAR):
        wide = self.grown(0.26)
        corners = [(side * plan.width / 2, level, z) for plan, level in ((self, y - 0.12), (wide, y + 0.14),
                   (wide, y + 0.4)) for side in (-1, 1) for z in (plan.front, self.front + self.depth)]
        inside = self.grown(-0.08)
        return hull(corners, trim).without(DOWN).creased(20) + ground(
            -inside.width / 2, inside.width / 2, inside.front, self.front + self.depth - 0.3, colour, y + 0.43)

    def gable_roof(self, y, rise, colour, wall, surface="plaster", eaves=0.3, trim=CHALK):
        """Its ridge runs away from the road, so the game's camera sees a whole slope."""
        x, near, far = self.width / 2 + eaves, self.front - eaves, self.front + self.depth
        low = y - eaves * rise / (self.width / 2)
        slope = polygon([(-x, low + 0.2, near), (-x, low + 0.2, far), (0, y + rise + 0.2, far),
                         (0, y + rise + 0.2, near)], colour, UP).cut("z", (near + far) / 2)
        edge = polygon([(-x, low - 0.06, near), (-x, low + 0.2, near), (0, y + rise + 0.2, near),
                        (0, y + rise - 0.06, near)], trim)
        edge += polygon([(-x, low - 0.06, near), (-x, low + 0.2, near), (-x, low + 0.2, far), (-x, low - 0.06, far)],
                        darker(colour, 0.3), (-1, 0, 0))
        edge += polygon([(-x, low - 0.06, near), (-x, low - 0.06, far), (0, y + rise - 0.06, far),
                         (0, y + rise - 0.06, near)], darker(trim, 0.2), DOWN)
        gable = plate([(-self.width / 2, y), (self.width / 2, y), (0, y + rise)], wall).at(z=self.front)
        return (surfaced(slope, "scales") + edge).pair().creased(15) + surfaced(gable, surface)

    def hip_roof(self, y, rise, colour, eaves=0.35):
        wide = self.grown(eaves)
        near, far = wide.front, wide.front + wide.depth
        inward = min(wide.width, wide.depth) / 2 - 0.01
        roof = hull([(side * wide.width / 2, y, z) for side in (-1, 1) for z in (near, far)]
                    + [(side * (wide.width / 2 - inward), y + rise, z) for side in (-1, 1)
                       for z in (near + inward, far - inward)], colour).without(DOWN)
        return surfaced(roof, "scales").creased(15) + self.ledge(y - 0.08, CHALK, 0.16, eaves - 0.03)

    def awning(self, colour, other=CHALK, width=3.3, y=SHOP - 0.1, reach=1.0):
        near, stripes = self.front - reach, 7
        edges = np.linspace(-width / 2, width / 2, stripes + 1)
        profile = [(y, self.front), (y - 0.42, near), (y - 0.66, near)]
        cloth = join(polygon([(left, *low), (left, *high), (right, *high), (right, *low)], other if i % 2 else colour)
                     for i, (left, right) in enumerate(zip(edges, edges[1:]))
                     for high, low in zip(profile, profile[1:]))
        cheek = polygon([(edges[0], *point) for point in profile + [(y - 0.66, self.front)]], colour, (-1, 0, 0))
        return cloth + cheek.pair()

    def blade(self, name, y, width=0.95, x=0, rim=CHALK):
        """A sign that sticks out from the facade, to be read along the street."""
        bracket = box(0.08, 0.08, 0.3, IRON).at(x, y, self.front - 0.1)
        return signboard(name, width, rim).at(x, y, self.front - 0.2 - width / 2) + bracket

    def balcony(self, y, colour, width=2.8, reach=0.6, x=0):
        tub = box(width, 0.55, reach, colour).at(x, y + 0.27, self.front - reach / 2)
        return tub.paint(darker(colour, 0.35), lambda face: face.normal[1] > 0.9)

    def bay(self, low, count, colour, window, width=2.0, reach=0.7):
        """A stack of bay windows."""
        plan = Plan(self.front - reach, width, reach)
        mesh = plan.ledge(low, CHALK, 0.2, 0.08) + plan.ledge(low + count * FLOOR - 0.2, CHALK, 0.2, 0.1)
        mesh += plan.walls(low, low + count * FLOOR - 0.2, colour, chamfer=0.05)
        for y in low + FLOOR * (np.arange(count) + 0.5):
            mesh += plan.on_front(picture(window, 0.75, 1.1).at(0.43).pair(), y=y)
            mesh += plan.on_ends(picture(window, reach - 0.16, 1.1), reach / 2 + 0.02, y)
        return mesh


def signboard(name, width, rim=CHALK, thickness=0.16):
    """Read from either way along the street. Its edge follows the picture's outline."""
    face = picture(name, width)
    outline = outline_of(name, width)
    if outline is None:
        edge = box(width, np.ptp(face.points[:, 1]), thickness, rim)
    else:
        edge = prism(outline, thickness, rim)
    return (both_sides(face, thickness / 2) + edge.without(BACK, (0, 0, -1))).turn(yaw=90)


def hoarding(name, width=3.2, legs=0.7):
    height = width * PICTURES[name].height / PICTURES[name].width
    posts = join(rod((0, 0, z), (0, legs, z), 0.09, IRON) for z in (-width / 3, width / 3))
    return posts + signboard(name, width).at(y=legs + height / 2)


def chimney(colour=BRICK, height=1.5):
    return block(0.55, height, 0.55, colour) + block(0.72, 0.18, 0.72, CHALK).at(y=height)


def leaning(mesh, forward=0.03, sideways=0.0, flare=0.008):
    """Out of true, as a toy is: toward the road, along it, and wider at the top."""
    def warp(points):
        x, y, z = points.T
        return np.c_[x * (1 + flare * y) + sideways * y, y * (1 + sideways * -0.35 * x), z - forward * y]

    return mesh.warp(warp)


# The pavement and what stands on it

def pavement(colour, surface, kerb, width=4, depth=8.0):
    x = width / 2
    stones = polygon([(-x, 0, 0), (-x, KERB, 0.05), (x, KERB, 0.05), (x, 0, 0)], darker(kerb, 0.12))
    stones += ground(-x, x, 0.05, 0.27, kerb)
    joints = np.arange(4 - x, x - 1, 4)
    paving = ground(-x, x, 0.27, depth, colour).cut("z", 2.1, 4).cut("x", *joints)
    return stones.cut("x", *joints).creased(10) + surfaced(paving, surface)


def shade(radius, colour):
    """A patch of shadow on the pavement."""
    return plate(circle(radius, 8), darker(colour, 0.25)).turn(pitch=90).at(y=KERB + 0.015)


def lamp(colour=IRON, lantern=False):
    """Stands where the template `buildings/lamplit` puts its glow."""
    post = turned([(0.15, 0), (0.07, 0.7), (0.055, 2.9)], colour, 5)
    if lantern:
        head = lathe([(0.13, 2.85), (0.25, 3.35)], LAMPLIGHT, 4, caps=False).glowing()
        head += lathe([(0.36, 3.33), (0, 3.66)], colour, 4, caps=False)
    else:
        head = turned([(0.07, 2.86), (0.23, 3.02), (0.24, 3.26)], LAMPLIGHT, 7).gradient(BUTTER, WHITE).glowing()
        head += turned([(0.33, 3.24), (0.16, 3.42), (0, 3.56)], colour, 7)
    return (post + head).at(1.8, 0, 0.42)


def foliage(radius, colour=LEAF, sides=7):
    green = rgba(colour)[1] > rgba(colour)[0]
    return ball(radius, colour, sides, 4).gradient(darker(colour, 0.12),
                                                   blend(colour, "#e4f76a" if green else WHITE, 0.45))


def tree(colour=LEAF, size=1.0):
    crown = foliage(0.72, colour).at(y=2.2) + foliage(0.5, colour, 5).at(0.2, 2.85, 0.05)
    return (turned([(0.15, 0), (0.09, 1.7)], BROWN, 5) + crown).scale(size)


def cypress(height=3.0):
    profile = [(0.2, 0), (0.48, 0.28 * height), (0.34, 0.65 * height), (0, height)]
    return turned(profile, LEAF, 6).gradient(FOREST, LAWN)


def palm(height=4.0, bend=0.6, yaw=0):
    path = [(0, height * t, bend * t * t) for t in (0, 0.35, 0.7, 1)]
    trunk = tube(path, [0.2, 0.14, 0.12, 0.11], [WOOD, lighter(WOOD, 0.2), WOOD], 5, caps=False)
    spine = [(0, 0, 0), (0, 0.42, 0.7), (0, -0.35, 1.5)]
    half = polygon([spine[0], spine[1], (0.36, 0.16, 0.72)], LAWN, UP) + polygon(
        [spine[1], spine[2], (0.36, 0.16, 0.72)], LEAF, UP)
    frond = half.pair() + polygon([spine[0], (-0.36, 0.16, 0.72), spine[2], (0.36, 0.16, 0.72)], FOREST, DOWN)
    return (trunk + frond.around(7).creased(10).at(*path[-1])).turn(yaw=yaw)


def planter(colour=TERRACOTTA, leaves=LEAF):
    return turned([(0.2, 0), (0.3, 0.5)], colour, 5) + foliage(0.38, leaves, 5).at(y=0.75)


def parasol(colour, other=CHALK, radius=0.85):
    cloth = lathe([(radius, 1.45), (radius * 0.6, 1.78), (0, 1.92)], colour, 8, caps=False)
    cloth = cloth.paint(other, lambda face: int(np.degrees(np.arctan2(*face.centre[::2])) % 360 / 45 + 0.5) % 2)
    return cloth + rod((0, 0, 0), (0, 1.6, 0), 0.04, CHALK, 3)


def bench(colour=WOOD):
    return (block(1.2, 0.1, 0.42, colour).at(y=0.42) + block(1.2, 0.36, 0.08, colour).at(0, 0.6, 0.22)
            + block(0.1, 0.45, 0.4, IRON).without(UP).at(0.48).pair())


def bunting(start, end, count, sag=0.5, size=0.42):
    """Flags on a line, seen from both sides."""
    colours = (CORAL, BUTTER, LAGOON, CHALK, LILAC)
    line = [np.add(start, np.subtract(end, start) * t) - (0, 4 * sag * t * (1 - t), 0)
            for t in np.linspace(0, 1, count + 1)]
    flags = join(polygon([a, b, (a + b) / 2 - (0, size, 0)], colours[i % 5])
                 for i, (a, b) in enumerate(zip(line, line[1:])))
    return (flags + flags.flipped()).glowing()


# Saving

def night_lights(mesh, name):
    """A copy of the faces that shine, to lie just over them."""
    chance = np.random.default_rng(zlib.crc32(name.encode()))

    def shines(face):
        if face.uvs is None:
            return face.glows
        night = picture_at(face.uvs.mean(axis=0)).night
        return night == "sign" or (night == "window" and chance.random() < LIT_SHARE)

    return Mesh(replace(face, points=face.points + face.normal * 0.012) for face in mesh.faces if shines(face))


def seen_edge_on(mesh):
    return Mesh(replace(face, uvs=squeezed(face.uvs)) if face.uvs is not None and abs(face.normal[0]) > 0.9 else face
                for face in mesh.faces)


def town_nodes(name, mesh, finish=seen_edge_on, light=DAYLIGHT):
    lights = night_lights(mesh, name)
    return [Node("Body", finish(mesh), "town", light=light)] + (
        [Node("Lights", finish(lights), "town_lit", light=UNLIT)] if lights.faces else [])


def seen_from_the_road(mesh):
    """Less what looks away from the road, and the undersides that are below the camera."""
    return mesh.only(lambda face: face.normal[2] < 0.93 and not (face.normal[1] < -0.9 and face.centre[1] < 3.2))


def save_lot(name, *meshes):
    """Several lots make a terrace, which costs one draw. What is wider than a slot reaches equally far both ways."""
    pieces = [mesh.cut("x", -2, 2) if np.ptp(mesh.points[:, 0]) > 9 else mesh
              for mesh in map(seen_from_the_road, meshes)]
    row = join(piece.at(4 * i - 2 * (len(pieces) - 1)) for i, piece in enumerate(pieces))
    save(f"world/{name}", *town_nodes(name, row.turn(yaw=90).at(z=-2)))
