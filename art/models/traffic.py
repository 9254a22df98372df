"""Cars, vans and buses that stand or drive in the player's way."""
from _livery import decal, on_front, on_rear, on_sides, on_top, round_decal, windows
from _parts import coachwork, night_lights, plain_wheel, shadow, wheel_arches, wheel_node
from kit import ALL_ROUND, Node, box, join, plate, save, slab
from kit.palette import *


def ends(half_length, half_width, y, trim=CHROME):
    """Bumpers, lamps, grille and plate, on flat ends."""
    x = half_width - 0.2
    bar = slab([(0, 0.15), (0.08, 0.17), (0.1, 0.24), (0.07, 0.31), (0, 0.32)], half_width,
               trim).at(z=half_length - 0.03)
    lamps = (on_rear(decal("tail_lamp", 0.24, 0.16), -half_length, y, x)
             + on_front(round_decal("head_lamp", 0.105, 8), half_length, y, x))
    return (bar.around(2) + lamps.pair().glowing() + on_rear(decal("number_plate", 0.3, 0.15), -half_length, y)
            + on_front(decal("grille", x * 2 - 0.28, 0.17), half_length, y))


def mirrors(x, y, z, colour):
    return box(0.12, 0.1, 0.06, colour).at(x, y, z).pair()


def export(name, body, half_length, half_width, lamp_y, axle, radius=0.25, overhang=0.01, liveries=None):
    """`liveries` are other bodies of the same shape, by the names of their nodes, for a game to choose from."""
    x = half_width - 0.2
    wheels = plain_wheel(radius, 0.24).at(half_width + overhang - 0.07).pair()
    arches = wheel_arches(half_width + overhang, radius, axle)
    others = [Node(other, livery + arches, "livery", light=ALL_ROUND, casts=False)
              for other, livery in (liveries or {}).items()]
    save(f"obstacles/{name}", Node("Body", body + arches, "livery", light=ALL_ROUND), *others,
         night_lights("Lights", (x, lamp_y, half_length), (x, lamp_y, -half_length)),
         wheel_node("WheelsF", wheels, (0, radius, axle)), wheel_node("WheelsR", wheels, (0, radius, -axle)),
         shadow(half_width * 2, half_length * 2))


def saloon(colour, roof, height=1.13):
    body = coachwork([(-1.0, 0.56, 0.2, 0.61), (-0.88, 0.61, 0.15, 0.68), (0.8, 0.61, 0.15, 0.67),
                      (1.0, 0.56, 0.2, 0.59)], colour).cut("z", 0)
    cabin = slab([(-0.7, 0.66), (0.52, 0.66), (0.26, height), (-0.48, height)], (0.55, 0.45), roof, 0.05)
    return body + cabin + windows(cabin, 0.015, (-0.1,)) + ends(1.0, 0.6, 0.45) + mirrors(0.6, 0.74, 0.38, colour)


def sedan(name, colour):
    export(name, saloon(colour, lighter(colour, 0.12)), 1.0, 0.6, 0.45, 0.6)


def taxi():
    sign = box(0.44, 0.17, 0.14, CREAM).at(y=1.12) + on_rear(decal("taxi", 0.42, 0.16), -0.07, 1.125).around(2)
    body = saloon(YELLOW, YELLOW, 1.05) + sign.at(z=-0.1).glowing() + on_sides(decal("checks", 0.8, 0.11), 0.61, 0.5)
    export("car_taxi", body + on_top(decal("checks", 0.96, 0.12), 0.68, -0.8), 1.0, 0.6, 0.45, 0.6)


def hatchback(name, colour):
    body = coachwork([(-0.95, 0.56, 0.2, 0.64), (-0.85, 0.61, 0.15, 0.68), (0.68, 0.61, 0.15, 0.68),
                      (0.95, 0.55, 0.2, 0.59)], colour, 0.12)
    body = body.band("x", -0.14, 0.14, WHITE, lambda face: face.normal[1] > 0.8 and face.centre[2] > -0.5)
    cabin = slab([(-0.92, 0.65), (0.5, 0.65), (0.26, 1.08), (-0.76, 1.08)], (0.55, 0.48), colour, 0.03)
    body += cabin + windows(cabin, 0.025, (-0.28,)) + box(1.02, 0.11, 1.12, WHITE, 0.045).at(0, 1.1, -0.27)
    export(name, body + ends(0.95, 0.6, 0.45, SLATE) + mirrors(0.6, 0.75, 0.36, WHITE), 0.95, 0.6, 0.45, 0.58)


def van():
    body = coachwork([(-1.24, 0.64, 0.18, 0.8), (0.3, 0.64, 0.18, 0.8), (1.08, 0.64, 0.18, 0.8),
                      (1.24, 0.58, 0.2, 0.68)], ORANGE)
    cabin = slab([(0.25, 0.78), (1.02, 0.78), (0.76, 1.32), (0.25, 1.32)], (0.6, 0.54), ORANGE, 0.05)
    body += cabin + windows(cabin) + box(1.4, 0.94, 1.58, WHITE, 0.07).at(0, 1.13, -0.44)
    body += on_sides(decal("parcels", 1.36, 0.72), 0.7, 1.13, -0.44) + on_rear(decal("parcels", 1.16, 0.6), -1.23, 1.19)
    body += on_rear(plate((1.16, 0.06), BLUE), -1.23, 0.84) + ends(1.24, 0.66, 0.46, SLATE)
    body += mirrors(0.66, 0.95, 0.86, INK)
    export("van", body, 1.24, 0.66, 0.46, 0.74, 0.28, -0.02)


def bus_body(paint, upper, stripe, route):
    body = coachwork([(-2.74, 0.66, 0.2, 1.7), (-2.62, 0.71, 0.18, 1.8), (2.62, 0.71, 0.18, 1.8),
                      (2.74, 0.66, 0.2, 1.7)], paint, 0.14).band("y", 0.86, 2, upper).cut("z", 0)
    body += join(on_sides(decal("glass", 0.72, 0.58, 0.06), 0.71, 1.26, -2.1 + i * 0.84) for i in range(6))
    body += on_sides(plate((5.1, 0.08), stripe), 0.71, 0.79)
    face = decal("glass", 1.12, 0.56, 0.07).at(y=1.14) + decal(route, 1.04, 0.16).at(y=1.53).glowing()
    body += on_rear(face, -2.74, 0).around(2) + on_rear(decal("grille", 0.8, 0.16), -2.74, 0.72)
    body += join(slab([(-0.4, 0), (0.4, 0), (0.32, 0.11), (-0.32, 0.11)], (0.4, 0.34), colour).at(0, 1.79, z)
                 for z, colour in ((-1.6, STEEL), (0, paint), (1.6, STEEL)))
    return body + ends(2.74, 0.68, 0.47, SLATE)


def bus():
    """In the livery of each part of town: red downtown, sea blue by the seaside, bottle green in the old town."""
    export("bus", bus_body("#f5482f", CREAM, YELLOW, "route"), 2.74, 0.68, 0.47, 1.75, 0.33, 0.03, dict(
        BodySeaside=bus_body("#19a9c9", WHITE, "#ffcf3a", "route_seaside"),
        BodyOldTown=bus_body("#2e7d4f", CREAM, GOLD, "route_old_town")))


for suffix, shade in (("", "#ff6238"), ("_blue", "#3597f5"), ("_green", GREEN)):
    sedan("car_sedan" + suffix, shade)
for suffix, shade in (("", PINK), ("_blue", "#22c3dd"), ("_green", LIME)):
    hatchback("car_hatch" + suffix, shade)
taxi()
van()
bus()
