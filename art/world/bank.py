"""The street where every run begins: the bank, and its neighbours as far as the first floor, at z 16.

The menu and the intro look straight at these facades, so they keep the full pictures and their undersides.
"""
import _downtown as downtown
from _town import *
from kit import prism, text

BANK_Z, PLOT = -1.7, 11.4
HALL = Plan(4.5, 10.4, 6)
PORCH, DOOR_WIDTH, DOOR_HEIGHT, EAVES = 0.62, 2.3, 2.25, 3.75
MARBLE, WALLING, BRASS = "#fff8e8", "#ffe2b0", "#ffc83d"
MORNING = replace(DAYLIGHT, suns=((-0.7, 0.62, 0.35),), occlusion=0.55)


def in_place(mesh, z=BANK_Z, side=1):
    return mesh.turn(yaw=90 * side).at(3 * side, 0, z)


def column():
    top = EAVES - PORCH
    shaft = lathe([(0.33, 0.2), (0.31, top / 2), (0.27, top - 0.25)], WHITE, 12, caps=False).creased(10)
    return shaft + block(0.8, 0.22, 0.8, STONE, 0.04) + block(0.74, 0.26, 0.74, BRASS, 0.05).at(y=top - 0.26)


def front_wall():
    door, half = DOOR_WIDTH / 2, HALL.width / 2
    wall = plate((half - door, EAVES), WALLING).at((half + door) / 2, EAVES / 2).cut("x", 3.2).cut("y", 1.8)
    wall = surfaced(wall, "stone") + picture("arched", 0.95, 1.7).at(2.7, 1.95, -LIFT)
    wall += picture("arched", 0.8, 1.6).at(4.5, 1.9, -LIFT)
    jamb = block(0.22, DOOR_HEIGHT, 0.3, MARBLE).at(door + 0.11, PORCH)
    lintel = block(DOOR_WIDTH + 0.6, EAVES - PORCH - DOOR_HEIGHT, 0.36, MARBLE).at(y=PORCH + DOOR_HEIGHT)
    lobby = box(DOOR_WIDTH + 2, DOOR_HEIGHT, 2.4, "#7a4a3a").without((0, 0, -1)).flipped()
    return ((wall + jamb).pair() + lintel + lobby.at(0, PORCH + DOOR_HEIGHT / 2, 1.22).glowing()).at(z=HALL.front)


def portico():
    near = HALL.front - 1.15
    steps = join(block(8.4 + 0.5 * i, PORCH - 0.16 * i, 1.3 + 0.36 * i, MARBLE).cut("x", -2.5, 2.5)
                 .at(z=HALL.front - 0.65 - 0.18 * i) for i in range(3))
    carpet = join(block(2.1, PORCH - 0.16 * i + 0.02, 1.32 + 0.36 * i, CRIMSON).at(z=HALL.front - 0.67 - 0.18 * i)
                  for i in range(3)) + ground(-1.05, 1.05, 0.5, 2.6, CRIMSON, KERB + 0.02)
    columns = join(column().at(x, PORCH, near + 0.45) for x in (1.85, 3.55)).pair()
    frieze = block(8.2, 1.05, 1.2, NAVY).at(0, EAVES, near + 0.65)
    frieze += join(block(8.6, 0.18, 1.5, MARBLE, 0.03).at(0, y, near + 0.65) for y in (EAVES - 0.04, EAVES + 1.02))
    frieze += text("BANK", 0.72, BRASS, 0.12, side_colour=AMBER).scale(1.35, 1, 1).at(0, EAVES + 0.58, near).glowing()
    top = EAVES + 1.2
    pediment = prism([(-4.1, top), (4.1, top), (0, top + 1.6)], 1.2, WALLING).at(z=near + 0.8)
    pediment += box(4.7, 0.24, 1.6, MARBLE, 0.04).turn(roll=-21).at(2.1, top + 0.9, near + 0.65).pair()
    pediment += prism(circle(0.58, 14), 0.2, BRASS, 0.05).at(0, top + 0.68, near + 0.15)
    pediment += text("$", 0.66, AMBER).at(0, top + 0.68, near + 0.03)
    return steps + carpet + columns + frieze + pediment


def money_bag():
    sack = turned([(0.2, 0), (0.33, 0.16), (0.28, 0.4), (0.09, 0.54), (0.19, 0.68), (0, 0.64)],
                  [SAND, SAND, SAND, BROWN, SAND])
    return sack + text("$", 0.24, FOREST, steps=1).at(0, 0.26, -0.33)


def name_stone():
    """Low enough to show below the menu's title."""
    stone = block(2.1, 1.45, 0.4, MARBLE, 0.06) + block(2.3, 0.3, 0.6, WALLING, 0.04)
    stone += plate((1.8, 0.72), NAVY).at(0, 0.95, -0.215)
    return stone + text("BANK", 0.4, BRASS).at(0, 0.95, -0.23).glowing()


def bank():
    upper = HALL.walls(EAVES, 7, WALLING, "stone").cut("x", -2, 2) + HALL.flat_roof(7, MARBLE)
    upper += HALL.walls(0, EAVES, WALLING, "stone").without((0, 0, -1))
    dome = turned([(2.3, 7.3), (2.3, 8)] + arc(2.15, 0, 90, 4, (0, 8)), [MARBLE, MARBLE] + [JADE] * 4, 12)
    chance = np.random.default_rng(4)
    bills = join(plate((0.3, 0.16), blend(GREEN, MINT, tone)).turn(pitch=90, yaw=360 * tone)
                 .at(-1.2 * z - 0.6 + 2.6 * x, KERB + 0.03 + 0.002 * i, 2.4 - 2.1 * z)
                 for i, (x, z, tone) in enumerate(chance.random((12, 3))))
    forecourt = planter(NAVY).scale(1.3).at(4.9, 0, 3).pair() + lamp(lantern=True).at(3.4)
    forecourt += name_stone().scale(0.85).turn(yaw=30).at(-4.1, KERB, 1.3)
    forecourt += money_bag().turn(yaw=35).at(1.9, KERB, 2.1) + money_bag().turn(yaw=20, roll=20).at(1.5, KERB, 1.4)
    return (downtown.sidewalk(PLOT, 10) + front_wall() + portico() + upper + dome.at(z=7.2) + forecourt + bills
            + plate((PLOT, 5), BRICK).at(0, 2.5, 6.5).between("x", HALL.width / 2, PLOT).pair())


def floodlight():
    on_portico = plate((9, 5), "#ffc87080").pictured().at(0, 2.2, HALL.front - 1.25)
    return on_portico + plate((9, 6), "#ffc87070").pictured().turn(pitch=90).at(-1.5, KERB + 0.06, 0.6)


def door(name, side):
    width = DOOR_WIDTH / 2
    leaf = box(width, DOOR_HEIGHT, 0.12, "#1f7f86")
    leaf += join(box(width - 0.3, height, 0.17, BRASS, 0.03).at(y=y) for y, height in ((0.35, 1.2), (-0.72, 0.5)))
    leaf += both_sides(plate((width - 0.42, 1.08), NAVY).at(y=0.35), 0.1)
    hinge = in_place(polygon([(side * width, 0, HALL.front), (0, 0, 0), (0, 1, 0)])).points[0]
    return Node(name, in_place(leaf.at(side * width / 2, PORCH + DOOR_HEIGHT / 2, HALL.front)), pivot=tuple(hinge),
                light=replace(MORNING, reach=0.2), casts=False)


def row(lots, start, side=1, setback=0):
    """Lots side by side from z `start` on, with a wall behind them that closes the gaps."""
    party_wall = plate((4, 3.4), darker(BRICK, 0.4)).at(0, 1.7, 4.4)
    return join(in_place((lot() + party_wall).at(z=setback).without(BACK), start + 2 + 4 * i, side)
                for i, lot in enumerate(lots))


def group(name, mesh):
    body, lights = town_nodes(name, mesh, finish=lambda whole: whole, light=MORNING)
    return [replace(body, name=name), replace(lights, name=f"{name}Lights")]


ahead = row((downtown.cafe, downtown.florist, downtown.pizzeria), 4) + row((downtown.flats,), 12, -1)
ahead += row((downtown.chemist, downtown.tenement), 4, -1, 3) + in_place(downtown.sidewalk(32, 3), -4, -1)
behind = row((downtown.disco, downtown.hotel, downtown.townhouse), BANK_Z - PLOT / 2 - 12)
building, lights = group("Bank", in_place(bank().without(BACK)))
lights.children = [Node("Floodlight", in_place(floodlight()), "glow", light=UNLIT)]
save("world/bank_street", building, lights, *group("Ahead", ahead),
     *group("Behind", behind))
save("world/bank_doors", door("NearDoor", 1), door("FarDoor", -1))
