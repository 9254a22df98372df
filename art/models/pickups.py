"""What the player collects on the road. All are centred, and read the same from the front and the back."""
import numpy as np

from _parts import glow
from _treasure import both_faces, bundle, coin, gift, label, nitro_bottle, shield, star_badge
from kit import (SHOWCASE, UNLIT, Node, arc, ball, box, circle, join, lathe, plate, prism, ring, rod, save, star, text)
from kit.palette import *

TIERS = {2: BLUE, 5: PURPLE, 10: RED}


def export(name, mesh):
    material = "bright_livery" if any(face.uvs is not None for face in mesh.faces) else "bright"
    save(f"pickups/{name}", Node("Body", mesh, material, light=SHOWCASE))


def export_light(name, mesh, material="beam"):
    save(f"pickups/{name}", Node("Body", mesh, material, light=UNLIT))


def magnet():
    outline = [(-0.42, 0.4)] + arc(0.42, 180, 360, 8) + [(0.42, 0.4), (0.15, 0.4)] + arc(0.15, 360, 180, 5) + [(-0.15, 0.4)]
    return prism(outline, 0.24, RED, 0.04).band("y", 0.17, 1, WHITE).turn(roll=-22)


def coin_multiplier(value):
    colour = TIERS[value]
    medal = lathe([(0, -0.07), (0.32, -0.07), (0.35, -0.1), (0.43, -0.07), (0.43, 0.07), (0.35, 0.1), (0.32, 0.07), (0, 0.07)],
                  [GOLD, AMBER, YELLOW, AMBER, YELLOW, AMBER, GOLD], 14, caps=False).creased(30).turn(pitch=90)
    return medal + both_faces(label(f"x{value}", 0.36 if value < 10 else 0.29, 0.1, outline=darker(colour, 0.2)))


def booster_box():
    cube = box(0.66, 0.66, 0.66, ORANGE, 0.08).paint(YELLOW, lambda face: abs(face.normal).max() < 0.9)
    return cube + label("?", 0.4, 0.33, outline="#a83c0a").around(4)


def magic_box():
    loop = ring(0.1, 0.045, GOLD, 6).turn(pitch=90).scale(1.3, 0.9, 1.6).turn(roll=25).at(0.14, 0.39)
    return (gift(PURPLE, GOLD, 0.58, 0.48).at(y=-0.11) + gift("#b070ff", GOLD, 0.68, 0.18).at(y=0.2) + loop.pair())


def gem():
    cut = lathe([(0, -0.42), (0.43, 0.1), (0.43, 0.15), (0.25, 0.36)], WHITE, 8).creased(1)
    shades = ("#ff2f92", "#ff8cc6", "#d81b7f", "#ff5fae")

    def facet(face):
        around = int(np.arctan2(face.centre[0], face.centre[2]) * 4 / np.pi + 8.5)
        return lighter(shades[around % 4], np.interp(face.centre[1], (0, 0.12, 0.2, 0.36), (0, 0.75, 0.3, 0.7)))

    return join(type(cut)([face]).paint(facet(face)) for face in cut.faces).glowing()


def digit(value):
    figure = text(str(value), 0.78, YELLOW, depth=0.2, bevel=0.025, side_colour="#e8590c", bold=0.015, steps=3)
    return figure + text(str(value), 0.78, "#7a2a10", depth=0.08, bold=0.06, steps=2)


def shield_bubble():
    """Seen from behind it is clear in the middle and bright at the rim."""
    view = np.array([0, 0.3, -0.95])
    bubble = ball(1, WHITE, 18, 12).turn(pitch=-72)
    bubble = bubble.tint(lambda point: faded(CYAN, 0.05 + 0.5 * (1 - abs(point @ view))**2.5))
    return bubble.scale(1.0, 0.92, 1.38).at(y=0.55)


def magnet_field():
    def wave(radius, colour):
        band = lathe([(radius + 0.06, 0), (radius, 0), (radius - 0.22, 0)], WHITE, 24, caps=False)
        band = band.tint(lambda point: faded(colour, 0.85 * (abs(np.hypot(point[0], point[2]) - radius) < 0.01)))
        return band.only(lambda face: int((np.arctan2(face.centre[0], face.centre[2]) + np.pi) * 12 / np.pi + 0.5) % 8 < 6)
    return wave(1.45, "#ff5040").at(y=0.2) + wave(1.15, CYAN).turn(yaw=60).at(y=0.45)


export("coin", coin().scale(0.6))
export("coin_multiplied", coin().paint("#ff8460").scale(0.68))
export("bill", bundle().scale(0.85).turn(roll=14))
export("nitro", nitro_bottle().scale(0.9))
export("magnet", magnet())
export("shield", shield().scale(0.85))
export("bill_multiplier", (bundle(0.12).turn(roll=20).at(y=0.12) + bundle(0.2).turn(roll=-10).at(y=-0.1)
                           + both_faces(label("x2", 0.44, 0.1, YELLOW, "#0d5a2a").at(y=-0.08))).scale(0.8))
for value, colour in TIERS.items():
    export(f"score_x{value}", star_badge(f"x{value}", colour).scale(0.8))
    export(f"coin_x{value}", coin_multiplier(value))
export("booster_box", booster_box())
export("magic_box", magic_box())
export("collectable", gem())
for value in range(10):
    export(f"digit_{value}", digit(value))
rays = plate(star(0.85, 0.3, 8), "#fff2b0").mapped(lambda face: face.points[:, :2] / 2 + 0.5)
export_light("halo", glow(1.6, "#ffe9a0c0") + rays, "glow")
export_light("shield_bubble", shield_bubble())
export_light("magnet_field", magnet_field())
