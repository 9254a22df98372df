"""The icons, and the tutorial's hints and keys."""

from _draw import BLUE, GOLD, NAVY, WHITE, circle, flat, gloss, line, path, put, rect, save, solid, tube
from _icons import ICONS


def hand():
    fingers = [rect(74, 12, 40, 150, 20), rect(110, 82, 36, 80, 18), rect(142, 92, 34, 76, 17), rect(172, 106, 32, 70, 16)]
    palm = path("M74 130L204 140L204 168Q202 198 182 214L94 214Q70 198 28 146C12 122 38 104 56 124L74 144Z")
    creases = [path("M113 98L113 130"), path("M145 106L145 134"), path("M175 118L175 140")]
    return (solid(fingers + [palm], WHITE, 7) + line(creases, NAVY, 5)
            + line([path(f"M{x} 164L{x} 190") for x in (116, 140, 164)], WHITE.dark, 6)
            + solid(rect(84, 212, 108, 30, 12), BLUE, 7))


def key(width):
    return solid(rect(7, 7, width - 14, 114, 24), WHITE, 6, 16) + line(rect(19, 18, width - 38, 92, 16), WHITE.dark, 3, 0.5)


def main():
    for name, draw in ICONS.items():
        save(f"icon_{name.rstrip('_')}", 128, 128, draw())

    save("hint_hand", 224, 256, hand())
    save("hint_arrow", 320, 192, solid(path("M14 72L200 56L200 12L306 90L200 168L200 124L14 108Z"), GOLD, 8, 12)
         + gloss(path("M34 81L212 67L212 38"), 6))
    save("hint_tap", 192, 192, tube(circle(96, 96, 82), "#ffffff", 8, 4) + tube(circle(96, 96, 54), GOLD.light, 10, 4)
         + solid(circle(96, 96, 25), GOLD))
    arrow = flat(path("M32 54L64 54L64 34L100 64L64 94L64 74L32 74Z"), NAVY)
    for name, turn in (("right", 0), ("left", 180), ("up", -90)):
        save(f"key_{name}", 144, 144, key(144) + put(arrow, 72, 64, 1, turn))
    save("key_space", 400, 144, key(400) + line(path("M130 56L130 80L270 80L270 56"), NAVY, 13))


if __name__ == "__main__":
    main()
