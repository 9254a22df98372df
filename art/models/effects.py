"""Particle textures, white wherever the game tints them, and the shadow and crack that lie on the road."""
import numpy as np
from PIL import Image

from kit import Canvas, arc, star
from kit.palette import *
from kit.paths import output


def field(name, width, height, function, colour=WHITE):
    """`function(x, y)`, with both in -1..1 and y up, gives the alpha, or the alpha and a brightness."""
    x, y = np.meshgrid(np.linspace(-1, 1, width), np.linspace(1, -1, height))
    result = function(x, y)
    alpha, brightness = result if isinstance(result, tuple) else (result, np.ones_like(x))
    pixels = np.dstack([brightness[..., None] * rgba(colour)[:3], alpha]).clip(0, 1)
    Image.fromarray(np.round(pixels * 255).astype(np.uint8)).save(output(f"textures/effects/{name}.png"))


def ease(value):
    value = np.clip(value, 0, 1)
    return value * value * (3 - 2 * value)


def falloff(x, y, power=2):
    return np.clip(1 - np.hypot(x, y), 0, 1)**power


def puffs(lobes, softness):
    """Overlapping balls of (x, y, radius), lit from above."""
    def function(x, y):
        alpha, brightness = np.zeros_like(x), np.full_like(x, 0.86)
        for cx, cy, radius in lobes:
            cover = ease((radius - np.hypot(x - cx, y - cy)) / softness)
            shade = 1 - 0.2 * ease(np.hypot(x - cx + radius * 0.25, y - cy - radius * 0.45) / radius - 0.45)
            alpha, brightness = np.maximum(alpha, cover), brightness + (shade - brightness) * cover
        return alpha, brightness
    return function


def flame(x, y):
    height = np.clip((y + 0.95) / 1.9, 0, 1)
    half_width = 1.85 * np.sqrt(height) * (1 - height)**1.1
    return ease((half_width - abs(x - 0.14 * height * np.sin(height * 7))) / 0.3)


def soft_fields():
    field("glow", 64, 64, lambda x, y: ease(falloff(x, y, 1.25)))
    field("spark", 64, 64, lambda x, y: ease((1 - abs(x)**0.55 - abs(y)**0.55) * 4) + falloff(x, y) * 0.6)
    field("ring", 128, 128, lambda x, y: ease((0.97 - np.hypot(x, y)) / 0.06) * ease((np.hypot(x, y) - 0.6) / 0.3)**2)
    field("streak", 16, 128, lambda x, y: ease(1 - abs(x)) * ease((1 - abs(y)) * 1.3))
    field("raindrop", 16, 64, lambda x,
          y: ease((0.6 - y * 0.35 - abs(x)) * 2) * ease((y + 1) * 6) * ease((1 - y) / 1.6))
    field("flare", 128, 128, lambda x, y: falloff(x, y, 3) * 1.4 + falloff(x, y * 12, 1) + falloff(x * 14, y * 1.4, 1)
          + 0.4 * (falloff((x + y) * 10, x - y, 1) + falloff(x + y, (x - y) * 10, 1)))
    field("flame", 64, 64, flame)
    field("smoke", 64, 64, puffs([(0.05, 0.45, 0.48), (-0.46, 0.15, 0.48), (0.5, 0.1, 0.45), (0.28, -0.42, 0.48),
                                  (-0.3, -0.42, 0.46), (0, 0, 0.55)], 0.14))
    cloud = puffs([(-0.15, 0.1, 0.38), (0.28, 0.03, 0.33), (-0.52, -0.1, 0.28), (0.62, -0.15, 0.25),
                   (-0.76, -0.23, 0.19),
                   (0.8, -0.25, 0.17), (-0.22, -0.18, 0.28), (0.22, -0.2, 0.27)], 0.05)
    field("cloud", 256, 128, lambda x, y: cloud(x, y / 2))
    field("shadow", 64, 64, lambda x, y: 0.6 * ease((1 - (x**4 + y**4)**0.25) / 0.42), "#141228")


def draw_star(c):
    corners = np.array(star(26, 13)) * (1, -1) + (32, 34)
    c.polygon(corners, WHITE)
    c.line([*corners, corners[0]], 6, WHITE)


def draw_bill(c):
    c.rectangle(2, 15, 62, 49, "#d9ffc9", 3)
    c.rectangle(5, 18, 59, 46, GREEN, 2)
    c.disc(32, 32, 12, FOREST)
    c.text(32, 32, "$", 22, WHITE)
    for x in (12, 52):
        c.disc(x, 32, 3.5, "#d9ffc9")


def draw_coin(c):
    for y, radius, colour in ((33, 30, AMBER), (31, 29, "#ffe873"), (31, 23, AMBER), (32, 21.5, GOLD)):
        c.disc(32, y, radius, colour)
    c.text(32, 32, "$", 40, "#fff6b8")


def draw_newspaper(c):
    c.polygon([(6, 6), (56, 3), (59, 58), (8, 61)], "#f4efe2")
    c.text(32, 14, "HEIST!", 15, INK)
    c.rectangle(12, 24, 31, 41, STEEL)
    for y in range(25, 56, 5):
        c.rectangle(35 if y < 43 else 12, y, 53, y + 1.5, SLATE)


def draw_snowflake(c):
    for angle in range(30, 390, 60):
        fork, tip = (arc(radius, angle, angle, 1, (32, 32))[0] for radius in (16, 28))
        left, right = arc(10, angle - 50, angle + 50, 1, fork)
        c.line([(32, 32), tip], 5, WHITE)
        c.line([left, fork, right], 4, WHITE)


def draw_lightning(c):
    trunk = [(70, 8), (50, 56), (76, 84), (46, 142), (70, 166), (52, 246)]
    branches = [[(76, 84), (100, 116), (94, 134), (114, 168)], [(46, 142), (24, 172), (28, 204)]]
    for width, colour, blur in ((16, "#ffffffa0", 5), (6, WHITE, 0.5)):
        c.line(trunk, width, colour)
        for branch in branches:
            c.line(branch, width / 2, colour)
        c.blur(blur)


def draw_confetti(c):
    c.polygon([(8, 4), (26, 7), (22, 16), (24, 28), (6, 25), (5, 14)], WHITE)


def draw_shard(c):
    c.polygon([(14, 2), (29, 19), (18, 30), (4, 22)], "#c8c8d2")
    c.polygon([(14, 2), (17, 19), (4, 22)], WHITE)


def draw_crack(c):
    random = np.random.default_rng(7)
    c.disc(64, 64, 36, faded(INK, 0.45))
    c.blur(8)
    for angle in range(0, 360, 40):
        path = [(64, 64)] + [arc(radius, angle + random.uniform(-13, 13), 0, 1, (64, 64))[0]
                             for radius in (18, 32, 46, random.uniform(54, 62))]
        for i in range(4):
            c.line(path[i:i + 2], 6.5 - i * 1.5, INK)
        c.line([path[2], arc(random.uniform(28, 42), angle + 30, 0, 1, (64, 64))[0]], 1.8, INK)


soft_fields()
for name, painter, size, clear in (
        ("star", draw_star, (64, 64), WHITE), ("bill", draw_bill, (64, 64), GREEN), ("coin", draw_coin, (64, 64), GOLD),
        ("newspaper", draw_newspaper, (64, 64), WHITE), ("snowflake", draw_snowflake, (64, 64), WHITE),
        ("lightning", draw_lightning, (128, 256), WHITE), ("confetti", draw_confetti, (32, 32), WHITE),
        ("shard", draw_shard, (32, 32), WHITE), ("crack", draw_crack, (128, 128), INK)):
    canvas = Canvas(*size, faded(clear, 0))
    painter(canvas)
    canvas.save(f"effects/{name}")
