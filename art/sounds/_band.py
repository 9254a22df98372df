"""The band's instruments, and the sequencer that plays them.

A bar is sixteen steps. A tune is written as "E5:3 -:1 G5:2": a note or a rest, and its steps.
A bass line gives semitones above the chord's root in place of notes. A rhythm is one character
a step: "X" accented, "x" plain, "o" faint, "." silent.
"""

from collections import defaultdict
from functools import cache

import numpy as np

from _synth import (TAU, band, clock, decay, gain, gate, loudness, metal, mix, noise, phase, pitch, puff, reverb, rng, samples,
                    saw, sine, struck, thump)

ACCENTS = {"X": 1, "x": 0.7, "o": 0.28}

KICK = mix((0, 1, thump(170, 52, 0.07)), (0, 0.25, puff(1500, 5000, 0.005)))
SNARE = mix((0, 0.6, thump(280, 185, 0.03)), (0, 1, puff(1100, 8000, 0.05)), (0.011, 0.5, puff(900, 3000, 0.02)))
HAT = mix((0, 1, puff(7000, 13000, 0.016)), (0, 0.2, metal(5200, 0.015)))
OPEN_HAT = mix((0, 0.8, puff(6500, 13000, 0.07)), (0, 0.15, metal(5200, 0.07)))
CRASH = mix((0, 1, puff(3800, 11000, 0.45)), (0, 0.2, metal(2900, 0.3)))
HIGH_BONGO, LOW_BONGO = thump(520, 400, 0.025), thump(360, 280, 0.035)
HIGH_TOM, LOW_TOM = thump(240, 150, 0.07), thump(170, 98, 0.1)


@cache
def slap_bass(hertz, seconds):
    t = clock(seconds)
    string = 0.8 * saw(t, hertz, 420 + 2200 * np.exp(-t / 0.05)) + 0.6 * sine(t, hertz)
    return np.tanh(1.2 * string) * np.exp(-t / 0.6) * gate(t, 0.003, 0.02)


@cache
def growl_bass(hertz, seconds):
    t = clock(seconds)
    cutoff = 450 + 1500 * np.exp(-t / 0.06)
    return np.tanh(1.5 * saw(t, hertz, cutoff) + 0.7 * saw(t, hertz * 2.01, cutoff, 2)) * gate(t, 0.003, 0.025)


@cache
def clavinet(hertz, seconds):
    t = clock(seconds)
    return band(saw(t, hertz, 1200 + 3500 * np.exp(-t / 0.04)), 450, 6000) * decay(t, 0.1)


@cache
def organ(hertz, seconds):
    t = clock(seconds)
    angle = phase(t, hertz * (1 + 0.003 * np.sin(TAU * 6.4 * t)))
    drawbars = sum(strength * np.sin(k * angle) for k, strength in ((1, 1), (2, 0.6), (3, 0.45), (4, 0.2), (6, 0.1)))
    return drawbars * (1 + 0.15 * np.sin(TAU * 6.4 * t)) * gate(t, 0.01, 0.04)


@cache
def flute(hertz, seconds):
    t = clock(seconds + 0.03)
    note = hertz * (1 + 0.008 * np.sin(TAU * 5.4 * t) * np.minimum(t * 4, 1))
    breath = noise(t, hertz * 1.5, hertz * 5) * (0.04 + 0.25 * np.exp(-t / 0.03))
    return (sine(t, note) + 0.35 * sine(t, 2 * note) + 0.14 * sine(t, 3 * note) + breath) * gate(t, 0.025, 0.06)


@cache
def vibes(hertz, seconds):
    return struck(hertz, max(0.14, seconds * 0.5), [(1, 1), (4, 0.3), (10, 0.05)])


@cache
def twang(hertz, seconds):
    t = clock(seconds + 0.05)
    note = hertz * (1 + 0.015 * np.exp(-t / 0.03) + 0.006 * np.sin(TAU * 6 * t) * np.minimum(t * 3, 1))
    string = saw(t, note, 1500 + 3000 * np.exp(-t / 0.1)) * np.exp(-t / 0.5)
    return band(np.tanh(2 * string), 150, 4500) * gate(t, 0.003, 0.06)


@cache
def strings(hertz, seconds):
    t = clock(seconds + 0.15)
    return sum(saw(t, hertz * detune, 2000) for detune in (0.995, 1, 1.006)) * gate(t, 0.15, 0.25)


class Song:
    def __init__(self, tempo, bars, swing=0):
        self.step = 15 / tempo
        self.seconds = bars * 16 * self.step
        self.swing = swing  # how late every second step falls, in steps
        self.tracks = defaultdict(list)

    def add(self, track, bar, step, sound, strength=1):
        start = (bar * 16 + step + self.swing * (step % 2)) * self.step
        self.tracks[track].append((start, strength * rng.uniform(0.9, 1), sound))

    def rhythm(self, track, bar, pattern, sound):
        for step, mark in enumerate(pattern):
            if mark in ACCENTS:
                self.add(track, bar, step, sound, ACCENTS[mark])

    def chord(self, track, bar, pattern, instrument, notes, steps):
        self.rhythm(track, bar, pattern, sum(instrument(pitch(note), steps * self.step) for note in notes.split()))

    def line(self, track, bar, instrument, notes, tuning):
        step = 0
        for note, length in (word.split(":") for word in notes.split()):
            if note != "-":
                self.add(track, bar, step, instrument(tuning(note), (int(length) - 0.2) * self.step))
            step += int(length)
        if step != 16:
            raise ValueError(f"this bar has {step} steps: {notes}")

    def bass(self, bar, instrument, root, riff):
        self.line("bass", bar, instrument, riff, lambda semitones: pitch(root) * 2 ** (int(semitones) / 12))

    def tune(self, track, first_bar, instrument, bars, octave=0):
        for bar, notes in enumerate(bars, first_bar):
            self.line(track, bar, instrument, notes, lambda note: pitch(note) * 2 ** octave)

    def mixdown(self, desk):
        """`desk` gives each track (decibels at its loudest, pan from -1 to 1, reverb)."""
        stereo = np.zeros((2, samples(self.seconds)))
        for name, parts in self.tracks.items():
            level, pan, room = desk[name]
            track = mix(*parts, loop=self.seconds)
            track *= gain(level - loudness(track, 2))
            for channel, side in zip(stereo, (1 - pan, 1 + pan)):
                channel += np.sqrt(side) * (reverb(track, 1.1, room, loop=True) if room else track)
        # Starting just ahead of the first beat keeps its attack whole and the join quiet.
        return np.roll(stereo.T, samples(0.012), axis=0)
