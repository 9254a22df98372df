"""Draws the town's sheet of pictures, by day and with its lights on."""
import numpy as np
from PIL import Image

from _atlas import DAY_GLASS, FULL_WIDTH, HEIGHT, LIT_GLASS, MARGIN, PICTURES, WIDTH
from kit import Canvas
from kit.paths import output

BESIDE_A_LIT_PANE = (0.62, 0.6, 0.74)
SIGN_GROUND = (0.58, 0.56, 0.7)  # a little above the street at night, in its blue


def pixels(picture, glass):
    canvas = Canvas(picture.width, picture.height, "#ffffff")
    picture.draw(canvas, glass)
    return np.asarray(canvas.image.convert("RGB").resize((picture.width, picture.height), Image.BOX), float)


def at_night(picture):
    lit = pixels(picture, LIT_GLASS)
    if picture.night == "window":
        shine = np.clip(abs(lit - pixels(picture, DAY_GLASS)).max(axis=2, keepdims=True) / 80, 0, 1)
        return lit * (shine + (1 - shine) * BESIDE_A_LIT_PANE)
    if picture.night == "sign":
        # Its letters, pictures and bulbs are what stand out of its commonest colour.
        colours, counts = np.unique(lit.reshape(-1, 3).round(), axis=0, return_counts=True)
        shine = np.clip(abs(lit - colours[counts.argmax()]).max(axis=2, keepdims=True) / 60, 0, 1)
        return lit * (shine + (1 - shine) * SIGN_GROUND)
    return lit


def sheet(name, side, look):
    full = Image.new("RGB", (FULL_WIDTH, HEIGHT), "white")
    for picture in PICTURES.values():
        padded = np.pad(look(picture), ((MARGIN, MARGIN), (MARGIN, MARGIN), (0, 0)), "edge")
        full.paste(Image.fromarray(padded.round().astype(np.uint8)), (picture.left - MARGIN, picture.top - MARGIN))
    whole = Image.new("RGB", (WIDTH, HEIGHT))
    whole.paste(full)
    whole.paste(full.resize((WIDTH - FULL_WIDTH, HEIGHT), Image.BOX), (FULL_WIDTH, 0))
    whole.resize((side, side), Image.LANCZOS).save(output(f"textures/world/{name}.png"), optimize=True)


sheet("town", 1536, lambda picture: pixels(picture, DAY_GLASS))
sheet("town_lit", 1024, at_night)
