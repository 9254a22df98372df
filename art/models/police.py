"""The police: their cars, the helicopter with its bombs and loot, and the officer at the bank."""
from _figure import SKINS, standing
from _livery import decal, on_front, on_rear, on_sides, on_top, region, round_decal, windows
from _parts import bumper, coachwork, exhaust, fender, flat, four_wheels, glow, night_lights, shadow, wad, wheel
from kit import (ALL_ROUND, SHOWCASE, UNLIT, Node, arc, ball, box, cylinder, hull, join, lathe, plate, prism, ring, rod,
                 save, slab, star, tube)
from kit.palette import *

BLACK = "#2c3a78"
SIREN_BLUE = "#2468ff"


def sirens(y, z, half_width):
    """Lit lenses with a halo, to be switched in turn over the dim lenses of `light_bar`."""
    nodes = []
    for name, side, colour in (("LightRed", -1, "#ff3020"), ("LightBlue", 1, SIREN_BLUE)):
        centre = (side * (half_width + 0.06) / 2, y + 0.085, z)
        lens = box(half_width - 0.045, 0.125, 0.195, lighter(colour, 0.08), 0.03)
        lens = lens.mapped(lambda face: [(0.5, 0.5)] * len(face.points))
        nodes.append(Node(name, (lens + glow(1.0, colour)).at(*centre), "glow", centre, light=UNLIT))
    return nodes


def light_bar(y, z, half_width):
    bar = box(half_width * 2 + 0.04, 0.04, 0.2, CHROME).at(0, y + 0.01, z)
    bar += box(0.12, 0.1, 0.16, WHITE).at(0, y + 0.07, z)
    for side, colour in ((-1, "#c4222c"), (1, "#1c4fc9")):
        bar += box(half_width - 0.06, 0.11, 0.18, colour, 0.03).at(side * (half_width + 0.06) / 2, y + 0.085,
                                                                   z).glowing()
    return bar


def push_bar(y, z, half_width=0.24):
    posts = slab([(z - 0.05, y), (z + 0.05, y), (z + 0.06, y + 0.25), (z - 0.04, y + 0.36)], 0.03, INK).at(half_width)
    return posts.pair() + rod((-half_width, y + 0.22, z + 0.03), (half_width, y + 0.22, z + 0.03), 0.035, INK)


def lamps(x, y, half_length, width=0.22):
    front = on_front(round_decal("head_lamp", 0.09, 8), half_length, y, x)
    return (front + on_rear(decal("tail_lamp", width, 0.14), -half_length, y + 0.04, x)).pair().glowing()


def export(name, body, bar, lamp_at, wheel_at, footprint, tyre_width=0.26):
    x, y, z = lamp_at
    children = sirens(*bar) + [night_lights("HeadLights", (x, y, z), (x, y + 0.04, -z))]
    tyre = wheel(wheel_at[1], tyre_width, sides=10)
    wheels = four_wheels(tyre, wheel_at, tyre, (wheel_at[0], wheel_at[1], -wheel_at[2]))
    root = Node("Body", body + light_bar(*bar), "livery", children=children, light=ALL_ROUND)
    save(f"police/{name}", root, *wheels, shadow(*footprint))


def cruiser():
    body = coachwork([(-1.0, 0.52, 0.24, 0.58), (-0.9, 0.58, 0.15, 0.64), (0.5, 0.58, 0.15, 0.64),
                      (0.92, 0.56, 0.15, 0.59), (1.02, 0.5, 0.22, 0.54)], BLACK).band("z", -0.36, 0.4, WHITE)
    body = body.band("z", -0.9, -0.66, WHITE, lambda face: face.normal[1] > 0.9)
    cabin = slab([(-0.66, 0.62), (0.48, 0.62), (0.22, 1.0), (-0.46, 1.0)], (0.52, 0.42), WHITE, 0.04)
    body += cabin + windows(cabin, pillars=(-0.1,)) + push_bar(0.2, 1.07)
    body += bumper(0.58, 0.24, -1.03) + bumper(0.58, 0.22, 1.03) + lamps(0.37, 0.41, 1.02)
    body += on_rear(decal("police", 0.5, 0.15), -1.0, 0.45) + on_front(decal("grille", 0.44, 0.18), 1.02, 0.41)
    body += on_sides(decal("police", 0.64, 0.18, 0.03), 0.58, 0.41, 0.02)
    body += on_top(round_decal("badge", 0.16), 0.63, 0.72)
    export("cruiser", body, (1.0, -0.12, 0.38), (0.37, 0.41, 1.02), (0.52, 0.25, 0.62), (1.25, 2.05))


def interceptor():
    body = coachwork([(-1.02, 0.54, 0.24, 0.58), (-0.88, 0.6, 0.13, 0.62), (0.35, 0.59, 0.12, 0.58),
                      (0.9, 0.55, 0.12, 0.48), (1.06, 0.46, 0.16, 0.4)], WHITE)
    body = body.band("y", 0, 0.34, BLUE).band("x", -0.2, 0.2, BLUE, lambda face: face.normal[1] > 0.7)
    cabin = slab([(-0.78, 0.58), (0.52, 0.55), (0.1, 0.9), (-0.36, 0.9)], (0.52, 0.38), BLUE, 0.035)
    body += cabin + windows(cabin) + on_sides(decal("police", 0.62, 0.16), 0.595, 0.4)
    body += slab([(-1.08, 0.8), (-1.08, 0.84), (-0.84, 0.79), (-0.86, 0.76)], 0.6, YELLOW)
    body += (rod((0.36, 0.58, -0.9), (0.36, 0.8, -0.97), 0.04, INK)
             + box(0.04, 0.16, 0.28, BLUE).at(0.61, 0.8, -0.96)).pair()
    body += join(fender((0.55, 0.25, z), 0.27, 0.22, WHITE, steps=4) for z in (-0.62, 0.62)).pair()
    body += on_rear(decal("police", 0.5, 0.15), -1.02, 0.45) + bumper(0.58, 0.24, -1.04, YELLOW)
    body += on_rear(decal("tail_lamp", 0.22, 0.13), -1.02, 0.46, 0.38).pair().glowing()
    body += on_front(decal("head_lamp", 0.2, 0.1, 0.03), 1.06, 0.31, 0.3).pair().glowing()
    body += on_front(decal("grille", 0.36, 0.12), 1.06, 0.28) + box(1.1, 0.05, 0.2, YELLOW).at(0, 0.14, 1.0)
    export("interceptor", body, (0.9, -0.13, 0.34), (0.34, 0.36, 1.06), (0.53, 0.25, 0.62), (1.25, 2.1))


def pursuer():
    body = coachwork([(-0.95, 0.5, 0.2, 0.48), (-0.85, 0.56, 0.13, 0.53), (0.45, 0.56, 0.13, 0.53),
                      (0.87, 0.54, 0.13, 0.49), (0.97, 0.48, 0.18, 0.45)], WHITE).band("y", 0, 0.42, BLUE)
    cabin = slab([(-0.56, 0.51), (0.44, 0.51), (0.18, 0.82), (-0.36, 0.82)], (0.5, 0.41), WHITE, 0.04)
    body += cabin + windows(cabin) + push_bar(0.16, 1.02) + bumper(0.56, 0.2, -0.98) + bumper(0.56, 0.18, 0.98)
    body += lamps(0.35, 0.3, 0.96) + on_rear(decal("number_plate", 0.3, 0.14), -0.95, 0.34)
    body += on_top(decal("police", 0.8, 0.24, 0.04), 0.53, -0.71) + on_top(round_decal("badge", 0.08), 0.82, -0.25)
    body += on_top(round_decal("badge", 0.16), 0.525, 0.66)
    body += on_sides(decal("police", 0.6, 0.16, 0.03), 0.56, 0.33) + on_front(decal("grille", 0.42, 0.16), 0.97, 0.33)
    export("pursuer", body, (0.82, -0.08, 0.36), (0.35, 0.3, 0.97), (0.51, 0.22, 0.6), (1.2, 1.95))


def truck():
    armour = "#3558c0"
    hold = slab([(-1.45, 0.3), (0.8, 0.3), (0.8, 0.88), (-1.45, 0.88)], 0.7, armour, 0.05).band("y", 0.7, 0.8, WHITE)
    hold += slab([(-1.45, 0.82), (-0.02, 0.82), (-0.02, 1.44), (-1.45, 1.44)], 0.7, armour, 0.07)
    cabin = slab([(-0.05, 0.85), (0.8, 0.85), (0.58, 1.4), (-0.05, 1.4)], (0.68, 0.6), WHITE, 0.05)
    body = hold + cabin + windows(cabin, 0.04)
    body += slab([(0.7, 0.3), (1.4, 0.3), (1.4, 0.82), (0.7, 0.92)], 0.6, armour, 0.07)
    plough = slab([(1.38, 0.14), (1.56, 0.14), (1.48, 0.46), (1.38, 0.46)], 0.74, YELLOW)
    for x in (-0.6, -0.24, 0.12, 0.48):
        plough = plough.band((1, 0.6, 0), x, x + 0.18, INK, lambda face: face.normal[2] > 0.5)
    body += plough + on_front(decal("grille", 0.56, 0.26), 1.4, 0.62)
    body += on_front(round_decal("head_lamp", 0.11, 8), 1.4, 0.62, 0.41).pair().glowing()
    body += on_rear(decal("police", 1.1, 0.28, 0.04), -1.45, 1.2) + on_rear(plate((0.02, 0.6), INK), -1.455, 0.72)
    body += on_rear(decal("glass", 0.4, 0.14, 0.03), -1.45, 0.96, 0.28).pair()
    body += on_rear(decal("tail_lamp", 0.24, 0.18), -1.45, 0.56, 0.5).pair().glowing()
    body += box(1.44, 0.18, 0.14, SLATE).at(0, 0.32, -1.46) + on_rear(decal("hazard", 1.4, 0.16), -1.53, 0.32)
    body += on_sides(decal("police", 1.1, 0.3, 0.04), 0.7, 1.14, -0.74)
    body += on_sides(round_decal("badge", 0.15), 0.7, 0.52, 0.05)
    body += cylinder(0.28, 0.07, STEEL, 8).at(0, 1.47, -0.8) + on_top(round_decal("badge", 0.22, 8), 1.505, -0.8)
    export("truck", body, (1.42, 0.22, 0.52), (0.45, 0.58, 1.45), (0.6, 0.35, 0.9), (1.5, 3.0), 0.32)


def helicopter():
    """The origin is the middle of the cabin."""
    profile = [(0.2, -1.0), (0.5, -0.72), (0.7, -0.3), (0.76, 0.15), (0.7, 0.6), (0.52, 0.98), (0.26, 1.2), (0, 1.26)]
    cabin = lathe(profile, WHITE, 14).turn(pitch=90).scale(0.95, 0.9, 1).band("y", -1, -0.22, BLACK)
    cabin = cabin.band("y", -0.22, -0.1, YELLOW).cut("z", 0.34, 0.42).cut("x", -0.035, 0.035).cut("y", 0)

    def is_glass(face):
        return face.centre[2] > 0.42 and face.centre[1] > 0 and abs(face.centre[0]) > 0.035

    body = cabin.only(lambda face: not is_glass(face)) + cabin.only(is_glass).pictured(region("glass"))
    body += tube([(0, 0.08, -0.8), (0, 0.22, -1.6), (0, 0.36, -2.5)], [0.32, 0.19, 0.12], BLUE, 8).band("z", -1.9,
                                                                                                        -1.65, WHITE)
    body += slab([(-2.25, 0.3), (-2.55, 0.05), (-2.7, 0.05), (-2.8, 1.05), (-2.58, 1.05)], 0.05, BLUE,
                 0.02).band("y", 0.8, 2, YELLOW)
    body += box(1.1, 0.06, 0.3, WHITE, 0.02).at(0, 0.32, -2.05) + box(0.05, 0.3, 0.32, RED).at(0.56, 0.34, -2.05).pair()
    body += slab([(-0.8, 0.4), (0.35, 0.55), (0.2, 0.86), (-0.65, 0.82)], (0.36, 0.28), BLUE, 0.07)
    body += cylinder(0.07, 0.3, SLATE, 6).at(0, 0.98, -0.1)
    body += exhaust([(0.2, 0.66, -0.3), (0.4, 0.64, -0.5), (0.48, 0.66, -0.8)], 0.09).pair()
    body += tube([(0.62, -0.95, -0.75), (0.62, -0.95, 0.7), (0.62, -0.8, 0.98)], 0.06, CHROME).pair()
    body += join(rod((0.35, -0.5, z), (0.62, -0.95, z), 0.05, SLATE) for z in (-0.35, 0.45)).pair()
    body += box(1.7, 0.08, 0.36, BLACK).at(0, -0.3, -0.15)
    body += (ball(0.17, RED, 8, 6).scale(1, 2.3, 1).band("y", -0.12, 0.12, WHITE).turn(pitch=90).at(0.92, -0.36,
                                                                                                    -0.12)).pair()
    body += on_sides(decal("police", 0.62, 0.2, 0.04), 0.715, 0.06, 0.04)
    body += on_front(round_decal("head_lamp", 0.15).glowing(), 1.08, -0.52)
    body += cylinder(0.16, 0.3, SLATE, 10).turn(pitch=90).at(0, -0.52, 0.93)

    def rotor(length, width, blades):
        blade = box(length, 0.035, width, BLACK).at(length / 2).band("x", length * 0.8, length * 2, YELLOW)
        return blade.around(blades) + ball(width * 0.75, RED, 8, 4).scale(1, 0.7, 1)

    hub, tail_hub = (0, 1.14, -0.1), (0.13, 0.6, -2.6)
    save("police/helicopter", Node("Body", body, "livery", light=SHOWCASE),
         Node("Rotor", rotor(1.95, 0.22, 4).at(*hub), pivot=hub, light=SHOWCASE, casts=False),
         Node("TailRotor", rotor(0.48, 0.12, 3).turn(roll=-90).at(*tail_hub), pivot=tail_hub, light=SHOWCASE,
              casts=False))


def bomb():
    profile = [(0.27, 0), (0.31, 0.04), (0.29, 0.08), (0.3, 0.2), (0.325, 0.23), (0.305, 0.26), (0.305, 0.46),
               (0.325, 0.49), (0.3, 0.52), (0.29, 0.64), (0.31, 0.68), (0.27, 0.7), (0.25, 0.66)]
    barrel = lathe(profile, [CRIMSON] * 2 + [RED] * 3 + [WHITE] + [RED] * 3 + [CRIMSON] * 3, 12)
    label = barrel.between("y", 0.26, 0.46).only(lambda face: face.normal[2] < -0.8).pictured(region("tnt"))
    barrel += label.scale(1.03, 1, 1.03).around(2)
    barrel += tube([(0, 0.66, 0), (0.01, 0.78, 0), (0.08, 0.85, 0)], 0.025, CREAM, 4)
    barrel += cylinder(0.07, 0.06, INK, 6).at(y=0.69)
    spark = plate(star(0.12, 0.05, 6), YELLOW).around(4).at(0.1, 0.87).glowing()
    save("police/bomb", Node("Body", barrel + spark, "livery"))


def target():
    def disc(inner, outer, colour):
        return lathe([(outer, 0), (inner, 0)], colour, 20, caps=False)
    mark = disc(0.72, 0.78, WHITE) + disc(0.58, 0.72, RED) + disc(0.2, 0.58, faded(RED, 0.35))
    mark += disc(0.14, 0.2, WHITE) + disc(0, 0.14, RED)
    mark += flat(plate([(-0.13, 0.86), (0, 0.36), (0.13, 0.86)], WHITE), 0.01).around(4)
    save("police/target", Node("Body", mark.at(y=0.04), "mark", light=UNLIT))


def reward():
    safe = box(0.86, 0.8, 0.76, TEAL, 0.08).at(y=0.48) + box(0.16, 0.1, 0.16, GOLD).at(0.28, 0.05, 0.24).around(4)
    door = box(0.66, 0.6, 0.08, MINT, 0.03) + cylinder(0.08, 0.12, GOLD, 8).turn(pitch=90).at(z=-0.08)
    door += (ring(0.18, 0.035, GOLD, 10).turn(pitch=90)
             + rod((0, 0, 0), (0, 0.26, 0), 0.028, GOLD).around(5, "roll")).at(z=-0.1)
    door += join(box(0.08, 0.14, 0.08, GOLD).at(0.33, y, -0.03) for y in (-0.17, 0.17))
    safe += door.at(0, 0.48, -0.38).around(2) + on_sides(round_decal("coin", 0.25, 12), 0.43, 0.48)
    safe += wad(0.45).turn(yaw=20).at(-0.08, 0.95, 0) + wad(0.42).turn(yaw=-35).at(0.02, 1.08, 0)
    save("police/reward", Node("Body", safe, "livery", light=SHOWCASE))


def officer():
    cap = lathe([(0.92, 0.42), (0.92, 0.66), (1.18, 1.0), (0, 1.18)], [INK, "#2c55b8", "#3a72e0"], 16, caps=False)
    cap += hull([(x, 0.52 - 0.1 * z + lift, 0.5 + z) for x, z in arc(0.8, 0, 180, 5) for lift in (0, 0.06)], INK)
    cap += prism(star(0.24, 0.13, 6), 0.06, GOLD).turn(pitch=25).at(0, 0.78, 1.02)
    figure = standing(name="Body", material="officer", extras={SKINS[0]: cap.turn(pitch=-8)}, detail=1.4)
    save("police/officer", figure, shadow(0.25, 0.15))


for build in (cruiser, interceptor, pursuer, truck, helicopter, bomb, target, reward, officer):
    build()
