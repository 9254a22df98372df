"""The helicopter's theme, in E minor: a guitar stalks, the horns attack, a lull, then a climb."""

from _band import CRASH, HAT, HIGH_TOM, KICK, LOW_TOM, OPEN_HAT, SNARE, Song, clavinet, growl_bass, strings, twang, vibes
from _synth import brass, save

# name: (root, voicing)
CHORDS = {
    "Em": ("E2", "G3 B3 E4"), "F": ("F2", "A3 C4 F4"), "C": ("C2", "G3 C4 E4"), "B": ("B1", "F#3 B3 D#4"),
    "Am": ("A1", "A3 C4 E4"), "D": ("D2", "A3 D4 F#4"),
}
STALKING = "Em Em F Em Em Em C B "
CHANGES = (STALKING + STALKING + "Am Am Em Em F F B B " + "Em F Em F C D B B").split()

THEME = [
    "E4:3 E4:3 B4:4 Bb4:2 G4:2 E4:2",
    "G4:3 F#4:3 E4:6 -:2 B3:2",
    "F4:3 F4:3 C5:4 B4:2 A4:2 F4:2",
    "G4:3 F4:3 E4:6 -:4",
    "E4:3 E4:3 B4:4 D5:2 B4:2 D5:2",
    "E5:3 D5:3 B4:6 G4:2 B4:2",
    "C5:3 E5:3 G5:4 F#5:2 E5:2 C5:2",
    "D#5:3 C5:3 B4:6 -:4",
]
ATTACK = [
    "A5:6 E5:2 A5:2 B5:2 C6:4",
    "B5:3 A5:3 E5:8 -:2",
    "G5:6 E5:2 G5:2 A5:2 B5:4",
    "Bb5:3 G5:3 E5:8 -:2",
    "F5:3 A5:3 C6:4 A5:2 F5:2 A5:2",
    "C6:3 B5:3 A5:4 F5:2 E5:2 F5:2",
    "F#5:3 F#5:3 B5:4 A5:2 G5:2 F#5:2",
    "D#5:2 -:1 F#5:2 -:1 B5:6 -:4",
]
LULL = ["B5:3 G5:3 E5:2 B5:3 G5:3 E5:2", "C6:3 A5:3 F5:2 C6:3 A5:3 F5:2"] * 2
CLIMB = ["E4:3 G4:3 C5:2 E5:8", "F#4:3 A4:3 D5:2 F#5:8", "B4:3 D#5:3 F#5:2 A5:8", "B5:2 -:1 B5:2 -:1 B5:2 -:8"]
RIFFS = ["0:2 0:1 0:1 12:2 0:2 0:1 0:1 7:2 0:2 12:2", "0:2 0:1 0:1 12:2 0:2 0:1 0:1 7:2 1:2 0:2"]

DESK = {
    "kick": (-20, 0, 0), "snare": (-22, 0, 0.25), "hats": (-31, 0.3, 0), "crash": (-30, -0.3, 0.2),
    "toms": (-23, -0.2, 0.3), "bass": (-19.5, 0, 0), "pulse": (-27, 0.55, 0.25), "strings": (-25, -0.45, 0.5),
    "stabs": (-25, 0.35, 0.3), "guitar": (-19, -0.1, 0.4), "horns": (-18.5, 0.1, 0.3), "vibes": (-22, 0.2, 0.5),
}


def drums(song, bar):
    in_lull = 24 <= bar < 28
    song.rhythm("kick", bar, "X.....x.X......." if in_lull else "X...X...X..xX...", KICK)
    song.rhythm("hats", bar, "xo.oxo.oxo.oxo.o", HAT)
    song.rhythm("hats", bar, "..x...x...x...x.", OPEN_HAT if bar >= 8 and not in_lull else HAT)
    if bar >= 30:
        song.rhythm("snare", bar, ("x.o.x.o.x.xoxoxo", "xoxoxxxxXxXx....")[bar - 30], SNARE)
    elif not in_lull:
        song.rhythm("snare", bar, "....X.......X..o", SNARE)
    if in_lull or bar % 4 == 3:
        song.rhythm("toms", bar, "........x..xX...", HIGH_TOM)
        song.rhythm("toms", bar, "X..x.........xX.", LOW_TOM)
    if bar in (0, 8, 16, 20, 24, 28):
        song.add("crash", bar, 0, CRASH)


def main():
    song = Song(tempo=150, bars=len(CHANGES))
    for bar, name in enumerate(CHANGES):
        root, voicing = CHORDS[name]
        drums(song, bar)
        song.bass(bar, growl_bass, root, "0:6 0:2 0:6 -:2" if 24 <= bar < 28 else RIFFS[bar % 2])
        low, middle, high = voicing.split()
        song.tune("pulse", bar, clavinet, [f"{low}:1 {high}:1 {middle}:1 {high}:1 " * 4], octave=1)
        song.chord("strings", bar, "X" if bar >= 8 else "x", strings, voicing, 16)
        if 16 <= bar < 24 or bar >= 28 or bar % 8 == 0:
            song.chord("stabs", bar, "X..x..X.........", brass, voicing, 1.4)

    song.tune("guitar", 0, twang, THEME + THEME)
    song.tune("vibes", 8, vibes, THEME, octave=1)
    song.tune("horns", 16, brass, ATTACK)
    song.tune("vibes", 24, vibes, LULL)
    song.tune("horns", 28, brass, CLIMB)
    save("boss_music", song.mixdown(DESK), -16, loop=True)


if __name__ == "__main__":
    main()
