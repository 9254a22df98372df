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


def _wrapped(mesh, area, height_share):
    """Wraps an area of the texture around the y axis, with the seam at the back."""
    def uvs(face):
        x, y, z = face.points.T
        middle = np.arctan2(-face.centre[0], face.centre[2])
        offsets = (np.arctan2(-x, z) - middle + np.pi) % (2 * np.pi) - np.pi
        longitude = middle + np.where(np.hypot(x, z) < 1e-6, 0, offsets)
        shares = np.clip(np.c_[longitude / (2 * np.pi) + 0.5, 1 - height_share(y)], 0.004, 0.996)
        return (area[:2] + shares * np.subtract(area[2:], area[:2])) / SIZE
    return mesh.mapped(uvs)


def _headgear():
    """For each skin, around a head of radius 1."""
    beanie = lathe([(1.0, 0.36), (1.06, 0.42), (0.98, 0.68), (0.62, 1.02), (0, 1.14)],
                   [CRIMSON, "#ff5a45", RED, RED], 8, caps=False).creased(70).turn(pitch=-14)
    curls = ball(0.5, ORANGE, 6, 3).turn(roll=70).at(0.98, 0.35, -0.15).pair()
    party_hat = lathe([(0.42, 0.82), (0.22, 1.15), (0, 1.5)], [BLUE, YELLOW], 6, caps=False).creased(70).turn(roll=12)
    bun = ball(0.46, "#e2daf5", 7, 4).at(0, 1.0, -0.42) + rod((-0.7, 1.0, -0.45), (0.7, 1.3, -0.45), 0.06, PINK, 3)
    ribbon = hull([(0, 0.35, -0.9), (0.85, 0.75, -1.45), (0.95, 0.3, -1.4), (0.3, 0.3, -1.3)], RED)
    ears = ball(0.4, "#2c2c3e", 7, 3).turn(pitch=90).scale(1, 1, 0.6).at(0.72, 0.85, -0.05).pair()
    aerial = rod((0, 0.9, 0), (0, 1.3, 0), 0.06, SLATE, 3) + ball(0.19, RED, 4, 2).at(y=1.36)
    bolts = lathe([(0.36, 0), (0.3, 0.3)], ORANGE, 5).without((0, -1, 0)).turn(roll=-90).at(0.94).pair()
    fedora = lathe([(0.8, 0.5), (1.32, 0.56), (0.82, 0.64), (0.79, 0.84), (0.66, 1.22), (0, 1.12)],
                   [INK, "#454a63", RED, "#454a63", RUBBER], 8, caps=False).turn(pitch=-8)
    return dict(bandit=beanie, clown=curls + party_hat, granny=bun, ninja=ribbon + ribbon.turn(roll=20).scale(-1, 1, 1),
                panda=ears, robot=aerial + bolts, agent=fedora)


def head(extras=None):
    """Lit, and centred on the origin. Headgear is lit apart, since a hidden hat must cast no shade."""
    skull = _wrapped(ball(1, WHITE, 12, 8), HEAD_AREA, lambda y: np.arcsin(np.clip(y, -1, 1)) / np.pi + 0.5)
    skull += swatch(ball(0.17, WHITE, 5, 2).turn(pitch=90).at(0, -0.17, 0.96), "nose")
    pieces = [skull] + [swatch(mesh, name) for name, mesh in (extras or _headgear()).items()]
    pieces = [piece.scale(1.06, 0.96, 1).scale(HEAD_RADIUS) for piece in pieces]
    return join(bake(piece, piece + pieces[0], SOFT_LIGHT) for piece in pieces)


def _arm(hand):
    elbow = (SHOULDER + hand) / 2 + (0.045, -0.02, -0.01)
    return (swatch(tube([SHOULDER - (0.03, 0, 0), elbow, hand], [0.06, 0.056, 0.046], WHITE, 5, caps=False), "sleeve")
            + swatch(ball(0.068, WHITE, 5, 3).at(*hand), "hand"))


def _leg(knee, foot):
    shoe = ball(0.075, WHITE, 6, 3).scale(1, 0.75, 1.5).at(*foot).at(z=0.035)
    return (swatch(tube([(0.07, 0.04, 0), knee, foot], [0.08, 0.068, 0.055], WHITE, 5, caps=False), "leg")
            + swatch(shoe, "shoe")).pair()


def figure(hips, hand=(0.13, 0.2, 0.27), leg=None, name="Driver", material="skin", extras=None):
    """`hand`, and the knee and foot of `leg`, are the right one's, from the hips."""
    torso = lathe([(0.13, -0.02), (0.175, 0.06), (0.165, 0.21), (0.08, 0.3)], WHITE, 8).creased(70)
    torso = _wrapped(torso, TORSO_AREA, lambda y: (y + 0.02) / 0.32).scale(1, 1, 0.82)
    torso += _leg(*leg) if leg else Mesh()
    arm = _arm(np.array(hand))

    def part(label, mesh, pivot, light=SOFT_LIGHT):
        return Node(label, mesh.at(*hips), material, tuple(np.add(hips, pivot)), light=light, casts=False)

    root = part(name, torso, (0, 0, 0))
    root.children = [part("Head", head(extras).at(y=HEAD_HEIGHT), (0, 0.28, 0), UNLIT),
                     part("ArmL", arm.scale(-1, 1, 1), SHOULDER * (-1, 1, 1)), part("ArmR", arm, SHOULDER)]
    return root


def standing(**options):
    return figure((0, 0.27, 0), hand=(0.25, 0.02, 0.04), leg=((0.085, -0.1, 0.01), (0.09, -0.215, 0)), **options)
