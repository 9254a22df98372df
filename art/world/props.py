"""Whatever moves, blinks or comes and goes beside the road. They face +z; signs are read along z."""
from _town import *
from kit import Canvas, cylinder, prism, ring

ROUND = replace(DAYLIGHT, suns=((-0.4, 0.7, -0.6), (0.4, 0.7, 0.6)), reach=0.4, ground=False)


def part(name, mesh, material="town", pivot=(0, 0, 0), children=()):
    return Node(name, mesh, material, pivot, list(children), ROUND, casts=False)


def keep(name, mesh, *others, material="town"):
    save(f"world/props/{name}", part("Body", mesh, material), *others)


def gored(mesh, colours, sides):
    """Stripes that run from top to bottom."""
    return mesh.paint_each(lambda face: colours[int(np.degrees(np.arctan2(*face.centre[::2])) % 360 * sides / 360 + 0.5)
                                                % len(colours)])


def lamp_glow():
    halo = plate((1.9, 1.9), "#ffd98ab0").pictured().at(y=3.1)
    pool = plate((4.2, 4.8), "#ffc87090").pictured().turn(pitch=90).at(-0.3, KERB + 0.04)
    save("world/props/lamp_glow", Node("Body", (halo + pool).at(0.42, 0, -3.8), "glow", light=UNLIT))


def street_furniture():
    hydrant = turned([(0.2, 0), (0.14, 0.12), (0.14, 0.55), (0.2, 0.58), (0, 0.8)], CORAL, 6)
    hydrant += tube([(-0.26, 0.42, 0), (0.26, 0.42, 0)], 0.08, CHALK, 4)
    postbox = prism(arch(0.55, 0.8), 0.5, DENIM).at(y=0.62) + block(0.4, 0.25, 0.4, IRON)
    postbox += both_sides(plate((0.34, 0.08), CHALK).at(y=0.75), 0.27)
    barrel = turned([(0.26, 0), (0.34, 0.25), (0.35, 0.36), (0.34, 0.55), (0.26, 0.8), (0, 0.78)],
                    [WOOD, IRON, WOOD, WOOD, TIMBER], 7)
    table = turned([(0.06, 0), (0.06, 0.55), (0.42, 0.6), (0, 0.62)], CHALK, 6) + parasol(LAGOON, radius=0.62)
    pieces = dict(Hydrant=hydrant, Postbox=postbox, Bench=bench().turn(yaw=90), Planter=planter(leaves=ROSE),
                  Barrel=barrel, Table=table)
    save("world/props/furniture", *(part(name, mesh.at(y=KERB)) for name, mesh in pieces.items()))


def giant_food():
    dough = ring(0.85, 0.45, WOOD, 10, 6).paint(PINK, lambda face: abs(face.normal[1]) > 0.5)
    sprinkles = join(plate((0.22, 0.07), (WHITE, CYAN, YELLOW)[i % 3]).turn(roll=70 * i).at(x, y)
                     for i, (x, y) in enumerate(circle(0.84, 9)))
    keep("donut", dough.turn(pitch=90) + both_sides(sprinkles, 0.41))
    layers = [(0, 0), (0.9, 0.02), (1, 0.3), (1.12, 0.34), (1.1, 0.6), (1.22, 0.62), (1.02, 0.8), (1.08, 0.92),
              (0.8, 1.38), (0, 1.6)]
    keep("burger", turned(layers, [APRICOT, APRICOT, BROWN, BROWN, RED, LIME, WOOD, APRICOT, APRICOT])
         + box(1.8, 0.06, 1.8, YELLOW).at(y=0.62))
    keep("ice_cream", turned([(0.05, 0), (0.62, 1.5)], WOOD, 7) + ball(0.72, MINT, 7, 4).at(y=1.75)
         + ball(0.6, PINK, 7, 4).at(0.08, 2.5) + ball(0.17, RED, 5, 3).at(0.12, 3.2))


def neon():
    keep("cross", (box(1.1, 0.38, 0.2, "#4dff9a") + box(0.38, 1.1, 0.22, "#4dff9a")).glowing(), material="bright")
    keep("beacon", ball(0.24, "#ff5048", 6, 3).glowing(), material="bright")
    lens = plate(circle(0.19, 8), "#ffd23a").glowing()
    keep("amber", join(lens.at(x, 2.9, z - 0.19) for x in (0.5, -6.5) for z in (-2.9, 2.9)), material="bright")


def air_dancer():
    def sleeve(low, high):
        return turned([(0.24, low - 0.1), (0.24, high)], LIME, 6)

    face = both_sides((plate(circle(0.09, 6)) + plate(circle(0.045, 4), INK).at(z=-0.01)).at(0.1, 2.62).pair()
                      + plate((0.2, 0.09), INK).at(y=2.4), 0.25)
    top = sleeve(1.8, 2.8) + turned([(0.24, 2.8), (0.36, 3.1)], PINK, 6) + face
    top += rod((0.1, 2.1, 0), (0.95, 2.6, 0), 0.1, LIME).pair()
    save("world/props/air_dancer", part("Legs", sleeve(0, 1), children=[
        part("Waist", sleeve(1, 1.8), pivot=(0, 1, 0), children=[part("Chest", top, pivot=(0, 1.8, 0))])]))


def aircraft():
    gasbag = turned([(0, -2.8), (0.75, -1.9), (1.15, -0.3), (1.05, 1.2), (0.6, 2.1), (0, 2.4)], CHALK)
    blimp = gasbag.band("y", 1.2, 3, CORAL).turn(pitch=90) + box(0.55, 0.45, 1.3, DENIM).at(0, -1.25, 0.2)
    blimp += hull([(0.04 * side, y, z) for side in (-1, 1) for y, z in ((0.3, -2.5), (1.3, -2.8), (1.2, -2.1),
                                                                       (0.7, -1.4))], CORAL).around(4, "roll")
    keep("blimp", blimp + both_sides(picture("DONUTS", 2.3), 1.1).turn(yaw=90).at(z=0.1))
    envelope = lathe([(0.3, 0.9), (1.15, 2.1), (1.4, 3), (1, 3.9), (0, 4.3)], WHITE, 10, caps=False).creased(70)
    keep("hot_air_balloon", gored(envelope, (GRANITE, WHITE), 10) + box(0.6, 0.45, 0.6, WOOD)
         + rod((0.25, 0.2, 0.25), (0.25, 1, 0.25), 0.025, TIMBER, 3).around(4))
    places = ((0, 1.9, 0, PINK), (0.4, 1.5, 0.15, CYAN), (-0.38, 1.45, -0.1, LIME))
    keep("balloons", join(ball(0.3, colour, 6, 4).scale(1, 1.2, 1).at(x, y, z)
                          + rod((0, 0, 0), (x, y, z), 0.015, WHITE, 3)
                          for x, y, z, colour in places))


def gull():
    wing = polygon([(0, 0, 0.16), (0.42, 0.14, 0.14), (0.42, 0.1, -0.12), (0, -0.05, -0.14)], WHITE, UP)
    wing += polygon([(0.42, 0.14, 0.14), (0.85, 0, -0.14), (0.42, 0.1, -0.12)], GRANITE, UP)
    wing += wing.flipped()
    body = turned([(0, -0.45), (0.13, 0), (0.1, 0.28), (0.04, 0.36), (0, 0.5)], [WHITE, WHITE, WHITE, ORANGE], 5)
    keep("gull", body.turn(pitch=90), part("WingR", wing), part("WingL", wing.scale(-1, 1, 1)))


def pigeon():
    head = ball(0.085, "#6f86b8", 6).at(0, 0.31, 0.12) + turned([(0.03, 0), (0, 0.09)], ORANGE, 4).turn(pitch=90).at(
        0, 0.3, 0.19)
    body = turned([(0.03, -0.28), (0.12, -0.04), (0.11, 0.08), (0, 0.17)], GRANITE, 6).turn(pitch=65).at(y=0.17)
    keep("pigeon", body + head + rod((0.04, 0, 0), (0.04, 0.1, 0), 0.012, ORANGE, 3).pair())


def wheels():
    sail = box(0.12, 2.9, 0.1, TIMBER).at(y=1.45) + both_sides(picture("planks", 0.8, 2.1, CREAM), 0.02).at(0.44, 1.8)
    keep("sails", sail.around(4, "roll") + ball(0.28, CRIMSON, 6, 3))
    rim = ring(2.9, 0.09, WHITE, 10, 3).turn(pitch=90) + rod((0, 0, 0), (0, 2.9, 0), 0.055, WHITE, 3).around(10, "roll")
    cabins = join(ball(0.44, (PINK, BUTTER, LAGOON, LILAC, CORAL)[i % 5], 6, 3).at(y=2.95).turn(roll=36 * i)
                  for i in range(10))
    keep("big_wheel", rim + cabins + cylinder(0.5, 0.4, PINK, 8).turn(pitch=90), material="bright")
    beam = polygon([(0, 0.12, 0), (6, 0.8, 0), (6, -0.8, 0), (0, -0.12, 0)]).tint(
        lambda point: faded(LAMPLIGHT, 0.75 * (1 - point[0] / 6)))
    save("world/props/beam", Node("Body", beam.around(2), "beam", light=UNLIT))


def dinosaur(name, colour, belly):
    spine = [(0, 0.7, -2.1), (0, 0.85, -1.1), (0, 1.25, -0.2), (0, 1.9, 0.3), (0, 2.4, 0.4)]
    body = tube(spine, [0.04, 0.36, 0.72, 0.55, 0.36], colour, 6, caps=False)
    body = body.paint(belly, lambda face: face.normal[2] > 0.6)
    body += (tube([(0.42, 1.2, -0.25), (0.52, 0.3, -0.2), (0.52, 0, 0)], [0.36, 0.22, 0.32], colour, 5, caps=False)
             + rod((0.4, 1.8, 0.5), (0.45, 1.6, 1.05), 0.1, colour, 3)).pair()
    body += join(turned([(0.2, 0), (0, 0.42)], belly, 3).turn(pitch=-35).at(0, y, z)
                 for y, z in ((1.02, -1.4), (1.45, -0.85), (1.95, -0.4), (2.35, -0.05)))
    head = box(0.85, 0.6, 1.3, colour, 0.13).at(0, 2.8, 0.8) + box(0.66, 0.14, 0.85, WHITE).at(0, 2.46, 0.95)
    head += box(0.72, 0.2, 1.1, belly).turn(pitch=18).at(0, 2.22, 0.8)
    head += (ball(0.18, WHITE, 5, 3).at(0.33, 3.1, 0.6) + box(0.14, 0.14, 0.14, INK).at(0.42, 3.13, 0.68)).pair()
    save(f"world/props/{name}", part("Body", body, children=[part("Head", head, pivot=(0, 2.4, 0.4))]))


def boats():
    def boat_hull(colour):
        deck = [(-0.55, -1.2), (0.55, -1.2), (0.62, 0.3), (0, 1.5), (-0.62, 0.3)]
        solid = hull([(x * size, y, z * size) for x, z in deck for y, size in ((-0.1, 0.7), (0.45, 1))], colour)
        return solid.without(DOWN).paint(CREAM, lambda face: face.normal[1] > 0.9)

    sail = polygon([(0, 0.75, 0.2), (0, 3.4, 0.2), (0.4, 0.75, -1.3)]).band("y", 1.4, 1.9, CORAL)
    sail += polygon([(0, 0.6, 1.45), (0, 3, 0.3), (0.2, 0.7, 0.35)], BUTTER)
    keep("sailboat", boat_hull(DENIM) + (sail + sail.flipped()).glowing()
         + rod((0, 0, 0.25), (0, 3.5, 0.25), 0.05, WOOD, 3))
    wake = polygon([(-0.5, 0.05, 0.4), (0.5, 0.05, 0.4), (1.3, 0.05, -4), (-1.3, 0.05, -4)], WHITE, UP)
    wake = wake.mapped(lambda face: np.c_[-face.points[:, 2] / 2, face.points[:, 0] > 0])
    keep("speedboat", boat_hull(ORANGE) + block(0.85, 0.4, 0.7, CYAN, 0.1).at(0, 0.42, 0.1),
         Node("Wake", wake.tint(lambda point: faded(WHITE, 1 + point[2] / 4.4)), "wake", light=UNLIT))
    foam = Canvas(64, 64)
    for x, y, radius in np.random.default_rng(1).random((26, 3)):
        foam.ellipse(10 + 44 * x, 8 + 48 * y, 5 + 5 * radius, 3 + 4 * radius, WHITE)
    foam.save("world/foam")


for build in (lamp_glow, street_furniture, giant_food, neon, air_dancer, aircraft, gull, pigeon, wheels, boats):
    build()
dinosaur("green_dinosaur", "#58c45a", BUTTER)
dinosaur("purple_dinosaur", "#a070e8", ROSE)
keep("parasol", parasol(PINK).turn(roll=14) + ground(0.1, 0.8, -0.7, 0.7, LAGOON, KERB + 0.03))
