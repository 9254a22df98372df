"""Where the kit reads and writes."""
from pathlib import Path

DATA = Path(__file__).resolve().parents[2] / "data"
FONT = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf"


def output(relative):
    """The path of a file under data/, with its folder made."""
    path = DATA / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    return path
