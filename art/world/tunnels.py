"""Tunnels: the bore, the hill and portal in front of it, and the wall that closes a lane.

The bore is narrower than the kerbs, so that it hides any building that stands beside an entrance, and high enough for
the camera at the top of a jump.
"""
from dataclasses import dataclass

from _town import *

HALF_LENGTH, BAY = 16, 4
# The right half, from the road to the crown.
PROFILE = ((2.72, 0), (2.72, 0.3), (2.96, 0.3), (2.96, 1.3), (2.96, 1.75), (2.96, 4.9), (2.96, 6.2), (2.3, 7.5), (0, 8))
PORTAL_HALF_WIDTH, PORTAL_HEIGHT = 9, 10


@dataclass
class Lining:
    """How a tunnel into one part of town is lined: the colour and surface of each span of the profile, the ribs
    that cross the roof, the lamps' light, and the colour that the wall takes on away from them."""
    spans: tuple
    rib: str
    rib_side: str
    lamp: str
    shade: str


# Downtown: concrete panels under steel ribs and cold strip lights. The seaside: sea-blue and white tiles under coral
# ribs. The old town: a brick vault on stone arches, under warm lanterns. Each darkens toward its crown, so that the
# far end of the bore stays a tunnel and does not fade into the pale sky's fog.
LININGS = dict(
    Downtown=Lining((("#8d93a8", None), ("#c3c8d6", None), ("#3c4a6e", "slabs"), ("#ffc21a", None),
                     ("#c7d0e2", "slabs"), ("#a9b5cf", "slabs"), ("#56617f", None), ("#3a435f", None)),
                    "#6e7b99", "#4b5573", "#eaf4ff", "#4a5687"),
    Seaside=Lining((("#b6a88f", None), ("#efe3cc", None), ("#1b8fb8", "tiles"), ("#ffd447", None),
                    ("#e4f5f1", "tiles"), ("#bfe6e6", "tiles"), ("#2f9bb0", None), ("#217893", None)),
                   "#ff8a66", "#d8664a", "#fffbe6", "#3f7595"),
    OldTown=Lining((("#958a80", None), ("#d3c7b9", None), ("#8e7462", "stone"), ("#e3d2b0", None),
                    ("#e58a64", "brick"), ("#d27a58", "brick"), ("#a3907b", "stone"), ("#8a7562", "stone")),
                   "#e8dcc0", "#bcaa88", "#ffe2a0", "#7a4c4c"),
)


def lamplit(mesh, lining):
    """Brightest beside the lamps, which hang in the middle of every bay, and at their height."""
    def lit(face):
        along = abs((face.points[:, 2] % BAY) - BAY / 2) / (BAY / 2)
        dimness = 0.36 * along + 0.055 * abs(face.points[:, 1] - 4.9)
        return replace(face, colours=face.colours * [blend(WHITE, lining.shade, share) for share in dimness])

    return Mesh(map(lit, mesh.faces))


def wall_lamp(lining):
    """On a wall at x = 0 that faces -x."""
    shade = hull([(x, y, z) for x, y in ((0, 0.34), (-0.42, 0.14), (-0.42, 0.06), (0, 0.06)) for z in (-0.5, 0.5)],
                 IRON)
    glass = box(0.3, 0.26, 0.84, lining.lamp).at(-0.15, -0.07).without(UP)
    return (shade + glass).without(BACK, (1, 0, 0)).at(0, 5.1, BAY / 2)


def bore(lining):
    def span(low, high, colour, surface):
        face = polygon([(*low, 0), (*high, 0), (*high, BAY), (*low, BAY)], colour, (-1, 3 - low[1], 0))
        return (surfaced(face, surface) if surface else face).cut("z", BAY / 2)

    spans = zip(PROFILE, PROFILE[1:], lining.spans)
    walls = lamplit(join(span(low, high, *look) for low, high, look in spans), lining)
    outer, inner = PROFILE[2:3] + PROFILE[6:], ((2.8, 0.3), (2.8, 6.1), (2.18, 7.32), (0, 7.8))
    rib = join(polygon([(*a, 0), (*b, 0), (*d, 0), (*c, 0)], lining.rib, (0, 0, -1))
               + polygon([(*c, 0), (*d, 0), (*d, 0.5), (*c, 0.5)], lining.rib_side, (-1, 3 - c[1], 0))
               for a, b, c, d in zip(outer, outer[1:], inner, inner[1:]))
    bay = walls + wall_lamp(lining).at(2.96) + ground(0.9, 1.25, 1, 3, lining.lamp, 7.68).flipped()
    return join((bay + rib if z % (2 * BAY) == 0 else bay).pair().at(z=z)
                for z in range(-HALF_LENGTH, HALF_LENGTH, BAY))


def portal():
    mouth = [(2.96, 0), (2.96, 6.2), (2.3, 7.5), (0, 8)]
    rim = [(3.8, 0), (3.8, 6.45), (2.85, 8.25), (0, 8.85)]
    stones = Mesh()
    for a, b, c, d, count in zip(mouth, mouth[1:], rim, rim[1:], (5, 2, 2)):
        for i in range(count):
            corners = [np.add(start, np.subtract(end, start) * (i + share) / count)
                       for start, end in ((a, b), (c, d)) for share in (0.02, 0.98)]
            stones += hull([(*corner, z) for corner in corners for z in (-0.5 + 0.12 * (i % 2), 0.1)],
                           (CHALK, STONE)[i % 2]).without(BACK)
    wall = join(plate((3, 2.5), CORAL).at(x, y) for x in (4.5, 7.5) for y in np.arange(1.25, PORTAL_HEIGHT, 2.5))
    wall += plate((3, 2), CORAL).at(1.5, 9) + plate([(3, 7), (3, 8), (2, 8)], CORAL)
    dressing = box(PORTAL_HALF_WIDTH + 0.3, 0.5, 0.8, CHALK).at(PORTAL_HALF_WIDTH / 2 + 0.15, PORTAL_HEIGHT + 0.2)
    dressing += surfaced(block(1.3, 10.7, 1, STONE).cut("y", 2.5, 5, 7.5), "stone").at(8.5)
    dressing += foliage(0.75, CHALK, 6).paint(CHALK).at(8.5, 11.3)
    lantern = box(0.45, 0.6, 0.4, LAMPLIGHT).glowing() + lathe([(0.45, 0.3), (0, 0.6)], IRON, 4)
    return (stones + surfaced(wall, "brick") + dressing + lantern.at(4.45, 4.2, -0.25)).pair()


def hill():
    """Wide enough to fill the view where the street has no buildings."""
    edge = PORTAL_HALF_WIDTH
    rows = [[(0, 10.2, 0.2), (5, 10.2, 0.2), (edge, 10.2, 0.2), (edge + 0.1, -0.4, 0.2), (18, -0.4, 0), (40, -0.4, 0)],
            [(0, 12.4, 3), (5, 12, 3), (edge, 11, 3), (13, 8.4, 3), (21, 6, 4), (40, 1.5, 4)],
            [(0, 14.2, 8), (5, 13.6, 8), (edge, 12.6, 8), (14, 10.6, 8), (23, 7.6, 8), (42, 2, 8)]]
    chance = np.random.default_rng(2)
    slopes = join(polygon(corners, blend(LAWN, LEAF, chance.random() * 0.6), (0, 1, -1))
                  for near, far in zip(rows, rows[1:]) for i in range(len(near) - 1)
                  for corners in ((near[i], far[i], far[i + 1]), (near[i], far[i + 1], near[i + 1])))
    places = ((3.2, 11.3, 2.5), (-5.5, 10.6, 2), (7.5, 11, 3), (-1.6, 12.4, 4.5), (12.5, 3.5, 1.6), (-12, 4.6, 1.8),
              (17, 4.4, 3), (-16.5, 2.2, 1.8), (-21, 5, 4))
    return slopes.pair().creased(15) + join(cypress(3.2).scale(1.7, 1, 1.7).at(*place) for place in places)


def lane_wall(length, faced, lining):
    """Centred on its length, and lined as the bore it stands in."""
    spans = lining.spans
    heights = [(0, 1.3, *spans[2])] + [(PROFILE[i][1], PROFILE[i + 1][1], *spans[i]) for i in (3, 4, 5)]
    heights.append((6.2, 7.9, *spans[6]))
    ends = np.linspace(-length / 2, length / 2, round(length / BAY) + 1)
    side = Mesh()
    for near, far in zip(ends, ends[1:]):
        bands = ((polygon([(0.78, low, 0), (0.78, high, 0), (0.78, high, BAY), (0.78, low, BAY)], colour, (1, 0, 0)),
                  surface) for low, high, colour, surface in heights)
        bay = join(surfaced(band, surface) if surface else band for band, surface in bands)
        bay = lamplit(bay.cut("z", BAY / 2), lining)
        bay += wall_lamp(lining).scale(-0.6, 1, 1).at(0.78)
        side += bay.scale(1, 1, (far - near) / BAY).at(z=near)
    face = picture("danger", 1.56, 4.1).at(y=2.05) + plate((1.56, 3.8), lining.rib).at(y=6)
    face += picture("closed", 1.1).at(0, 5, -LIFT)
    return side.pair() + face.at(z=-length / 2) if faced else side.pair()


def inside(name, mesh, pivot=(0, 0, 0)):
    return Node(name, seen_edge_on(mesh), "tunnel", pivot, light=UNLIT)


def signals(closed):
    """As low over the lanes as the camera's jump allows, so that they are read in the middle of the picture."""
    return join(picture("closed" if x == closed else "open", 0.74).at(x, 7.62 - 0.02 * abs(x), -0.56)
                for x in (-1.8, 0, 1.8))


fan = join(plate([(0, 0), (0.36, -0.14), (0.36, 0.14)], CHROME).turn(roll=90 * i) for i in range(4))
housing = turned([(0.46, 0), (0.4, 0), (0, 0.05)], ["#e8a850", INK], 8) + turned([(0.46, -1), (0.46, 0)], "#b07840", 8)
save("world/tunnel/bore", *(inside(theme, bore(lining)) for theme, lining in LININGS.items()))
save("world/tunnel/fan", inside("Housing", housing.turn(pitch=-90)), inside("Blades", fan.at(z=-0.08)))
save("world/tunnel/portal", Node("Portal", (portal() + hill()).only(lambda face: face.normal[2] < 0.9), "town",
                                 light=replace(DAYLIGHT, suns=((-0.4, 0.7, -0.6),))))
save("world/tunnel/signs", *(inside(name, signals(closed)) for name, closed in dict(
    ThreeLanes=None, LeftLanes=1.8, RightLanes=-1.8).items()), *(
    Node(name, picture(place, 1.5).at(0, 8.95, -0.62), "town", light=UNLIT)
    for name, place in dict(Downtown="towers", Seaside="palm", OldTown="castle").items()))
save("world/tunnel/walls", *(inside(piece + theme, lane_wall(length, piece == "Entrance", lining))
                             for theme, lining in LININGS.items()
                             for piece, length in dict(Entrance=21.5, Corridor=32, Exit=16).items()))
