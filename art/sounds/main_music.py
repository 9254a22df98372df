"""The caper: funk in E minor. The theme, its answer, a sunny bridge, then a tiptoe break."""

from _band import (CRASH, HAT, HIGH_BONGO, HIGH_TOM, KICK, LOW_BONGO, LOW_TOM, OPEN_HAT, SNARE, Song, clavinet, flute, organ,
                   slap_bass, vibes)
from _synth import brass, save

# name: (root, voicing)
CHORDS = {
    "Em": ("E2", "G3 B3 D4 F#4"), "A7": ("A1", "G3 B3 C#4 E4"), "C7": ("C2", "G3 Bb3 D4 E4"),
    "B7": ("B1", "A3 B3 D#4 F#4"), "Am": ("A1", "G3 A3 C4 E4"), "D7": ("D2", "F#3 A3 C4 E4"),
    "G": ("G1", "G3 B3 D4 E4"), "C": ("C2", "G3 B3 C4 E4"),
}
VERSE = "Em Em A7 A7 Em Em C7 B7 "
CHANGES = (VERSE + VERSE + "Am D7 G C Am D7 B7 B7 " + "Em Em Em Em A7 A7 C7 B7").split()

THEME = [
    "E5:2 -:1 E5:1 -:2 B4:1 D5:1 E5:2 G5:2 -:1 F#5:1 D5:2",
    "E5:3 B4:3 -:4 A4:1 Bb4:1 B4:2 D5:2",
    "E5:2 -:1 E5:1 -:2 C#5:1 E5:1 G5:2 A5:2 -:1 G5:1 E5:2",
    "F#5:3 E5:3 C#5:4 -:6",
    "E5:2 -:1 E5:1 -:2 B4:1 D5:1 E5:2 G5:2 -:1 A5:1 Bb5:2",
    "B5:3 G5:3 E5:2 -:2 D5:2 E5:2 G5:2",
]
QUESTION = ["G5:3 E5:3 C5:2 -:2 Bb4:2 C5:2 E5:2", "D#5:3 F#5:3 B4:4 -:6"]
ANSWER = ["Bb5:3 G5:3 E5:2 G5:2 E5:1 D5:1 C5:2 E5:2", "F#5:2 -:1 F#5:1 -:2 A5:2 B5:4 -:4"]
BRIDGE = [
    "C6:6 B5:2 A5:3 E5:3 G5:2",
    "F#5:6 A5:2 D6:4 C6:2 A5:2",
    "B5:6 A5:2 G5:3 D5:3 F#5:2",
    "E5:8 -:2 E5:2 G5:2 B5:2",
    "C6:3 B5:3 A5:2 E6:4 D6:2 C6:2",
    "D6:3 A5:3 F#5:2 A5:4 B5:2 C6:2",
    "B5:6 A5:2 F#5:3 D#5:3 F#5:2",
    "B5:8 -:8",
]
TIPTOE = [
    "E5:2 -:2 G5:2 -:2 B5:1 Bb5:1 A5:2 G5:2 -:2",
    "-:2 E5:1 D5:1 E5:2 B4:2 -:8",
    "E5:2 -:2 G5:2 -:2 B5:1 D6:1 B5:2 A5:2 G5:2",
    "A5:1 G5:1 E5:2 -:2 E6:2 -:8",
    "A5:2 -:2 C#6:2 -:2 E6:1 D#6:1 D6:2 C#6:2 -:2",
    "-:2 A5:1 G5:1 A5:2 E5:2 -:2 E5:2 G5:2 A5:2",
    "Bb5:2 G5:1 E5:1 G5:2 Bb5:2 C6:2 Bb5:2 G5:2 E5:2",
    "F#5:2 A5:2 B5:2 -:10",
]
RIFFS = ["0:3 0:1 -:2 12:1 -:1 0:2 -:1 7:1 10:2 12:2", "0:2 -:1 0:1 -:2 7:2 -:1 10:1 12:1 -:1 7:2 5:1 2:1"]
BRIDGE_RIFF = "0:3 0:1 12:2 -:1 0:1 7:3 7:1 12:2 7:2"

DESK = {
    "kick": (-21, 0, 0), "snare": (-23, 0, 0.2), "hats": (-31, 0.3, 0), "crash": (-31, -0.3, 0.2),
    "bongos": (-29, -0.5, 0.2), "toms": (-25, 0.2, 0.2), "bass": (-19, 0, 0), "clavinet": (-25, 0.55, 0.15),
    "organ": (-26, -0.5, 0.3), "stabs": (-25, -0.3, 0.3), "lead": (-18, 0.05, 0.28), "tenor": (-25, -0.3, 0.25),
    "flute": (-18.5, 0.1, 0.4), "vibes": (-20, -0.1, 0.4),
}


def drums(song, bar):
    if 24 <= bar < 28:
        song.rhythm("kick", bar, "X.......x.x.....", KICK)
        song.rhythm("snare", bar, "....o.......x...", SNARE)
    else:
        song.rhythm("kick", bar, ("X..x....X.x.....", "X..x..x...X....x")[bar % 2], KICK)
        song.rhythm("snare", bar, "....X..o.oXx...." if bar % 8 == 7 else "....X..o.o..X..o", SNARE)
    song.rhythm("hats", bar, "XoxoXoxoXoxoXo..", HAT)
    song.rhythm("hats", bar, "..x...x...x...x." if 16 <= bar < 24 else "..............x.", OPEN_HAT)
    if bar >= 8:
        song.rhythm("bongos", bar, "..x..o.x..X..o.o", HIGH_BONGO)
        song.rhythm("bongos", bar, "...o..x....x..X.", LOW_BONGO)
    if bar % 8 == 0:
        song.add("crash", bar, 0, CRASH)
    if bar % 8 == 7:
        song.rhythm("toms", bar, "............Xx..", HIGH_TOM)
        song.rhythm("toms", bar, "..............X.", LOW_TOM)


def main():
    song = Song(tempo=126, bars=len(CHANGES), swing=0.14)
    for bar, name in enumerate(CHANGES):
        root, voicing = CHORDS[name]
        in_bridge = 16 <= bar < 24
        drums(song, bar)
        song.bass(bar, slap_bass, root, BRIDGE_RIFF if in_bridge else RIFFS[bar % 2])
        if not 24 <= bar < 26:
            song.chord("clavinet", bar, "..X...X...X...X." if in_bridge else "..Xo.x.oX..x.oX.", clavinet, voicing, 1)
        if in_bridge or bar >= 28:
            song.chord("organ", bar, "X", organ, voicing, 15.5)
        elif 8 <= bar < 16:
            song.chord("organ", bar, "X.....X", organ, voicing, 3)
        if bar in (3, 7, 11, 23, 25, 27, 31):
            song.chord("stabs", bar, "..........X..X..", brass, voicing, 1.2)

    song.tune("lead", 0, brass, THEME + QUESTION + THEME + ANSWER)
    song.tune("tenor", 8, brass, THEME + ANSWER, octave=-1)
    song.tune("flute", 16, flute, BRIDGE)
    song.tune("tenor", 20, brass, BRIDGE[4:], octave=-1)
    song.tune("vibes", 24, vibes, TIPTOE)
    save("main_music", song.mixdown(DESK), -16.5, loop=True)


if __name__ == "__main__":
    main()
