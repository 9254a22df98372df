"""The logo, the window icon, the menu backdrop, the house adverts and the sample promotions."""

import random
import subprocess

from _draw import (BLUE, CREAM, GOLD, GREEN, GREY, ICE, NAVY, ORANGE, PINK, PURPLE, RED, ROOT, SLATE, TEAL, WHITE, WOOD,
                   arc, circle, document, flat, gloss, letters, line, oval, path, place, polar, polygon, put, radial, rect,
                   save, shaded, solid, sparkle, star, sunburst, title, tube)
from _icons import SKIN, SNOW, bill, car_front, coin, dollar, gem, skin

PROMOTIONS = ROOT / "tools" / "promotions" / "sample" / "pictures"


def wheel(x, y, radius):
    return (solid(circle(x, y, radius), SLATE) + solid(circle(x, y, radius * 0.52), WHITE, 3)
            + flat(circle(x, y, radius * 0.2), GREY.dark))


def money_bag():
    sack = path("M50 38L38 14Q52 22 64 12Q76 22 90 14L78 38C124 66 122 116 64 116C6 116 4 66 50 38Z")
    return solid(sack, CREAM) + tube(path("M48 39L80 39"), WOOD.base, 5, 3) + dollar(64, 80, 50, GREEN.dark)


def getaway_car():
    """Side on and heading right, about 340 by 190."""
    body = path("M14 104Q12 84 40 82L110 82Q120 96 140 96L214 92L230 82Q318 86 328 112L328 136Q328 148 314 148"
                "L28 148Q14 148 14 134Z")
    return (put(money_bag(), 68, 48, 0.8, -16) + solid(oval(160, 100, 30, 22), SLATE) + put(skin(), 162, 46, 0.76, -8)
            + solid(path("M208 40L218 40L246 88L214 92Z"), ICE, 4) + solid(body, RED)
            + flat(rect(14, 110, 314, 11), SNOW) + gloss(path("M244 93Q280 95 298 101"))
            + solid(oval(320, 110, 8, 11), GOLD, 3) + solid([rect(304, 134, 32, 13, 6), rect(4, 134, 30, 13, 6)], WHITE, 4)
            + wheel(84, 144, 38) + wheel(258, 148, 33))


def slanted(art, x, y):
    return place(f'<g transform="skewX(-11)">\n{art}</g>\n', x, y, turn=-5)


def logo():
    words = [letters("BREAKAWAY", 0, -62, 112, 770), letters("DASH", 62, 104, 160, 560)]
    streaks = [path("M-370 46L-262 46"), path("M-346 100L-268 98"), path("M-356 156L-262 156")]

    def backing(colour, width):
        art = line(words, colour, width, fill=colour) + line(streaks, colour, width + 8)
        return art + place(art, y=14) + flat(rect(-300, -70, 610, 236), colour)

    lettering = (backing(SNOW, 60) + backing(NAVY, 44) + solid(words[0], WHITE._replace(base=ICE.base, dark=BLUE.base), 7, 13)
                 + solid(words[1], GOLD._replace(dark=ORANGE.dark), 7, 17)
                 + "".join(line(streak, paint.base, 20) for streak, paint in zip(streaks, (RED, ORANGE, GOLD))))
    loot = put(bill(), 300, 74, 0.62, -20) + put(coin(), 212, 108, 0.46, 15) + put(bill(), 126, 104, 0.46, 40)
    return (slanted(lettering, 446, 268) + place(getaway_car(), 384, 20, 0.74, -6) + loot + put(coin(), 826, 372, 0.72, 14)
            + flat([sparkle(762, 282, 28), sparkle(280, 330, 22)], SNOW))


def burst(width, height, paint, x, y):
    return (radial(rect(0, 0, width, height), x, y, max(width, height) * 0.7, [(0, paint.light, 1), (1, paint.base, 1)])
            + flat(sunburst(x, y, width + height, 16), SNOW, 0.13))


def app_icon():
    return (solid(rect(8, 8, 240, 240, 52), BLUE, 7) + radial(sunburst(128, 120, 122, 12), 128, 120, 120,
                                                             [(0, SNOW, 0.8), (1, SNOW, 0)])
            + put(car_front(RED), 128, 150, 1.7, -7) + put(skin(), 122, 84, 0.9, -7) + put(coin(), 208, 54, 0.5, 15)
            + put(bill(), 46, 56, 0.5, -20))


def skyline(rng, ground, heights, wall, window):
    art, x = "", -30
    while x < 1080:
        width, top, lean = rng.randrange(130, 200), ground - rng.randrange(*heights), rng.randrange(-10, 11)
        art += flat([polygon([(x, 1920), (x + lean, top), (x + width + lean, top), (x + width, 1920)]),
                     rect(x + lean - 8, top - 14, width + 16, 20, 6), rect(x + 30, top - 44, 30, 40, 4)], wall)
        art += flat([rect(wx + lean / 2, wy, 22, 32, 6) for wx in range(x + 26, x + width - 36, 44)
                     for wy in range(top + 36, ground, 62) if rng.random() < 0.75], window)
        x += width + 6
    return art


def cloud(x, y, scale, colour=SNOW):
    return place(flat([circle(-50, 0, 40), circle(5, -22, 56), circle(62, 4, 36), rect(-110, 0, 230, 44, 22)], colour),
                 x, y, scale)


def backdrop():
    rng = random.Random(4)
    return (shaded(rect(0, 0, 1080, 1920), "#1f74dc", "#7fdcff")
            + radial(sunburst(540, 1250, 1700, 18), 540, 1250, 1500, [(0, SNOW, 0.26), (1, SNOW, 0.03)])
            + cloud(170, 380, 1.4, "#8cc6f8") + cloud(930, 640, 1.7, "#9fd4fb") + cloud(110, 1010, 1.1, "#c0e6fd")
            + skyline(rng, 1800, (380, 640), "#4fa8ec", "#79c6f7") + skyline(rng, 1860, (200, 420), "#2f78cf", "#62abee")
            + flat(rect(0, 1810, 1080, 110), "#234b9e") + flat(rect(0, 1800, 1080, 16), "#6fb4ee")
            + flat([rect(x, 1862, 100, 12, 6) for x in range(30, 1080, 184)], "#6fb4ee"))


def advert(paint, art, heading, trade):
    return (burst(900, 900, paint, 450, 400) + art + title(heading, 450, 684, 92, WHITE, 780)
            + title(trade, 450, 806, 72, GOLD, 700) + line(rect(0, 0, 900, 900), NAVY, 24))


def sparkles(*spots):
    return flat([sparkle(*spot) for spot in spots], SNOW)


def tyres():
    tread = [polar(450, 330, radius, i * 15 + offset) for i in range(24)
             for radius, offset in ((226, -5), (244, -4), (244, 4), (226, 5))]
    flames = path("M430 104Q260 70 120 150Q190 160 210 200Q110 200 44 290Q130 270 170 310Q90 340 70 430Q150 390 200 420"
                  "Q160 470 160 530Q280 510 430 560Z")
    return (solid(flames, ORANGE, 10) + place(shaded(flames, GOLD.light, GOLD.base), 400, 330, 0.74, 0, (430, 330))
            + place(solid(polygon(tread), SLATE, 10) + line(circle(450, 330, 180), SNOW, 22)
                    + solid(circle(450, 330, 138), GREY, 9)
                    + flat([circle(*polar(450, 330, 88, i * 72), 30) for i in range(5)], NAVY)
                    + solid(star(450, 330, 46, 24), GOLD, 7) + gloss(arc(450, 330, 210, 15, 60), 10), x=90)
            + sparkles((800, 120, 50), (826, 520, 34)))


def donuts():
    rng = random.Random(2)
    icing = polygon(polar(450, 330, 205 - 21 * (i % 12 / 6 - 1) ** 2, i * 3) for i in range(120))
    sprinkles = "".join(
        place(line(path("M-11 0L11 0"), (SNOW, GOLD.light, BLUE.light, GREEN.light)[i % 4], 12),
              *polar(450, 330, (112, 160)[i % 2] + rng.randrange(-8, 9), i * 360 / 26), turn=rng.randrange(180))
        for i in range(26))
    cap = (solid(path("M-130 -10L-160 -70Q0 -170 160 -70L130 -10Z"), BLUE, 9) + solid(rect(-132, -22, 264, 34, 8), SLATE, 8)
           + solid(path("M-130 14Q0 84 130 14Z"), SLATE, 8) + solid(star(0, -66, 34, 17), GOLD, 5))
    return (place(solid(circle(450, 330, 234), WOOD, 10, 16) + solid(icing, PINK, 5) + sprinkles
                  + solid(circle(450, 330, 62), TEAL, 10), y=24)
            + place(cap, 570, 166, 0.9, 22) + sparkles((130, 180, 50), (790, 480, 44), (110, 480, 28)))


def carwash():
    foam = [circle(x, y, r) for x, y, r in ((340, 170, 50), (410, 136, 62), (490, 146, 56), (556, 178, 44), (450, 184, 40))]
    suds = [circle(150 + i * 75, 560 - i % 2 * 18, 48) for i in range(9)]
    bubbles = "".join(line(circle(x, y, r), SNOW, 6) + flat(circle(x, y, r), SNOW, 0.25) + gloss(arc(x, y, r * 0.68, -80, -20), 7)
                      for x, y, r in ((130, 170, 58), (96, 350, 34), (780, 150, 46), (806, 330, 56), (690, 76, 24)))
    return (put(car_front(RED), 450, 340, 4.3) + solid(foam, WHITE, 8) + solid(suds, WHITE, 8) + bubbles
            + sparkles((660, 330, 56), (236, 262, 38)))


def eyes(x, y, apart, radius):
    return "".join(solid(circle(x + side, y, radius), WHITE, 2) + flat(circle(x + side + 1, y + 1, radius * 0.5), NAVY)
                   for side in (-apart, apart))


def radish():
    leaves = [path("M60 36Q30 26 34 6Q58 8 62 34Z"), path("M66 36Q98 26 94 6Q70 8 64 34Z"), oval(64, 18, 8, 16)]
    return (solid(path("M48 96Q44 116 54 112Q58 128 64 128Q70 128 74 112Q84 116 80 96Z"), GOLD, 3)
            + solid([path("M36 70Q16 84 20 104L46 90Z"), path("M92 70Q112 84 108 104L82 90Z")], BLUE, 3)
            + solid(leaves, GREEN, 3) + solid(path("M64 32C112 32 104 88 64 104C24 88 16 32 64 32Z"), PINK, 3)
            + eyes(64, 58, 12, 8) + line(path("M54 76Q64 85 74 76"), NAVY, 3) + gloss(path("M38 52Q41 42 50 39"), 3))


def mole():
    return (solid(path("M26 112L26 62C26 14 102 14 102 62L102 112Z"), WOOD._replace(light=WOOD.base, base=WOOD.dark), 3)
            + solid([path("M26 44C26 0 102 0 102 44Z"), rect(18, 40, 92, 8, 4)], GOLD, 3) + solid(circle(64, 26, 9), ICE, 3)
            + eyes(64, 62, 15, 7) + solid(oval(64, 82, 19, 12), SKIN, 2) + solid(rect(58, 88, 12, 10, 2), WHITE, 2)
            + solid(oval(64, 76, 8, 6), PINK, 2)
            + solid(path("M6 122Q10 100 32 106Q48 98 64 108Q82 98 96 106Q118 100 122 122Z"), SLATE, 3)
            + put(gem(), 106, 96, 0.34, 16))


def pancakes():
    stack = "".join(solid(oval(64 + shift, 96 - i * 15, 42, 13), WOOD._replace(dark=CREAM.base), 3, 9)
                    for i, shift in enumerate((0, 4, -3, 3, -2)))
    syrup = path("M30 36Q62 18 94 36Q94 44 86 45Q84 66 77 48Q66 48 58 49Q52 76 46 47Q30 44 30 36Z")
    return (solid(oval(64, 108, 58, 14), WHITE, 3) + stack + flat(syrup, ORANGE.dark)
            + solid(rect(51, 20, 22, 14, 3), GOLD, 2.5) + eyes(66, 72, 15, 7) + line(path("M56 88Q66 97 76 88"), NAVY, 3))


def render(name, width, height, art):
    PROMOTIONS.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "-o", PROMOTIONS / f"{name}.png"], input=document(width, height, art).encode(), check=True)


def promotion(first, second, paint, hero):
    name = f"{first}_{second}".lower()
    render(f"{name}_icon", 256, 256, burst(256, 256, paint, 128, 100) + put(hero, 128, 96, 1.36)
           + title(first, 128, 190, 32, WHITE, 220) + title(second, 128, 226, 32, GOLD, 220))
    render(f"{name}_picture", 600, 800, burst(600, 800, paint, 300, 500) + cloud(70, 770, 1.6) + cloud(520, 780, 1.8)
           + put(hero, 300, 516, 3.6) + sparkles((70, 350, 34), (536, 400, 42), (60, 590, 22))
           + title(first, 300, 88, 84, WHITE, 520) + title(second, 300, 198, 100, GOLD, 520))


def main():
    save("logo", 900, 530, logo())
    save("app_icon", 256, 256, app_icon())
    save("backdrop", 1080, 1920, backdrop())
    save("advert_tyres", 900, 900, advert(RED, tyres(), "GRIPPY GUS", "TYRES"))
    save("advert_donuts", 900, 900, advert(TEAL, donuts(), "SERGEANT SUGAR", "DONUTS"))
    save("advert_carwash", 900, 900, advert(BLUE, carwash(), "CLEAN GETAWAY", "CAR WASH"))
    promotion("ROCKET", "RADISH", PURPLE, put(radish(), 64, 64, 1, 14))
    promotion("MOLE", "MOGUL", GREEN, mole())
    promotion("PANCAKE", "PILEUP", BLUE, pancakes())


if __name__ == "__main__":
    main()
