"""The old town: crooked timber frames under steep red roofs, stone towers, lanterns and bunting."""
from _crossing import CORNER, save_crossing, shopfronts
from _town import *

PAVING, WALLING, SLATES = "#f2dcb8", "#f0dcc0", "#6f7fb8"


def flagstones(width=4, depth=8.0):
    return pavement(PAVING, "stone", STONE, width, depth)


def lantern():
    return lamp(INK, lantern=True)


def timbered(plan, street_level, floors, colour, roof, rise=2.5):
    """Each storey juts out over the one below."""
    house = street_level
    for i in range(floors):
        plan = Plan(plan.front - 0.28, plan.width, plan.depth + 0.28)
        y = SHOP + i * FLOOR
        house += plan.ledge(y, TIMBER, 0.2, 0.06) + plan.storeys(1, colour, "framing", "leaded", start=y)
    top = SHOP + floors * FLOOR
    house += plan.gable_roof(top, rise, roof, colour, "framing", 0.22, TIMBER)
    house += plan.on_front(picture("leaded", 0.7), y=top + 0.8)
    return house + chimney(WALLING, 1.7).at(0.9, top + rise - 1.5, plan.front + 2)


def timbered_shop(trade, floors, colour, roof, front=2.0):
    plan = Plan(front, 3.7)
    house = timbered(plan, plan.shop(trade, WALLING, "stone"), floors, colour, roof)
    return house + Plan(front - 0.28).blade(trade, 3, 0.9, rim=IRON)


def timbered_home(floors, colour, roof, front=2.0, rise=2.5):
    plan = Plan(front, 3.7)
    return timbered(plan, plan.hall("gate", "leaded", WALLING, "stone"), floors, colour, roof, rise)


def stepped(colour, floors, window, roof, trade=None, front=1.8):
    """A merchant's house, with a stepped gable."""
    plan, top = Plan(front), SHOP + floors * FLOOR
    house = plan.shop(trade, colour, "brick") if trade else plan.hall("red_door", window, colour, "brick")
    house += plan.storeys(floors, colour, "brick", window) + plan.ledge(SHOP, CHALK, 0.14, 0.07)
    house += Plan(front + 0.5, 3.8, 5).gable_roof(top, 2, roof, colour, eaves=0.12)
    for i, width in enumerate((3.8, 2.7, 1.6, 0.7)):
        house += surfaced(block(width, 0.7, 0.4, colour).without(UP), "brick").at(0, top + 0.7 * i, front + 0.2)
        house += block(width + 0.2, 0.12, 0.56, CHALK).at(0, top + 0.7 * (i + 1) - 0.06, front + 0.2)
    return house


def turret(radius, height, roof, colour=WALLING):
    levels = np.linspace(0, height, round(height / 2) + 1)
    shaft = surfaced(turned([(radius, y) for y in levels], colour), "stone")
    crown = turned([(radius, height), (radius + 0.25, height + 0.3), (radius + 0.25, height + 0.7)], CHALK)
    cone = turned([(radius + 0.45, height + 0.65), (radius * 0.55, height + 1.9), (0, height + 2 + radius * 1.3)], roof)
    slits = join(picture("arched", radius * 0.42).at(0, y, -radius * 0.93 - LIFT).around(4) for y in levels[1:-1] + 0.7)
    tip = height + 2 + radius * 1.3
    flag = polygon([(0, tip, 0), (0, tip + 0.6, 0), (0, tip + 0.35, -1)], CRIMSON)
    return shaft + crown + surfaced(cone, "scales") + slits + flag + flag.flipped()


def bakery():
    house = timbered_shop("pretzel", 1, CREAM, TERRACOTTA)
    return flagstones() + leaning(house, 0.04, 0.025) + lantern()


def locksmith():
    return flagstones() + leaning(timbered_shop("key", 2, BUTTER, SLATES, 2.3), 0.04, -0.025)


def cobbler():
    return flagstones() + leaning(timbered_shop("boot", 2, WHITE, TERRACOTTA, 2.2), 0.03, 0.02)


def dairy():
    house = stepped(APRICOT, 1, "green_shutters", TERRACOTTA, "cheese") + Plan(1.8).awning(FOREST, CREAM)
    return flagstones() + leaning(house + Plan(1.8).blade("cheese", 3.3, rim=IRON), 0.03, -0.015)


def rose_house():
    return flagstones() + leaning(timbered_home(1, ROSE, CRIMSON, rise=3), 0.05, -0.03) + cypress(2.6).at(-1.4, 0, 0.9)


def green_house():
    return flagstones() + leaning(timbered_home(2, PISTACHIO, TERRACOTTA, 2.6), 0.04, 0.02) + lantern()


def blue_house():
    return flagstones() + leaning(timbered_home(1, "#b8d4fa", BRICK, 1.8), 0.02, 0.03)


def merchant():
    return flagstones() + leaning(stepped(BRICK, 2, "sash", SLATES), 0.04, 0.015) + lantern()


def guildhall():
    plan = Plan(2.3)
    house = stepped(LILAC, 2, "arched", TERRACOTTA, front=2.3) + plan.bay(SHOP + 0.1, 1, CREAM, "leaded")
    return flagstones() + leaning(house, 0.04, -0.015) + planter(leaves=RED).at(-1.2, 0, 1.4)


def tavern():
    """It carries a line of bunting across the street, higher than the camera ever gets."""
    poles = join(rod((0, 0, z), (0, 9.2, z), 0.05, CHALK) for z in (0.3, -6.3))
    house = leaning(timbered_shop("coffee", 1, APRICOT, SLATES, 2.3), 0.03, -0.02)
    return flagstones() + house + (poles + bunting((0, 9.1, 0.3), (0, 9.1, -6.3), 11, 0.5, 0.6)).at(-1.7)


def clock_tower():
    plan, head = Plan(1.6, 3, 3), Plan(1.35, 3.5, 3.5)
    tower = join(plan.walls(y, y + 2.1, WALLING, "stone") for y in (0, 2.1, 4.2)) + plan.windows("arched", 4.2, 1)
    tower += plan.on_front(picture("gate", 1.5), y=1.1) + head.walls(6.3, 8.5, CREAM, "plaster")
    tower += head.ledge(6.3, TIMBER)
    tower += head.on_ends(picture("clock", 1.8), 1.75, 7.4) + head.on_front(picture("clock", 1.8), y=7.4)
    return flagstones() + leaning(tower + head.hip_roof(8.5, 3.4, JADE), 0.015, 0.012) + lantern()


def watchtower():
    return flagstones() + leaning(turret(1.6, 6, TERRACOTTA).at(z=2.8), 0.01, -0.02) + cypress().at(1.6, 0, 1)


def windmill():
    """Three slots of meadow. The template hangs the sails on the near side, so it stands only on the right."""
    body = surfaced(turned([(1.7, 0), (1.5, 1.8), (1.3, 3.6), (1.1, 5.2)], WHITE), "plaster")
    body += surfaced(turned([(1.35, 5.1), (1.05, 6.2), (0, 7)], TERRACOTTA), "scales")
    body += picture("gate", 1).turn(pitch=6).at(0, 0.8, -1.55) + rod((0, 5.6, 0), (1.7, 5.6, 0), 0.12, TIMBER)
    body += picture("leaded", 0.65).turn(pitch=6).at(0, 2.8, -1.34).around(4)
    hay = turned([(0.6, 0), (0.55, 0.6), (0, 1.2)], BUTTER, 6)
    meadow = ground(-6, 6, 1.3, 14, LAWN).cut("z", 3, 5) + hay.at(3, 0, 2.4) + hay.at(0.8, 0, 3.6)
    meadow += surfaced(block(12, 0.6, 0.3, WALLING).cut("x", -2, 2), "stone").at(z=1.3) + tree(size=2).at(1, 0, 7.5)
    return flagstones(12, 1.3) + meadow + body.at(-3.6, 0, 3.2) + lantern()


def market():
    plan = Plan(2.2)
    stall = block(2.8, 0.85, 0.9, WOOD).at(z=1.5) + plan.awning(PLUM, CREAM, 3.2, 2.5, 1.5)
    stall += rod((1.5, 0, 0.8), (1.5, 2, 0.8), 0.05, TIMBER, 3).pair()
    stall += join(foliage(0.36, colour, 5).at(x, 0.9, 1.4) for x, colour in ((-0.95, RED), (0, LIME), (0.95, ORANGE)))
    return flagstones() + leaning(timbered_home(1, CREAM, SLATES, 3.4)) + stall


def well():
    shaft = surfaced(turned([(0.7, 0), (0.7, 0.8)], WALLING, 6), "stone") + turned([(0.7, 0.8), (0.5, 0.8), (0, 0.6)],
                                                                                  [CHALK, NAVY], 6)
    shaft += rod((0, 0.7, 0.6), (0, 1.8, 0.6), 0.06, TIMBER).around(2)
    shaft += Plan(-0.6, 1.2, 1.2).hip_roof(1.8, 0.7, BRICK, 0.2)
    wall = surfaced(block(4, 2.4, 0.5, WALLING), "stone").at(z=5.4)
    return flagstones() + shaft.at(0.6, 0, 1.6) + tree(ORANGE, 1.8).at(-0.6, 0, 3.4) + wall + lantern()


def castle():
    """Three slots."""
    plan = Plan(3, 9, 4)
    curtain = join(plan.walls(y, y + 2.3, WALLING, "stone") for y in (0, 2.3)) + plan.ledge(4.6, STONE)
    curtain += join(block(0.7, 0.7, 0.45, STONE).at(x, 4.6, 3.1) for x in np.arange(-2.8, 3, 1.4))
    curtain += plan.on_front(picture("gate", 2.4), y=1.7)
    towers = turret(1.4, 5.8, DENIM).at(4.4, 0, 2.7).pair() + turret(1.5, 8, DENIM, CREAM).at(z=6)
    return flagstones(12) + curtain + towers + cypress().at(2.2, 0, 1.4).pair() + lantern()


def corner(trade, floors, colour, roof):
    house = CORNER.walls(0, SHOP, WALLING, "stone") + shopfronts(trade, "cheese") + CORNER.blade(trade, 3.2, rim=IRON)
    house += CORNER.on_front(picture(f"{trade}_shop", 3.1), y=KERB + 0.89) + CORNER.ledge(SHOP, TIMBER)
    house += CORNER.storeys(floors, colour, "framing", "leaded")
    return house + CORNER.gable_roof(SHOP + floors * FLOOR, 2.4, roof, colour, "framing", 0.2, TIMBER)


for lot in (bakery, locksmith, cobbler, dairy, rose_house, green_house, blue_house, merchant, guildhall, tavern,
            clock_tower, watchtower, windmill, market, well, castle):
    save_lot(f"old_town/{lot.__name__}", lot())
save_crossing("old_town", [corner("key", 1, ROSE, TERRACOTTA), corner("pretzel", 2, CREAM, SLATES),
                           corner("boot", 2, BUTTER, TERRACOTTA), corner("coffee", 1, WHITE, BRICK)],
              (PAVING, "stone", STONE), INK)
