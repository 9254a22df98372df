"""Parts that vehicles and props share."""
import numpy as np

from _livery import on_front, on_rear, on_sides, pane, region, round_decal
from kit import EVEN, UNLIT, Mesh, Node, arc, box, join, lathe, loft, plate, polygon, slab, tube
from kit.palette import *

GROUND_LIFT = 0.03  # of shadows and marks, clear of the road even where the world bends


def material_for(mesh, bright=False):
    if any(face.uvs is not None for face in mesh.faces):
        return "bright_livery" if bright else "livery"
    return "bright" if bright else "paint"


def sector(face, count):
    """Which of `count` slices around the y axis holds a face of something lathed."""
    return int((np.arctan2(face.centre[0], face.centre[2]) / (2 * np.pi) + 1) * count + 0.25) % count


def flat(mesh, y=GROUND_LIFT):
    """Lays a plate on the ground, its top toward +z."""
    return mesh.turn(pitch=90).at(y=y)


def shadow(width, length):
    mesh = flat(plate((width + 0.55, length + 0.55)).pictured())
    return Node("Shadow", mesh.cut("z", 0) if length > 3 else mesh, "shadow", light=UNLIT)


def glow(size, colour):
    return plate((size, size), colour).pictured()


def night_lights(name, front, rear, beam=(2.4, 4.5)):
    """Glows over the right-hand lamps at `front` and `rear` and their twins, and a pool of light, `beam` in size."""
    pool = flat(plate(beam, "#ffe9a8a0").pictured(), 0.05).at(z=front[2] + beam[1] * 0.36)
    lamps = glow(0.7, "#fff0c0").at(*front).at(z=0.06) + glow(0.55, "#ff2a18").at(*rear).at(z=-0.06)
    return Node(name, pool + (lamps.pair() if front[0] else lamps), "glow", light=UNLIT)


def wheel(radius, width, hub=CHROME, sides=14, wall=RUBBER, knobbly=False, two_sided=False):
    """About the x axis, with its hub toward +x. Spokes and tread blocks show that it turns."""
    w = width / 2
    profile = [(0.8, -w), (1, -w * 0.55), (1, w * 0.55), (0.84, w), (0.6, w), (0.5, w * 0.6)]
    tyre = lathe([(r * radius, y) for r, y in profile], [RUBBER, RUBBER, RUBBER, wall, hub], sides)

    tyre = tyre.paint(INK if knobbly else "#2d3042", lambda face: abs(face.normal[1]) < 0.1 + 0.8 * knobbly
                      and abs(face.centre[1]) < w * 0.79 and sector(face, sides) % 2)
    tyre = tyre.paint(INK, lambda face: face.normal[1] > 0.99 and face.centre[1] < w * 0.7)
    spoke = polygon([(0, w * 1.05, 0), (radius * 0.56, w * 0.8, -radius * 0.17),
                     (radius * 0.56, w * 0.8, radius * 0.17)], hub, facing="y")
    tyre += spoke.around(5) + lathe([(radius * 0.24, w * 0.95), (0, w * 1.2)], hub, 5, caps=False)
    if two_sided:
        half = tyre.between("y", 0, 1)
        tyre = half + half.scale(1, -1, 1)
    return tyre.turn(roll=-90)


def plain_wheel(radius, width, sides=10):
    """A cheaper one for traffic, with a pictured hubcap: it needs the livery material."""
    w = width / 2
    tyre = lathe([(radius, -w), (radius, w * 0.55), (radius * 0.78, w)], RUBBER, sides).without((0, 1, 0))
    hubcap = lathe([(radius * 0.78, 0), (radius * 0.78, 1)], WHITE, sides).only(lambda face: face.normal[1] > 0.9)
    hubcap = hubcap.at(y=-1).turn(pitch=-90).pictured(region("hubcap")).turn(pitch=90).at(y=w)
    return (tyre + hubcap).turn(roll=-90)


def wheel_arches(half_width, radius, axle, floor=0.2):
    """The dark recesses around all four wheels."""
    outline = arc(radius + 0.06, 0, 180, 6, (0, radius))
    arch = plate([(-radius - 0.06, floor), (radius + 0.06, floor)] + outline, INK)
    return on_sides(arch, half_width, 0, axle) + on_sides(arch, half_width, 0, -axle)


def wheel_node(name, mesh, pivot):
    return Node(name, mesh.at(*pivot), material_for(mesh), pivot, light=EVEN, casts=False)


def four_wheels(front, front_at, rear, rear_at):
    """From the right-hand wheels and their centres."""
    return [wheel_node(f"Wheel{axle}{side}", mesh.scale(sign, 1, 1), (x * sign, y, z))
            for axle, mesh, (x, y, z) in (("F", front, front_at), ("R", rear, rear_at))
            for side, sign in (("L", -1), ("R", 1))]


def fender(centre, radius, width, colour, start=0, end=180, steps=5, thickness=0.06):
    """A rounded mudguard over a wheel; angles run from the front, over the top."""
    w = width / 2
    section = [(-w, 0), (-w * 0.6, thickness), (w * 0.6, thickness), (w, 0)]
    rings = [[(x, (radius + lift) * y, (radius + lift) * z) for x, lift in section]
             for z, y in arc(1, start, end, steps)]
    return loft(rings, colour).creased(60).at(*centre)


def coachwork(stations, colour, shoulder=0.1):
    """A rounded shell through (z, half width, bottom, top) stations, from the rear forward."""
    def section(z, x, bottom, top):
        r = min(shoulder, (top - bottom) * 0.45)
        right = [(x - r * 0.5, bottom), (x, bottom + r * 0.7), (x, top - r), (x - r * 0.35, top - r * 0.3),
                 (x - r * 1.2, top)]
        return [(px, py, z) for px, py in right + [(-px, py) for px, py in right[::-1]]]
    return loft([section(*station) for station in stations], colour)


def bumper(half_width, y, z, colour=CHROME, radius=0.055):
    back = z - np.sign(z) * 0.12
    return tube([(-half_width, y, back), (0.08 - half_width, y, z), (half_width - 0.08, y, z), (half_width, y, back)],
                radius, colour, 5)


def lamp(picture, radius, colour=CHROME, depth=0.1):
    """A round pod that shines toward -z."""
    pod = lathe([(radius * 0.6, -depth), (radius, 0)], colour, 8).without((0, 1, 0)).turn(pitch=-90)
    return pod + round_decal(picture, radius, 8).glowing()


def head_lamps(x, y, z, radius=0.1, colour=CHROME):
    return on_front(lamp("head_lamp", radius, colour, radius * 1.6), z, y, x).pair()


def tail_lamps(x, y, z, radius=0.075):
    return on_rear(lamp("round_tail_lamp", radius), z, y, x).pair()


def exhaust(path, radius=0.05):
    """A chrome pipe with a dark mouth at the end of its path."""
    pipe = tube(path, radius, CHROME, 6)
    return Mesh(pipe.faces[:-1]) + Mesh(pipe.faces[-1:]).paint(INK)


def windscreen(half_width, y, z, height=0.24, frame=CHROME):
    panel = slab([(z, y), (z - 0.04, y), (z - 0.14, y + height), (z - 0.1, y + height)],
                 (half_width, half_width * 0.88), frame)
    return panel + join(pane(face, 0.03) for face in panel.faces if abs(face.normal[2]) > 0.7)


def sack(colour="#f7dba0", sides=8):
    """A money bag one unit high, standing on the origin, with its mark toward -z."""
    profile = [(0.28, 0), (0.46, 0.16), (0.46, 0.44), (0.3, 0.66), (0.13, 0.75), (0.14, 0.82), (0.28, 1), (0, 0.92)]
    colours = [colour] * 4 + [CRIMSON, colour, darker(colour, 0.35)]
    depth = 0.46 * np.cos(np.pi / sides)
    mark = on_rear(round_decal("dollar", 0.21, sides + 2), -depth - 0.005, 0.33)
    return lathe(profile, colours, sides).creased(70) + mark


def wad(length=0.24):
    """A banded bundle of bills, lying flat."""
    return box(length, length * 0.3, length * 0.52, GREEN).band("x", -length * 0.13, length * 0.13, CREAM)
