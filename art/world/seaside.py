"""The seaside: low white and pastel houses on the right of the road, and the beach and the open sea on its left."""
from _crossing import CORNER, save_crossing, shopfronts
from _town import *
from kit import ring

PAVING, BOARDS = "#ffe6cc", "#eebd84"
PROMENADE, SHORE, HORIZON, WATER = 0.8, 3.3, 52, 0.0


def promenade():
    return pavement(PAVING, "slabs", WHITE)


def street_palm(x, height=4.2, z=0.9, bend=0.5):
    return (palm(height, bend, 25 * x) + shade(0.45, PAVING)).at(x, 0, z)


def surfboard(colour):
    outline = [(-0.16, 0), (0.16, 0), (0.3, 0.8), (0.22, 1.5), (0, 1.95), (-0.22, 1.5), (-0.3, 0.8)]
    return both_sides(polygon([(x, y, 0) for x, y in outline], colour, (0, 0, -1)).band("y", 0.9, 1.15, WHITE),
                      0.02).turn(yaw=90)


def villa(plan, colour, window, roof, floors=1, surface="plaster"):
    house = plan.hall("blue_door", window, colour, surface) + plan.storeys(floors, colour, surface, window)
    return house + plan.ledge(SHOP, WHITE, 0.14, 0.08) + plan.hip_roof(SHOP + floors * FLOOR, 1.3, roof)


def pink_villa():
    plan = Plan(2.2)
    house = villa(plan, ROSE, "green_shutters", TERRACOTTA) + plan.balcony(SHOP, WHITE)
    return promenade() + leaning(house, 0.03, 0.02) + street_palm(-1)


def yellow_villa():
    plan = Plan(1.7)
    house = villa(plan, BUTTER, "blue_shutters", TERRACOTTA, 2) + plan.awning(DENIM)
    return promenade() + leaning(house, 0.03, -0.02) + lamp(DENIM)


def domed_house():
    plan, top = Plan(1.9), Plan(2.5, 2.6, 2.6)
    house = plan.hall("blue_door", "arched", WHITE, "plaster") + plan.storeys(1, WHITE, "plaster", "blue_shutters")
    house += plan.flat_roof(4.15, WHITE, STONE) + top.walls(4.5, 5.5, WHITE) + top.ledge(5.5, WHITE)
    house += turned(arc(1.25, 0, 90, 3, (0, 5.6)), BLUE).at(z=3.8) + foliage(0.7, PINK).at(1.5, 2.7, 1.8)
    return promenade() + leaning(house) + planter(DENIM, PINK).at(-1, 0, 1.3)


def clapboard(colour, roof):
    plan = Plan(2.1)
    house = plan.hall("red_door", "sash", colour, "planks") + plan.storeys(1, colour, "planks", "sash")
    house += plan.gable_roof(4.15, 1.7, roof, colour, "planks") + plan.on_front(picture("porthole", 0.7), y=4.75)
    house += plan.balcony(SHOP - 0.1, WHITE, 3.6, 0.9) + rod((1.7, 0, 1.3), (1.7, SHOP, 1.3), 0.08, WHITE).pair()
    return promenade() + leaning(house, 0.02, 0.015)


def blue_cottage():
    return clapboard(CORNFLOWER, NAVY) + lamp(DENIM)


def mint_cottage():
    return clapboard(JADE, CORAL) + street_palm(0.4, 4.8, 0.7)


def parlour():
    plan = Plan(1.9)
    house = plan.shop("cone", CREAM, "planks") + plan.walls(SHOP, 2.9, ROSE) + plan.flat_roof(2.9, JADE, CREAM)
    return promenade() + leaning(house + plan.awning(PINK))


def surf_shop():
    plan = Plan(2.3)
    house = plan.shop("shirt", LAGOON, "planks") + plan.hip_roof(SHOP, 1.7, SAND, 0.5)
    boards = join(surfboard(colour).turn(pitch=8).at(x, 0, z)
                  for x, z, colour in ((-1.5, 1, ORANGE), (-0.2, 1.4, PINK), (1.5, 1.2, LIME)))
    return promenade() + house + hoarding("SURF", 2.6, 1.2).at(0, 3.1, 3) + boards


def motel():
    plan = Plan(2.3)
    house = plan.hall("red_door", "porthole", WHITE, "plaster") + plan.storeys(3, WHITE, None, "ribbon", 1)
    house += join(plan.ledge(SHOP + FLOOR * i + 0.1, LAGOON, 0.42, 0.16) for i in range(3))
    house += plan.flat_roof(7.65, CORAL)
    return promenade() + leaning(house + plan.blade("MOTEL", 4.6, 1, rim=TEAL), 0.03, -0.01) + street_palm(1.2, 3.4)


def fish_bar():
    plan = Plan(1.7)
    house = plan.shop("fish", WHITE, "tiles") + plan.storeys(1, DENIM, "planks", "porthole") + plan.awning(NAVY)
    house += plan.gable_roof(4.15, 1.3, GRANITE, DENIM, "planks") + plan.blade("fish", 3.4, 1.15)
    return promenade() + leaning(house, 0.03, 0.01)


def palm_garden():
    plan = Plan(3.8)
    garden = street_palm(-1, 5, 1.2) + street_palm(1.2, 3.6, 2) + block(3.8, 0.7, 0.6, LEAF, 0.14).at(z=3.1)
    return promenade() + leaning(villa(plan, APRICOT, "green_shutters", LAGOON, 2)) + garden


def sea(width=4, start=SHORE):
    """The surf wanders in and out, but meets its neighbours' at both ends."""
    shades = ((0, WHITE), (0.3, WHITE), (0.4, lighter(SHALLOWS, 0.4)), (1, SHALLOWS), (2.6, "#1cb8ee"), (7, SEA),
              (HORIZON, SEA))
    xs = np.linspace(-width / 2, width / 2, round(width * 3 / 4) + 1)
    water = Mesh()
    for (near, near_colour), (far, far_colour) in zip(shades, shades[1:]):
        for i, (left, right) in enumerate(zip(xs, xs[1:])):
            sway = [(0, -0.25, 0.15)[(i + end) % 3] for end in (0, 1)]
            water += polygon([(left, WATER, start + near + sway[0]), (right, WATER, start + near + sway[1]),
                              (right, WATER, start + far + sway[1]), (left, WATER, start + far + sway[0])], WHITE, UP
                             ).tint(lambda point: near_colour if point[2] < start + near + sway[int(point[0] > left)]
                                    + 0.01 else far_colour)
    chance = np.random.default_rng(round(start * width))
    crests = join(ground(x - 0.35, x + 0.35, z, z + 0.9, lighter(SHALLOWS, 0.7), WATER + 0.03)
                  for x, z in chance.random((round(width / 2), 2)) * (width - 1, 12) + (0.5 - width / 2, start + 2))
    return water + crests


def beach(width=4):
    x = width / 2
    sand = polygon([(-x, KERB, PROMENADE), (x, KERB, PROMENADE), (x, -0.03, SHORE + 0.4), (-x, -0.03, SHORE + 0.4)],
                   BEACH, UP).cut("z", 1.7, 2.6)
    posts = join(block(0.16, 0.7, 0.16, WHITE).at(along, 0, PROMENADE) for along in np.arange(1 - x, x, 2))
    rail = rod((-x, 0.55, PROMENADE), (x, 0.55, PROMENADE), 0.045, LAGOON, 3)
    return pavement(BOARDS, "deck", WHITE, width, PROMENADE) + sand + sea(width) + posts + rail


def beach_palm(x, z, height, yaw):
    return (palm(height, 0.9, yaw) + shade(0.5, BEACH).at(y=-0.02)).at(x, 0, z)


def hut(colour):
    plan = Plan(0, 1.35, 1.4)
    cabin = plan.walls(0, 1.5, colour, "planks", 0.04)
    cabin += plan.gable_roof(1.5, 0.5, lighter(colour, 0.4), colour, "planks", 0.14, colour)
    return cabin + plan.on_front(picture("blue_door", 0.7), y=0.75) + plan.on_ends(picture("porthole", 0.55), 0.7, 1)


def rock(size, seed):
    points = np.random.default_rng(seed).normal(size=(12, 3))
    return hull(points / np.linalg.norm(points, axis=1, keepdims=True) * size * (1, 0.7, 1), GRANITE).creased(10)


def jetty(length, width=1.5, start=PROMENADE):
    deck = surfaced(ground(-width / 2, width / 2, start, start + length, BOARDS, 0.55).cut("z", start + length / 2),
                    "deck")
    piles = join(block(0.2, 0.95, 0.2, TIMBER).at(width / 2, -0.1, z)
                 for z in np.arange(start + 1.4, start + length, 1.6))
    edge = polygon([(width / 2, y, z) for y, z in ((0.35, start), (0.55, start), (0.55, start + length),
                                                   (0.35, start + length))], WOOD, (1, 0, 0))
    return deck + (piles + edge).pair()


def twin_palms():
    return beach() + beach_palm(-1, 1.8, 4.6, 20) + beach_palm(0.8, 2.4, 3.3, -40)


def lone_palm():
    return beach() + beach_palm(-0.5, 1.7, 4, 60) + rock(0.7, 1).at(0.5, 0, 5) + lamp(DENIM)


def huts():
    return beach() + hut(ROSE).at(-1, 0, 1.2) + hut(LAGOON).at(1, 0, 1.4)


def lifeguard():
    legs = rod((0.7, 0, 0.7), (0.5, 1.6, 0.5), 0.07, WHITE).around(4) + block(1.9, 0.14, 1.9, WHITE).at(y=1.55)
    buoy = ring(0.28, 0.1, ORANGE, 6, 3).turn(roll=90).at(0.75, 1.1).pair()
    return beach() + (legs + buoy + hut(BUTTER).at(0, 1.65, -0.7)).at(z=2.2)


def sunbeds():
    return beach() + parasol(DENIM).turn(pitch=10).at(1, 0, 2.5) + surfboard(PINK).at(0.2, 0, 1.3) + lamp(DENIM)


def sandcastle():
    turret = turned([(0.26, 0), (0.2, 0.6), (0.27, 0.62), (0, 0.95)], SAND, 5)
    castle = turret.at(0.42, 0, 0.42).around(4) + turret.scale(1.5) + block(0.85, 0.4, 0.85, SAND)
    return beach() + castle.at(0.6, 0, 2)


def mooring():
    return beach() + jetty(7.5) + lamp(DENIM)


def open_sand():
    return beach() + rock(0.5, 3).at(1, 0, 3.8) + ground(-1.2, 0.2, 1.4, 2.1, CORAL, KERB)


def rock_pool():
    return beach() + rock(0.8, 8).at(-0.6, 0, 4.6) + rock(0.45, 9).at(0.6, 0, 3.6) + lamp(DENIM)


def shallows():
    floats = ring(0.42, 0.17, WHITE, 8, 3).paint(PINK, lambda face: face.centre[0] * face.centre[2] > 0)
    beach_ball = ball(0.25, CYAN, 6).band("z", -0.09, 0.09, WHITE)
    return beach() + floats.at(0.5, 0.08, 5) + beach_ball.at(-0.8, 0.32, 1.9)


def lighthouse():
    tower = turned([(1.15, 0), (1.04, 1.6), (0.94, 3), (0.84, 4.4), (0.75, 5.8), (1.15, 6), (1.15, 6.3), (0.6, 6.3)],
                   [WHITE, DENIM, WHITE, DENIM, WHITE, NAVY, NAVY])
    tower += turned([(0.58, 6.3), (0.58, 7.2)], LAMPLIGHT).glowing() + turned([(0.9, 7.15), (0, 8.1)], CORAL)
    rocks = rock(1.7, 5) + rock(1, 6).at(0.8, 0, -1.6) + rock(0.9, 7).at(-1, 0, 1.5)
    return beach() + (tower + rocks).at(z=5.4)


def funfair():
    """Three slots: a pier for the big wheel, and sand for the dinosaurs."""
    legs = join(rod((x, 0.5, 7.4 + spread), (x * 0.4, 4.3, 7.4), 0.11, LAGOON) for x in (-0.8, 0.8)
                for spread in (-1.7, 1.7))
    tent = turned([(1.2, 0), (1.15, 1.3)], CREAM) + parasol(PLUM, BUTTER, 1.45).scale(1, 2.6, 1).at(y=-2.5).between(
        "y", 1.2, 9)
    return (beach(12) + (jetty(9, 2.6) + legs).at(3.6) + tent.at(0.6, 0, 2.4) + lamp(DENIM)
            + hoarding("DINO", 2, 3.3).at(-1.4, 0, 1.9))


def corner(trade, colour, roof, floors=1):
    house = CORNER.walls(0, SHOP, colour, "planks") + shopfronts(trade, "cone") + CORNER.blade(trade, 3.2)
    house += CORNER.on_front(picture(f"{trade}_shop", 3.1), y=KERB + 0.89) + CORNER.ledge(SHOP, WHITE)
    house += CORNER.storeys(floors, colour, "planks", "blue_shutters")
    return house + CORNER.hip_roof(SHOP + floors * FLOOR, 1.4, roof)


for lot in (mint_cottage, parlour, surf_shop, motel, lifeguard, sunbeds, sandcastle, mooring, open_sand, lighthouse,
            funfair):
    save_lot(f"seaside/{lot.__name__}", lot())
# The middle lot of each has the street lamp.
for name, terrace in dict(villas=(pink_villa, yellow_villa, palm_garden), palms=(twin_palms, rock_pool, shallows),
                          cottages=(domed_house, blue_cottage, fish_bar), cabins=(huts, lone_palm, shallows)).items():
    save_lot(f"seaside/{name}", *(lot() for lot in terrace))
save_crossing("seaside", [corner("cone", ROSE, TERRACOTTA), corner("shirt", WHITE, DENIM, 2),
                          corner("fish", BUTTER, LAGOON), corner("anchor", WHITE, CORAL)], (PAVING, "slabs", WHITE),
              DENIM, beyond_left=sea(16, 20))
