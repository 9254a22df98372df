"""Downtown's lots and its crossing."""
from _crossing import CORNER, save_crossing, shopfronts
from _downtown import *


def corner(trade, count, colour, surface, window):
    street_level = CORNER.walls(0, SHOP, CREAM, "stone") + shopfronts(trade, "shirt")
    street_level += CORNER.on_front(picture(f"{trade}_shop", 3.1), y=KERB + 0.89) + CORNER.blade(trade, 3.4)
    return block_of(CORNER, street_level, count, colour, surface, window)


for lot in (donuts, diner, chemist, radio, garage, disco, pitch, square):
    save_lot(f"downtown/{lot.__name__}", lot())
# The middle house of each has the street lamp.
for terrace in ((cafe, pizzeria, loft), (hotel, flats, townhouse), (offices, mansion, florist),
                (tenement, metro, cinema)):
    save_lot(f"downtown/{terrace[0].__name__}_terrace", *(lot() for lot in terrace))
save_crossing("downtown", [corner("coffee", 1, JADE, "brick", "sash"), corner("burger", 3, CORAL, "brick", "blind"),
                           corner("note", 2, CORNFLOWER, "plaster", "arched"),
                           corner("flower", 1, BUTTER, "plaster", "sash")], (PAVING, "slabs", CHALK))
