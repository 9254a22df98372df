"""Downtown: tall flat-roofed blocks, shops under giant signs, grey pavements."""
from _town import *
from kit import prism, ring

PAVING = "#d9d6e2"


def sidewalk(width=4, depth=8.0):
    return pavement(PAVING, "slabs", CHALK, width, depth)


def street_tree(x, colour=LEAF):
    return (tree(colour) + shade(0.55, PAVING)).at(x, 0, 0.85)


def water_tank():
    legs = rod((0.45, 0, 0.45), (0.4, 0.7, 0.4), 0.06, IRON, 3).around(4)
    return legs + turned([(0, 0.7), (0.68, 0.7), (0.62, 1.8), (0.78, 1.8), (0, 2.35)], [TIMBER, WOOD, IRON, TAR], 7)


def block_of(plan, ground_floor, count, colour, surface, window, trim=CHALK, **options):
    return (ground_floor + plan.ledge(SHOP, trim) + plan.storeys(count, colour, surface, window, **options)
            + plan.flat_roof(SHOP + count * FLOOR, trim))


def kiosk(plan, trade, words, colour, trim):
    """One storey, with its name above the door."""
    return (plan.shop(trade, colour, "tiles") + plan.walls(SHOP, 3.2, colour) + plan.flat_roof(3.2, trim)
            + plan.on_front(picture(words, 2.4), y=2.72) + plan.on_ends(picture(words, 2.4), 1.5, 2.68))


def cafe():
    plan = Plan(2.0)
    cup = turned([(1.15, 0.12), (0.5, 0.1), (0.85, 0.6), (0.95, 1.4), (0.8, 1.4), (0, 1.3)],
                 [CHALK, WHITE, LAGOON, WHITE, BROWN], 9)
    cup += ring(0.36, 0.11, WHITE, 6, 3).turn(roll=90).at(0, 0.85, -1.02)
    house = block_of(plan, plan.shop("coffee", CREAM), 1, APRICOT, "plaster", "arched") + cup.at(0, 4.6, 3.1)
    house += plan.awning(TIMBER, CREAM) + plan.blade("coffee", 3.2)
    return sidewalk() + leaning(house, 0.02, 0.015)


def pizzeria():
    plan = Plan(1.6)
    house = block_of(plan, plan.shop("pizza", CREAM), 2, BRICK, "brick", "sash", sill=CHALK)
    house += plan.awning(FOREST) + plan.blade("pizza", 3.4, 1.1) + chimney().at(0.8, 6.3, 2.6)
    return sidewalk() + leaning(house, 0.03, -0.015) + lamp()


def donuts():
    plan = Plan(1.9)
    return sidewalk() + leaning(kiosk(plan, "donut", "DONUTS", ROSE, CHALK) + plan.awning(LAGOON))


def diner():
    plan = Plan(2.2)
    mast = turned([(0.3, 3.6), (0.12, 4.3)], CHROME, 6).at(z=2.9)
    return sidewalk() + kiosk(plan, "burger", "BURGER", JADE, CORAL) + plan.awning(BUTTER) + mast + lamp()


def hotel():
    plan = Plan(1.8)
    canopy = prism(arc(0.85, 0, 180, 4), 1.4, CRIMSON).scale(1, 0.6, 1).at(0.85, 1.9, 1.1)
    canopy += join(rod((x, 0, 0.5), (x, 1.9, 0.5), 0.04, BUTTER, 3) for x in (0.1, 1.6))
    house = block_of(plan, plan.hall("red_door", "arched", STONE, "stone"), 4, BUTTER, "plaster", "blind")
    return sidewalk() + leaning(house + plan.blade("HOTEL", 5.2, 0.95, rim=CRIMSON), 0.02) + canopy


def cinema():
    plan = Plan(2.0)
    marquee = Plan(0.45, 3.3, 1.6)
    house = block_of(plan, plan.shop("film", PLUM), 2, LILAC, "plaster", "porthole", BUTTER)
    house += marquee.ledge(2.6, CRIMSON, 0.8, 0) + marquee.on_front(picture("CINEMA", 2.3), y=2.6)
    house += marquee.on_ends(picture("CINEMA", 1.5, 0.62), 0.78, 2.6) + plan.blade("film", 4.4, 1.2)
    return sidewalk() + leaning(house, 0.02, 0.01)


def offices():
    plan, top = Plan(2.1), Plan(2.8, 2.8, 4)
    house = block_of(plan, plan.hall("blue_door", "sash", GRANITE, "tiles"), 4, DENIM, None, "ribbon", CHROME, across=1)
    house += top.walls(9.7, 11.3, CORNFLOWER, "tiles") + top.flat_roof(11.3, CHROME)
    return sidewalk() + leaning(house, 0.025, -0.01) + street_tree(-0.8)


def tenement():
    plan = Plan(1.7)
    house = block_of(plan, plan.hall("blue_door", "sash", STONE, "stone"), 3, CORAL, "brick", "blind")
    for y in SHOP + FLOOR * np.arange(3):
        house += plan.balcony(y, LAGOON, 2.6, 0.5)
        house += box(0.1, 2.3, 0.25, CHALK).turn(roll=45).at(0, y + 1.1, 1.4) if y < 5 else Mesh()
    return sidewalk() + leaning(house + water_tank().at(0, 8.05, 2.8), 0.03, 0.012)


def flats():
    plan = Plan(2.2)
    house = block_of(plan, plan.shop("shirt", CHALK), 3, JADE, "plaster", "sash")
    house += join(plan.balcony(SHOP + FLOOR * i, colour, 3.0, 0.7) for i, colour in enumerate((CORAL, BUTTER, CHALK)))
    return sidewalk() + leaning(house, 0.04, -0.012) + lamp()


def chemist():
    plan = Plan(1.6)
    house = block_of(plan, plan.shop("cross", CHALK, "tiles"), 1, CORNFLOWER, "brick", "sash", sill=CHALK)
    return sidewalk() + leaning(house + plan.awning(JADE), 0.01) + hoarding("soda_poster").at(0, 4.55, 2.7)


def radio():
    plan, top = Plan(1.7), Plan(2.4, 2.6, 3.2)
    house = block_of(plan, plan.hall("red_door", "porthole", IRON, "tiles"), 3, CREAM, "plaster", "sash", LAGOON)
    house += top.storeys(1, CREAM, None, "porthole", 1, start=8) + top.flat_roof(9.75, LAGOON)
    house += turned([(0.5, 10.1), (0.14, 11.2), (0, 13.5)], CHROME, 4).at(z=3.6)
    return sidewalk() + leaning(house + plan.blade("RADIO", 4.7, 0.9, rim=BLUE), 0.015, 0.01) + lamp()


def garage():
    plan = Plan(2.7)
    house = plan.walls(0, 3.3, BUTTER, "brick") + plan.on_front(picture("shutter", 2.7, 2.2), y=1.24)
    house += plan.flat_roof(3.3, IRON) + plan.on_ends(picture("TAXI", 2.2), 1.4, 2.6)
    tyres = turned([(0.36, 0), (0.42, 0.3), (0.34, 0.45), (0.42, 0.62), (0.36, 0.9), (0.15, 0.9)], RUBBER, 7)
    return sidewalk() + leaning(house) + hoarding("palm_poster", 3.4).at(0, 3.7, 3.4) + tyres.at(1.4, 0, 2)


def florist():
    plan = Plan(2.0)
    house = block_of(plan, plan.shop("flower", CHALK), 2, ROSE, "planks", "sash", across=1)
    house += plan.bay(SHOP + 0.1, 2, ROSE, "sash") + planter(leaves=PINK).at(-1.2, 0, 1.3) + planter().at(0.2, 0, 1.4)
    return sidewalk() + leaning(house, 0.025, 0.015) + street_tree(1.5, LAWN)


def disco():
    plan = Plan(1.6)
    house = block_of(plan, plan.shop("note", IRON), 2, PLUM, "brick", "arched", ROSE)
    house += plan.awning(PURPLE, ROSE) + hoarding("note_poster", 2.8, 0.5).at(0, 6.3, 2.7)
    return sidewalk() + leaning(house + plan.blade("DISCO", 4.3, 0.85, rim=PURPLE), 0.02, -0.012)


def townhouse():
    plan = Plan(2.3)
    house = block_of(plan, plan.hall("red_door", "sash", CHALK, "stone"), 2, BUTTER, "brick", "green_shutters")
    stoop = block(1.3, 0.3, 0.9, STONE).at(0.85, 0, 1.9)
    return sidewalk() + leaning(house + chimney().at(-0.9, 6.3, 3.4), 0.035, 0.015) + stoop + street_tree(-0.9)


def loft():
    plan = Plan(1.8)
    house = block_of(plan, plan.shop("boot", STONE), 3, CORNFLOWER, "brick", "arched", sill=CHALK)
    return sidewalk() + leaning(house + plan.awning(DENIM) + water_tank().at(0.4, 8.05, 3), 0.025, -0.012)


def mansion():
    plan = Plan(2.2)
    house = plan.hall("blue_door", "arched", STONE, "stone") + plan.ledge(SHOP, CHALK) + plan.hip_roof(5.9, 1.7, IRON)
    house += plan.storeys(2, APRICOT, "plaster", "blind", 1) + plan.bay(SHOP + 0.1, 2, CREAM, "sash")
    return sidewalk() + leaning(house, 0.03, -0.015) + lamp()


def metro():
    plan = Plan(3.4)
    house = block_of(plan, plan.hall("blue_door", "sash", STONE, "stone"), 3, LAGOON, "brick", "sash")
    stairs = ground(-1, 1, 1.5, 2.7, INK, KERB + 0.02) + block(2.2, 0.7, 0.12, FOREST).at(z=1.45)
    stairs += join(rod((-1, 0, z), (-1, 2.2, z), 0.06, FOREST) for z in (1.45, 2.75))
    return sidewalk() + leaning(house, 0.04) + stairs + signboard("METRO", 1.9).at(-1, 2.3, 2.1) + lamp()


def pitch():
    """A scrap of lawn with a goal."""
    goal = tube([(-1.1, 0, 0), (-1.1, 1.4, 0), (1.1, 1.4, 0), (1.1, 0, 0)], 0.07, WHITE, 4, caps=False)
    lawn = ground(-2, 2, 1.3, 9, LAWN).cut("z", 2.5, 4, 6) + ground(-1.7, 1.7, 1.7, 1.8, WHITE, KERB + 0.02)
    return (sidewalk(depth=1.3) + lawn + goal.at(z=3.3) + tree(size=1.6).at(0.6, 0, 4.6) + street_tree(-1.4, ROSE)
            + lamp())


def square():
    """Three slots: a fountain before the town hall."""
    plan, tower = Plan(5.2, 11.6, 4), Plan(4.6, 2.6, 2.6)
    hall = plan.walls(0, SHOP, STONE, "stone") + plan.ledge(SHOP, CHALK) + plan.windows("arched", 1.3, 7)
    hall += plan.storeys(2, CORAL, "brick", "arched", 7) + plan.hip_roof(5.9, 1.6, LAGOON)
    hall += tower.walls(0, 8.6, CREAM, "plaster") + tower.hip_roof(8.6, 2, LAGOON)
    hall += tower.on_front(picture("gate", 1.5), y=1.1) + tower.on_ends(picture("clock", 1.5), 1.3, 7.6)
    fountain = turned([(1.35, 0), (1.4, 0.6), (1.15, 0.6), (1.15, 0.45), (0.2, 0.45), (0.16, 1.3), (0.7, 1.55),
                       (0, 1.5)], [STONE, CHALK, STONE, SHALLOWS, STONE, CHALK, SHALLOWS], 9)
    trees = street_tree(-4.4, ROSE) + street_tree(4.4, ROSE) + tree(size=1.4).at(4.2, 0, 3.4).pair()
    return sidewalk(12) + hall + fountain.at(z=2.2) + trees + lamp()
