"""The game's colours, as sRGB. Anything that takes a colour takes "#rrggbb", "#rrggbbaa" or four floats."""
import numpy as np

RED = "#f2352f"
CRIMSON = "#b81f35"
ORANGE = "#ff8a1e"
YELLOW = "#ffd22e"
GOLD = "#ffc21a"
AMBER = "#e88a0c"
LIME = "#9be22d"
GREEN = "#35c24f"
FOREST = "#1f8a4c"
MINT = "#7fe6c6"
TEAL = "#14b8b0"
CYAN = "#3fd8ff"
SKY = "#8fd4ff"
BLUE = "#2479f2"
NAVY = "#22357a"
PURPLE = "#8a45e6"
PINK = "#ff74b0"
WHITE = "#ffffff"
CREAM = "#fff0cf"
SAND = "#e6c48a"
WOOD = "#d2934c"
BROWN = "#8a5230"
PEACH = "#ffc59a"
CHROME = "#dde7f3"
STEEL = "#93a1b8"
SLATE = "#56607a"
RUBBER = "#363a4d"
INK = "#1e2033"


def rgba(colour):
    if not isinstance(colour, str):
        return np.asarray(colour, float)
    return np.array(list(bytes.fromhex((colour[1:] + "ff")[:8]))) / 255


def blend(first, second, share):
    return rgba(first) + (rgba(second) - rgba(first)) * share


def lighter(colour, share=0.3):
    return blend(colour, WHITE, share)


def darker(colour, share=0.3):
    """Toward a deep violet rather than black, which keeps shades lively."""
    return blend(colour, "#1c1238", share)


def faded(colour, alpha):
    return np.append(rgba(colour)[:3], alpha)
