"""Oscillators, filters, mixing and export. A sound is a numpy array of samples at RATE.

Anything that loops is built as a circle: noise is shaped in the frequency domain, and what
rings past the end is wrapped onto the start, so a loop has no seam to hide.
"""

import subprocess
from pathlib import Path

import numpy as np
from scipy import ndimage, signal

RATE = 44100
SOUNDS = Path(__file__).resolve().parents[2] / "data" / "sounds"
CEILING_DB = -4.6  # Leaves room for the encoder's overshoot under -3 dBFS.
TAU = 2 * np.pi

rng = np.random.default_rng(7)


def samples(seconds):
    return round(seconds * RATE)


def clock(seconds):
    return np.arange(samples(seconds)) / RATE


def gain(decibels):
    return 10 ** (decibels / 20)


def pitch(name):
    """Hertz of a note such as "A4", "F#3" or "Bb2"."""
    semitone = "C D EF G A B".index(name[0]) + name.count("#") - name[1:].count("b")
    return 440 * 2 ** ((semitone - 9) / 12 + int(name[-1]) - 4)


def curve(t, *points):
    """Straight lines through (time, value) points."""
    return np.interp(t, *zip(*points))


def decay(t, seconds, attack=0.002):
    """Dies away with the time constant `seconds`, and ends in silence."""
    return np.exp(-t / seconds) * gate(t, attack, 0.015)


def gate(t, attack=0.005, release=0.03):
    return np.minimum(t / attack, 1) * np.minimum((t[-1] - t) / release, 1)


def phase(t, hertz):
    return TAU * np.cumsum(np.broadcast_to(hertz, t.shape)) / RATE


def sine(t, hertz):
    return np.sin(phase(t, hertz))


def saw(t, hertz, cutoff=4000, step=1):
    """An alias-free sawtooth under a low-pass that may move; `step` 2 makes it a square."""
    angle = phase(t, hertz)
    top = min(15000, 3.5 * np.max(cutoff)) / np.max(hertz)
    return sum(np.sin(k * angle) / k / np.sqrt(1 + (k * hertz / cutoff) ** 4) for k in range(1, int(top) + 2, step))


def band(sound, low, high, order=2):
    """A band-pass that treats the sound as a loop."""
    hertz = np.maximum(np.fft.rfftfreq(len(sound), 1 / RATE), 1e-3)
    response = 1 / np.sqrt((1 + (low / hertz) ** (2 * order)) * (1 + (hertz / high) ** (2 * order)))
    return np.fft.irfft(np.fft.rfft(sound) * response, len(sound))


def noise(t, low, high, order=2):
    """Band-limited noise that loops, about as strong as a sine."""
    sound = band(rng.standard_normal(len(t)), low, high, order)
    return 0.5 * sound / sound.std()


def whoosh(t, centre):
    """Noise in a band that follows `centre`."""
    return sum(noise(t, hertz / 1.2, hertz * 1.2, 3) * np.exp(-(np.log2(centre / hertz) / 0.5) ** 2)
               for hertz in 100 * 2 ** np.arange(0, 7, 0.5))


def struck(hertz, seconds, partials):
    """A struck body. `partials` are (ratio, strength); the higher ones die sooner."""
    t = clock(seconds * 5)
    return sum(strength * sine(t, hertz * ratio) * decay(t, seconds / ratio ** 0.6, 0.001)
               for ratio, strength in partials if hertz * ratio < 16000)


def chime(hertz, seconds=0.12):
    return struck(hertz, seconds, [(1, 1), (2, 0.35), (3, 0.14), (4.2, 0.08)])


def metal(hertz, seconds):
    return struck(hertz, seconds, [(1, 0.6), (1.47, 0.5), (2.09, 0.45), (2.76, 0.4), (3.9, 0.3), (5.4, 0.2)])


def thump(start, end, seconds):
    t = clock(seconds * 5)
    return np.tanh(1.8 * sine(t, end + (start - end) * np.exp(-t / (seconds * 0.35))) * decay(t, seconds, 0.001))


def puff(low, high, seconds):
    t = clock(seconds * 5)
    return noise(t, low, high) * decay(t, seconds, 0.001)


def brass(hertz, seconds):
    t = clock(seconds + 0.04)
    vibrato = 1 + 0.007 * np.sin(TAU * 5.6 * t) * np.clip((t - 0.14) * 5, 0, 1)
    bent = hertz * vibrato * (1 - 0.035 * np.exp(-t / 0.02))
    cutoff = curve(t, (0, 700), (0.035, 4200), (0.22, 2400))
    return (saw(t, bent, cutoff) + 0.45 * saw(t, bent * 1.005, cutoff)) * gate(t, 0.012, 0.05) * 0.6


def mix(*parts, loop=None):
    """Sums (start, strength, sound) parts; with `loop` seconds, wraps them into a circle."""
    length = samples(loop) if loop else max(samples(start) + len(sound) for start, _, sound in parts)
    total = np.zeros(length)
    for start, strength, sound in parts:
        total[(samples(start) + np.arange(len(sound))) % length] += strength * sound
    return total


def reverb(sound, seconds, amount, loop=False):
    t = clock(seconds)
    room = noise(t, 250, 5000) * np.exp(-6 * t / seconds) * np.clip((t - 0.012) * 200, 0, 1)
    wet = signal.fftconvolve(sound, room / np.linalg.norm(room)) * amount
    if not loop:
        return mix((0, 1, sound), (0, 1, wet))
    return sound + mix((0, 1, wet[:len(sound)]), (0, 1, wet[len(sound):]), loop=len(sound) / RATE)


def loudness(sound, window=None):
    """Decibels with the ear's indifference to deep bass, of the whole or of its loudest `window` seconds."""
    channels = np.atleast_2d(sound.T)
    power = np.mean([band(channel, 120, 16000, 1) ** 2 for channel in channels], axis=0)
    if window:
        return 10 * np.log10(ndimage.uniform_filter1d(power, samples(window), mode="constant").max())
    return 10 * np.log10(power.mean())


def limit(sound):
    """Turns the sound down smoothly around each peak above the ceiling."""
    peaks = np.abs(np.atleast_2d(sound.T)).max(axis=0)
    width = samples(0.008) | 1
    needed = ndimage.minimum_filter1d(gain(CEILING_DB) / np.maximum(peaks, gain(CEILING_DB)), width, mode="wrap")
    return (sound.T * ndimage.uniform_filter1d(needed, width, mode="wrap")).T


def encode(sound, quality):
    # A fixed serial number makes the file the same on every run.
    command = ["oggenc", "--quiet", "--raw", f"--raw-chan={sound.ndim}", f"--raw-rate={RATE}", "--serial=1",
               f"--quality={quality}", "--output=-", "-"]
    return subprocess.run(command, input=np.round(sound * 32767).astype("<i2").tobytes(), capture_output=True,
                          check=True).stdout


def decode(ogg):
    pcm = subprocess.run(["oggdec", "--quiet", "--raw", "--output=-", "-"], input=ogg, capture_output=True, check=True)
    return np.frombuffer(pcm.stdout, "<i2") / 32768


def seam(sound):
    """Decibels of hiss where a loop wraps, over its usual hiss: the tick that would be heard at each turn."""
    hiss = signal.sosfiltfilt(signal.butter(4, 5000, "highpass", fs=RATE, output="sos"), np.concatenate([sound, sound]))
    power = ndimage.uniform_filter1d(hiss ** 2, samples(0.006))
    return 10 * np.log10(power[len(sound)] / np.median(power))


def quietest_wrap(sound, quality, tries=16):
    """The encoder codes a loop's two ends apart, and at the wrap their small errors meet in a tick. The loop is turned
    to start at whichever of a few places leaves the quietest seam once decoded."""
    turns = [np.roll(sound, -round(i * len(sound) / tries)) for i in range(tries)]
    return min(turns, key=lambda turn: seam(decode(encode(turn, quality))))


def save(name, sound, level, loop=False):
    """Writes the sound at the loudness `level`: that of a whole loop, or of a one-shot's loudest moment.

    A loop that is an effect (mono) may start anywhere, and starts where it wraps most quietly; the music keeps its
    beginning."""
    if loop:
        sound = sound - sound.mean(axis=0)
    else:
        sound = signal.sosfilt(signal.butter(2, 30, "highpass", fs=RATE, output="sos"), sound)
        sound = sound[:np.flatnonzero(np.abs(sound) > np.abs(sound).max() * gain(-54))[-1]]
        sound = sound * gate(clock(len(sound) / RATE), 0.0005, 0.01)
    sound = limit(sound * gain(level - loudness(sound, None if loop else 0.15)))
    quality = 10 if loop and sound.ndim == 1 else 5
    if loop and sound.ndim == 1:
        sound = quietest_wrap(sound, quality)
    SOUNDS.mkdir(parents=True, exist_ok=True)
    (SOUNDS / f"{name}.ogg").write_bytes(encode(sound, quality))
