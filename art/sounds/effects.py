"""The one-shot effects. Rewards ring in G major, which sits well on the music's E minor."""

import subprocess
import wave
from io import BytesIO

import numpy as np
from scipy import signal

from _synth import (RATE, TAU, band, brass, chime, clock, curve, decay, gate, metal, mix, noise, pitch, puff, reverb, rng,
                    save, saw, sine, struck, thump, whoosh)

EFFECTS = []


def effect(level, drive=0):
    """Registers a sound with its loudness in decibels. A pickup stands clear of the music even where that is loudest,
    the buttons' click and the purchase's are heard alike, and so are all the knocks and crashes.

    `drive` saturates an impact, whose peak would otherwise use up the headroom before it is loud.
    """
    return lambda make: EFFECTS.append((make, level, drive)) or make


def run(notes, gap, ring=0.12):
    return mix(*[(i * gap, 1, chime(pitch(note), ring)) for i, note in enumerate(notes.split())])


def chord(notes, seconds):
    return sum(brass(pitch(note), seconds) for note in notes.split()) / 2


def scatter(count, seconds, low, high, ring):
    """Bits of metal or glass, thinning out."""
    return mix(*[(seconds * (i / count) ** 1.5 + rng.uniform(0, 0.02), rng.uniform(0.5, 1) * (1 - 0.8 * i / count),
                  metal(rng.uniform(low, high), ring)) for i in range(count)])


def knock(hertz, seconds=0.025):
    return struck(hertz, seconds, [(1, 1), (2.3, 0.5), (3.7, 0.25)])


def crunch(seconds, high):
    t = clock(seconds * 5)
    return np.tanh(3 * noise(t, 180, high) * (0.3 + np.abs(noise(t, 15, 70)))) * decay(t, seconds, 0.001)


def squeal(seconds, hertz):
    t = clock(seconds)
    note = hertz * curve(t, (0, 0.85), (seconds * 0.2, 1.05), (seconds, 0.8)) * (1 + 0.04 * noise(t, 10, 90))
    tyres = saw(t, note, 2000) + 0.6 * saw(t, note * 1.19, 2000) + 0.5 * noise(t, 700, 3000)
    return tyres * gate(t, 0.04, seconds * 0.5)


def beep(hertz, seconds):
    t = clock(seconds)
    return (saw(t, hertz, 2600, 2) + 0.4 * sine(t, hertz / 2)) * gate(t, 0.004, seconds * 0.4)


# Pickups and rewards


@effect(-13.6)
def get_coin():
    return mix((0, 0.7, chime(pitch("D6"), 0.03)), (0.04, 1, chime(pitch("A6"), 0.06)), (0, 0.2, metal(3100, 0.015)))


@effect(-12.6)
def get_coin_pitch():
    return mix((0, 1, chime(pitch("G6"), 0.06)), (0, 0.4, chime(pitch("G5"), 0.04)), (0, 0.15, metal(2600, 0.012)))


@effect(-14)
def get_bill():
    flutter = [(i * 0.028, 0.6, puff(1800, 7000, 0.012)) for i in range(4)]
    return reverb(mix(*flutter, (0.06, 1, run("E6 G6 B6", 0.055))), 0.5, 0.2)


@effect(-14)
def get_coin_bag():
    return mix((0, 0.9, thump(260, 110, 0.05)), (0, 0.6, scatter(14, 0.45, 2000, 3600, 0.05)),
               (0.03, 0.6, run("G5 D6 G6 B6", 0.06)))


@effect(-13)
def get_item():
    t = clock(0.3)
    swell = saw(t, 300 * 2 ** (t * 6), 2200, 2) * gate(t, 0.02, 0.15)
    return reverb(mix((0, 0.4, swell), (0.02, 1, run("G5 B5 D6 G6 B6", 0.05))), 0.6, 0.25)


@effect(-14)
def theme_collectable():
    return reverb(run("B5 F#6 E6 A6 B6", 0.075, 0.2), 1.0, 0.4)


@effect(-13)
def use_item():
    t = clock(0.5)
    charge = saw(t, 196 * 2 ** (t * 4.5) * (1 + 0.06 * np.sin(TAU * 24 * t)), 2500) * gate(t, 0.01, 0.2)
    return reverb(mix((0, 0.6, charge), (0, 0.7, knock(500)), (0.3, 0.7, run("D6 G6", 0.02))), 0.5, 0.2)


@effect(-14)
def buy_click():
    drawer = mix((0, 1, puff(900, 5000, 0.014)), (0.05, 0.8, knock(420)), (0.06, 0.7, puff(1500, 6000, 0.02)))
    return mix((0, 1, drawer), (0.11, 0.7, chime(pitch("G6"), 0.16)), (0.11, 0.5, chime(pitch("D7"), 0.18)),
               (0.14, 0.25, scatter(6, 0.2, 2500, 4000, 0.04)))


@effect(-14, drive=2)
def click():
    t = clock(0.09)
    return mix((0, 1, sine(t, 520 + 7000 * t) * decay(t, 0.018)), (0, 0.4, knock(1400, 0.006)))


@effect(-14)
def box_open():
    t = clock(0.45)
    rattle = [(i * 0.06, 0.4 + i * 0.08, knock(260 + i * 45)) for i in range(5)]
    return reverb(mix(*rattle, (0.32, 1, thump(900, 240, 0.04)), (0.32, 0.7, whoosh(t, 900 + 12000 * t) * decay(t, 0.14))),
                  0.5, 0.2)


@effect(-13)
def box_reward():
    return reverb(mix((0, 0.8, chord("D4 A4 D5", 0.09)), (0.14, 1, chord("G4 B4 D5 G5", 0.5)),
                      (0.14, 0.4, run("G6 B6 D7 B6 G7", 0.07))), 0.9, 0.3)


@effect(-12)
def new_record():
    calls = [(0, "B4 D5", 0.1), (0.14, "G4 B4", 0.1), (0.28, "B4 D5", 0.1), (0.42, "C4 G4 E5", 0.3),
             (0.8, "D4 A4 F#5", 0.22), (1.08, "G3 B4 D5 G5", 0.85)]
    return reverb(mix(*[(at, 1, chord(notes, length)) for at, notes, length in calls], (1.08, 0.8, thump(150, 70, 0.15)),
                      (1.08, 0.3, puff(4000, 11000, 0.3)), (1.1, 0.3, run("G6 B6 D7 G7 D7 G7", 0.08))), 1.1, 0.3)


# Signals


@effect(-14)
def count_down():
    return reverb(mix(*[(second, 1, beep(pitch("D5"), 0.24)) for second in range(3)]), 0.4, 0.15)


@effect(-12)
def go():
    return reverb(mix((0, 1, beep(pitch("D6"), 0.6)), (0, 0.8, chord("G4 B4 D5", 0.45))), 0.6, 0.2)


@effect(-15)
def save_me():
    ticks = [(i * 0.25, 0.7 + i * 0.03, knock((1250, 900)[i % 2] * (1 + i * 0.015), 0.02)) for i in range(12)]
    pulses = [(i, 0.3, beep(pitch(note), 0.2)) for i, note in enumerate(("E5", "F#5", "G5"))]
    heart = [(i * 0.5, 0.45, thump(130, 65, 0.05)) for i in range(6)]
    return mix(*ticks, *pulses, *heart, (2.88, 0.8, knock(1500, 0.024)))


@effect(-15)
def bank():
    gong = [(1, 1), (2.02, 0.5), (2.71, 0.7), (4.13, 0.3), (5.4, 0.15)]
    strokes = [(i / 19, rng.uniform(0.8, 1), mix((0, 1, struck(988, 0.13, gong)), (0, 0.5, puff(2000, 7000, 0.004))))
               for i in range(39)]
    return reverb(mix(*strokes), 0.5, 0.25)


@effect(-14)
def police_stop_advice():
    speech = subprocess.run(["espeak-ng", "-v", "en-us+m3", "-s", "160", "-p", "38", "--stdout", "Police! Pull over!"],
                            capture_output=True, check=True).stdout
    with wave.open(BytesIO(speech)) as recording:
        rate, voice = recording.getframerate(), np.frombuffer(recording.readframes(len(speech)), "<i2")
    voice = band(signal.resample_poly(voice / np.abs(voice).max(), RATE, rate), 450, 3400, 3)
    horn = band(np.tanh(5 * voice), 500, 3200, 3)
    t = clock(0.22)
    whoop = saw(t, 600 + 3600 * t, 2200, 2) * gate(t)
    return reverb(mix((0, 0.35, whoop), (0.26, 0.3, puff(1000, 4000, 0.015)), (0.3, 1, horn), (0.43, 0.2, horn)), 0.5, 0.15)


@effect(-15)
def horn():
    def honk(seconds):
        t = clock(seconds)
        return np.tanh(saw(t, 392, 2600) + saw(t, 494, 2600)) * gate(t, 0.012, 0.03)

    return reverb(mix((0, 1, honk(0.13)), (0.19, 1, honk(0.36))), 0.35, 0.15)


# Driving


@effect(-19)
def swap():
    t = clock(0.24)
    air = whoosh(t, curve(t, (0, 600), (0.09, 2400), (0.24, 900))) * gate(t, 0.05, 0.17)
    return mix((0, 1, air), (0.02, 0.14, squeal(0.15, 1250)))


@effect(-16)
def jump():
    t = clock(0.42)
    spring = saw(t, (170 + 480 * t ** 0.6) * (1 + 0.14 * np.sin(TAU * 21 * t) * np.exp(-t * 5)), 1300) * decay(t, 0.15)
    return mix((0, 1, spring), (0, 0.5, thump(180, 90, 0.03)), (0, 0.25, whoosh(t, 700 + 5000 * t) * gate(t, 0.08, 0.3)))


@effect(-15)
def fall_ramp():
    return mix((0, 1, thump(190, 62, 0.08)), (0, 0.5, puff(200, 1800, 0.04)), (0.02, 0.3, metal(330, 0.06)),
               (0.03, 0.18, squeal(0.18, 1050)), (0.17, 0.4, thump(160, 70, 0.05)))


@effect(-15)
def init_skid():
    t = clock(1.3)
    revs = saw(t, curve(t, (0, 60), (0.4, 170), (0.55, 120), (1.3, 190)), 900) * gate(t, 0.03, 0.5)
    return mix((0, 1, squeal(1.15, 1000)), (0, 0.8, revs))


@effect(-13, drive=3)
def init_skid_bang():
    backfire = mix((0, 1, thump(320, 70, 0.06)), (0, 1.2, puff(250, 4500, 0.04)))
    return reverb(mix((0, 1, backfire), (0.16, 0.5, backfire)), 0.7, 0.3)


@effect(-13)
def nitro_start():
    t = clock(1.1)
    blast = whoosh(t, curve(t, (0, 250), (0.35, 2200), (1.1, 4500))) + 0.4 * saw(t, 110 * 2 ** (t * 2.4), 2200)
    return mix((0, 0.5, puff(3000, 9000, 0.04)), (0.03, 1, thump(170, 55, 0.12)), (0.03, 0.8, blast * gate(t, 0.08, 0.8)))


# Crashes


@effect(-13, drive=3)
def hit():
    return mix((0, 1, thump(240, 85, 0.05)), (0, 0.8, crunch(0.05, 3000)), (0, 0.6, metal(390, 0.08)))


@effect(-13, drive=2.5)
def enemy_hit():
    t = clock(0.5)
    dying_siren = saw(t, 1100 * 2 ** (-t * 3) * (1 + 0.07 * np.sin(TAU * 14 * t)), 2000, 2) * gate(t, 0.02, 0.3)
    return mix((0, 1, thump(200, 70, 0.07)), (0, 0.9, crunch(0.08, 3800)), (0, 0.6, metal(270, 0.1)),
               (0.08, 0.22, dying_siren), (0.05, 0.2, scatter(6, 0.3, 2500, 4500, 0.03)))


@effect(-11, drive=4)
def hit_dead():
    hubcap = [(0.55 + 0.9 * (1 - 0.84 ** i), 0.2 * 0.9 ** i, metal(760, 0.05)) for i in range(14)]
    return reverb(mix((0, 1.2, thump(180, 48, 0.16)), (0, 1, crunch(0.17, 3200)), (0, 0.7, metal(190, 0.22)),
                      (0.13, 0.5, crunch(0.08, 1800)), (0.04, 0.3, scatter(22, 0.7, 2600, 5500, 0.04)), *hubcap), 0.7, 0.2)


@effect(-11, drive=2.5)
def hit_throw_obj():
    return mix((0, 1, knock(340, 0.045)), (0, 0.6, puff(500, 3500, 0.018)), (0.14, 0.4, knock(450)), (0.24, 0.2, knock(520)))


@effect(-20)
def obstacle_falling():
    t = clock(1.3)
    return (sine(t, 1500 * 2 ** (-t * 1.2)) + 0.3 * whoosh(t, 1500 - 700 * t)) * gate(t, 0.25, 0.15)


@effect(-13, drive=2.5)
def obstacle_falling_crash():
    planks = [(0.03 + i * 0.045 + rng.uniform(0, 0.03), 0.7 * 0.82 ** i, knock(rng.uniform(260, 720))) for i in range(10)]
    return reverb(mix((0, 1, thump(170, 58, 0.1)), (0, 0.8, crunch(0.06, 2200)), *planks), 0.4, 0.15)


@effect(-20)
def coins_falling():
    t = clock(1.2)
    whistle = sine(t, 2100 * 2 ** -t * (1 + 0.02 * np.sin(TAU * 11 * t))) * gate(t, 0.2, 0.2)
    return mix((0, 0.4, whistle), (0, 0.6, run("B6 G6 A6 E6 G6 D6 E6 B5 D6 A5", 0.11, 0.05)))


@effect(-14)
def coins_falling_crash():
    return mix((0, 1, thump(190, 75, 0.07)), (0, 0.5, puff(200, 1400, 0.05)), (0.01, 0.55, scatter(34, 0.85, 1900, 4200, 0.05)))


# The boss and the weather


@effect(-10.5, drive=4)
def explossion():
    t = clock(1.8)
    fire = whoosh(t, 150 + 2200 * np.exp(-t * 6)) + noise(t, 40, 220)
    return reverb(mix((0, 1, np.tanh(1.6 * fire) * decay(t, 0.36)), (0, 1, thump(150, 40, 0.22)), (0, 0.7, puff(600, 7000, 0.04)),
                      (0.25, 0.08, scatter(12, 0.9, 600, 2200, 0.03))), 1.0, 0.25)


@effect(-11.5)
def explossive_barrel_hit_ground():
    drum = mix((0, 1, metal(165, 0.17)), (0, 0.7, thump(200, 80, 0.05)), (0, 0.4, puff(600, 3000, 0.015)))
    return mix((0, 1, drum), (0.22, 0.35, drum), (0.1, 0.12, puff(4000, 9000, 0.16)))


@effect(-14)
def flee_from_player():
    t = clock(2.2)
    blades = noise(t, 90, 1100) * (0.5 + 0.5 * sine(t, 13 + 4 * t)) ** 4
    away = (blades + 0.08 * saw(t, curve(t, (0, 500), (0.7, 900), (2.2, 560)), 1800)) * gate(t, 0.1, 1.7)
    sulk = [(0.1 + i * 0.22, 0.3, brass(pitch(note), length))
            for i, (note, length) in enumerate((("B4", 0.17), ("G4", 0.17), ("F#4", 0.17), ("E4", 0.55)))]
    return reverb(mix((0, 1, away), *sulk), 0.7, 0.2)


@effect(-14)
def thunder():
    t = clock(4.2)
    roll = (noise(t, 35, 190) + 0.8 * noise(t, 150, 650) * np.exp(-t)) * (0.5 + np.abs(noise(t, 1, 7)))
    return reverb(mix((0, 0.6, crunch(0.1, 4500)), (0.13, 0.7, crunch(0.2, 1600)),
                      (0.05, 1, roll * np.exp(-t / 1.6) * gate(t, 0.15, 1.5))), 1.2, 0.4)


if __name__ == "__main__":
    for make, level, drive in EFFECTS:
        sound = make()
        if drive:
            sound = np.tanh(drive * sound / np.abs(sound).max())
        save(make.__name__, sound, level)
