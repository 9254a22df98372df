"""Panels, buttons, bars and light effects, and the table of their nine-slice borders."""

from _draw import (BLUE, CREAM, GOLD, GREEN, GREY, NAVY, RED, SLATE, SPRITES, WHITE, Paint, arc, circle, flat, gloss,
                   line, linear, mirrored, path, polar, radial, rect, save, shaded, solid, sparkle, sunburst, tube)

WHITE_INK = "#ffffff"


def panel(paint, rim):
    return (
        flat(rect(0, 12, 192, 180, 50), NAVY, 0.3)
        + flat(rect(0, 0, 192, 182, 50), NAVY)
        + flat(rect(8, 8, 176, 166, 42), paint.dark)
        + flat(rect(8, 8, 176, 154, 42), rim)
        + shaded(rect(14, 15, 164, 143, 37), paint.light, paint.base)
    )


def button(paint, pressed):
    sink = 10 if pressed else 0
    top, bottom = (paint.base, paint.base) if pressed else (paint.light, paint.base)
    return (
        flat(rect(0, 20, 160, 108, 36), NAVY, 0.3)
        + flat(rect(0, sink, 160, 123 - sink, 36), NAVY)
        + flat(rect(6, 6 + sink, 148, 111 - sink, 30), paint.dark)
        + shaded(rect(6, 6 + sink, 148, 97, 30), top, bottom)
        + linear(rect(14, 11 + sink, 132, 46, 23), (0, 11 + sink), (0, 57 + sink),
                 [(0, WHITE_INK, 0.2 if pressed else 0.5), (0.7, WHITE_INK, 0.04), (1, WHITE_INK, 0)])
        + gloss(path(f"M18 {33 + sink}Q20 {21 + sink} 32 {18 + sink}"), 6)
    )


def tab(paint):
    return (
        flat(rect(0, 0, 160, 200, 36), NAVY)
        + flat(rect(6, 6, 148, 200, 30), paint.light)
        + flat(rect(6, 6, 148, 200, 30), WHITE_INK, 0.35)
        + shaded(rect(6, 14, 148, 176, 30), paint.light, paint.base)
        + flat(rect(6, 146, 148, 14), paint.dark)
    )


def ribbon():
    tail = solid(path("M90 42L8 42L32 88L8 134L90 134Z"), Paint(RED.base, RED.dark, RED.dark), 6)
    tail += flat(path("M56 112L96 112L96 138Z"), NAVY)
    band = solid(rect(58, 7, 284, 98, 16), RED, 6, 8) + line(path("M76 19L324 19"), WHITE_INK, 6, 0.4)
    return tail + mirrored(tail, 400) + band


def nine_slices():
    """name: (width, height, art, borders)"""
    panel_borders = [56, 56, 56, 66]
    kit = {
        "panel": (192, 192, panel(CREAM, WHITE_INK), panel_borders),
        "panel_dark": (192, 192, panel(Paint("#39447e", "#2c3568", "#222958"), "#5966a8"), panel_borders),
        "panel_blue": (192, 192, panel(Paint("#3aa4f7", "#2381e6", BLUE.dark), "#8adaff"), panel_borders),
        "card": (128, 128, flat(rect(0, 0, 128, 128, 32), NAVY) + flat(rect(5, 5, 118, 118, 27), "#cbd8f0")
                 + shaded(rect(5, 5, 118, 108, 27), WHITE_INK, "#f1f6ff"), [36, 36, 36, 44]),
        "inset": (96, 96, flat(rect(0, 0, 96, 96, 26), NAVY, 0.14)
                  + flat(path("M0 26Q1 1 26 0L70 0Q95 1 96 26L96 32Q94 8 70 7L26 7Q2 8 0 32Z"), NAVY, 0.14), [32] * 4),
        "pill": (128, 72, flat(rect(0, 0, 128, 72, 35), NAVY, 0.72)
                 + line(rect(4, 4, 120, 64, 31), WHITE_INK, 3, 0.25), [36, 35, 36, 35]),
        "ribbon": (400, 144, ribbon(), [104, 0, 104, 0]),
        "bubble": (192, 160, solid([rect(6, 6, 180, 116, 34), path("M40 116L36 148L72 116Z")], WHITE, 6, 5),
                   [80, 44, 44, 76]),
        "white_round": (96, 96, flat(rect(0, 0, 96, 96, 28), WHITE_INK), [30] * 4),
        "white": (16, 16, flat(rect(0, 0, 16, 16), WHITE_INK), [4] * 4),
        "button_dawn_bar": (160, 160, tab(Paint("#3f7fd8", "#2a56ad", "#1f3f8a")), [40, 46, 40, 16]),
        "button_dawn_bar_active": (160, 160, tab(GOLD), [40, 46, 40, 16]),
        "bar_back": (96, 48, flat(rect(0, 0, 96, 48, 23), NAVY)
                     + shaded(rect(5, 5, 86, 38, 18), SLATE.dark, SLATE.light), [24, 23, 24, 23]),
        "bar_fill": (96, 36, shaded(rect(0, 0, 96, 36, 17), "#f2f2f2", "#c4c4c4")
                     + flat(rect(9, 4, 78, 10, 5), WHITE_INK), [18, 17, 18, 17]),
        "pip_on": (56, 40, solid(rect(4, 4, 48, 28, 9), GOLD, 4, 4) + gloss(path("M13 11L43 11"), 4), [16] * 4),
        "pip_off": (56, 40, solid(rect(4, 4, 48, 32, 9), Paint(SLATE.base, SLATE.light, NAVY), 4), [16] * 4),
    }
    for name, paint in {"green": GREEN, "yellow": GOLD, "blue": BLUE, "red": RED, "grey": GREY}.items():
        kit[f"button_{name}"] = (160, 128, button(paint, False), [42, 46, 42, 50])
        kit[f"button_{name}_pressed"] = (160, 128, button(paint, True), [42, 46, 42, 50])
    return kit


def effects():
    def light(*stops):
        return [(at, WHITE_INK, opacity) for at, opacity in stops]

    save("rays", 768, 768, radial(sunburst(384, 384, 390, 14), 384, 384, 384, light((0, 1), (0.45, 0.6), (1, 0))))
    save("glow", 256, 256, radial(circle(128, 128, 128), 128, 128, 128,
                                  light((0, 1), (0.3, 0.7), (0.6, 0.25), (0.8, 0.07), (1, 0))))
    save("spark", 96, 96, radial(circle(48, 48, 36), 48, 48, 36, light((0, 0.8), (1, 0)))
         + flat(sparkle(48, 48, 48), WHITE_INK))
    save("shine", 128, 256, flat([path("M56 0L104 0L48 256L0 256Z"), path("M114 0L128 0L72 256L58 256Z")],
                                 WHITE_INK, 0.55))
    save("ring", 256, 256, line(circle(128, 128, 110), WHITE_INK, 32))
    save("disc", 256, 256, flat(circle(128, 128, 127), WHITE_INK))
    shadow = radial(rect(0, 0, 540, 540), 270, 270, 382, [(0, NAVY, 0), (0.45, NAVY, 0), (0.75, NAVY, 0.35),
                                                         (1, NAVY, 0.85)])
    save("vignette", 540, 540, shadow)
    save("spinner", 128, 128, "".join(
        solid(circle(*polar(64, 64, 45, i * 45), 5 + i), WHITE if i < 7 else GOLD, 4) for i in range(8)))


def markers():
    chevron = path("M10 12L56 12L86 45L56 78L10 78L36 45Z")
    save("mission_arrow", 96, 96, solid(chevron, GREY, 5, 6))
    save("mission_arrow_done", 96, 96, solid(chevron, GREEN, 5, 6) + gloss(path("M28 20L52 20")))
    save("badge", 72, 72, tube(circle(36, 36, 29), WHITE_INK, 6, 4) + shaded(circle(36, 36, 27), RED.light, RED.base)
         + gloss(arc(36, 36, 21, -70, -30), 3))


def main():
    table = "# Nine-slice borders in the sprite's own pixels: [left, top, right, bottom].\n"
    for name, (width, height, art, borders) in nine_slices().items():
        save(name, width, height, art)
        table += f"{name}: {borders}\n"
    (SPRITES / "borders.yaml").write_text(table)
    effects()
    markers()


if __name__ == "__main__":
    main()
