"""The getaway vehicles, and the driver on foot."""
from _figure import figure, standing
from _livery import decal, on_front, on_rear, on_sides, on_top, round_decal
from _parts import (bumper, coachwork, exhaust, fender, four_wheels, head_lamps, lamp, night_lights, sack, shadow,
                    tail_lamps, wad, wheel, wheel_node, windscreen)
from kit import ALL_ROUND, Node, ball, box, cylinder, join, lathe, plate, ring, rod, rounded_rectangle, save, slab, tube
from kit.palette import *

BUDGET = 2500


def upward(face):
    return face.normal[1] > 0.3 or abs(face.normal[2]) > 0.6


def bag(size, x, y, z, lean=0, yaw=0):
    return sack().scale(size).turn(roll=lean, yaw=yaw).at(x, y, z)


def steering_wheel(hips):
    return ring(0.12, 0.022, INK, 6, 3).turn(pitch=-65).at(*hips).at(0, 0.19, 0.3)


def cockpit(y, hips, half_width, seat):
    """A dark well with a padded rim, a low seat back and a steering wheel."""
    z = hips[2] + 0.06
    outline = rounded_rectangle(half_width * 2, 0.66, 0.13)
    rim = tube([(px, y + 0.01, z + pz) for px, pz in outline[1:] + outline[:1]], 0.04, seat, 4, caps=False)
    back = box(0.44, 0.2, 0.1, seat, 0.035).turn(pitch=-10).at(0, y + 0.03, hips[2] - 0.2)
    return on_top(plate(outline, INK), y, z) + rim + back + steering_wheel(hips)


def number_plate(z, y):
    return on_rear(decal("plate", 0.3, 0.15), z, y)


def export(name, body, driver, money, wheels, lamps, footprint=(1.2, 1.95)):
    bags = Node("Money", money, "livery", tuple(money.points.mean(axis=0)), light=ALL_ROUND, casts=False)
    root = Node("Body", body, "livery", children=[driver, bags, night_lights("HeadLights", *lamps, (4.2, 11))],
                light=ALL_ROUND)
    if save(f"vehicles/{name}", root, *wheels, shadow(*footprint)) > BUDGET:
        print(f"  {name} is over its budget of {BUDGET}")


def roadster():
    hips = (0, 0.5, -0.06)
    body = coachwork([(-0.95, 0.4, 0.24, 0.5), (-0.82, 0.48, 0.17, 0.58), (-0.45, 0.5, 0.15, 0.61),
                      (0.42, 0.5, 0.15, 0.61), (0.82, 0.44, 0.17, 0.54), (0.97, 0.32, 0.22, 0.46)], RED, 0.13)
    body = body.band("x", -0.11, 0.11, CREAM, upward)
    body += join(fender((0.48, 0.25, z), 0.28, 0.32, RED, 0, 180, 5, 0.08) for z in (-0.58, 0.58)).pair()
    body += cockpit(0.61, hips, 0.35, CREAM) + windscreen(0.4, 0.6, 0.46)
    body += bumper(0.5, 0.22, -0.98) + bumper(0.46, 0.2, 0.99)
    body += head_lamps(0.45, 0.5, 0.87, 0.11, RED) + tail_lamps(0.33, 0.42, -0.98, 0.085)
    body += on_front(decal("grille", 0.46, 0.18, 0.05), 0.97, 0.35) + number_plate(-0.95, 0.37)
    body += on_sides(round_decal("seven", 0.13), 0.5, 0.37)
    body += exhaust([(0.26, 0.13, -0.7), (0.26, 0.13, -1.03)]).pair()
    money = bag(0.4, -0.25, 0.53, -0.62, 14) + bag(0.33, 0.27, 0.53, -0.66, -16)
    tyre = wheel(0.25, 0.24, wall=CREAM)
    export("roadster", body, figure(hips), money, four_wheels(tyre, (0.5, 0.25, 0.58), tyre, (0.5, 0.25, -0.58)),
           ((0.45, 0.5, 0.88), (0.33, 0.42, -0.99)))


def muscle():
    hips = (0, 0.5, -0.1)
    body = coachwork([(-0.98, 0.5, 0.28, 0.6), (-0.9, 0.54, 0.2, 0.63), (0.4, 0.54, 0.14, 0.6),
                      (0.9, 0.53, 0.14, 0.54), (0.98, 0.49, 0.2, 0.5)], BLUE, 0.08)
    for left in (-0.19, 0.05):
        body = body.band("x", left, left + 0.14, WHITE, lambda face: face.normal[1] > 0.3)
    body += fender((0.52, 0.29, -0.55), 0.31, 0.24, BLUE, steps=4).pair()
    body += fender((0.52, 0.23, 0.6), 0.25, 0.2, BLUE, steps=4).pair()
    body += cockpit(0.615, hips, 0.38, WHITE) + windscreen(0.46, 0.6, 0.42, 0.22)
    wing = slab([(-1.02, 0.76), (-1.02, 0.8), (-0.8, 0.75), (-0.82, 0.72)], 0.56, YELLOW)
    body += wing + box(0.04, 0.17, 0.26, BLUE).at(0.57, 0.77, -0.91).pair()
    body += rod((0.33, 0.6, -0.86), (0.33, 0.76, -0.92), 0.04, INK).pair()
    body += box(0.34, 0.17, 0.3, CHROME, 0.04).at(0, 0.64, 0.66)
    body += on_front(join(cylinder(0.045, 0.01, RED, 6).turn(pitch=90).at(x) for x in (-0.09, 0, 0.09)), 0.81, 0.65)
    body += on_rear(plate((0.92, 0.19), INK), -0.98, 0.47) + number_plate(-0.99, 0.46)
    body += join(on_rear(round_decal("round_tail_lamp", 0.075, 8), -0.99, 0.47, x)
                 for x in (0.24, 0.39)).pair().glowing()
    body += on_front(decal("grille", 0.54, 0.17), 0.98, 0.38) + head_lamps(0.37, 0.39, 1.0, 0.085)
    body += bumper(0.54, 0.3, -0.99) + bumper(0.54, 0.22, 0.99)
    body += exhaust([(0.3, 0.19, -0.7), (0.3, 0.19, -1.04)], 0.065).pair()
    money = bag(0.36, 0.3, 0.58, -0.56, -12) + bag(0.32, -0.31, 0.58, -0.55, 15)
    wheels = four_wheels(wheel(0.23, 0.22, GOLD), (0.51, 0.23, 0.6), wheel(0.29, 0.3, GOLD), (0.48, 0.29, -0.55))
    export("muscle", body, figure(hips), money, wheels, ((0.37, 0.39, 1.0), (0.32, 0.47, -1.0)))


def pickup():
    hips = (0, 0.54, 0.08)
    paint = "#2fb85a"
    body = coachwork([(-0.22, 0.48, 0.28, 0.68), (0.5, 0.48, 0.28, 0.68), (0.88, 0.42, 0.28, 0.67),
                      (0.97, 0.36, 0.3, 0.6)], paint, 0.11).band("y", 0.49, 0.56, CREAM,
                                                                 lambda f: abs(f.normal[0]) > 0.5)
    body += box(0.92, 0.14, 0.76, BROWN).at(0, 0.37, -0.58)
    body += box(0.09, 0.34, 0.8, paint, 0.025).at(0.45, 0.5, -0.58).pair()
    body += box(0.86, 0.3, 0.07, paint, 0.025).at(0, 0.47, -0.95)
    body += box(0.06, 0.07, 0.76, WOOD).at(0.45, 0.73, -0.58).pair()
    body += join(fender((0.5, 0.3, z), 0.33, 0.28, CREAM, 15, 165, 4) for z in (-0.58, 0.6)).pair()
    body += cockpit(0.68, hips, 0.35, BROWN) + windscreen(0.42, 0.67, 0.58, 0.26, CREAM)
    body += box(1.0, 0.1, 0.12, CHROME, 0.03).at(0, 0.29, -0.97) + bumper(0.5, 0.3, 1.0)
    body += exhaust([(0.42, 0.55, -0.2), (0.42, 1.0, -0.2), (0.44, 1.1, -0.3)]).pair()
    body += on_rear(decal("tail_lamp", 0.17, 0.13), -0.985, 0.5, 0.31).pair().glowing() + number_plate(-0.985, 0.48)
    body += on_front(decal("grille", 0.44, 0.22, 0.04), 0.97, 0.47) + head_lamps(0.35, 0.54, 0.99)
    gold = slab([(-0.06, 0), (0.06, 0), (0.04, 0.07), (-0.04, 0.07)], (0.13, 0.11), GOLD)
    money = bag(0.5, -0.19, 0.44, -0.6, 8) + bag(0.42, 0.22, 0.46, -0.52, -12)
    money += gold.turn(yaw=20, roll=12).at(0.18, 0.62, -0.82)
    tyre = wheel(0.3, 0.27, CREAM, knobbly=True)
    export("pickup", body, figure(hips), money, four_wheels(tyre, (0.49, 0.3, 0.6), tyre, (0.49, 0.3, -0.58)),
           ((0.35, 0.54, 1.0), (0.31, 0.5, -1.0)))


def buggy():
    hips = (0, 0.48, 0.0)
    body = coachwork([(-0.6, 0.3, 0.27, 0.56), (-0.35, 0.4, 0.22, 0.58), (0.42, 0.38, 0.22, 0.58),
                      (0.95, 0.2, 0.28, 0.42)], YELLOW, 0.1).band("x", -0.08, 0.08, ORANGE, upward)
    body += cockpit(0.58, hips, 0.27, RUBBER)
    hoop = [(0.38, 0.5, -0.3), (0.38, 1.02, -0.3), (0.26, 1.22, -0.3)]
    body += tube(hoop + [(-x, y, z) for x, y, z in hoop[::-1]], 0.035, TEAL, 5, caps=False)
    body += tube([(0.38, 1.0, -0.3), (0.37, 0.92, 0.22), (0.3, 0.52, 0.55)], 0.03, TEAL, 4, caps=False).pair()
    body += rod((0.38, 0.98, -0.3), (0.2, 0.42, -0.92), 0.03, TEAL).pair()
    body += box(0.44, 0.26, 0.34, SLATE, 0.05).at(0, 0.44, -0.76) + cylinder(0.13, 0.08, RED, 8).at(0, 0.61, -0.76)
    body += exhaust([(0.1, 0.36, -0.88), (0.13, 0.44, -1.0), (0.15, 0.62, -1.05)], 0.045).pair()
    body += rod((-0.5, 0.25, 0.66), (0.5, 0.25, 0.66), 0.04, SLATE)
    body += rod((-0.4, 0.34, -0.58), (0.4, 0.34, -0.58), 0.06, SLATE)
    body += rod((0.46, 0.27, 0.66), (0.24, 0.5, 0.6), 0.045, RED).pair() + bumper(0.34, 0.3, 1.0, TEAL, 0.04)
    body += head_lamps(0.24, 0.6, 0.74, 0.11, YELLOW) + tail_lamps(0.34, 0.82, -0.52, 0.07)
    body += on_sides(round_decal("seven", 0.11), 0.395, 0.4, 0.05) + number_plate(-0.94, 0.28)
    money = bag(0.34, 0.46, 0.36, 0.06, -14, -50) + bag(0.34, -0.46, 0.36, 0.06, 14, 50)
    wheels = four_wheels(wheel(0.25, 0.2, ORANGE, knobbly=True), (0.52, 0.25, 0.66),
                         wheel(0.35, 0.33, ORANGE, knobbly=True), (0.47, 0.35, -0.6))
    export("buggy", body, figure(hips), money, wheels, ((0.24, 0.6, 0.75), (0.34, 0.82, -0.53)))


def ice_cream(size):
    cone = lathe([(0, 0), (0.27, 0.55)], WOOD, 7, caps=False).creased(70)
    swirl = lathe([(0.26, 0.53), (0.36, 0.64), (0.24, 0.77), (0.25, 0.85), (0, 1.06)], [PINK, PINK, CREAM, CREAM], 7,
                  caps=False).creased(80)
    return (cone + swirl + ball(0.09, RED, 4, 2).at(y=1.08)).scale(size)


def van():
    hips = (0, 0.56, 0.26)
    body = coachwork([(-0.97, 0.47, 0.22, 0.7), (-0.88, 0.54, 0.16, 0.75), (0.78, 0.54, 0.16, 0.75),
                      (0.93, 0.5, 0.17, 0.71), (0.99, 0.42, 0.22, 0.62)], CREAM, 0.1).band("y", 0, 0.46, MINT)
    body += box(0.86, 0.08, 0.72, CHROME).at(0, 0.76, -0.5) + on_top(plate((0.76, 0.62), SKY), 0.8, -0.5)
    body += join(ball(0.11, colour, 6).at(x, 0.82, -0.3) for x, colour in ((0.27, BROWN), (0.04, LIME), (-0.22, PINK)))
    body += cockpit(0.75, hips, 0.38, PINK) + windscreen(0.46, 0.74, 0.8, 0.26, CREAM)
    awning = join(slab([(z, 0.78), (z + 0.16, 0.78), (z + 0.16, 0.7), (z + 0.08, 0.66), (z, 0.7)], 0.04, colour)
                  .without((0, -1, 0)).at(0.54) for z, colour in zip((-0.8, -0.64, -0.48, -0.32), (PINK, WHITE) * 2))
    body += awning.pair() + ice_cream(0.52).turn(roll=-14).at(0.33, 0.68, -0.72)
    body += on_sides(decal("scoops", 0.74, 0.18, 0.04), 0.54, 0.56, 0.2)
    body += on_rear(decal("scoops", 0.72, 0.18, 0.04), -0.97, 0.57) + number_plate(-0.97, 0.37)
    body += tail_lamps(0.34, 0.37, -0.99) + head_lamps(0.29, 0.48, 1.01) + bumper(0.54, 0.22, -0.99, PINK)
    body += bumper(0.54, 0.22, 1.0, PINK) + on_front(decal("grille", 0.3, 0.14, 0.04), 0.99, 0.38)
    money = bag(0.42, -0.25, 0.72, -0.66, 12) + wad(0.26).turn(yaw=30, roll=15).at(0.05, 0.86, -0.66)
    tyre = wheel(0.23, 0.22, PINK, wall=WHITE)
    export("van", body, figure(hips, hand=(0.13, 0.24, 0.27)), money,
           four_wheels(tyre, (0.51, 0.23, 0.58), tyre, (0.51, 0.23, -0.56)), ((0.29, 0.48, 1.02), (0.34, 0.37, -1.0)))


def hotrod():
    hips = (0, 0.52, -0.3)
    body = coachwork([(-0.97, 0.24, 0.3, 0.52), (-0.8, 0.34, 0.22, 0.64), (-0.55, 0.38, 0.18, 0.66),
                      (0.22, 0.38, 0.16, 0.64), (0.34, 0.26, 0.16, 0.44), (0.86, 0.22, 0.15, 0.38)], PURPLE, 0.1)
    body += cockpit(0.655, hips, 0.27, CREAM) + windscreen(0.3, 0.63, 0.22, 0.18)
    body += decal("flames", 0.6, 0.26).turn(yaw=90).at(-0.39, 0.41, -0.08).pair()
    body += box(0.36, 0.24, 0.42, SLATE).at(0, 0.5, 0.55)
    body += box(0.1, 0.1, 0.42, RED).turn(roll=35).at(0.18, 0.61, 0.55).pair()
    body += slab([(0.4, 0.62), (0.68, 0.62), (0.74, 0.82), (0.44, 0.77)], 0.11, CHROME, 0.02)
    body += join(exhaust([(0.18, 0.52, z), (0.4, 0.48, z - 0.04), (0.52, 0.62, z - 0.2)], 0.04)
                 for z in (0.4, 0.53)).pair()
    body += box(0.46, 0.5, 0.12, GOLD, 0.05).at(0, 0.42, 0.88) + on_front(decal("grille", 0.34, 0.38), 0.94, 0.42)
    body += rod((-0.5, 0.21, 0.76), (0.5, 0.21, 0.76), 0.035, CHROME) + head_lamps(0.33, 0.5, 0.94, 0.1, GOLD)
    body += tail_lamps(0.22, 0.56, -0.94, 0.07) + number_plate(-0.97, 0.4)
    body += exhaust([(0.14, 0.24, -0.7), (0.16, 0.26, -1.04)], 0.06).pair()
    wheels = four_wheels(wheel(0.21, 0.15, RED, wall=WHITE), (0.52, 0.21, 0.76),
                         wheel(0.37, 0.29, RED, wall=WHITE), (0.49, 0.37, -0.58))
    export("hotrod", body, figure(hips), bag(0.3, 0, 0.6, -0.76, 8), wheels, ((0.33, 0.5, 0.95), (0.22, 0.56, -0.95)))


def bike():
    hips = (0, 0.56, -0.18)
    body = ball(0.2, ORANGE, 8, 6).turn(pitch=90).scale(0.95, 0.8, 1.45).band("x", -0.05, 0.05, CREAM).at(0, 0.62, 0.2)
    body += box(0.32, 0.1, 0.5, BROWN, 0.04).at(0, 0.51, -0.2) + box(0.3, 0.28, 0.5, SLATE, 0.06).at(0, 0.32, 0.05)
    body += cylinder(0.1, 0.38, CHROME, 8).turn(roll=90).at(0, 0.3, 0.1)
    body += fender((0, 0.31, -0.6), 0.33, 0.4, ORANGE, 35, 160, 5, 0.07).band("x", -0.05, 0.05, CREAM)
    body += fender((0, 0.28, 0.7), 0.3, 0.24, ORANGE, 40, 150, 4)
    body += rod((0.13, 0.28, 0.7), (0.1, 0.84, 0.38), 0.035, CHROME, 5).pair()
    body += tube([(0, 0.8, 0.4), (0.2, 0.86, 0.34), (0.32, 0.82, 0.14)], 0.028, CHROME, 4).pair()
    body += (rod((0.22, 0.86, 0.33), (0.36, 1.0, 0.33), 0.012, CHROME, 3)
             + cylinder(0.06, 0.02, SKY, 6).turn(pitch=90).at(0.37, 1.03, 0.33)).pair()
    body += on_front(lamp("head_lamp", 0.13, ORANGE, 0.2), 0.6, 0.74)
    body += on_rear(lamp("round_tail_lamp", 0.085), -0.92, 0.64)
    body += exhaust([(0.16, 0.26, 0.15), (0.26, 0.2, -0.2), (0.28, 0.3, -0.95)], [0.035, 0.05, 0.07]).pair()
    body += box(0.3, 0.15, 0.02, INK).at(0, 0.46, -0.96) + number_plate(-0.97, 0.46)
    rider = figure(hips, hand=(0.3, 0.26, 0.33), leg=((0.22, -0.02, 0.22), (0.23, -0.26, 0.2)))
    money = bag(0.42, 0.32, 0.36, -0.6, -10) + bag(0.42, -0.32, 0.36, -0.6, 10)
    wheels = [wheel_node("WheelF", wheel(0.28, 0.19, two_sided=True), (0, 0.28, 0.7)),
              wheel_node("WheelR", wheel(0.31, 0.34, two_sided=True), (0, 0.31, -0.6))]
    export("bike", body, rider, money, wheels, ((0, 0.74, 0.62), (0, 0.64, -0.93)), (0.7, 1.85))


for build in (roadster, muscle, pickup, buggy, van, hotrod, bike):
    build()
save("vehicles/driver", standing(detail=1.7))
