"""The mystery box and what comes out of it, for the reward panel. They are seen large, from -z."""
import numpy as np

from _livery import on_rear, on_top, round_decal
from _parts import material_for, sack
from _treasure import both_faces, bundle, gift, label, nitro_bottle, shield
from kit import (SHOWCASE, UNLIT, Node, arc, ball, box, cylinder, join, plate, polygon, prism, ring, save, star, text)
from kit.palette import *


def export(name, mesh):
    save(f"prizes/{name}", Node("Body", mesh.centred(), material_for(mesh, bright=True), light=SHOWCASE))


def mystery_box():
    """The lid opens by pitching about its hinge, toward +z."""
    base = gift(PURPLE, GOLD, 0.86, 0.66).at(y=-0.17) + on_top(plate((0.74, 0.74), "#fff3b0").glowing(), 0.16)
    medal = cylinder(0.22, 0.06, GOLD, 16, 0.02) + cylinder(0.175, 0.075, "#5a22b0", 16)
    medal = medal.turn(pitch=90) + text("?", 0.24, YELLOW, 0.04, steps=3).at(z=-0.045)
    base += medal.at(0, -0.19, -0.44).around(4)
    loop = ring(0.13, 0.05, GOLD, 12, 6).turn(pitch=90).scale(1.35, 0.85, 1.9).turn(roll=28).at(0.19, 0.47)
    lid = gift("#ad6bff", GOLD, 0.98, 0.22).at(y=0.24) + loop.pair() + ball(0.09, YELLOW).at(y=0.4)
    save("prizes/box", Node("Base", base, "bright", light=SHOWCASE, casts=False),
         Node("Lid", lid, "bright", (0, 0.15, 0.46), light=SHOWCASE, casts=False))


def coin(radius=0.22):
    """Lying flat."""
    disc = cylinder(1, 0.3, GOLD, 14, 0.06) + on_rear(round_decal("coin", 0.94, 14), -0.15, 0).around(2).turn(pitch=90)
    return disc.scale(radius)


def stack(count, x, z):
    return join(coin().at(x + 0.015 * np.sin(i * 2.4), 0.033 + i * 0.068, z + 0.015 * np.cos(i * 3.1))
                for i in range(count))


def coins():
    return (stack(9, -0.05, 0.2) + stack(6, 0.33, 0.02) + stack(4, -0.36, -0.06)
            + coin(0.28).turn(pitch=-68, yaw=-8).at(0.04, 0.27, -0.3)).turn(pitch=-15)


def coin_pack():
    spill = join(coin(0.15).turn(pitch, 0, roll).at(*place) for pitch, roll, place in (
        (-70, 20, (-0.13, 1.0, 0)), (-60, -30, (0.14, 0.99, -0.03)), (-80, 0, (0, 1.1, 0.06))))
    piles = (stack(5, 0.62, -0.3) + stack(3, -0.64, -0.34)).scale(0.75)
    return (sack(sides=14) + spill + piles + coin(0.17).turn(-60, 20).at(-0.28, 0.15, -0.5)).scale(0.9).turn(pitch=-10)


def bills():
    return join(bundle(0.06).scale(0.85).at(0.3).turn(roll=angle).at(z=-0.06 * i)
                for i, angle in enumerate((75, 50, 25, 0))).turn(roll=12)


def bill_pack():
    shell = box(1.0, 0.18, 0.68, BROWN, 0.05)
    lid = (shell + on_top(plate((0.86, 0.54), CRIMSON), 0.09)).at(z=0.34).turn(pitch=-78).at(0, 0.06, 0.4)
    wad = bundle(0.22).scale(0.42).turn(pitch=90)
    money = join(wad.at(x, 0.12, z) for x in (-0.22, 0.22) for z in (-0.14, 0.12))
    money += wad.turn(yaw=14).at(-0.14, 0.215, 0.02) + wad.turn(-50, -10).at(0.16, 0.32, 0.16)
    fittings = box(0.1, 0.12, 0.04, GOLD, 0.012).at(0.3, 0.01, -0.35).pair() + ring(0.13, 0.03, GOLD, 10, 5).at(z=-0.35)
    return (shell + lid + money + fittings).turn(yaw=-14).turn(pitch=-28)


def full_multiply():
    rosette = prism(star(0.6, 0.5, 12), 0.14, "#b070ff", 0.03, PURPLE)
    rosette += cylinder(0.43, 0.17, "#6a2bd0", 24).turn(pitch=90)
    emblems = prism(star(0.26, 0.13), 0.07, YELLOW, 0.02, AMBER).turn(roll=12).at(-0.15, 0.16, -0.11)
    emblems += coin(0.19).turn(pitch=-90).at(0.17, 0.15, -0.14)
    return rosette + both_faces(emblems + label("MAX", 0.27, 0.17, outline="#2a1060", steps=4).at(y=-0.17))


def rays():
    """Two units across, fading outward."""
    points = [(0, 0, 0)] + [(x, y, 0) for x, y in arc(1, 8, -8, 1)]
    ray = polygon(points).tint(lambda point: faded("#ffe9a0", 0.9 * (1 - np.hypot(*point[:2]))))
    save("prizes/rays", Node("Body", ray.around(12, "roll"), "beam", light=UNLIT))


mystery_box()
export("impulse", nitro_bottle(18))
export("shield", shield())
for build in (full_multiply, coins, coin_pack, bills, bill_pack):
    export(build.__name__, build())
rays()
