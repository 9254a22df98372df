"""The modelling kit. Everything is in game space: +x right, +y up, +z forward, angles in degrees."""
from .bake import ALL_ROUND, EVEN, SHOWCASE, SUN, UNLIT, Light
from .canvas import Canvas
from .gltf import Node, save
from .lettering import text
from .mesh import Face, Mesh, join
from .outline import arc, circle, rounded_rectangle, star
from .palette import blend, darker, lighter
from .paths import DATA
from .shapes import ball, box, cylinder, hull, lathe, loft, plate, polygon, prism, ring, rod, slab, tube
