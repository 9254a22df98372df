"""Solids and flat shapes, centred on the origin unless they are given by points. Flat ones face -z."""
import numpy as np
from scipy.spatial import ConvexHull

from .mesh import Face, Mesh, join, unit
from .outline import anticlockwise, arc, circle, inset, triangulate
from .palette import WHITE, rgba


def polygon(points, colour=WHITE, facing=None):
    """One convex face, turned toward `facing` if that is given."""
    points = np.asarray(points, float)
    points = points[np.linalg.norm(points - np.roll(points, 1, axis=0), axis=1) > 1e-7]
    if len(points) < 3:
        return Mesh()
    face = Face(points, np.tile(rgba(colour), (len(points), 1)))
    return Mesh([face.flipped() if facing is not None and face.normal @ unit(facing) < 0 else face])


def plate(outline, colour=WHITE, holes=()):
    """A flat shape from any outline, or a rectangle from (width, height)."""
    if np.ndim(outline) == 1:
        x, y = np.divide(outline, 2)
        return polygon([(-x, -y, 0), (-x, y, 0), (x, y, 0), (x, -y, 0)], colour)
    return join(polygon([(x, y, 0) for x, y in corners[::-1]], colour)
                for corners in triangulate(anticlockwise(outline), holes))


def _plane_axes(normal):
    across = unit(np.cross((0, 1, 0) if abs(normal[1]) < 0.99 else (0, 0, 1), normal))
    return np.array([across, np.cross(normal, across)])


def shrunk(face, margin):
    """The corners of a face with every edge moved inward."""
    axes = _plane_axes(face.normal)
    return inset((face.points - face.centre) @ axes.T, margin) @ axes + face.centre


def hull(points, colour=WHITE, bevel=0):
    """The convex solid around the points, with its edges chamfered by `bevel`."""
    points = np.asarray(points, float)
    planes = []
    for plane in ConvexHull(points).equations:
        if not any(np.allclose(plane, known, atol=1e-5) for known in planes):
            planes.append(plane)
    solid = Mesh()
    for plane in planes:
        corners = points[abs(points @ plane[:3] + plane[3]) < 1e-5]
        solid += polygon(corners[ConvexHull(corners @ _plane_axes(plane[:3]).T).vertices], colour)
    return hull(np.concatenate([shrunk(face, bevel) for face in solid.faces]), colour) if bevel else solid


def box(width, height, depth, colour=WHITE, bevel=0):
    corners = [(x * width, y * height, z * depth) for x in (-.5, .5) for y in (-.5, .5) for z in (-.5, .5)]
    return hull(corners, colour, bevel)


def slab(profile, half_width, colour=WHITE, bevel=0):
    """A convex side view of (z, y), made solid across x. `half_width` may be (at the bottom, at the top)."""
    heights = [y for _, y in profile]
    widths = np.interp(heights, (min(heights), max(heights)), np.broadcast_to(half_width, 2))
    return hull([(side * x, y, z) for (z, y), x in zip(profile, widths) for side in (-1, 1)], colour, bevel)


def loft(rings, colour=WHITE, caps=True):
    """A skin over rings of points that wind positively about the direction of travel.

    `colour` may be a list, with one for each span between rings."""
    rings = np.asarray(rings, float)
    colours = colour if isinstance(colour, list) else [colour] * (len(rings) - 1)
    skin = join(polygon([near[i - 1], near[i], far[i], far[i - 1]], shade)
                for near, far, shade in zip(rings, rings[1:], colours) for i in range(len(near)))
    return skin + polygon(rings[0][::-1], colours[0]) + polygon(rings[-1], colours[-1]) if caps else skin


def lathe(profile, colour=WHITE, sides=12, caps=True):
    """Turns a profile of (radius, y), given from the bottom up its outside, about the y axis."""
    return loft([[(x * radius, y, -z * radius) for x, z in circle(1, sides)] for radius, y in profile], colour, caps)


def cylinder(radius, height, colour=WHITE, sides=12, bevel=0):
    y = height / 2
    profile = [(radius - bevel, -y), (radius, bevel - y), (radius, y - bevel), (radius - bevel, y)]
    return lathe(profile if bevel else profile[1:3], colour, sides).creased(62)


def ball(radius, colour=WHITE, sides=10, rows=None):
    profile = [(round(x, 9), y) for x, y in arc(radius, -90, 90, rows or sides // 2 + 1)]
    return lathe(profile, colour, sides).creased(89)


def ring(radius, thickness, colour=WHITE, sides=12, section=4):
    """A torus about the y axis."""
    return lathe(arc(thickness, -180, 180, section, (radius, 0)), colour, sides, caps=False).creased(95)


def tube(path, radius, colour=WHITE, sides=6, caps=True):
    """A pipe along a path of points; `radius` may be a list, with one for each point."""
    path = np.asarray(path, float)
    steps = [unit(step) for step in np.diff(path, axis=0)]
    across, rings = _plane_axes(steps[0])[0], []
    for point, before, after, size in zip(path, steps[:1] + steps, steps + steps[-1:],
                                          np.broadcast_to(radius, len(path))):
        heading = unit(before + after)
        across = unit(across - heading * (across @ heading))
        rings.append(point + np.array(circle(size, sides)) @ [across, np.cross(heading, across)])
    return loft(rings, colour, caps).creased(75)


def rod(start, end, radius, colour=WHITE, sides=4):
    return tube([start, end], radius, colour, sides, caps=False).creased(95)


def prism(outline, depth, colour=WHITE, bevel=0, side_colour=None, holes=()):
    """Any outline in the xy plane, made solid along z."""
    loops = [anticlockwise(outline)] + [anticlockwise(hole)[::-1] for hole in holes]
    side, z = colour if side_colour is None else side_colour, depth / 2
    steps = [(bevel, -z), (0, bevel - z), (0, z - bevel), (bevel, z)] if bevel else [(0, -z), (0, z)]
    walls = join(loft([[(x, y, level) for x, y in inset(loop, margin)] for margin, level in steps],
                      [colour, side, colour] if bevel else [side], caps=False) for loop in loops)
    front = plate(inset(loops[0], bevel), colour, [inset(hole, bevel) for hole in loops[1:]]).at(z=-z)
    return walls.creased(40) + (front + front.scale(1, 1, -1)).creased(1)
