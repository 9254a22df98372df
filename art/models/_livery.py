"""The layout of the livery atlas, and decals cut from it."""
import numpy as np

from kit import circle, join, plate, polygon, rounded_rectangle
from kit.mesh import unit
from kit.shapes import shrunk

SIZE = (512, 640)
LIFT = 0.01  # how far a decal floats above its surface

# Left, top, width and height in pixels. The top left corner stays white for faces that have no picture.
CELLS = {
    "glass": (64, 0, 128, 64), "grille": (192, 0, 128, 64), "tail_lamp": (320, 0, 64, 64),
    "round_tail_lamp": (384, 0, 64, 64), "head_lamp": (448, 0, 64, 64),
    "police": (0, 64, 256, 64), "taxi": (256, 64, 128, 64), "plate": (384, 64, 128, 64),
    "hazard": (0, 128, 256, 64), "checks": (256, 128, 256, 32), "route": (256, 160, 256, 32),
    "dollar": (0, 192, 64, 64), "badge": (64, 192, 64, 64), "seven": (128, 192, 64, 64),
    "stop": (192, 192, 64, 64), "flames": (256, 192, 256, 64),
    "bill": (0, 256, 256, 128), "parcels": (256, 256, 256, 128),
    "coin": (0, 384, 128, 128), "ribs": (128, 384, 128, 64), "tnt": (128, 448, 128, 64),
    "scoops": (256, 384, 256, 64), "cargo": (256, 448, 128, 64), "fragile": (384, 448, 64, 64),
    "recycle": (448, 448, 64, 64),
    "silver_coin": (0, 512, 128, 128), "hubcap": (128, 512, 64, 64), "number_plate": (192, 512, 128, 64),
    "route_seaside": (256, 576, 256, 32), "route_old_town": (256, 608, 256, 32),
}


def region(name):
    """A little inside the cell, so that neighbours do not bleed in."""
    left, top, width, height = CELLS[name]
    return np.array([left + 2, top + 2, left + width - 2, top + height - 2]) / (SIZE * 2)


def decal(name, width, height, corner=0):
    return plate(rounded_rectangle(width, height, corner) if corner else (width, height)).pictured(region(name))


def round_decal(name, radius, sides=10):
    return plate(circle(radius, sides)).pictured(region(name))


def on_rear(mesh, z, y, x=0):
    return mesh.at(x, y, z - LIFT)


def on_front(mesh, z, y, x=0):
    return mesh.turn(yaw=180).at(x, y, z + LIFT)


def on_sides(mesh, x, y, z=0):
    """On both flanks, reading the right way on each."""
    return mesh.turn(yaw=-90).at(x + LIFT, y, z) + mesh.turn(yaw=90).at(-x - LIFT, y, z)


def on_top(mesh, y, z=0, x=0):
    return mesh.turn(pitch=90).at(x, y + LIFT, z)


def pane(face, margin):
    """Glass set into an upright face."""
    across = unit(np.cross(face.normal, (0, 1, 0)))
    points = shrunk(face, margin) + face.normal * LIFT
    flat = np.c_[points @ across, -points[:, 1]]
    corner, opposite = region("glass").reshape(2, 2)
    return polygon(points).mapped(lambda _: corner + (flat - flat.min(0)) / np.ptp(flat, axis=0) * (opposite - corner))


def windows(cabin, margin=0.02, pillars=()):
    """Panes in all the large upright faces of a cabin; side windows are divided at each z of `pillars`."""
    walls = cabin.only(lambda face: abs(face.normal[1]) < 0.8 and
                       np.linalg.norm(face.area_vector) > 0.1 * np.ptp(face.points, axis=0).max())
    return join(pane(face, margin) for face in walls.cut("z", *pillars).faces)
