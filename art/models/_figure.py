"""The big-headed figure, and the layout of its texture.

A skin is only a texture, yet each has a silhouette of its own: the head carries every skin's headgear, each piece
mapped to one swatch, and a skin leaves all swatches but its own transparent.
"""
from dataclasses import replace

import numpy as np

from kit import SUN, UNLIT, Mesh, Node, ball, hull, join, lathe, rod, tube
from kit.bake import bake
from kit.palette import *

SIZE = 256
HEAD_AREA = (0, 0, 256, 128)     # longitude across, with the face in the middle
TORSO_AREA = (0, 136, 256, 200)  # likewise
SKINS = ("bandit", "clown", "granny", "ninja", "panda", "robot", "agent")
SWATCHES = ("sleeve", "hand", "leg", "shoe", "nose") + SKINS
SWATCH_TOP, SWATCH_WIDTH = 208, 20

HEAD_RADIUS = 0.235
HEAD_HEIGHT = 0.47  # of its centre above the hips
SHOULDER = np.array([0.14, 0.23, 0])
SOFT_LIGHT = replace(SUN, suns=((-0.45, 0.7, -0.55), (-0.3, 0.6, 0.75)), occlusion=0.45, reach=0.2, ground=False,
                     gloss=0)


def swatch(mesh, name):
    uv = np.array([(SWATCHES.index(name) + 0.5) * SWATCH_WIDTH, (SWATCH_TOP + SIZE) / 2]) / SIZE
    return mesh.mapped(lambda face: [uv] * len(face.points))


def _wrapped(mesh, sides, area, height_share):
    """Wraps an area of the texture around something lathed, turned so that an edge lies on the seam at the back."""
    def uvs(face):
        x, y, z = face.points.T
        middle = np.arctan2(-face.centre[0], face.centre[2])
        offsets = (np.arctan2(-x, z) - middle + np.pi) % (2 * np.pi) - np.pi
        longitude = middle + np.where(np.hypot(x, z) < 1e-6, 0, offsets)
        shares = np.clip(np.c_[longitude / (2 * np.pi) + 0.5, 1 - height_share(y)], 0.004, 0.996)
        return (area[:2] + shares * np.subtract(area[2:], area[:2])) / SIZE
    return mesh.turn(yaw=180 / sides).mapped(uvs)


def _sides(count, detail):
    return round(count * detail)


def _lump(radius, colour, sides, detail):
    return ball(radius, colour, _sides(sides, detail), _sides(sides, detail) // 2)


def _headgear(detail):
    """For each skin, around a head of radius 1."""
    def turned(profile, colours, sides):
        return lathe(profile, colours, _sides(sides, detail), caps=False).creased(65)

    beanie = turned([(0.96, 0.38), (1.05, 0.44), (0.95, 0.7), (0.58, 1.02), (0, 1.1)],
                    [CRIMSON, "#d42438", "#ff4a38", "#ff4a38"], 10)
    beanie = (beanie + _lump(0.22, "#d42438", 6, detail).at(y=1.2)).turn(pitch=-14)
    curls = _lump(0.5, ORANGE, 6, detail).turn(roll=70).at(0.92, 0.35, -0.2).pair()
    party_hat = turned([(0.42, 0.82), (0.22, 1.15), (0, 1.5)], [BLUE, YELLOW], 6).turn(roll=12)
    bun = _lump(0.46, "#e2daf5", 8, detail).at(0, 1.0, -0.42)
    bun += rod((-0.7, 1.0, -0.45), (0.7, 1.3, -0.45), 0.06, PINK, 3)
    ribbon = hull([(0, 0.35, -0.9), (0.85, 0.75, -1.45), (0.95, 0.3, -1.4), (0.3, 0.3, -1.3)], RED)
    ears = _lump(0.4, "#2c2c3e", 7, detail).turn(pitch=90).scale(1, 1, 0.6).at(0.72, 0.85, -0.05).pair()
    aerial = rod((0, 0.9, 0), (0, 1.3, 0), 0.06, SLATE, 3) + _lump(0.19, RED, 5, detail).at(y=1.36)
    bolts = turned([(0.36, 0), (0.32, 0.28), (0, 0.3)], ORANGE, 6).turn(roll=-90).at(0.9).pair()
    fedora = turned([(0.8, 0.5), (1.32, 0.56), (0.82, 0.64), (0.79, 0.84), (0.66, 1.22), (0, 1.12)],
                    [INK, "#454a63", RED, "#454a63", RUBBER], 9).turn(pitch=-8)
    return dict(bandit=beanie, clown=curls + party_hat, granny=bun, ninja=ribbon + ribbon.turn(roll=20).scale(-1, 1, 1),
                panda=ears, robot=aerial + bolts, agent=fedora)


def _head(extras, detail):
    """Lit, and centred on the origin. Headgear is lit apart, since a hidden hat must cast no shade."""
    sides = 2 * _sides(7, detail)
    skull = _wrapped(ball(1, WHITE, sides), sides, HEAD_AREA, lambda y: np.arcsin(np.clip(y, -1, 1)) / np.pi + 0.5)
    skull += swatch(_lump(0.16, WHITE, 6, detail).turn(pitch=90).at(0, -0.17, 0.98), "nose")
    pieces = [skull] + [swatch(mesh, name) for name, mesh in (extras or _headgear(detail)).items()]
    pieces = [piece.scale(1.06, 0.96, 1).scale(HEAD_RADIUS) for piece in pieces]
    return join(bake(piece, piece + pieces[0], SOFT_LIGHT) for piece in pieces)


def _arm(hand, detail):
    elbow = (SHOULDER + hand) / 2 + (0.045, -0.02, -0.01)
    sleeve = tube([SHOULDER - (0.05, 0, 0), elbow, hand], [0.058, 0.056, 0.044], WHITE, _sides(5, detail), caps=False)
    return swatch(sleeve, "sleeve") + swatch(_lump(0.068, WHITE, 6, detail).at(*hand), "hand")


def _legs(knee, foot, detail):
    leg = tube([(0.07, 0.04, 0), knee, foot], [0.08, 0.068, 0.05], WHITE, _sides(5, detail), caps=False)
    shoe = _lump(0.075, WHITE, 6, detail).scale(1, 0.75, 1.5).at(*foot).at(z=0.035)
    return (swatch(leg, "leg") + swatch(shoe, "shoe")).pair()


def figure(hips, hand=(0.13, 0.2, 0.27), leg=None, name="Driver", material="skin", extras=None, detail=1):
    """`hand`, and the knee and foot of `leg`, are the right one's, from the hips. `detail` rounds it for close-ups."""
    sides = 2 * _sides(4, detail)
    torso = lathe([(0.13, -0.02), (0.175, 0.06), (0.165, 0.21), (0.08, 0.3)], WHITE, sides).creased(70)
    torso = _wrapped(torso, sides, TORSO_AREA, lambda y: (y + 0.02) / 0.32).scale(1, 1, 0.82)
    torso += _legs(*leg, detail) if leg else Mesh()
    arm = _arm(np.array(hand), detail)

    def part(label, mesh, pivot, light=SOFT_LIGHT):
        return Node(label, mesh.at(*hips), material, tuple(np.add(hips, pivot)), light=light, casts=False)

    root = part(name, torso, (0, 0, 0))
    root.children = [part("Head", _head(extras, detail).at(y=HEAD_HEIGHT), (0, 0.28, 0), UNLIT),
                     part("ArmL", arm.scale(-1, 1, 1), SHOULDER * (-1, 1, 1)), part("ArmR", arm, SHOULDER)]
    return root


def standing(**options):
    return figure((0, 0.27, 0), hand=(0.25, 0.02, 0.04), leg=((0.085, -0.1, 0.01), (0.09, -0.215, 0)), **options)
