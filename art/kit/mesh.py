"""Meshes as plain lists of convex faces. Every operation returns a new mesh, and `+` joins two."""
from dataclasses import dataclass, replace
from functools import cached_property
from typing import Optional

import numpy as np

from .palette import blend, rgba

AXES = {"x": (1, 0, 0), "y": (0, 1, 0), "z": (0, 0, 1)}


def unit(vector):
    vector = np.asarray(AXES[vector] if isinstance(vector, str) else vector, float)
    return vector / max(np.linalg.norm(vector), 1e-12)


def rotation(pitch=0, yaw=0, roll=0):
    """Roll (+x toward +y), then pitch (nose down), then yaw (+z toward +x)."""
    angles = np.radians([pitch, yaw, roll])
    (cx, cy, cz), (sx, sy, sz) = np.cos(angles), np.sin(angles)
    return (np.array([[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]) @ np.array([[1, 0, 0], [0, cx, -sx], [0, sx, cx]])
            @ np.array([[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]))


@dataclass(frozen=True, eq=False)
class Face:
    """A convex polygon that faces along cross(second - first, third - first)."""
    points: np.ndarray
    colours: np.ndarray               # sRGB and alpha, a row for each point
    uvs: Optional[np.ndarray] = None  # (0, 0) is the picture's top left
    crease: float = 52                # shading is smooth over edges flatter than this
    glows: bool = False               # keeps its colour whatever the light

    @cached_property
    def area_vector(self):
        spokes = self.points[1:] - self.points[0]
        return np.cross(spokes[:-1], spokes[1:]).sum(axis=0) / 2

    @property
    def normal(self):
        return unit(self.area_vector)

    @property
    def centre(self):
        return self.points.mean(axis=0)

    def resampled(self, weights):
        """The face whose corners are these mixtures of this one's."""
        return replace(self, points=weights @ self.points, colours=weights @ self.colours,
                       uvs=None if self.uvs is None else weights @ self.uvs)

    def flipped(self):
        return self.resampled(np.eye(len(self.points))[::-1])

    def split(self, normal, offset):
        heights = self.points @ normal - offset
        heights[abs(heights) < 1e-6] = 0
        if heights.min() >= 0 or heights.max() <= 0:
            return [self]
        corners, halves = np.eye(len(heights)), ([], [])
        for i, here in enumerate(heights):
            j = (i + 1) % len(heights)
            for half, side in zip(halves, (-1, 1)):
                if here * side >= 0:
                    half.append(corners[i])
                if here * heights[j] < 0:
                    half.append(corners[i] + (corners[j] - corners[i]) * here / (here - heights[j]))
        return [self.resampled(np.array(half)) for half in halves]


class Mesh:
    def __init__(self, faces=()):
        self.faces = list(faces)

    def __add__(self, other):
        return Mesh(self.faces + other.faces)

    @property
    def points(self):
        return np.concatenate([face.points for face in self.faces])

    @property
    def triangles(self):
        return sum(len(face.points) - 2 for face in self.faces)

    # Placing

    def warp(self, function):
        """Moves every point; `function` takes and returns an array of points."""
        return Mesh(replace(face, points=function(face.points)) for face in self.faces)

    def at(self, x=0, y=0, z=0):
        return self.warp(lambda points: points + (x, y, z))

    def turn(self, pitch=0, yaw=0, roll=0):
        matrix = rotation(pitch, yaw, roll)
        return self.warp(lambda points: points @ matrix.T)

    def scale(self, *factors):
        """By one factor, or one for each axis; a negative one mirrors."""
        scaled = self.warp(lambda points: points * factors)
        return scaled.flipped() if np.prod(factors) < 0 else scaled

    def centred(self):
        points = self.points
        return self.at(*-(points.min(axis=0) + points.max(axis=0)) / 2)

    def flipped(self):
        return Mesh(face.flipped() for face in self.faces)

    def pair(self):
        """With its mirror image across x = 0."""
        return self + self.scale(-1, 1, 1)

    def around(self, count, axis="yaw"):
        """Copies spread evenly over a full turn of "pitch", "yaw" or "roll"."""
        return join(self.turn(**{axis: 360 * i / count}) for i in range(count))

    # Cutting

    def only(self, test):
        return Mesh(filter(test, self.faces))

    def without(self, *directions):
        """Less the faces that look straight along any of the directions."""
        return self.only(lambda face: all(face.normal @ unit(direction) < 0.98 for direction in directions))

    def cut(self, axis, *offsets):
        """Split at planes across the axis. Light is baked at corners, so large faces need some."""
        faces = self.faces
        for offset in offsets:
            faces = [half for face in faces for half in face.split(unit(axis), offset)]
        return Mesh(faces)

    def between(self, axis, low, high):
        return self.cut(axis, low, high).only(lambda face: low < face.centre @ unit(axis) < high)

    # Colouring

    def paint(self, colour, where=lambda face: True):
        return Mesh(replace(face, colours=np.tile(rgba(colour), (len(face.points), 1))) if where(face) else face
                    for face in self.faces)

    def band(self, axis, low, high, colour, where=lambda face: True):
        """Paints a sharp-edged stripe between two planes across the axis."""
        chosen = self.only(where).cut(axis, low, high)
        rest = self.only(lambda face: not where(face))
        return rest + chosen.paint(colour, lambda face: low < face.centre @ unit(axis) < high)

    def paint_each(self, function):
        """Colours every face by `function(face)`."""
        return join(Mesh([face]).paint(function(face)) for face in self.faces)

    def tint(self, function):
        """Colours every corner by `function(point)`."""
        return Mesh(replace(face, colours=np.array([rgba(function(point)) for point in face.points]))
                    for face in self.faces)

    def gradient(self, low_colour, high_colour, axis="y"):
        heights = self.points @ unit(axis)
        low, span = heights.min(), np.ptp(heights)
        return self.tint(lambda point: blend(low_colour, high_colour, (point @ unit(axis) - low) / span))

    def mapped(self, function):
        """Gives texture coordinates; `function` takes a face and returns a row for each corner."""
        return Mesh(replace(face, uvs=np.asarray(function(face), float)) for face in self.faces)

    def pictured(self, region=(0, 0, 1, 1)):
        """Stretches a region (left, top, right, bottom) of the texture over the mesh as seen from -z."""
        flat = self.points[:, :2]
        low, span = flat.min(axis=0), np.ptp(flat, axis=0)
        left, top, right, bottom = region
        return self.mapped(lambda face: (face.points[:, :2] - low) / span * (right - left, top - bottom)
                           + (left, bottom))

    def creased(self, angle):
        return Mesh(replace(face, crease=angle) for face in self.faces)

    def glowing(self):
        return Mesh(replace(face, glows=True) for face in self.faces)


def join(meshes):
    return Mesh(face for mesh in meshes for face in mesh.faces)
