"""Bakes light into corner colours: a cool sky that crevices see less of, and a warm sun.

Occlusion casts parallel rays from every sample at once, a direction at a time. Seen along that direction the test
is flat: which triangles cover the sample, and how far above it.
"""
from collections import defaultdict
from dataclasses import dataclass, replace

import numpy as np

from .mesh import Mesh, unit

SKY_COLOUR = np.array([0.74, 0.74, 0.84])
SUN_COLOUR = np.array([0.33, 0.31, 0.19])
CREVICE_COLOUR = np.array([0.42, 0.38, 0.52])
SAMPLE_LIFT = 0.004  # keeps a sample from being hidden by its own face
DECAL_LIFT = 0.024   # and from being shaded by a decal that lies on that face


@dataclass(frozen=True)
class Light:
    suns: tuple = ((-0.45, 0.78, -0.44),)  # directions toward the sun; a face takes the best of them
    reach: float = 0.45                    # how far away a neighbour still casts occlusion
    occlusion: float = 0.85                # 0 for none
    ground: bool = True                    # whether the plane y = 0 occludes
    underside: float = 0.25                # how much less sky a face gets for looking down
    gloss: float = 0.16                    # a white sheen on what faces the sun


SUN = Light()
ALL_ROUND = Light(suns=((-0.45, 0.72, -0.52), (0.3, 0.85, 0.43)), reach=0.35, occlusion=0.8)  # seen from either end
SHOWCASE = Light(suns=((-0.4, 0.6, -0.7), (0.4, 0.6, 0.7)), reach=0.25, occlusion=0.65, ground=False, gloss=0.22)
EVEN = Light(suns=((1, 0, 0), (-1, 0, 0)), reach=0.12, ground=False, underside=0, gloss=0)  # spins about x
UNLIT = None


def _sphere_directions(count):
    y = 1 - (2 * np.arange(count) + 1) / count
    angle = np.arange(count) * np.pi * (3 - 5**0.5)
    return np.stack([np.sqrt(1 - y * y) * np.cos(angle), y, np.sqrt(1 - y * y) * np.sin(angle)], axis=1)


DIRECTIONS = _sphere_directions(64)


def _distances(samples, triangles, direction):
    """From each sample along the direction to the nearest triangle; infinite where there is none."""
    across = unit(np.cross(direction, (0.12, 0.05, 1)))
    basis = np.array([across, np.cross(direction, across), direction]).T
    samples, triangles = samples @ basis, triangles @ basis
    flat = np.concatenate([triangles[..., :2], np.ones((len(triangles), 3, 1))], axis=2)
    visible = abs(np.linalg.det(flat)) > 1e-9
    triangles, to_weights = triangles[visible], np.linalg.inv(flat[visible])
    low, high = triangles.min(axis=1), triangles.max(axis=1)
    result = np.full(len(samples), np.inf)
    for strip in np.array_split(np.argsort(samples[:, 0]), len(samples) // 600 + 1):
        for tile in np.array_split(strip[np.argsort(samples[strip, 1])], len(strip) // 100 + 1):
            points = samples[tile]
            near = (high >= points.min(axis=0)).all(axis=1) & (low[:, :2] <= points[:, :2].max(axis=0)).all(axis=1)
            weights = np.c_[points[:, :2], np.ones(len(tile))] @ to_weights[near]
            a, b, c = np.moveaxis(weights, 2, 0)
            gaps = (weights @ triangles[near, :, 2:])[..., 0] - points[:, 2]
            hit = (a >= 0) & (b >= 0) & (c >= 0) & (gaps > 0)
            result[tile] = np.where(hit, gaps, np.inf).min(axis=0, initial=np.inf)
    return result


def _rays(samples, normals, occluders):
    """For each sample and direction: how squarely the ray leaves the surface, and how far it gets."""
    triangles = np.array([face.points[[0, i, i + 1]] for face in occluders.faces
                          for i in range(1, len(face.points) - 1)])
    weights = np.maximum(normals @ DIRECTIONS.T, 0)
    distances = np.zeros_like(weights)
    for i, direction in enumerate(DIRECTIONS):
        leaving = weights[:, i] > 0
        if leaving.any():
            distances[leaving, i] = _distances(samples[leaving], triangles, direction)
    return weights, distances


def _corner_samples(mesh, pull, lift=SAMPLE_LIFT):
    """A point near every corner, pulled toward the middle of its face, and the face's normal there."""
    normals = np.concatenate([np.tile(face.normal, (len(face.points), 1)) for face in mesh.faces])
    points = np.concatenate([face.points + (face.centre - face.points) * pull for face in mesh.faces])
    return points + normals * lift, normals


def _per_face(mesh, rows):
    return np.split(rows, np.cumsum([len(face.points) for face in mesh.faces])[:-1])


def without_buried_faces(mesh):
    """Drops the faces that cannot be seen from any side. Large ones stay: they may show between the samples."""
    seen = np.array([np.linalg.norm(face.area_vector) > 0.25 for face in mesh.faces])
    for pull in (0.03, 0.15, 0.3, 0.5, 0.75, 1):
        doubtful = np.flatnonzero(~seen)
        if len(doubtful):
            part = Mesh(mesh.faces[i] for i in doubtful)
            _, distances = _rays(*_corner_samples(part, pull), mesh)
            seen[doubtful] = [rows.any() for rows in _per_face(part, np.isinf(distances))]
    return Mesh(face for face, keep in zip(mesh.faces, seen) if keep)


def _smoothed(mesh, face_normals, openness):
    """Averages normals and openness among the corners that meet without a crease."""
    areas = np.concatenate([[np.linalg.norm(face.area_vector) + 1e-12] * len(face.points) for face in mesh.faces])
    limits = np.cos(np.radians(np.concatenate([[face.crease] * len(face.points) for face in mesh.faces])))
    meetings = defaultdict(list)
    for i, point in enumerate(np.round(mesh.points, 4)):
        meetings[tuple(point)].append(i)
    values = np.c_[face_normals, openness]
    for corners in meetings.values():
        alike = face_normals[corners] @ face_normals[corners].T >= limits[corners, None]
        shares = (alike | np.eye(len(corners), dtype=bool)) * areas[corners]
        values[corners] = shares @ values[corners] / shares.sum(axis=1, keepdims=True)
    return values[:, :3] / np.maximum(np.linalg.norm(values[:, :3], axis=1, keepdims=True), 1e-9), values[:, 3:]


def bake(mesh, occluders, light):
    samples, normals = _corner_samples(mesh, pull=0.2, lift=DECAL_LIFT)
    weights, distances = _rays(samples, normals, occluders)
    if light.ground:
        to_ground = np.maximum(samples[:, 1:2], 0) / np.maximum(-DIRECTIONS[:, 1], 1e-9)
        distances = np.where(DIRECTIONS[:, 1] < 0, np.minimum(distances, to_ground), distances)
    blocked = np.clip(1 - distances / light.reach, 0, 1)
    openness = 1 - light.occlusion * (weights * blocked).sum(axis=1) / np.maximum(weights.sum(axis=1), 1e-9)
    normals, openness = _smoothed(mesh, normals, openness)

    facing = (normals @ np.array([unit(sun) for sun in light.suns]).T).max(axis=1, keepdims=True)
    sky = SKY_COLOUR * (1 - light.underside * np.maximum(-normals[:, 1:2], 0))
    shade = sky + SUN_COLOUR * np.clip((facing + 0.3) / 1.15, 0, 1)
    shade = CREVICE_COLOUR + (shade - CREVICE_COLOUR) * openness
    sheen = light.gloss * np.maximum(facing, 0)**10 * openness

    def lit(face, factors):
        colour = np.clip(face.colours[:, :3] * factors[:, :3], 0, 1)
        return replace(face, colours=np.c_[colour + (1 - colour) * factors[:, 3:], face.colours[:, 3]])

    return Mesh(face if face.glows else lit(face, factors)
                for face, factors in zip(mesh.faces, _per_face(mesh, np.c_[shade, sheen])))
