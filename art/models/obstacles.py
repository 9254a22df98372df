"""What stands on the road, apart from traffic. Origins are on the ground, in the middle of the footprint."""
import numpy as np

from _livery import decal, on_rear, on_sides, on_top, round_decal
from _parts import flat, material_for, sack, sector, shadow
from kit import (ALL_ROUND, SHOWCASE, UNLIT, Node, ball, box, cylinder, hull, join, lathe, plate, polygon, rod, save,
                 slab)
from kit.palette import *


def export(name, body, footprint=None):
    shadows = [shadow(*footprint)] if footprint else []
    save(f"obstacles/{name}", Node("Body", body, material_for(body), light=ALL_ROUND), *shadows)


def board(width, height, picture="hazard", colour=WHITE, depth=0.09):
    return (box(width, height, depth, colour, 0.02)
            + on_rear(decal(picture, width - 0.04, height - 0.04), -depth / 2, 0).around(2))


def beacon(colour=ORANGE, radius=0.11):
    lens = lathe([(0, -0.06), (radius * 0.6, -0.05), (radius, 0), (radius * 0.6, 0.05), (0, 0.06)],
                 [lighter(colour, 0.65), colour, colour, lighter(colour, 0.65)], 8, caps=False)
    return lens.turn(pitch=90).at(y=radius + 0.03).glowing() + box(0.1, 0.07, 0.08, INK).at(y=0.02)


def barrier_low():
    block = slab([(-0.15, 0.06), (0.15, 0.06), (0.09, 0.5), (-0.09, 0.5)], 0.72, WHITE, 0.035)
    for x in np.arange(-0.72, 1, 0.42):
        block = block.band((1, -0.6, 0), x - 0.2, x + 0.02, RED)
    export("barrier_low", block + box(0.2, 0.1, 0.36, SLATE, 0.025).at(0.5, 0.05).pair(), (1.35, 0.2))


def barrier_tall():
    post = box(0.12, 1.66, 0.12, STEEL).cut("y", -0.5).at(y=0.83) + box(0.24, 0.14, 0.5, SLATE, 0.04).at(y=0.07)
    body = (post + beacon().at(y=1.66)).at(0.56).pair()
    body += join(board(1.44, 0.36).at(0, y, -0.1) for y in (0.42, 0.92, 1.42))
    sign = cylinder(0.33, 0.04, WHITE, 12).turn(pitch=90) + on_rear(round_decal("stop", 0.32, 12), -0.02, 0)
    export("barrier_tall", body + sign.at(0, 1.17, -0.18), (1.35, 0.35))


def barricade():
    leg = slab([(-0.3, 0), (-0.19, 0), (0.05, 1.0), (-0.05, 1.0)], 0.055, BLUE).around(2)
    body = (leg + box(0.08, 0.08, 0.4, BLUE).at(y=0.3)).at(0.6).pair()
    body += board(1.44, 0.38, "police", WHITE, 0.26).at(y=0.85) + board(1.44, 0.28).at(0, 0.42, -0.2)
    export("barricade", body + beacon(RED).at(-0.55, 1.04) + beacon(BLUE).at(0.55, 1.04), (1.35, 0.5))


def dumpster():
    tub = slab([(-0.38, 0.14), (0.42, 0.14), (0.46, 0.95), (-0.48, 0.95)], (0.6, 0.66), "#2fbf6c", 0.05)
    body = tub + box(1.42, 0.12, 1.02, FOREST, 0.035).at(y=0.93)
    lid = box(0.66, 0.07, 0.98, SLATE, 0.025).at(z=-0.49)
    body += lid.turn(pitch=3).at(-0.34, 1.02, 0.48) + lid.turn(pitch=17).at(0.34, 1.02, 0.48)
    body += ball(0.2, RUBBER, 6).at(0.22, 1.02, -0.25) + ball(0.15, CREAM, 5).at(0.48, 1.02, -0.3)
    body += join(cylinder(0.09, 0.08, INK, 6).turn(roll=90).at(0.48, 0.08, z) for z in (-0.3, 0.32)).pair()
    front = round_decal("recycle", 0.2).at(y=0.08) + decal("hazard", 1.08, 0.14).at(y=-0.24)
    export("dumpster", body + front.turn(pitch=-7).at(0, 0.54, -0.442), (1.3, 0.85))


def cone():
    body = lathe([(0.21, 0.05), (0.165, 0.22), (0.13, 0.35), (0.105, 0.44), (0.085, 0.51), (0.06, 0.6), (0.03, 0.62)],
                 ["#ff6a1a", WHITE, "#ff6a1a", WHITE, "#ff6a1a", "#ff6a1a"], 10)
    export("cone", body + box(0.5, 0.07, 0.5, "#e8500f", 0.025).at(y=0.035))


def dustbin():
    can = lathe([(0.21, 0), (0.23, 0.08), (0.27, 0.54), (0.28, 0.6)], "#aebdd3", 16)
    can = can.paint(STEEL, lambda face: 0.1 < face.centre[1] < 0.5 and sector(face, 16) % 2)
    lid = lathe([(0.31, 0), (0.31, 0.05), (0.14, 0.12), (0, 0.13)], CHROME, 12)
    lid += box(0.18, 0.05, 0.05, SLATE).at(y=0.15)
    export("bin", can + lid.turn(roll=7).at(y=0.61) + box(0.06, 0.05, 0.16, SLATE).at(0.28, 0.46).pair())


def cardboard():
    def carton(width, height, depth):
        taped = box(width, height, depth, "#e0aa66", 0.02).band(
            "x", -0.05, 0.05, CREAM, lambda face: face.normal[1] > 0.5)
        stamp = on_rear(decal("fragile", height * 0.6, height * 0.6), -depth / 2, 0, width * 0.18)
        return (taped + stamp.around(2)).at(y=height / 2)
    export("cardboard", carton(0.62, 0.42, 0.52) + carton(0.4, 0.28, 0.36).turn(yaw=24).at(0.04, 0.42))


def crate():
    body = box(1.2, 1.2, 1.2, "#eab068")
    for y in (-0.6, -0.12, 0.36):
        body = body.band("y", y, y + 0.24, "#ffcf8a")
    beam = box(1.1, 0.16, 0.16, "#c47e3c")
    frame = join(beam.at(0, y, 0.56) for y in (-0.56, 0.56)) + beam.turn(roll=90).at(0.56, 0, 0.56)
    frame += box(1.4, 0.18, 0.06, "#d48f48").turn(roll=45).at(z=-0.6)
    frame += join(box(0.24, 0.24, 0.24, SLATE).at(0.53, y, 0.53) for y in (-0.53, 0.53))
    frame += on_rear(decal("hazard", 0.82, 0.14), -0.64, 0.56) + on_rear(decal("hazard", 0.82, 0.14), -0.64, -0.56)
    export("crate", (body + frame.around(4) + box(1.4, 0.06, 0.18, "#d48f48").turn(yaw=45).at(y=0.6)).at(y=0.65))
    save("obstacles/crack", Node("Body", flat(plate((2.3, 2.3)).pictured(), 0.04), "crack", light=UNLIT))


def coin_bag():
    coin = cylinder(0.14, 0.05, GOLD, 8).paint(YELLOW, lambda face: face.normal[1] > 0.9)
    coins = join(coin.turn(pitch, 0, roll).at(*place) for pitch, roll, place in (
        (-60, 20, (-0.08, 0.95, 0)), (-50, -35, (0.12, 0.93, -0.05)), (0, 0, (0.42, 0.03, -0.3)),
        (0, 8, (0.39, 0.09, -0.31)), (-50, 15, (-0.38, 0.11, -0.34))))
    export("coin_bag", sack("#ffd257", 10).scale(0.95) + coins, (0.6, 0.6))


def ramp(name, length, height, colour):
    half, slope = length / 2, np.hypot(length, height)
    wedge = slab([(-half, 0), (half, 0), (half, height)], 0.75, darker(colour, 0.25))
    wedge = wedge.paint(colour, lambda face: face.normal[1] > 0.5).cut("z", -half / 2, 0, half / 2)
    arm = polygon([(0, 0.5, 0), (0, 0.14, 0), (0.56, -0.3, 0), (0.56, 0.06, 0)], YELLOW, facing=(0, 0, -1)).pair()
    count = int(slope / 0.78)
    deck = join(on_top(arm, 0.005, 0.5 + i * (slope - 0.4) / count) for i in range(count)).glowing()
    rail = join(box(0.11, 0.07, slope / 8, (WHITE, darker(colour, 0.45))[i % 2]).at(0.7, 0.01, (i + 0.5) * slope / 8)
                for i in range(8))
    deck = (deck + rail.pair()).turn(pitch=-np.degrees(np.arctan2(height, length))).at(z=-half)
    posts = [(half * share, height * (share + 1) / 2) for share in (-0.4, 0.05, 0.5, 0.95)]
    truss = join(rod((0.75, 0, z), (0.75, y - 0.03, z), 0.05, CHROME) for z, y in posts)
    truss += join(rod((0.75, 0.02, z), (0.75, y - 0.05, next_z), 0.04, STEEL)
                  for (z, _), (next_z, y) in zip(posts, posts[1:]))
    export(name, wedge + deck + truss.pair(), (1.4, length - 0.5))


def container(name, colour):
    def ribbed(width, height):
        return decal("ribs", width, height).paint(colour)
    frame = darker(colour, 0.22)
    body = box(1.44, 1.44, 5.94, colour).at(y=0.74).only(lambda face: abs(face.normal[2]) > 0.9)
    for z in (-2.22, -0.74, 0.74, 2.22):
        body += on_sides(ribbed(1.48, 1.4), 0.71, 0.75, z)
        body += ribbed(1.48, 1.4).turn(roll=90).turn(pitch=90).at(0, 1.485, z)
    body += join(box(0.12, 0.12, 5.8, frame).cut("z", -1, 1).at(0.69, y) for y in (0.06, 1.44)).pair()
    end = box(0.14, 1.5, 0.14, frame, 0.02).at(0.68, 0.75, -2.93).pair()
    end += join(box(1.3, 0.13, 0.12, frame).at(0, y, -2.94) for y in (0.065, 1.435))
    end += on_rear(ribbed(1.22, 1.24), -2.97, 0.75) + on_rear(decal("hazard", 1.22, 0.2), -2.985, 0.25)
    end += join(rod((x, 0.36, -2.98), (x, 1.37, -2.98), 0.028, CHROME) for x in (0.1, 0.46)).pair()
    end += on_rear(decal("cargo", 0.62, 0.32), -2.995, 0.98)
    export(name, body + end.around(2) + on_sides(decal("cargo", 1.4, 0.7, 0.08), 0.725, 0.78), (1.5, 5.9))


def football():
    """A truncated icosahedron, its panels puffed out to the sphere."""
    golden = (1 + 5**0.5) / 2
    tips = [np.roll((0, a, b * golden), shift) for a in (-1, 1) for b in (-1, 1) for shift in range(3)]
    panels = hull([(2 * a + b) / 3 for a in tips for b in tips if np.isclose(np.linalg.norm(a - b), 2)])
    body = join(polygon([face.centre, face.points[i - 1], corner], RUBBER if len(face.points) == 5 else WHITE)
                for face in panels.faces for i, corner in enumerate(face.points))
    body = body.warp(lambda points: 0.45 * points / np.linalg.norm(points, axis=1, keepdims=True))
    centre = (0, 0.45, 0)
    save("obstacles/ball", Node("Body", body.turn(-35, 0, 25).at(*centre), pivot=centre, light=SHOWCASE))


for build in (barrier_low, barrier_tall, barricade, dumpster, cone, dustbin, cardboard, crate, coin_bag, football):
    build()
ramp("ramp", 4, 1.1, BLUE)
ramp("ramp_tall", 5, 1.5, PURPLE)
for suffix, shade in (("", "#ff8f2e"), ("_blue", "#2f95f5"), ("_green", "#2fc27a")):
    container("container" + suffix, shade)
