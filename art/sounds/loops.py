"""The looping effects. Every frequency here fits a whole number of cycles into its loop."""

import numpy as np

from _synth import TAU, band, chime, clock, metal, mix, noise, pitch, puff, rng, save, saw, sine, thump


def engine(firing, tone, lope, rasp):
    """Cylinders firing `firing` times a second, muffled above `tone`; `lope` is their unevenness."""
    t = clock(4)
    angle = TAU * firing * t + 0.5 * noise(t, 0.5, 5)
    note = sum(np.sin(k / 2 * angle + rng.uniform(0, TAU)) * (lope if k % 2 else 1) / max(k / 2, 1) ** 0.9
               for k in range(1, 40))
    exhaust = noise(t, 150, tone * 1.6) * (0.5 + 0.5 * np.sin(angle)) ** 2
    return band(note + rasp * exhaust + 0.15 * noise(t, 60, 500), 45, tone)


def siren():
    t = clock(3)
    hertz = 880 - 250 * np.cos(TAU * t / 1.5)
    return saw(t, hertz, 1700, 2) + 0.25 * sine(t, hertz * 2)


def helicopter():
    t = clock(4)
    slaps = [(i / 12, (1, 0.8)[i % 2], mix((0, 0.7, thump(150, 70, 0.016)), (0, 1, puff(120, 1100, 0.016)))) for i in range(48)]
    return np.roll(mix(*slaps, loop=4), 2000) + 0.12 * noise(t, 80, 900) + 0.012 * sine(t, 1860) + 0.05 * sine(t, 144)


def nitro():
    t = clock(3)
    flame = noise(t, 70, 600) * (1 + 0.4 * noise(t, 12, 35)) + 0.4 * noise(t, 900, 3800)
    return flame + 0.22 * saw(t, 165, 1300) + 0.06 * sine(t, 1320 + 14 * np.sin(TAU * 6 * t))


def rain():
    t = clock(8)
    drops = [(rng.uniform(0, 8), rng.uniform(0.2, 1) ** 3, metal(rng.uniform(900, 3400), 0.004)) for _ in range(900)]
    return noise(t, 700, 6000) * (1 + 0.12 * noise(t, 0.2, 1)) + 0.4 * noise(t, 120, 800) + 1.5 * mix(*drops, loop=8)


def score():
    notes = "G6 D6 B6 D6".split() * 4
    return mix(*[(0.03 + i / 16, (1, 0.7)[i % 2], chime(pitch(note), 0.02)) for i, note in enumerate(notes)], loop=1)


if __name__ == "__main__":
    save("engine_car", engine(82, 520, 0.35, 0.6), -23, loop=True)
    save("engine_heavy", engine(52, 380, 0.6, 0.8), -23, loop=True)
    save("engine_bike", engine(124, 900, 0.5, 0.8), -24, loop=True)
    save("siren", siren(), -21, loop=True)
    save("helicopter", helicopter(), -20, loop=True)
    save("nitro", nitro(), -19, loop=True)
    save("rain", rain(), -26, loop=True)
    save("score", score(), -21, loop=True)
