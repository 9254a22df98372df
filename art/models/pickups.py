"""What the player collects on the road. All are centred, and read the same from the front and the back."""
import numpy as np

from _parts import glow, material_for, sector
from _treasure import both_faces, bundle, coin, gift, label, nitro_bottle, shield, star_badge
from kit import SHOWCASE, UNLIT, Node, arc, ball, box, lathe, plate, prism, ring, rounded_rectangle, save, star, text
from kit.palette import *

TIERS = {2: BLUE, 5: PURPLE, 10: RED}


def export(name, mesh, material=None):
    save(f"pickups/{name}", Node("Body", mesh, material or material_for(mesh, bright=True), light=SHOWCASE))


def export_light(name, mesh, material="beam"):
    save(f"pickups/{name}", Node("Body", mesh, material, light=UNLIT))


def magnet():
    outline = [(-0.42, 0.4)] + arc(0.42, 180, 360, 8) + [(0.42, 0.4), (0.15, 0.4)] + arc(0.15, 360, 180, 5)
    outline += [(-0.15, 0.4)]
    return prism(outline, 0.24, RED, 0.04).band("y", 0.17, 1, WHITE).turn(roll=-22)


def coin_multiplier(value):
    colour = TIERS[value]
    medal = lathe([(0, -0.07), (0.32, -0.07), (0.35, -0.1), (0.43, -0.07), (0.43, 0.07), (0.35, 0.1), (0.32, 0.07),
                   (0, 0.07)],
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
    shades = ("#a23cff", "#d391ff", "#7a22e0", "#bb63ff")

    def facet(face):
        return lighter(shades[sector(face, 8) % 4],
                       np.interp(face.centre[1], (0, 0.12, 0.2, 0.36), (0, 0.75, 0.3, 0.7)))

    return cut.paint_each(facet).glowing()


def digit(value):
    """On a token, so that it reads the right way round from both sides."""
    token = prism(rounded_rectangle(0.74, 0.86, 0.2, 2), 0.16, GOLD, 0.04, AMBER)
    face = plate(rounded_rectangle(0.6, 0.72, 0.14, 2)).gradient("#c2187a", "#ff4fa3").at(z=-0.09)
    figure = text(str(value), 0.54, WHITE, steps=3)
    return token + both_faces(face + figure.paint("#70104f").at(0.02, -0.03, -0.1) + figure.at(z=-0.115)).glowing()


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
        return band.only(lambda face: sector(face, 24) % 8 < 6)
    return wave(1.45, "#ff5040").at(y=0.2) + wave(1.15, CYAN).turn(yaw=60).at(y=0.45)


export("coin", coin().scale(0.6))
export("coin_multiplied", coin("silver_coin", "#d0d0d6").scale(0.68), "coin_multiplied")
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
rays = plate(star(0.85, 0.3, 8), "#ffe9a080").mapped(lambda face: face.points[:, :2] / 2 + 0.5)
export_light("halo", glow(1.7, "#ffd86890") + rays, "glow")
export_light("shield_bubble", shield_bubble())
export_light("magnet_field", magnet_field())
