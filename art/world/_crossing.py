"""A crossing: four corner blocks, long enough to hide where the cross traffic comes from.

It is modelled with the main road along x and the middle of the junction at the origin, and takes four slots a side.
"""
from _town import *

HALF_ROAD, HALF_SIDE_ROAD = 3, 2.4
LENGTH = 17  # of a corner block, along the side road
CORNER = Plan(1.7, 4.2, LENGTH)
CORNER_AT = 5.8  # from the middle of the side road


def traffic_light(colour):
    housing = box(0.3, 1.25, 0.5, INK).at(y=2.9) + turned([(0.14, 0), (0.07, 0.5), (0.07, 2.3)], colour, 5)
    lenses = join(plate(circle(0.16, 8), lens).at(y=y) for y, lens in ((3.28, "#a03038"), (2.9, "#8a6420"),
                                                                       (2.52, "#26704a")))
    return housing + both_sides(lenses, 0.165).turn(yaw=90)


def corner_pavement(paving, surface, kerb):
    """From the side road's kerb at -x to the end of the crossing's slots."""
    near, far = HALF_SIDE_ROAD, 8
    along_main = pavement(paving, surface, kerb, far - near, 4).at((near + far) / 2)
    along_side = pavement(paving, surface, kerb, LENGTH - 1, 2.1).turn(yaw=90).at(near, 0, 4 + (LENGTH - 1) / 2)
    return along_main + along_side + polygon([(near, 0, 0), (near, KERB, 0.05), (near, KERB, 4), (near, 0, 4)],
                                             darker(kerb, 0.12), (-1, 0, 0))


def shopfronts(*trades):
    """Along both long walls of a corner block."""
    return join(CORNER.on_ends(picture(f"{trade}_shop", 3.1), 2 + 3.6 * i, KERB + 0.89)
                for i, trade in enumerate(trades))


def save_crossing(name, corners, paving, post=IRON, beyond_left=Mesh()):
    """`corners` are the near and the far block of the right-hand side, and then the far and the near of the left."""
    floor = corner_pavement(*paving) + traffic_light(post).at(2.9, 0, 0.5)
    sides = [floor.pair() + near.at(CORNER_AT) + far.at(-CORNER_AT) for near, far in (corners[:2], corners[2:])]
    right, left = (seen_from_the_road(side).at(z=HALF_ROAD) for side in (sides[0], sides[1] + beyond_left))
    whole = (right.turn(yaw=90) + left.turn(yaw=-90)).only(lambda face: face.normal[2] < 0.9)
    save(f"world/{name}/crossing", *town_nodes(name, whole.at(-HALF_ROAD)))
