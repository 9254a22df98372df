"""The turntable that vehicles and drivers stand on in the garage, and the light that falls on it."""
from kit import SHOWCASE, UNLIT, Node, ball, box, lathe, save
from kit.palette import *


def pedestal():
    """Its top is at y 0."""
    profile = [(1.5, -0.34), (1.52, -0.27), (1.44, -0.24), (1.44, -0.09), (1.48, -0.07), (1.48, -0.02), (1.44, 0),
               (1.32, 0), (1.28, 0), (0.9, 0), (0.86, 0), (0, 0)]
    colours = [AMBER, GOLD, NAVY, AMBER, GOLD, YELLOW, YELLOW, NAVY, "#f4f8ff", SKY, "#e3efff"]
    table = lathe(profile, colours, 40).creased(25)
    bulbs = ball(0.055, "#fff6c8", 6).glowing().at(0, -0.165, -1.44).around(20)
    marks = box(0.09, 0.004, 0.2, SKY).at(0, 0.003, -1.1).around(20)
    save("garage/pedestal", Node("Body", table + bulbs + marks, "bright", light=SHOWCASE))


def spotlight():
    cone = lathe([(1.35, 0), (0.35, 5)], WHITE, 32, caps=False)
    save("garage/spotlight", Node("Body", cone.gradient(faded(CREAM, 0.02), faded(CREAM, 0.22)), "beam", light=UNLIT))


pedestal()
spotlight()
