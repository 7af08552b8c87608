"""Synthesises every sound of the game (numpy), encodes MP3 with lame and the one WAV with Python.

All randomness comes from fixed seeds, so the outputs are the same bytes on every run."""
import os
import subprocess
import tempfile
import wave

import numpy as np

from common import ASSETS, ensure_dir

RATE = 44100
OUT = os.path.join(ASSETS, "sounds")


# ---------------------------------------------------------------- building blocks

def samples(seconds):
    return int(round(seconds * RATE))


def t_axis(seconds):
    return np.arange(samples(seconds)) / RATE


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def env_adsr(n, attack=0.005, decay=0.1, sustain=0.6, release=0.05):
    """Attack-decay-sustain-release envelope over n samples (release at the end)."""
    e = np.full(n, sustain)
    a, d, r = samples(attack), samples(decay), samples(release)
    a = min(a, n)
    e[:a] = np.linspace(0, 1, a, endpoint=False)
    d_end = min(a + d, n)
    e[a:d_end] = np.linspace(1, sustain, d_end - a, endpoint=False)
    if r > 0 and n > r:
        e[n - r:] *= np.linspace(1, 0, r)
    return e


def env_exp(n, tau, attack=0.002):
    t = np.arange(n) / RATE
    e = np.exp(-t / tau)
    a = max(1, samples(attack))
    e[:a] *= np.linspace(0, 1, a)
    return e


def phase_of(freq):
    """Phase for a frequency that may change per sample."""
    freq = np.broadcast_to(freq, freq.shape if np.ndim(freq) else (1,))
    return 2 * np.pi * np.cumsum(freq) / RATE


def bell(freq, seconds, tau=0.35, bright=1.0):
    """Struck metal: inharmonic partials with faster decay upwards (glockenspiel, chime)."""
    t = t_axis(seconds)
    n = len(t)
    out = np.zeros(n)
    for ratio, amp, tdiv in ((1.0, 1.0, 1.0), (2.76, 0.45 * bright, 2.2), (5.40, 0.25 * bright, 3.5),
                             (8.93, 0.12 * bright, 5.0)):
        out += amp * np.sin(2 * np.pi * freq * ratio * t) * env_exp(n, tau / tdiv)
    return out


def marimba(freq, seconds, tau=0.18):
    t = t_axis(seconds)
    n = len(t)
    return (np.sin(2 * np.pi * freq * t) + 0.25 * np.sin(2 * np.pi * freq * 4 * t) * env_exp(n, tau / 4)) \
        * env_exp(n, tau)


def soft_square(freq, seconds, harmonics=9, vibrato=0.0):
    """Band-limited square with gently falling upper harmonics; freq may be an array."""
    t = t_axis(seconds)
    f = np.full(len(t), float(freq)) if np.ndim(freq) == 0 else freq
    if vibrato:
        f = f * (1 + vibrato * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.25, 0, 1))
    ph = 2 * np.pi * np.cumsum(f) / RATE
    out = np.zeros(len(t))
    for k in range(1, harmonics + 1, 2):
        out += np.sin(k * ph) / k * (0.8 ** (k // 2))
    return out


def saw(freq_array, harmonics=12):
    ph = 2 * np.pi * np.cumsum(freq_array) / RATE
    out = np.zeros(len(freq_array))
    for k in range(1, harmonics + 1):
        out += np.sin(k * ph) / k * (0.85 ** k)
    return out


def one_pole_lowpass(x, cutoff):
    """Simple low-pass; cutoff may be a per-sample array."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    a = 1 - np.exp(-2 * np.pi * cutoff / RATE)
    y = np.zeros_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def fft_filter(x, low=None, high=None):
    """Zero-phase band limit by FFT masking with soft edges (low/high in Hz)."""
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / RATE)
    mask = np.ones_like(f)
    if low:
        mask *= 1 / (1 + (low / np.maximum(f, 1)) ** 4)
    if high:
        mask *= 1 / (1 + (f / high) ** 4)
    return np.fft.irfft(spec * mask, len(x))


def noise(seconds, seed):
    return np.random.RandomState(seed).uniform(-1, 1, samples(seconds))


def place(buf, sound, at):
    i = int(round(at * RATE))
    end = min(len(buf), i + len(sound))
    if end > i:
        buf[i:end] += sound[:end - i]


def reverb(x, seconds=1.2, mix=0.18, seed=7):
    """Convolution with a decaying noise tail (a small warm room)."""
    n = samples(seconds)
    ir = noise(seconds, seed) * np.exp(-np.arange(n) / RATE / (seconds / 5))
    ir = fft_filter(ir, high=6000)
    ir /= np.sqrt(np.sum(ir ** 2))
    size = len(x) + n
    wet = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[:len(x)]
    return x + mix * wet


def fade_edges(x, start=0.003, end=0.01):
    a, b = samples(start), samples(end)
    x = x.copy()
    if a:
        x[:a] *= np.linspace(0, 1, a)
    if b:
        x[-b:] *= np.linspace(1, 0, b)
    return x


# ---------------------------------------------------------------- levels and output

def normalise(x, target_db=-15.0, peak_db=-1.0):
    """Brings the loudest 300 ms to the target RMS, then keeps the peak under peak_db."""
    mono = x if x.ndim == 1 else x.mean(axis=1)
    win = min(len(mono), samples(0.3))
    power = np.convolve(mono ** 2, np.ones(win) / win, mode="valid")
    rms = np.sqrt(power.max()) if len(power) else 1e-9
    gain = 10 ** (target_db / 20) / max(rms, 1e-9)
    y = x * gain
    peak = np.abs(y).max()
    limit = 10 ** (peak_db / 20)
    if peak > limit:
        y *= limit / peak
    return y


def to_pcm16(x):
    return np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")


def write_wav(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1 if x.ndim == 1 else 2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(to_pcm16(x).tobytes())


def write_mp3(name, x, bitrate=96):
    ensure_dir(OUT)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(wav, x)
        mode = "m" if x.ndim == 1 else "j"
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", mode, "--cbr", "-b", str(bitrate),
                        "-q", "2", wav, os.path.join(OUT, name)], check=True)


def write_effect(name, x, target_db=-15.0):
    x = normalise(fade_edges(x), target_db)
    if name.endswith(".wav"):
        ensure_dir(OUT)
        write_wav(os.path.join(OUT, name), x)
    else:
        write_mp3(name, x)


# ---------------------------------------------------------------- effects

def sfx_ui():
    """A soft, rounded pop for taps."""
    t = t_axis(0.09)
    f = 700 + 500 * np.exp(-t / 0.012)
    tone = np.sin(phase_of(f)) * env_exp(len(t), 0.025, attack=0.001)
    click = fft_filter(noise(0.09, 11), low=2000, high=8000) * env_exp(len(t), 0.003, attack=0.0005) * 0.3
    return tone + click


def sfx_ding(notes, gap, tau=0.4):
    length = gap * (len(notes) - 1) + 1.2
    buf = np.zeros(samples(length))
    for i, note in enumerate(notes):
        place(buf, bell(midi_hz(note), 1.2, tau=tau) + 0.3 * marimba(midi_hz(note + 12), 1.2, 0.1), i * gap)
    return reverb(buf, mix=0.12)


def sfx_123go():
    """Three soft beeps a second apart, then a bright 'go' chord, in step with the count-down pictures."""
    buf = np.zeros(samples(4.2))
    for i in range(3):
        beep = soft_square(midi_hz(76), 0.22, harmonics=5) * env_adsr(samples(0.22), 0.004, 0.08, 0.5, 0.06)
        place(buf, beep + 0.4 * bell(midi_hz(88), 0.22, tau=0.08), i * 1.0)
    n = samples(0.9)
    go = np.zeros(n)
    for note in (81, 85, 88, 93):
        go += soft_square(midi_hz(note), 0.9, harmonics=7, vibrato=0.004) * env_adsr(n, 0.005, 0.15, 0.55, 0.35)
    go += 0.8 * bell(midi_hz(93), 0.9, tau=0.3)
    place(buf, go * 0.6, 3.0)
    return reverb(buf, mix=0.15)


def crowd_yay(seconds, voices, seed):
    """A small crowd shouting 'yaaay': additive voices whose formants glide from 'ee' to 'ah'."""
    rng = np.random.RandomState(seed)
    t = t_axis(seconds)
    n = len(t)
    out = np.zeros(n)
    glide = np.clip(t / 0.25, 0, 1)
    formants = [(280 + 520 * glide, 90.0, 1.0), (2250 - 1050 * glide, 140.0, 0.45), (2900 - 300 * glide, 200.0, 0.25)]
    for _ in range(voices):
        start = rng.uniform(0, 0.12)
        base = rng.uniform(190, 340)
        f0 = base * (1 + 0.25 * np.clip((t - start) / 0.2, 0, 1)) * (1 + 0.01 * np.sin(2 * np.pi * rng.uniform(4, 6) * t))
        phase = 2 * np.pi * np.cumsum(f0) / RATE
        voice = np.zeros(n)
        for k in range(1, 28):
            fk = k * f0
            amp = sum(a * np.exp(-0.5 * ((fk - f) / bw) ** 2) for f, bw, a in formants) / np.sqrt(k)
            voice += amp * np.sin(k * phase + rng.uniform(0, 2 * np.pi))
        env = np.clip((t - start) / 0.06, 0, 1) * np.exp(-np.clip(t - start - 0.35, 0, None) / 0.35)
        out += voice * env * rng.uniform(0.6, 1.0)
    return out / voices


def sfx_cheer():
    """A crowd's 'yay' with a fanfare arpeggio, a burst of applause and a happy whistle."""
    length = 2.4
    buf = np.zeros(samples(length))
    for i, note in enumerate((60, 64, 67, 72)):
        d = 0.9 if i == 3 else 0.16
        n = samples(d)
        f = np.full(n, midi_hz(note)) * (1 + 0.006 * np.sin(2 * np.pi * 6 * np.arange(n) / RATE))
        brass = one_pole_lowpass(saw(f), 1800 + 2500 * env_exp(n, 0.12)) * env_adsr(n, 0.01, 0.1, 0.7, 0.12)
        place(buf, brass * 0.9, i * 0.11)
        place(buf, 0.35 * bell(midi_hz(note + 12), d + 0.4, tau=0.25), i * 0.11)
    # applause: many tiny decaying noise claps at random times, thinning out
    rng = np.random.RandomState(21)
    claps = np.zeros(len(buf))
    for _ in range(260):
        at = 0.25 + rng.exponential(0.55)
        if at > length - 0.1:
            continue
        clap = fft_filter(noise(0.05, rng.randint(1 << 30)), low=900, high=7000) * env_exp(samples(0.05), 0.008)
        place(claps, clap * rng.uniform(0.3, 1.0), at)
    buf += 0.35 * claps
    place(buf, 2.2 * crowd_yay(1.6, 14, 23), 0.05)
    # whistle: rising then falling sine
    n = samples(0.7)
    tw = np.arange(n) / RATE
    f = 1800 + 900 * np.sin(np.pi * tw / 0.7) + 40 * np.sin(2 * np.pi * 9 * tw)
    place(buf, 0.18 * np.sin(phase_of(f)) * env_adsr(n, 0.05, 0.1, 0.8, 0.2), 0.5)
    return reverb(buf, mix=0.2)


def sfx_chime():
    """A rising glockenspiel cascade with a shimmer for a new best score."""
    buf = np.zeros(samples(2.0))
    for i, note in enumerate((79, 83, 86, 91, 95)):
        place(buf, bell(midi_hz(note), 1.4, tau=0.5, bright=0.7), i * 0.07)
    shimmer = np.zeros(len(buf))
    rng = np.random.RandomState(5)
    for i in range(14):
        note = 91 + rng.choice([0, 4, 7, 12])
        place(shimmer, bell(midi_hz(note), 0.4, tau=0.08), 0.35 + i * 0.045)
    return reverb(buf + 0.25 * shimmer, mix=0.25)


def sfx_boing():
    """The classic comedic spring: a wobbling, rising-then-settling twang."""
    t = t_axis(0.7)
    n = len(t)
    f = 170 + 260 * (1 - np.exp(-t / 0.06)) + 90 * np.exp(-t / 0.25) * np.sin(2 * np.pi * 14 * t)
    body = saw(f, harmonics=6) * 0.5 + np.sin(phase_of(f))
    return one_pole_lowpass(body, 2600) * env_exp(n, 0.22, attack=0.004)


def sfx_comedic_blink():
    """A short rubbery 'bwop' for each flash of a missed link."""
    t = t_axis(0.26)
    n = len(t)
    f = 420 * np.exp(-t / 0.35) + 140
    tone = saw(f, harmonics=8)
    wah = one_pole_lowpass(tone, 500 + 2200 * np.exp(-t / 0.06))
    return wah * env_adsr(n, 0.006, 0.06, 0.7, 0.08)


def sfx_freeze():
    """An icy whoosh: swept noise, a falling crystal glissando and frost crackle."""
    length = 1.3
    t = t_axis(length)
    n = len(t)
    whoosh = np.zeros(n)
    raw = noise(length, 31)
    # sweep a band through the noise by blending band-limited copies
    bands = [fft_filter(raw, low=lo, high=lo * 2.2) for lo in (400, 900, 2000, 4200)]
    pos = np.clip(np.sin(np.pi * np.clip(t / 0.9, 0, 1)) * 3.0, 0, 3)
    for i, b in enumerate(bands):
        whoosh += b * np.clip(1 - np.abs(pos - i), 0, 1)
    whoosh *= np.sin(np.pi * np.clip(t / 1.0, 0, 1)) ** 1.5
    crystal = np.zeros(n)
    for i, note in enumerate((100, 96, 93, 91, 88, 84, 81)):
        place(crystal, bell(midi_hz(note), 0.6, tau=0.15, bright=0.5), 0.08 + i * 0.06)
    crackle = np.zeros(n)
    rng = np.random.RandomState(33)
    for _ in range(45):
        at = rng.uniform(0.05, 0.9)
        c = fft_filter(noise(0.01, rng.randint(1 << 30)), low=5000) * env_exp(samples(0.01), 0.002)
        place(crackle, c * rng.uniform(0.2, 0.6), at)
    return reverb(0.8 * whoosh + 0.5 * crystal + 0.3 * crackle, mix=0.3)


def sfx_end():
    """Time is up: a gentle falling three-note phrase."""
    buf = np.zeros(samples(1.6))
    for i, note in enumerate((79, 76, 72)):
        d = 0.7 if i == 2 else 0.2
        n = samples(d)
        tone = soft_square(midi_hz(note), d, harmonics=5, vibrato=0.005) * env_adsr(n, 0.006, 0.1, 0.6, 0.2)
        place(buf, tone + 0.5 * marimba(midi_hz(note), d, 0.2), i * 0.2)
    return reverb(buf, mix=0.2)


def woodblock(freq, seconds=0.08):
    t = t_axis(seconds)
    n = len(t)
    body = np.sin(2 * np.pi * freq * t) + 0.5 * np.sin(2 * np.pi * freq * 2.41 * t) * env_exp(n, 0.01)
    click = fft_filter(noise(seconds, int(freq)), low=3000) * env_exp(n, 0.002) * 0.4
    return (body * env_exp(n, 0.025, attack=0.0008)) + click


def sfx_ticktock():
    """One second of a clock: 'tick' and 'tock', made to loop."""
    buf = np.zeros(RATE)
    place(buf, woodblock(1900), 0.0)
    place(buf, woodblock(1300), 0.5)
    return buf


def sfx_title():
    """The logo lands: an upward swoosh and a happy 'ta-da'."""
    length = 1.8
    buf = np.zeros(samples(length))
    n = samples(0.35)
    t = np.arange(n) / RATE
    f = 300 * 2 ** (t / 0.35 * 2.5)
    swoosh = fft_filter(noise(0.35, 41), low=1500, high=9000) * (t / 0.35) ** 2 * 0.35
    place(buf, swoosh + 0.3 * soft_square(f, 0.35, harmonics=3) * (t / 0.35), 0.0)
    for i, chord in enumerate(((72, 76, 79), (77, 81, 84, 89))):
        d = 0.18 if i == 0 else 1.0
        m = samples(d)
        s = np.zeros(m)
        for note in chord:
            s += soft_square(midi_hz(note), d, harmonics=7, vibrato=0.003) * env_adsr(m, 0.005, 0.12, 0.5, 0.3)
            s += 0.5 * bell(midi_hz(note + 12), d, tau=0.3)
        place(buf, s * 0.45, 0.33 + i * 0.16)
    return reverb(buf, mix=0.22)


def sfx_wrong():
    """A soft, low 'uh-uh'."""
    buf = np.zeros(samples(0.55))
    for i, note in enumerate((52, 48)):
        d = 0.18 if i == 0 else 0.3
        n = samples(d)
        tone = one_pole_lowpass(soft_square(midi_hz(note), d, harmonics=11), 1500)
        place(buf, tone * env_adsr(n, 0.006, 0.05, 0.7, 0.06), i * 0.2)
    return buf


# ---------------------------------------------------------------- music

BPM = 120
BEAT = 60.0 / BPM
BARS = 16
LOOP = BARS * 4 * BEAT  # 32 s

# one chord per bar: root (MIDI) and chord tones
CHORDS = ["C", "Am", "F", "G", "C", "Am", "F", "G", "F", "G", "Em", "Am", "F", "G", "C", "C"]
CHORD_NOTES = {"C": (48, [60, 64, 67]), "Am": (45, [57, 60, 64]), "F": (41, [57, 60, 65]),
               "G": (43, [59, 62, 67]), "Em": (40, [59, 64, 67])}
# melody per bar in eighth notes; None is a rest, a number a MIDI note
N = None
MELODY = [
    [76, N, 79, N, 84, N, 79, N], [81, N, 79, 76, N, N, 72, N],
    [77, N, 81, N, 84, N, 81, 79], [79, N, N, N, 74, 76, 77, 74],
    [76, N, 79, N, 84, N, 86, N], [88, N, 86, 84, N, 81, N, N],
    [81, N, 84, 81, 79, N, 77, N], [79, N, N, N, N, N, N, N],
    [84, N, 81, N, 77, N, 81, N], [83, N, 79, N, 74, N, 79, N],
    [83, N, 79, 76, N, 79, 83, N], [84, N, N, 83, 81, N, 76, N],
    [77, N, 81, 84, N, 81, 77, N], [79, N, 83, 86, N, 83, 79, N],
    [84, N, 79, N, 76, N, 79, N], [72, N, N, N, N, N, N, N],
]


def kick():
    t = t_axis(0.3)
    f = 50 + 110 * np.exp(-t / 0.03)
    return np.sin(phase_of(f)) * env_exp(len(t), 0.12, attack=0.001)


def snare(seed):
    t = t_axis(0.2)
    n = len(t)
    body = np.sin(2 * np.pi * 190 * t) * env_exp(n, 0.04)
    rattle = fft_filter(noise(0.2, seed), low=1500, high=9000) * env_exp(n, 0.06)
    return 0.5 * body + 0.6 * rattle


def hat(seed, open_hat=False):
    d = 0.2 if open_hat else 0.05
    return fft_filter(noise(d, seed), low=7000) * env_exp(samples(d), 0.06 if open_hat else 0.012)


def render_cycle(offset, left, right):
    """Adds one 16-bar cycle starting at offset seconds to the stereo buffers."""
    eighth = BEAT / 2
    for bar in range(BARS):
        bar_t = offset + bar * 4 * BEAT
        root, tones = CHORD_NOTES[CHORDS[bar]]
        # drums
        for beat in range(4):
            at = bar_t + beat * BEAT
            k = kick() * (1.0 if beat in (0, 2) else 0.0)
            if beat in (1, 3):
                s = snare(bar * 4 + beat) * 0.5
                place(left, s, at)
                place(right, s, at)
            place(left, k * 0.9, at)
            place(right, k * 0.9, at)
            for half in range(2):
                h = hat(bar * 8 + beat * 2 + half, open_hat=(beat == 3 and half == 1)) * (0.22 if half else 0.14)
                place(left, h * 0.6, at + half * eighth)
                place(right, h, at + half * eighth)
        # bass: root on the beat, octave on the off-beat of beats 2 and 4
        for step, note in enumerate([root, N, root + 12, root, root, N, root + 12, root + 7]):
            if note is None:
                continue
            d = eighth * 0.9
            n = samples(d)
            tone = one_pole_lowpass(saw(np.full(n, midi_hz(note)), harmonics=8), 900) \
                * env_adsr(n, 0.004, 0.08, 0.6, 0.03)
            place(left, tone * 0.55, bar_t + step * eighth)
            place(right, tone * 0.55, bar_t + step * eighth)
        # marimba chords on the off-beats
        for step in (1, 3, 5, 7):
            for j, note in enumerate(tones):
                m = marimba(midi_hz(note), 0.5, 0.14) * 0.22
                place(left, m * (0.8 if j != 1 else 0.4), bar_t + step * eighth)
                place(right, m * (0.4 if j != 1 else 0.8), bar_t + step * eighth)
        # melody: soft lead with a bell on top, each note held until the next one
        line = MELODY[bar]
        for step, note in enumerate(line):
            if note is None:
                continue
            length = 1
            while step + length < 8 and line[step + length] is None and length < 4:
                length += 1
            d = length * eighth
            n = samples(d)
            lead = soft_square(midi_hz(note), d, harmonics=7, vibrato=0.004) * env_adsr(n, 0.01, 0.1, 0.55, 0.06)
            lead = one_pole_lowpass(lead, 3200) * 0.32 + 0.16 * bell(midi_hz(note + 12), d, tau=0.25)
            place(left, lead * 0.9, bar_t + step * eighth)
            place(right, lead, bar_t + step * eighth)


def music_main():
    """Two cycles are rendered and the second is kept: its start holds the tails of the first, so the
    loop is seamless; the tiny edge fades keep a decoder's gap at the loop point free of clicks."""
    total = samples(2 * LOOP) + RATE
    left, right = np.zeros(total), np.zeros(total)
    render_cycle(0.0, left, right)
    render_cycle(LOOP, left, right)
    left, right = reverb(left, mix=0.2, seed=3), reverb(right, mix=0.2, seed=4)
    a, b = samples(LOOP), samples(2 * LOOP)
    stereo = np.stack([left[a:b], right[a:b]], axis=1)
    stereo = normalise(stereo, target_db=-17.0, peak_db=-1.5)
    ramp = samples(0.004)
    stereo[:ramp] *= np.linspace(0, 1, ramp)[:, None]
    stereo[-ramp:] *= np.linspace(1, 0, ramp)[:, None]
    return stereo


def main():
    ensure_dir(OUT)
    write_effect("sfx_ui.wav", sfx_ui())
    write_effect("sfx_123go.mp3", sfx_123go())
    write_effect("sfx_cheer.mp3", sfx_cheer())
    write_effect("sfx_chime.mp3", sfx_chime())
    write_effect("sfx_comedic1.mp3", sfx_boing())
    write_effect("sfx_comedic2.mp3", sfx_comedic_blink())
    write_effect("sfx_ding3.mp3", sfx_ding([84, 91], 0.09, tau=0.45))
    write_effect("sfx_ding4.mp3", sfx_ding([88], 0.0, tau=0.35))
    write_effect("sfx_ding5.mp3", sfx_ding([84, 88, 91], 0.07, tau=0.4))
    write_effect("sfx_freeze.mp3", sfx_freeze())
    write_effect("sfx_end.mp3", sfx_end())
    write_effect("sfx_ticktock3.mp3", sfx_ticktock())
    write_effect("sfx_title.mp3", sfx_title())
    write_effect("sfx_wrong.mp3", sfx_wrong())
    write_mp3("sbgm_main.mp3", music_main(), bitrate=128)
    write_mp3("sbgm_silent.mp3", np.zeros((2 * RATE, 2)), bitrate=32)


if __name__ == "__main__":
    main()
