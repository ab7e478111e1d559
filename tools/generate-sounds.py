#!/usr/bin/python3
"""Writes the game's sounds (content/sounds/*.wav) and music (content/music/*.ogg).

    /usr/bin/python3 tools/generate-sounds.py [--sounds-only | --music-only]

Needs Debian's python3-numpy and python3-scipy, and oggenc from vorbis-tools (tools for
regenerating content only; the game's build does not use them). Every sound is synthesised here
from oscillators, noise and filters: no samples or outside recordings. The output is deterministic:
random choices come from generators seeded with SEED and the sound's name, and oggenc is given a
fixed stream serial number.

Sounds: 16-bit PCM mono WAV at 44.1 kHz, peaks kept below full scale.
Music: two looping-friendly tracks, Ogg Vorbis stereo 44.1 kHz at quality 3. Each track is a whole
number of bars; the reverb tail of its last bar is folded back onto its start, so the end runs
into the beginning without a seam.
"""
import argparse
import hashlib
import pathlib
import subprocess
import sys
import tempfile
import wave

import numpy as np
from scipy import signal

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOUNDS = ROOT / "content" / "sounds"
MUSIC = ROOT / "content" / "music"
SR = 44100
SEED = 20261222


def rng_for(name):
    digest = hashlib.sha256(f"{SEED}|{name}".encode()).digest()
    return np.random.default_rng(int.from_bytes(digest[:8], "little"))


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def t_axis(dur):
    return np.arange(int(round(dur * SR))) / SR


def env_adsr(n, a, d, s, r, hold=None):
    """Attack/decay/sustain/release envelope over n samples (times in seconds)."""
    a_n, d_n, r_n = int(a * SR), int(d * SR), int(r * SR)
    hold_n = n - a_n - d_n - r_n if hold is None else int(hold * SR)
    hold_n = max(0, hold_n)
    e = np.concatenate([
        np.linspace(0, 1, max(1, a_n), endpoint=False),
        np.linspace(1, s, max(1, d_n), endpoint=False),
        np.full(hold_n, s),
        np.linspace(s, 0, max(1, r_n)),
    ])
    if len(e) < n:
        e = np.concatenate([e, np.zeros(n - len(e))])
    return e[:n]


def exp_env(n, tau, attack=0.002):
    t = np.arange(n) / SR
    e = np.exp(-t / tau)
    a_n = max(1, int(attack * SR))
    e[:a_n] *= np.linspace(0, 1, a_n)
    return e


def lowpass(x, hz, order=2):
    b, a = signal.butter(order, min(hz, SR * 0.45) / (SR / 2), "low")
    return signal.lfilter(b, a, x, axis=-1)


def highpass(x, hz, order=2):
    b, a = signal.butter(order, hz / (SR / 2), "high")
    return signal.lfilter(b, a, x, axis=-1)


def bandpass(x, lo, hi, order=2):
    b, a = signal.butter(order, [lo / (SR / 2), hi / (SR / 2)], "band")
    return signal.lfilter(b, a, x, axis=-1)


def mix_into(buf, x, start):
    i = int(round(start * SR))
    if i >= buf.shape[-1]:
        return
    j = min(buf.shape[-1], i + x.shape[-1])
    buf[..., i:j] += x[..., :j - i]


def comb(x, d, g):
    """y[n] = x[n] + g * y[n - d], computed a block of d samples at a time."""
    n = len(x)
    blocks = -(-n // d)
    xp = np.zeros(blocks * d)
    xp[:n] = x
    xb = xp.reshape(blocks, d)
    yb = np.empty_like(xb)
    prev = np.zeros(d)
    for k in range(blocks):
        prev = xb[k] + g * prev
        yb[k] = prev
    return yb.ravel()[:n]


def allpass(x, d, g):
    """y[n] = -g x[n] + x[n - d] + g y[n - d], a block of d samples at a time."""
    n = len(x)
    blocks = -(-n // d)
    xp = np.zeros(blocks * d)
    xp[:n] = x
    xb = xp.reshape(blocks, d)
    yb = np.empty_like(xb)
    px = np.zeros(d)
    py = np.zeros(d)
    for k in range(blocks):
        py = -g * xb[k] + px + g * py
        px = xb[k]
        yb[k] = py
    return yb.ravel()[:n]


def reverb(x, size=1.0, damp=0.35, wet=0.25, seed_offset=0):
    """A small Schroeder reverb: parallel combs (darkened) into series all-passes."""
    combs = [1557, 1617, 1491, 1422, 1277, 1356, 1188, 1116]
    allp = [225, 556, 441, 341]
    out = np.zeros_like(x)
    for c in combs:
        d = int((c + seed_offset) * size)
        out += comb(x, d, 0.80 + 0.04 * size)
    out = lowpass(out / len(combs), 6000 * (1 - damp) + 1500, 1)
    for p in allp:
        out = allpass(out, int((p + seed_offset // 3) * size), 0.5)
    return x * (1 - wet) + out * wet * 3.0


def write_wav(path, x, peak_db):
    x = np.asarray(x, dtype=np.float64)
    peak = np.max(np.abs(x))
    if peak > 0:
        x = x / peak * (10 ** (peak_db / 20))
    pcm = np.clip(np.round(x * 32767), -32767, 32767).astype("<i2")
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1 if pcm.ndim == 1 else pcm.shape[0])
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.T.tobytes() if pcm.ndim > 1 else pcm.tobytes())
    print(f"wrote {path.relative_to(ROOT)}")


def fade_edges(x, fade_in=0.001, fade_out=0.004):
    n_in, n_out = max(1, int(fade_in * SR)), max(1, int(fade_out * SR))
    x = x.copy()
    x[..., :n_in] *= np.linspace(0, 1, n_in)
    x[..., -n_out:] *= np.linspace(1, 0, n_out)
    return x


# ----------------------------------------------------------------------------------------------
# voices


def saw_blep(phase_cycles, dt):
    """Band-limited sawtooth (PolyBLEP) from a running phase in cycles and per-sample increment."""
    p = phase_cycles % 1.0
    x = 2 * p - 1
    dt = np.broadcast_to(np.maximum(dt, 1e-9), p.shape)
    lo = p < dt
    hi = p > 1 - dt
    t = np.where(lo, p / dt, 0)
    x = np.where(lo, x - (t + t - t * t - 1), x)
    t = np.where(hi, (p - 1) / dt, 0)
    x = np.where(hi, x - (t * t + t + t + 1), x)
    return x


def end_fade(x, secs=0.03):
    n = min(len(x), max(1, int(secs * SR)))
    x = x.copy()
    x[..., -n:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, n))
    return x


def bell(freq, dur, bright=1.0, decay=0.6):
    """Struck bell/chime: inharmonic partials with their own decays."""
    t = t_axis(dur)
    n = len(t)
    partials = [(1.0, 1.0, 1.0), (2.0, 0.45 * bright, 0.6), (3.01, 0.22 * bright, 0.4),
                (4.17, 0.12 * bright, 0.28), (5.43, 0.06 * bright, 0.2)]
    x = np.zeros(n)
    for ratio, amp, dk in partials:
        f = freq * ratio
        if f > SR * 0.45:
            continue
        x += amp * np.sin(2 * np.pi * f * t) * exp_env(n, decay * dk, 0.002)
    return end_fade(x)


def mallet(freq, dur, decay=0.35):
    """Marimba-like: fundamental and a 4th partial that dies fast."""
    t = t_axis(dur)
    n = len(t)
    x = np.sin(2 * np.pi * freq * t) * exp_env(n, decay, 0.001)
    x += 0.35 * np.sin(2 * np.pi * freq * 3.93 * t) * exp_env(n, decay * 0.15, 0.001)
    x += 0.12 * np.sin(2 * np.pi * freq * 9.2 * t) * exp_env(n, 0.01, 0.0005)
    return end_fade(x)


def brass(freq, dur, attack=0.03, release=0.12, bright=2400, vib=0.0):
    """Soft brass-like tone: a bright detuned saw pair through an envelope-opened lowpass."""
    t = t_axis(dur)
    n = len(t)
    f = freq * (1 + vib * 0.004 * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.3, 0, 1))
    ph1 = np.cumsum(f) / SR
    ph2 = np.cumsum(f * 1.004) / SR
    saw = saw_blep(ph1, f / SR) + saw_blep(ph2, f * 1.004 / SR)
    env = env_adsr(n, attack, 0.12, 0.75, release)
    # brightness follows the envelope: filter two versions and crossfade
    dark = lowpass(saw, 700, 2)
    light = lowpass(saw, bright, 2)
    x = dark * (1 - env) + light * env
    return x * env * 0.5


def pluck(freq, dur, decay=0.45, index=2.0, ratio=2.0):
    """FM pluck/electric-piano-like tone."""
    t = t_axis(dur)
    n = len(t)
    mod_env = exp_env(n, decay * 0.35, 0.001)
    mod = index * mod_env * np.sin(2 * np.pi * freq * ratio * t)
    x = np.sin(2 * np.pi * freq * t + mod) * exp_env(n, decay, 0.003)
    return end_fade(x)


def pad_voice(freqs, dur, rng, cutoff=1400, attack=0.9, release=1.2, detune=0.006, width=1.0):
    """Stereo pad: three detuned saws per note, lowpassed, slow envelope."""
    t = t_axis(dur)
    n = len(t)
    out = np.zeros((2, n))
    for f in freqs:
        for ch in range(2):
            for k, dt in enumerate((-detune, 0.0, detune)):
                ph = rng.random()
                fk = f * (1 + dt * (1 if ch == 0 else -1) * width)
                out[ch] += saw_blep(fk * t + ph, fk / SR)
    out = lowpass(out, cutoff, 2)
    out *= env_adsr(n, attack, 0.5, 0.85, release)
    return out / (3 * len(freqs))


def bass_voice(freq, dur, decay=0.9):
    t = t_axis(dur)
    n = len(t)
    x = np.sin(2 * np.pi * freq * t) + 0.25 * np.sin(2 * np.pi * 2 * freq * t) + 0.08 * np.sin(2 * np.pi * 3 * freq * t)
    env = env_adsr(n, 0.01, decay * 0.5, 0.6, 0.08)
    return end_fade(x * env, 0.01)


def kick(dur=0.35, f0=110, f1=42):
    t = t_axis(dur)
    f = f1 + (f0 - f1) * np.exp(-t / 0.04)
    ph = 2 * np.pi * np.cumsum(f) / SR
    return end_fade(np.sin(ph) * exp_env(len(t), 0.12, 0.001), 0.02)


def noise_hit(rng, dur, lo, hi, tau, attack=0.001):
    n = int(dur * SR)
    x = rng.standard_normal(n)
    x = bandpass(x, lo, hi, 2)
    return end_fade(x * exp_env(n, tau, attack), min(0.02, dur / 4))


def rim(rng, dur=0.12):
    t = t_axis(dur)
    tone = np.sin(2 * np.pi * 820 * t) * exp_env(len(t), 0.018)
    return tone * 0.6 + noise_hit(rng, dur, 1800, 6000, 0.025) * 0.6


# ----------------------------------------------------------------------------------------------
# sound effects


def sfx_click():
    rng = rng_for("UIClick")
    dur = 0.040
    t = t_axis(dur)
    n = len(t)
    body = np.sin(2 * np.pi * 1250 * t) * exp_env(n, 0.006, 0.0005)
    low = np.sin(2 * np.pi * 520 * t) * exp_env(n, 0.010, 0.0008) * 0.6
    tick = bandpass(rng.standard_normal(n), 2500, 7000) * exp_env(n, 0.0015, 0.0002) * 0.5
    x = lowpass(body + low + tick, 6000, 2)
    return fade_edges(x, 0.0005, 0.006)


def sfx_scroll():
    rng = rng_for("GameScroll")
    dur = 0.030
    t = t_axis(dur)
    n = len(t)
    ping = np.sin(2 * np.pi * 2900 * t) * exp_env(n, 0.004, 0.0003)
    knock = np.sin(2 * np.pi * 900 * t) * exp_env(n, 0.005, 0.0003) * 0.5
    snap = bandpass(rng.standard_normal(n), 3000, 9000) * exp_env(n, 0.0012, 0.0001) * 0.8
    return fade_edges(ping + knock + snap, 0.0003, 0.004)


def summ(*xs):
    """Sum of signals of different lengths, padded with silence."""
    n = max(len(x) for x in xs)
    out = np.zeros(n)
    for x in xs:
        out[:len(x)] += x
    return out


def place(buf, x, start, gain=1.0):
    mix_into(buf, x * gain, start)


def sfx_win(level):
    """level 0..5: Common .. Relic. Each rises in length, notes, layers and brightness."""
    rng = rng_for(f"Win{level}")
    C5 = 72
    if level == 0:
        dur = 0.8
        buf = np.zeros(int(dur * SR))
        for i, m in enumerate((C5 + 7, C5 + 12)):
            place(buf, summ(mallet(midi_hz(m), 0.8, 0.22), 0.3 * bell(midi_hz(m), 0.8, 0.4, 0.35)), i * 0.09, 0.8)
        out = reverb(buf, 0.6, wet=0.15)
    elif level == 1:
        dur = 0.95
        buf = np.zeros(int(dur * SR))
        for i, m in enumerate((C5, C5 + 4, C5 + 7)):
            place(buf, summ(mallet(midi_hz(m), 0.95, 0.28) * 0.7, bell(midi_hz(m), 0.95, 0.5, 0.45) * 0.4), i * 0.085)
        place(buf, bell(midi_hz(C5 + 12), 0.75, 0.6, 0.45), 0.26, 0.35)
        out = reverb(buf, 0.7, wet=0.18)
    elif level == 2:
        dur = 1.15
        buf = np.zeros(int(dur * SR))
        for i, m in enumerate((C5, C5 + 4, C5 + 7, C5 + 12)):
            place(buf, summ(bell(midi_hz(m), 1.15, 0.8, 0.6) * 0.6, mallet(midi_hz(m), 0.8, 0.25) * 0.4), i * 0.075)
        for m in (C5 + 12, C5 + 16):
            place(buf, bell(midi_hz(m), 0.85, 0.9, 0.5) * 0.25, 0.3)
        sh = noise_hit(rng, 0.5, 6000, 12000, 0.15, 0.05) * 0.05
        place(buf, sh, 0.3)
        out = reverb(buf, 0.8, wet=0.22)
    elif level == 3:
        dur = 1.45
        buf = np.zeros(int(dur * SR))
        notes = (C5 - 5, C5, C5 + 4, C5 + 7, C5 + 12)
        for i, m in enumerate(notes):
            place(buf, summ(bell(midi_hz(m), 1.0, 1.0, 0.8) * 0.55, pluck(midi_hz(m), 0.8, 0.5, 1.5) * 0.3), i * 0.065)
        chord = [midi_hz(m) for m in (C5 - 12, C5 - 5, C5 + 4, C5 + 7)]
        pad = pad_voice(chord, 1.0, rng, cutoff=2200, attack=0.05, release=0.6)[0]
        place(buf, pad, 0.33, 0.5)
        for i, m in enumerate((C5 + 19, C5 + 24, C5 + 28)):
            place(buf, bell(midi_hz(m), 0.6, 0.5, 0.4) * 0.18, 0.4 + i * 0.05)
        out = reverb(buf, 0.9, wet=0.25)
    elif level == 4:
        dur = 1.75
        buf = np.zeros(int(dur * SR))
        G4 = C5 - 5
        hits = [(G4, 0.0, 0.11), (G4, 0.12, 0.11), (C5, 0.24, 0.11), (C5 + 4, 0.36, 0.11), (C5 + 7, 0.48, 0.9)]
        for m, st, d in hits:
            place(buf, brass(midi_hz(m), d + 0.1, 0.015, 0.1, 2800, vib=1.0 if d > 0.5 else 0.0), st, 0.6)
            place(buf, brass(midi_hz(m - 12), d + 0.1, 0.02, 0.1, 1600), st, 0.3)
        for m in (C5 - 12, C5, C5 + 4, C5 + 7, C5 + 12):
            place(buf, bell(midi_hz(m), 1.2, 0.9, 0.9) * 0.22, 0.48)
        place(buf, kick(0.4, 90, 40) * 0.6, 0.48)
        place(buf, noise_hit(rng, 1.2, 5000, 14000, 0.35, 0.01) * 0.10, 0.48)
        for i in range(6):
            place(buf, bell(midi_hz(C5 + 24 + (0, 4, 7, 12, 16, 19)[i]), 0.4, 0.4, 0.3) * 0.12, 0.6 + i * 0.045)
        out = reverb(buf, 1.0, wet=0.25)
    else:
        dur = 2.0
        buf = np.zeros(int(dur * SR))
        # a fast two-octave arpeggio, then a full chord with brass, bells, pad, a low hit and
        # a glittering run
        arp = [C5 - 12, C5 - 8, C5 - 5, C5, C5 + 4, C5 + 7, C5 + 12, C5 + 16]
        for i, m in enumerate(arp):
            place(buf, summ(pluck(midi_hz(m), 0.5, 0.35, 2.5) * 0.35, bell(midi_hz(m), 0.5, 0.6, 0.4) * 0.3), i * 0.045)
        st = 0.40
        for m in (C5 - 12, C5 - 5, C5, C5 + 4, C5 + 7):
            place(buf, brass(midi_hz(m), 1.3, 0.02, 0.35, 3200, vib=1.0), st, 0.32)
        for m in (C5, C5 + 7, C5 + 12, C5 + 16, C5 + 19):
            place(buf, bell(midi_hz(m), 1.5, 1.0, 1.1) * 0.2, st)
        pad = pad_voice([midi_hz(m) for m in (C5 - 24, C5 - 12, C5 - 5, C5 + 4)], 1.55, rng, cutoff=2600, attack=0.03, release=0.8)[0]
        place(buf, pad, st, 0.55)
        place(buf, kick(0.6, 80, 34) * 0.9, st)
        place(buf, noise_hit(rng, 1.5, 4000, 15000, 0.5, 0.005) * 0.12, st)
        for i in range(10):
            m = C5 + 19 + (0, 3, 5, 7, 12, 15, 17, 19, 24, 27)[i]
            place(buf, bell(midi_hz(min(m, 108)), 0.35, 0.3, 0.25) * 0.10, st + 0.15 + i * 0.04)
        out = reverb(buf, 1.1, wet=0.28)
    out = highpass(out, 60, 2)
    n = len(out)
    tail = int(n * 0.3)
    out[-tail:] *= np.linspace(1, 0, tail) ** 2
    return fade_edges(out, 0.001, 0.01)


# ----------------------------------------------------------------------------------------------
# music


class Track:
    def __init__(self, name, bpm, bars, tail_bars=2):
        self.name = name
        self.bpm = bpm
        self.beat = 60.0 / bpm
        self.bar = self.beat * 4
        self.bars = bars
        self.length = self.bar * bars
        self.n = int(round(self.length * SR))
        self.total = int(round((self.length + self.bar * tail_bars) * SR))
        self.buses = {}

    def bus(self, name):
        if name not in self.buses:
            self.buses[name] = np.zeros((2, self.total))
        return self.buses[name]

    def add(self, bus, x, start, gain=1.0, pan=0.0):
        """Mono or stereo x at start seconds; pan -1..1 for mono."""
        if x.ndim == 1:
            l, r = np.cos((pan + 1) * np.pi / 4), np.sin((pan + 1) * np.pi / 4)
            x = np.stack([x * l * 1.414, x * r * 1.414])
        mix_into(self.bus(bus), x * gain, start)

    def render(self, bus_fx):
        out = np.zeros((2, self.total))
        for name, buf in self.buses.items():
            fx = bus_fx.get(name)
            out += fx(buf) if fx else buf
        # fold the tail past the last bar onto the start: a seamless loop
        head = out[:, :self.n].copy()
        tail = out[:, self.n:]
        head[:, :tail.shape[1]] += tail
        return head


def stereo_reverb(x, size, wet):
    return np.stack([reverb(x[0], size, wet=wet, seed_offset=0), reverb(x[1], size, wet=wet, seed_offset=23)])


def chord_notes(root, kind):
    shapes = {"maj": (0, 4, 7), "min": (0, 3, 7), "maj7": (0, 4, 7, 11), "min7": (0, 3, 7, 10),
              "dom7": (0, 4, 7, 10), "sus2": (0, 2, 7), "add9": (0, 4, 7, 14), "min9": (0, 3, 7, 14)}
    return [root + i for i in shapes[kind]]


def voice_lead(notes, centre=64):
    """Moves chord tones into an octave around centre for smooth pads."""
    out = []
    for m in notes:
        while m < centre - 6:
            m += 12
        while m > centre + 6:
            m -= 12
        out.append(m)
    return sorted(out)


def track_lantern():
    """Lantern Drift: 84 BPM, A minor, vi-IV-I-V, warm pads, soft bass, mallet arpeggios."""
    rng = rng_for("track1")
    tr = Track("Lantern Drift", 84, 32)
    prog = [(57, "min7"), (53, "maj7"), (48, "add9"), (55, "sus2"),
            (57, "min7"), (53, "maj7"), (48, "maj7"), (52, "min7")]
    pent = [57, 60, 62, 64, 67, 69, 72, 74, 76, 79]   # A minor pentatonic, two octaves
    motif = None
    for b in range(tr.bars):
        root, kind = prog[b % len(prog)]
        notes = chord_notes(root, kind)
        st = b * tr.bar
        section = b // 8                     # 0 intro, 1 groove, 2 melody, 3 wind down
        pad = pad_voice([midi_hz(m) for m in voice_lead(notes, 62)], tr.bar + 1.0, rng,
                        cutoff=900 + 500 * (section in (1, 2)), attack=1.0, release=1.0)
        tr.add("pad", pad, st, 0.68)
        # bass: root on 1, fifth on the "and" of 3
        tr.add("bass", bass_voice(midi_hz(root - 12), tr.beat * 2.5, 1.2), st, 0.30)
        tr.add("bass", bass_voice(midi_hz(root - 12 + 7), tr.beat * 1.2, 0.6), st + tr.beat * 2.5, 0.18)
        tr.add("bass", bass_voice(midi_hz(root - 12), tr.beat * 0.9, 0.5), st + tr.beat * 3.5, 0.16)
        # arpeggio in eighths from the second section on, a softer one in the intro's second half
        if section >= 1 or b >= 4:
            arp_notes = voice_lead(notes, 72)
            pattern = [0, 1, 2, 1, 3 % len(arp_notes), 2, 1, 2]
            for i, p in enumerate(pattern):
                m = arp_notes[p % len(arp_notes)]
                g = (0.2 if section in (1, 2) else 0.11) * (1.0 if i % 2 == 0 else 0.75)
                tr.add("arp", mallet(midi_hz(m), 0.6, 0.3), st + i * tr.beat / 2, g, pan=-0.45 if i % 2 == 0 else 0.45)
        # drums: soft kick and shaker through the middle sections
        if section in (1, 2) or (section == 3 and b % 8 < 4):
            for beat in (0, 2):
                tr.add("drums", kick(0.35, 100, 44), st + beat * tr.beat, 0.5)
            tr.add("drums", rim(rng), st + 3 * tr.beat, 0.16, pan=0.2)
        if section >= 1 or b >= 6:
            for i in range(8):
                g = 0.05 if i % 2 == 0 else 0.08
                tr.add("drums", noise_hit(rng, 0.08, 5000, 12000, 0.02 + 0.01 * (i % 2)), st + i * tr.beat / 2, g, pan=0.35)
        # melody: a two-bar motif, repeated and varied, in the third section
        if section == 2:
            if motif is None or b % 4 == 0:
                motif = []
                tpos = 0.0
                idx = int(rng.integers(3, 7))
                while tpos < 8:
                    d = float(rng.choice([1.0, 1.0, 0.5, 1.5, 2.0]))
                    idx = int(np.clip(idx + rng.integers(-2, 3), 0, len(pent) - 1))
                    motif.append((tpos, min(d, 8 - tpos), pent[idx]))
                    tpos += d
            half = (b % 2) * 4
            for tpos, d, m in motif:
                if half <= tpos < half + 4:
                    tone = pluck(midi_hz(m), d * tr.beat + 0.6, 0.7, 1.2, 1.0) * 0.7 + bell(midi_hz(m), d * tr.beat + 0.6, 0.4, 0.6) * 0.3
                    tr.add("lead", tone, st + (tpos - half) * tr.beat, 0.2, pan=0.1)
    fx = {"pad": lambda x: stereo_reverb(x, 1.2, 0.35), "arp": lambda x: stereo_reverb(x, 1.0, 0.3),
          "lead": lambda x: stereo_reverb(x, 1.1, 0.35), "drums": lambda x: stereo_reverb(highpass(x, 40), 0.6, 0.12),
          "bass": lambda x: lowpass(x, 900, 2)}
    return tr, tr.render(fx)


def track_orbit():
    """Glass Orbit: 96 BPM, D dorian-ish, descending seventh chords, electric-piano plucks."""
    rng = rng_for("track2")
    tr = Track("Glass Orbit", 96, 32)
    prog = [(53, "maj7"), (52, "min7"), (50, "min9"), (48, "maj7"),
            (53, "maj7"), (52, "min7"), (50, "min7"), (55, "sus2")]
    scale = [62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79]   # D dorian
    for b in range(tr.bars):
        root, kind = prog[b % len(prog)]
        notes = chord_notes(root, kind)
        st = b * tr.bar
        section = b // 8
        pad = pad_voice([midi_hz(m) for m in voice_lead(notes, 60)], tr.bar + 1.2, rng,
                        cutoff=700 + 700 * (section == 2), attack=1.4, release=1.2, detune=0.004)
        tr.add("pad", pad, st, 0.45)
        # electric-piano chords on beats 1 and the "and" of 2
        for beat, g in ((0.0, 0.14), (1.5, 0.10), (3.0, 0.08)):
            if section == 0 and beat > 0 and b < 4:
                continue
            for j, m in enumerate(voice_lead(notes, 67)):
                tr.add("keys", pluck(midi_hz(m), 1.4, 0.8, 1.0, 1.0), st + beat * tr.beat + j * 0.012, g, pan=-0.3 + 0.2 * j)
        # bass
        if b >= 2:
            for beat, d, off in ((0, 1.5, 0), (1.5, 1.0, 0), (2.5, 0.5, 12), (3.0, 1.0, 7)):
                tr.add("bass", bass_voice(midi_hz(root - 12 + off), d * tr.beat, 0.5), st + beat * tr.beat, 0.25)
        # drums
        if section in (1, 2) or (section == 3 and b % 8 < 6):
            tr.add("drums", kick(0.3, 120, 46), st, 0.55)
            tr.add("drums", kick(0.3, 120, 46), st + 2.5 * tr.beat, 0.4)
            for beat in (1, 3):
                tr.add("drums", rim(rng), st + beat * tr.beat, 0.15, pan=-0.15)
        if b >= 4:
            for i in range(16):
                if i % 4 == 3 and rng.random() < 0.5:
                    continue
                g = 0.035 + 0.03 * (i % 2)
                tr.add("drums", noise_hit(rng, 0.05, 6000, 14000, 0.012), st + i * tr.beat / 4, g, pan=0.4)
        # a glassy counter-melody in sixteenth-note groups in sections 1-2
        if section in (1, 2) and b % 2 == 1:
            start_idx = int(rng.integers(3, 7))
            for i in range(6):
                m = scale[int(np.clip(start_idx + (i if section == 1 else -i), 0, len(scale) - 1))]
                tr.add("lead", bell(midi_hz(m + 12), 0.9, 0.6, 0.5), st + (2 + i * 0.25) * tr.beat, 0.1, pan=0.5 - 0.2 * i)
        if section == 2:
            tones = voice_lead(notes, 72)
            m = tones[int(rng.integers(0, len(tones)))]
            tone = brass(midi_hz(m), tr.beat * 2.5, 0.25, 0.6, 1500, vib=1.0)
            tr.add("lead", tone, st + 0.0, 0.17, pan=-0.1)
    fx = {"pad": lambda x: stereo_reverb(x, 1.3, 0.4), "keys": lambda x: stereo_reverb(x, 1.0, 0.3),
          "lead": lambda x: stereo_reverb(x, 1.2, 0.4), "drums": lambda x: stereo_reverb(highpass(x, 40), 0.5, 0.1),
          "bass": lambda x: lowpass(x, 800, 2)}
    return tr, tr.render(fx)


def write_ogg(path, stereo, title, serial):
    peak = np.max(np.abs(stereo))
    stereo = stereo / peak * (10 ** (-1.5 / 20))
    pcm = np.clip(np.round(stereo * 32767), -32767, 32767).astype("<i2")
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = pathlib.Path(tmp) / "track.wav"
        with wave.open(str(wav_path), "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(pcm.T.copy().tobytes())
        subprocess.run(["oggenc", "--quiet", "-q", "3", "-s", str(serial), "-t", title, "-a", "Caseroll",
                        "-c", "LICENSE=CC0-1.0", "-o", str(path), str(wav_path)], check=True)
    print(f"wrote {path.relative_to(ROOT)}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--sounds-only", action="store_true")
    ap.add_argument("--music-only", action="store_true")
    args = ap.parse_args()
    if not args.music_only:
        write_wav(SOUNDS / "UIClick.wav", sfx_click(), -6.0)
        write_wav(SOUNDS / "GameScroll.wav", sfx_scroll(), -6.0)
        for level, name in enumerate(("Common", "Uncommon", "Rare", "Epic", "Legendary", "Relic")):
            write_wav(SOUNDS / f"Win{name}.wav", sfx_win(level), -3.0 + 0.3 * level)
    if not args.sounds_only:
        for fn, file, serial in ((track_lantern, "track1.ogg", 1001), (track_orbit, "track2.ogg", 1002)):
            tr, audio = fn()
            write_ogg(MUSIC / file, audio, tr.name, serial)


if __name__ == "__main__":
    sys.exit(main())
