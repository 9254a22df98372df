"""Flat outlines: lists of (x, y), anticlockwise around what is solid and clockwise around holes."""
import numpy as np


def arc(radius, start, end, steps, centre=(0, 0)):
    angles = np.radians(np.linspace(start, end, steps + 1))
    return [(centre[0] + radius * np.cos(angle), centre[1] + radius * np.sin(angle)) for angle in angles]


def circle(radius, sides=12, centre=(0, 0)):
    start = 180 / sides - 90
    return arc(radius, start, start + 360, sides, centre)[:-1]


def star(outer, inner, tips=5):
    corners = arc(1, 90, 450, tips * 2)[:-1]
    return [tuple(np.multiply(corner, inner if i % 2 else outer)) for i, corner in enumerate(corners)]


def rounded_rectangle(width, height, radius, steps=1):
    x, y = width / 2 - radius, height / 2 - radius
    centres = [(x, y), (-x, y), (-x, -y), (x, -y)]
    return [point for i, centre in enumerate(centres) for point in arc(radius, 90 * i, 90 * i + 90, steps, centre)]


def signed_area(outline):
    x, y = np.transpose(outline)
    return (x @ np.roll(y, -1) - y @ np.roll(x, -1)) / 2


def anticlockwise(outline):
    return np.array(outline if signed_area(outline) > 0 else outline[::-1], float)


def inset(outline, distance):
    """Moves every edge toward the solid side; sharp corners are held back."""
    outline = np.asarray(outline, float)
    edges = np.roll(outline, -1, axis=0) - outline
    after = edges[:, ::-1] * (-1, 1) / np.linalg.norm(edges, axis=1, keepdims=True)
    before = np.roll(after, 1, axis=0)
    return outline + distance * (before + after) / np.maximum(1 + (before * after).sum(axis=1), 0.4)[:, None]


def contains(outline, point):
    crossings = 0
    for (x0, y0), (x1, y1) in zip(outline, np.roll(outline, -1, axis=0)):
        if (y0 > point[1]) != (y1 > point[1]):
            crossings += point[0] < x0 + (point[1] - y0) * (x1 - x0) / (y1 - y0)
    return crossings % 2 == 1


def _turn(a, b, c):
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])


def triangulate(outline, holes=()):
    """Clips ears, after slitting the outline open to each hole at their nearest corners."""
    loop = [tuple(point) for point in outline]
    for hole in ([tuple(point) for point in hole] for hole in holes):
        _, i, j = min((np.hypot(a[0] - b[0], a[1] - b[1]), i, j)
                      for i, a in enumerate(loop) if loop.count(a) == 1 for j, b in enumerate(hole))
        loop[i:i] = [loop[i]] + hole[j:] + hole[:j + 1]

    def is_ear(a, b, c):
        return _turn(a, b, c) > 1e-12 and not any(
            min(_turn(a, b, p), _turn(b, c, p), _turn(c, a, p)) >= 0 for p in loop if p not in (a, b, c))

    triangles = []
    while len(loop) > 2:
        corners = [(loop[i - 1], loop[i], loop[(i + 1) % len(loop)]) for i in range(len(loop))]
        ear = next((i for i, corner in enumerate(corners) if is_ear(*corner)), None)
        if ear is None:
            break
        triangles.append(corners[ear])
        del loop[ear]
    return triangles
