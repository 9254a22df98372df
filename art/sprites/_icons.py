"""The icons, each drawn in a 128-pixel square. The larger pictures reuse them."""

from _draw import (BLUE, CREAM, GOLD, GREEN, GREY, ICE, NAVY, ORANGE, PINK, PURPLE, RED, SLATE, TEAL, WHITE, WOOD, Paint,
                   arc, circle, flat, gloss, letters, line, mirrored, oval, path, place, polar, polygon, put, rect,
                   shaded, solid, sparkle, star, tube)

ICONS = {}
SNOW = "#ffffff"
SKIN = Paint("#ffdcb5", "#f7b583", "#d98a58")
BOLT = path("M74 8L28 70L58 70L50 116L100 50L68 50Z")


def icon(draw):
    ICONS[draw.__name__] = draw
    return draw


def glyph(shapes):
    """A white symbol, readable on a button of any colour."""
    return solid(shapes, WHITE, 6, 6)


def stroke_glyph(shapes, width=18, paint=WHITE):
    outline = line(shapes, NAVY, width + 12)
    return outline + place(outline + line(shapes, paint.dark, width), y=6) + line(shapes, paint.light, width)


def token(paint):
    return solid(circle(64, 61, 53), paint, 5, 6) + gloss(arc(64, 61, 46, -70, -25), 4)


def times(art, factor, paint=WHITE):
    width = 92 if factor >= 10 else 70
    return put(art, 56, 54, 0.86) + solid(letters(f"x{factor}", 120 - width / 2, 94, 44, width), paint, 6, 4)


def dollar(x, y, height, colour):
    """The font's own dollar sign is too fine to read on a small coin."""
    bar = rect(x - height * 0.07, y - height / 2, height * 0.14, height, 2)
    return flat([letters("S", x, y, height * 0.78), bar], colour)


@icon
def coin():
    return (token(GOLD) + shaded(circle(64, 61, 39), "#ee940c", "#ffc933")
            + dollar(64, 65, 60, "#b9640a") + dollar(64, 61, 60, "#fff6b8"))


@icon
def bill():
    note = (solid(rect(11, 34, 106, 58, 7), GREEN, 5, 7) + line(rect(19, 42, 90, 42, 5), "#e0ffc2", 3)
            + flat([oval(64, 63, 20, 24), circle(31, 63, 5), circle(97, 63, 5)], GREEN.dark)
            + dollar(64, 63, 38, "#f0ffe0"))
    return put(note, 64, 62, 0.98, -14)


@icon
def coins():
    art = ""
    for x, foot, count in ((82, 84, 5), (38, 90, 3)):
        for i in range(count):
            art += solid(oval(x, foot - i * 15, 30, 12), GOLD, 4, 10)
        art += flat(oval(x, foot - (count - 1) * 15, 19, 6), GOLD.dark, 0.5)
    return art + put(coin(), 76, 93, 0.54)


@icon
def gem():
    return (solid(path("M34 18L94 18L118 50L64 114L10 50Z"), PURPLE)
            + flat([path("M34 18L44 50L10 50Z"), path("M64 18L84 50L44 50Z")], SNOW, 0.45)
            + flat(path("M44 50L84 50L64 114Z"), PURPLE.light, 0.7)
            + flat([path("M84 50L118 50L64 114Z"), path("M94 18L118 50L84 50Z")], PURPLE.dark, 0.6)
            + flat(sparkle(40, 36, 20), SNOW))


@icon
def nitro():
    bottle = (solid(rect(55, 12, 18, 22, 2), GREY) + solid(rect(46, 4, 36, 12, 5), RED)
              + solid(path("M38 54Q38 28 64 28Q90 28 90 54L90 110Q90 120 80 120L48 120Q38 120 38 110Z"), BLUE)
              + flat(rect(38, 58, 52, 44), SNOW) + put(solid(BOLT, ORANGE, 7), 64, 81, 0.46)
              + gloss(path("M46 51Q47 40 56 37")))
    return put(bottle, 64, 65, 0.98, 28)


@icon
def shield():
    outer = path("M64 8Q86 22 112 22Q116 92 64 116Q12 92 16 22Q42 22 64 8Z")
    return (solid(outer, WHITE, 5, 5) + put(shaded(outer, BLUE.light, BLUE.base), 64, 63, 0.78)
            + flat(path("M64 19Q81 30 101 30Q104 85 64 104Z"), BLUE.dark, 0.35) + solid(star(64, 59, 25, 12), GOLD, 3))


@icon
def magnet():
    body = path("M18 20L48 20L48 66Q48 84 64 84Q80 84 80 66L80 20L110 20L110 66C110 130 18 130 18 66Z")
    art = solid(body, RED) + solid([rect(18, 16, 30, 24, 2), rect(80, 16, 30, 24, 2)], WHITE)
    return put(art + gloss(path("M27 54L27 68Q28 86 40 96")), 62, 66, 0.92, 30)


@icon
def star_():
    return (solid(star(64, 65, 56, 29), GOLD, 5, 7) + flat(star(64, 65, 34, 17), SNOW, 0.3)
            + gloss(path("M54 42L63 25"), 4))


@icon
def star_empty():
    return solid(star(64, 67, 56, 29), Paint(SLATE.base, SLATE.light, NAVY))


@icon
def full_multiply():
    return (solid(star(64, 62, 56, 45, 12), PURPLE, 5, 5) + put(star_(), 48, 46, 0.5, -12) + put(coin(), 82, 50, 0.44)
            + solid(letters("MAX", 64, 88, 28, 96), WHITE, 5, 3))


@icon
def bill_multiplier():
    return times(bill(), 2, GOLD)


for _factor, _paint in ((2, GREEN), (5, BLUE), (10, PINK)):
    ICONS[f"score_x{_factor}"] = lambda n=_factor, paint=_paint: times(
        solid(star(64, 65, 56, 29), paint, 6, 7) + flat(star(64, 65, 34, 17), SNOW, 0.35), n)
    ICONS[f"coin_x{_factor}"] = lambda n=_factor: times(coin(), n)


@icon
def box():
    corners = [path(f"M{x} {y}L{x + dx} {y}L{x} {y + dy}Z") for x, dx in ((14, 20), (92, -20))
               for y, dy in ((38, 20), (116, -20))]
    return (solid(path("M14 38L38 14L114 14L114 92L92 116L14 116Z"), PURPLE)
            + flat(path("M14 38L38 14L114 14L92 38Z"), "#dcbcff") + flat(path("M92 38L114 14L114 92L92 116Z"), PURPLE.dark)
            + flat(corners, GOLD.base) + line([path("M14 38L92 38L114 14"), path("M92 38L92 116")], NAVY, 3)
            + solid(letters("?", 53, 77, 54), GOLD, 4))


@icon
def gift():
    bow = solid(path("M64 38C50 0 20 8 30 28Q36 38 64 38Z"), GOLD)
    return (bow + mirrored(bow) + solid(rect(21, 56, 86, 62, 7), RED) + flat(rect(21, 62, 86, 12), RED.dark, 0.6)
            + solid(rect(13, 39, 102, 23, 6), RED) + solid(rect(54, 38, 20, 80), GOLD, 3) + gloss(path("M22 47L42 47"), 4))


@icon
def play():
    return glyph(path("M30 22Q30 10 41 16L106 54Q115 61 106 68L41 106Q30 112 30 100Z"))


@icon
def pause():
    return glyph([rect(24, 16, 30, 90, 8), rect(74, 16, 30, 90, 8)])


@icon
def home():
    return glyph(path("M64 12L118 62L102 62L102 108L77 108L77 74L51 74L51 108L26 108L26 62L10 62Z"))


@icon
def back():
    return glyph(path("M10 60L58 14L58 42L108 42Q114 42 114 48L114 72Q114 78 108 78L58 78L58 106Z"))


@icon
def close():
    return stroke_glyph([path("M32 29L96 93"), path("M96 29L32 93")], 24)


@icon
def check():
    return stroke_glyph(path("M22 64L50 92L106 28"), 22, GREEN)


@icon
def lock():
    return (tube(path("M41 58L41 40C41 8 87 8 87 40L87 58"), GREY.light, 12) + solid(rect(21, 54, 86, 58, 13), GOLD, 5, 7)
            + flat([circle(64, 77, 10), rect(59, 78, 10, 23, 4)], NAVY) + gloss(path("M30 78L30 68Q30 63 36 63"), 4))


@icon
def plus():
    return glyph([rect(49, 15, 30, 92, 8), rect(18, 46, 92, 30, 8)])


@icon
def zoom():
    return (tube(path("M80 80L108 108"), GOLD.base, 16) + tube(circle(54, 54, 36), SNOW, 11)
            + flat(circle(54, 54, 26), BLUE.light) + line([path("M54 40L54 68"), path("M40 54L68 54")], NAVY, 8))


@icon
def info():
    return token(BLUE) + solid([circle(64, 33, 10), rect(55, 54, 18, 44, 5)], WHITE, 4)


@icon
def options():
    teeth = [polar(64, 61, radius, i * 45 + offset) for i in range(8)
             for radius, offset in ((39, -15), (52, -9), (52, 9), (39, 15))]
    return glyph(polygon(teeth)) + solid(circle(64, 61, 13), BLUE, 6)


def speaker():
    return glyph(path("M12 44L32 44L62 18L62 104L32 78L12 78Z"))


@icon
def sound_on():
    return speaker() + tube([arc(58, 63, 29, 55, 125), arc(58, 63, 54, 50, 130)], SNOW, 9)


@icon
def sound_off():
    return speaker() + tube([path("M84 48L114 78"), path("M114 48L84 78")], RED.light, 11)


@icon
def trophy():
    handle = tube(path("M34 26L14 26Q12 60 44 64"), GOLD.base, 7)
    return (handle + mirrored(handle) + solid(path("M57 70L71 70L76 100L52 100Z"), GOLD)
            + solid(path("M30 12L98 12Q100 78 64 80Q28 78 30 12Z"), GOLD) + solid(rect(36, 100, 56, 18, 5), WOOD)
            + flat(star(66, 43, 19, 9), GOLD.dark) + gloss(path("M39 22Q39 42 43 52")))


def car_front(paint):
    return (solid([rect(18, 88, 22, 24, 6), rect(88, 88, 22, 24, 6)], SLATE)
            + solid([path("M24 62L34 32Q36 26 44 26L84 26Q92 26 94 32L104 62Z"), rect(10, 58, 108, 40, 14)], paint)
            + solid(path("M35 57L42 36L86 36L93 57Z"), ICE, 3) + solid([circle(28, 76, 8), circle(100, 76, 8)], GOLD, 3)
            + flat(rect(46, 72, 36, 11, 5), NAVY) + solid(rect(12, 91, 104, 8, 4), WHITE, 3) + gloss(path("M50 52L57 41"), 4))


@icon
def car():
    return put(car_front(RED), 64, 60)


@icon
def police():
    lamps = solid(rect(44, 12, 20, 14, 4), RED, 4) + solid(rect(64, 12, 20, 14, 4), BLUE, 4)
    beams = line(path("M32 18L20 13"), RED.base, 6) + line(path("M96 18L108 13"), BLUE.base, 6)
    return put(lamps + beams + car_front(WHITE), 64, 66)


@icon
def garage():
    return (solid(path("M18 46L64 20L110 46L110 116L18 116Z"), CREAM) + flat(rect(28, 54, 72, 62, 5), SLATE.base)
            + tube(path("M12 46L64 15L116 46"), RED.base, 11) + put(car_front(BLUE), 64, 87, 0.6))


@icon
def skin():
    return (solid(circle(64, 72, 44), SKIN) + solid(path("M20 48C22 -2 106 -2 108 48Z"), RED)
            + solid(rect(16, 38, 96, 14, 7), RED, 4)
            + flat(path("M20 60L108 60L108 78Q88 94 64 80Q40 94 20 78Z"), NAVY)
            + flat([oval(45, 72, 10, 8), oval(83, 72, 10, 8)], SNOW) + flat([circle(48, 72, 4), circle(86, 72, 4)], NAVY)
            + line(path("M50 98Q68 108 82 95"), NAVY, 5))


@icon
def upgrade():
    return (solid(path("M64 10L114 62L86 62L86 110L42 110L42 62L14 62Z"), GREEN, 5, 7) + gloss(path("M36 52L62 25"))
            + line([path("M52 82L64 71L76 82"), path("M52 99L64 88L76 99")], SNOW, 6))


@icon
def shop():
    stripes = [path(f"M{22 + i * 16.8:g} 16L{38.8 + i * 16.8:g} 16L{31.6 + i * 21.6:g} 50"
                    f"C{31.6 + i * 21.6:g} 68 {10 + i * 21.6:g} 68 {10 + i * 21.6:g} 50Z") for i in range(5)]
    return (solid(rect(20, 50, 88, 66, 4), CREAM) + solid(rect(30, 78, 32, 24, 3), ICE, 3)
            + solid(rect(74, 78, 24, 39, 3), BLUE, 3) + solid(stripes, RED) + flat(stripes[1::2], SNOW))


@icon
def missions():
    art = solid(rect(20, 16, 88, 102, 10), WOOD) + flat(rect(29, 27, 70, 83, 4), SNOW) + solid(rect(45, 8, 38, 18, 6), GREY, 4)
    for y in (47, 70, 93):
        art += line(path(f"M36 {y}L42 {y + 6}L52 {y - 6}"), GREEN.base, 6) + line(path(f"M63 {y}L90 {y}"), SLATE.light, 6)
    return art


@icon
def calendar():
    return (solid(rect(14, 22, 100, 88, 12), WHITE, 5, 6)
            + solid(path("M14 46L14 34Q14 22 26 22L102 22Q114 22 114 34L114 46Z"), RED, 4)
            + tube([path("M40 12L40 28"), path("M88 12L88 28")], GREY.light, 8, 4) + solid(star(64, 82, 24, 12), GOLD, 3))


@icon
def clock():
    return (token(BLUE) + solid(circle(64, 61, 38), WHITE, 3)
            + flat([circle(*polar(64, 61, 31, i * 90), 3) for i in range(4)], GREY.dark)
            + line(path("M64 38L64 61L81 71"), NAVY, 7) + flat(circle(64, 61, 6), RED.base))


@icon
def video():
    holes = [rect(19 + i * 19.5, y, 12, 9, 2) for i in range(5) for y in (26, 88)]
    return (solid(rect(10, 20, 108, 83, 12), PURPLE, 5, 6) + flat(holes, NAVY)
            + solid(path("M52 45L82 62L52 79Z"), WHITE, 4))


@icon
def mail():
    return (solid(rect(11, 26, 106, 70, 9), WHITE, 5, 6) + line([path("M16 92L50 60"), path("M112 92L78 60")], GREY.base, 4)
            + line(path("M13 29L64 70L115 29"), NAVY, 5) + solid(circle(64, 68, 9), RED, 3))


@icon
def share():
    return stroke_glyph(path("M94 28L32 61L94 94"), 9) + glyph([circle(94, 28, 17), circle(32, 61, 17), circle(94, 94, 17)])


@icon
def skip():
    return glyph([path("M12 24L54 61L12 98Z"), path("M56 24L98 61L56 98Z"), rect(98, 24, 17, 74, 4)])


@icon
def retry():
    outer = [polar(62, 64, 47, 105 + i * 7.5) for i in range(39)]
    inner = [polar(62, 64, 26, 390 - i * 7.5) for i in range(39)]
    return glyph([polygon(outer + inner), path("M98 10L110 56L62 54Z")])


@icon
def heart():
    return (solid(path("M64 34C78 0 118 14 116 48Q114 78 64 110Q14 78 12 48C10 14 50 0 64 34Z"), RED, 5, 7)
            + gloss(path("M23 46Q24 29 39 27"), 6))


@icon
def news():
    horn = (solid(rect(36, 74, 18, 36, 6), GREY) + solid(path("M40 46L92 18L92 104L40 76Z"), WHITE)
            + solid(rect(12, 44, 32, 34, 10), RED) + solid(rect(88, 14, 14, 94, 7), RED))
    return put(horn + tube(path("M115 52L115 70"), GOLD.base, 5, 4), 62, 66, 0.95, -14)


@icon
def games():
    pad = path("M38 28L90 28Q112 28 118 80Q120 112 96 98L82 84L46 84L32 98Q8 112 10 80Q16 28 38 28Z")
    return (solid(pad, PURPLE, 5, 7) + flat([rect(25, 51, 30, 10, 3), rect(35, 41, 10, 30, 3)], SNOW)
            + solid(circle(82, 63, 6), GOLD, 3) + solid(circle(97, 49, 6), GREEN, 3))


@icon
def arrow_right():
    return stroke_glyph(path("M46 22L86 61L46 100"), 24)


@icon
def arrow_left():
    return mirrored(arrow_right())


@icon
def social_friends():
    def person(x, y, paint):
        shoulders = path(f"M{x - 21} {y + 42}C{x - 21} {y + 6} {x + 21} {y + 6} {x + 21} {y + 42}Z")
        return solid(shoulders, paint, 4) + solid(circle(x, y, 12), paint, 4)

    return token(TEAL) + person(80, 40, GOLD) + person(51, 48, WHITE)


@icon
def social_chirp():
    return (token(ORANGE) + solid([rect(31, 35, 66, 44, 16), path("M46 74L42 96L68 74Z")], WHITE, 4)
            + flat([circle(x, 57, 5) for x in (48, 64, 80)], NAVY))


@icon
def social_circle():
    members = [solid(circle(*polar(64, 62, 29, i * 72), 9), paint, 4)
               for i, paint in enumerate((GOLD, WHITE, TEAL, PINK, WHITE))]
    return token(PURPLE) + tube(circle(64, 62, 29), SNOW, 4, 3) + "".join(members)
