"""Synthesises the game's sound effects (WAV) and music loops (WAV for oggenc).

usage: sounds.py OUT_ROOT MUSIC_WAV_DIR
Effects go straight to OUT_ROOT/sound/*.eff; the five music loops are written
as WAV files into MUSIC_WAV_DIR, and generate.sh encodes them to Ogg Vorbis.
All randomness comes from fixed seeds, so every run gives the same samples.
"""
import math
import os
import sys
import wave

import numpy as np

SR = 44100
MUSIC_RMS = 0.085          # common loudness of every music loop (about -21 dBFS)
MUSIC_PEAK = 0.80
EFFECT_PEAK = 0.89


# ------------------------------------------------------------------ output

def write_wav(path, x):
    """x: float array (n,) mono or (n, 2) stereo in -1..1 -> 16-bit WAV."""
    x = np.asarray(x)
    ch = 1 if x.ndim == 1 else x.shape[1]
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(ch)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def fade_ends(x, fade_in=0.003, fade_out=0.03):
    """Raised-cosine fades so an effect starts and ends on silence (no click)."""
    n = len(x)
    a, b = int(fade_in * SR), int(fade_out * SR)
    env = np.ones(n)
    if a:
        env[:a] = 0.5 - 0.5 * np.cos(np.linspace(0, math.pi, a))
    if b:
        env[n - b:] = 0.5 + 0.5 * np.cos(np.linspace(0, math.pi, b))
    env[0] = 0.0
    env[-1] = 0.0
    return x * env if x.ndim == 1 else x * env[:, None]


def t_axis(dur):
    return np.arange(int(dur * SR)) / SR


def one_pole_lowpass(x, cutoff):
    """Simple RC low-pass (vectorised through an IIR via lfilter-like loop on blocks)."""
    a = math.exp(-2 * math.pi * cutoff / SR)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc = (1 - a) * x[i] + a * acc
        y[i] = acc
    return y


def svf_bandpass(x, freqs, q):
    """State-variable band-pass with a per-sample centre frequency."""
    y = np.empty_like(x)
    low = band = 0.0
    damp = 1.0 / q
    for i in range(len(x)):
        f = 2.0 * math.sin(math.pi * min(freqs[i], SR / 6) / SR)
        high = x[i] - low - damp * band
        band += f * high
        low += f * band
        y[i] = band
    return y


# ----------------------------------------------------------------- effects

def fx_reverse():
    """Stone placed: a soft wooden clack with a small settling tap."""
    rng = np.random.default_rng(1)
    dur = 0.32
    t = t_axis(dur)
    out = np.zeros_like(t)
    for start, amp in ((0.004, 1.0), (0.052, 0.28)):
        tt = np.clip(t - start, 0, None)
        on = (t >= start).astype(float)
        modes = [(182.0, 0.045, 0.55), (640.0, 0.030, 0.65), (1210.0, 0.020, 0.45),
                 (2150.0, 0.012, 0.30), (3380.0, 0.007, 0.16)]
        body = sum(a * np.sin(2 * math.pi * f * tt + f) * np.exp(-tt / d) for f, d, a in modes)
        # the contact itself: a brief, softened burst of noise
        noise = rng.standard_normal(len(t))
        noise = one_pole_lowpass(noise, 3500.0)
        click = noise * np.exp(-tt / 0.0025) * 0.5
        out += amp * on * (body + click)
    return fade_ends(out, 0.002, 0.06)


def fx_on():
    """Hover: a tiny, soft glassy tick."""
    dur = 0.16
    t = t_axis(dur)
    env = np.exp(-t / 0.035) * (1 - np.exp(-t / 0.0015))
    x = (np.sin(2 * math.pi * 2637.0 * t) * 0.7 + np.sin(2 * math.pi * 3951.0 * t) * 0.25
         + np.sin(2 * math.pi * 1318.5 * t) * 0.2) * env
    return fade_ends(x, 0.002, 0.04)


def _bell(t, f, decay, partials=((1.0, 1.0), (2.0, 0.35), (2.76, 0.25), (5.40, 0.08))):
    x = np.zeros_like(t)
    for ratio, amp in partials:
        x += amp * np.sin(2 * math.pi * f * ratio * t) * np.exp(-t * ratio ** 0.7 / decay)
    return x * (1 - np.exp(-t / 0.002))


def fx_menu():
    """Confirm: two bright bell notes a fifth apart."""
    dur = 0.46
    t = t_axis(dur)
    x = _bell(t, 1318.5, 0.16) * 0.8
    t2 = np.clip(t - 0.065, 0, None)
    x += _bell(t2, 1975.5, 0.14) * 0.75 * (t >= 0.065)
    return fade_ends(x, 0.002, 0.08)


def fx_appear():
    """Menu appears: an airy upward whoosh with a faint shimmer."""
    rng = np.random.default_rng(7)
    dur = 0.44
    t = t_axis(dur)
    noise = rng.standard_normal(len(t))
    sweep = 500.0 * (7.0 ** (t / dur))
    air = svf_bandpass(noise, sweep, 2.2)
    env = np.sin(np.pi * np.clip(t / dur, 0, 1)) ** 1.6
    x = air * env * 0.5
    for k, f in enumerate((1760.0, 2217.5, 2637.0, 3520.0)):
        st = 0.10 + 0.05 * k
        tt = np.clip(t - st, 0, None)
        x += 0.10 * np.sin(2 * math.pi * f * tt) * np.exp(-tt / 0.09) * (t >= st) * \
            (1 - np.exp(-tt / 0.004))
    return fade_ends(x, 0.01, 0.08)


def loudness(x):
    """RMS of the loudest 50 ms: how loud a short effect is heard."""
    win = int(0.05 * SR)
    power = np.convolve(x * x, np.ones(win) / win, "valid")
    return math.sqrt(float(power.max()))


def normalise_effect(x, target_db):
    y = x * (10 ** (target_db / 20.0) / loudness(x))
    peak = np.max(np.abs(y))
    return y * (EFFECT_PEAK / peak) if peak > EFFECT_PEAK else y


# ------------------------------------------------------------------- music

def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def n(name):
    """'C4', 'F#3', 'Bb2' -> MIDI number."""
    letter, rest = name[0], name[1:]
    acc = 0
    while rest and rest[0] in "#b":
        acc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE[letter] + acc


class Track:
    """A stereo buffer long enough for the loop plus the longest tail."""

    def __init__(self, bpm, beats, tail=6.0):
        self.bpm = bpm
        self.beat = 60.0 / bpm
        self.length = int(round(beats * self.beat * SR))
        self.buf = np.zeros((self.length + int(tail * SR), 2), np.float64)
        self.send = np.zeros_like(self.buf)     # reverb send

    def add(self, beat, sig, pan=0.0, gain=1.0, reverb=0.3):
        start = int(round(beat * self.beat * SR))
        end = min(start + len(sig), len(self.buf))
        sig = sig[:end - start] * gain
        left = math.cos((pan + 1) * math.pi / 4)
        right = math.sin((pan + 1) * math.pi / 4)
        self.buf[start:end, 0] += sig * left
        self.buf[start:end, 1] += sig * right
        self.send[start:end, 0] += sig * left * reverb
        self.send[start:end, 1] += sig * right * reverb

    def render(self, seed, rt60=2.4, wet=1.0):
        """Mix in the reverb and fold the tail back onto the start, so the
        end of the loop flows into its beginning without a seam."""
        ir = reverb_ir(seed, rt60)
        wetsig = np.stack([fft_convolve(self.send[:, c], ir[:, c]) for c in range(2)], -1)
        mix = self.buf + wetsig[:len(self.buf)] * wet
        L = self.length
        out = mix[:L].copy()
        tail = mix[L:]
        while len(tail):
            k = min(L, len(tail))
            out[:k] += tail[:k]
            tail = tail[k:]
        return out


def reverb_ir(seed, rt60):
    rng = np.random.default_rng(seed)
    length = int(rt60 * SR)
    t = np.arange(length) / SR
    decay = np.exp(-6.91 * t / rt60)
    ir = rng.standard_normal((length, 2)) * decay[:, None]
    # darker tail: smooth the later part more than the early part
    spec_l = np.fft.rfft(ir, axis=0)
    f = np.fft.rfftfreq(length, 1 / SR)
    spec_l *= (1.0 / (1.0 + (f / 5000.0) ** 2))[:, None]
    ir = np.fft.irfft(spec_l, n=length, axis=0)
    pre = int(0.018 * SR)
    ir = np.concatenate([np.zeros((pre, 2)), ir])
    ir /= np.sqrt((ir ** 2).sum(axis=0, keepdims=True)) * 2.2
    return ir


def fft_convolve(a, b):
    m = len(a) + len(b) - 1
    size = 1 << (m - 1).bit_length()
    return np.fft.irfft(np.fft.rfft(a, size) * np.fft.rfft(b, size), size)[:m]


# ------------------------------------------------------------- instruments

def _env(n_samp, attack, release_at, release):
    t = np.arange(n_samp) / SR
    env = np.minimum(1.0, t / max(attack, 1e-4))
    rel = np.clip((t - release_at) / max(release, 1e-4), 0, 1)
    return env * (1 - rel) ** 2


def epiano(m, dur, vel=1.0):
    """FM electric piano: bell-like attack mellowing into a sine."""
    f = midi_hz(m)
    total = dur + 0.8
    t = t_axis(total)
    idx = 1.6 * np.exp(-t / 0.25) * vel + 0.2
    mod = np.sin(2 * math.pi * f * t) * idx
    tine = np.sin(2 * math.pi * f * 7.0 * t) * 0.05 * np.exp(-t / 0.03)
    x = np.sin(2 * math.pi * f * t + mod) + tine
    amp = np.exp(-t / (1.6 * (261.6 / f) ** 0.3))
    return x * amp * _env(len(t), 0.004, dur, 0.6) * vel


def pluck(m, dur, vel=1.0, bright=1.0):
    """Harp/guitar-like pluck from decaying harmonics (higher ones die sooner)."""
    f = midi_hz(m)
    total = dur + 1.0
    t = t_axis(total)
    x = np.zeros_like(t)
    base_decay = 1.1 * (220.0 / f) ** 0.35
    for k in range(1, 9):
        if f * k > 9000:
            break
        amp = (1.0 / k ** 1.3) * (bright ** (k - 1))
        x += amp * np.sin(2 * math.pi * f * k * t + k * 0.7) * np.exp(-t * k ** 0.9 / base_decay)
    return x * _env(len(t), 0.002, dur, 0.5) * vel * 0.6


def pad(m, dur, vel=1.0, attack=1.2, release=1.8, bright=0.45, seed=0):
    """Soft detuned pad from band-limited saw harmonics with slow swells."""
    f = midi_hz(m)
    total = dur + release
    t = t_axis(total)
    x = np.zeros_like(t)
    for det, ph in ((-0.004, 0.3), (0.0, 1.1), (0.0045, 2.0)):
        fd = f * (1 + det)
        for k in range(1, 7):
            if fd * k > 6000:
                break
            x += (bright ** (k - 1)) / k * np.sin(2 * math.pi * fd * k * t + ph * k)
    swell = 1.0 + 0.08 * np.sin(2 * math.pi * 0.21 * t + seed)
    env = _env(len(t), attack, dur, release)
    return x * env * swell * vel * 0.22


def bell(m, dur, vel=1.0, decay=1.2):
    f = midi_hz(m)
    total = max(dur, decay * 2.5)
    t = t_axis(total)
    partials = ((1.0, 1.0), (2.0, 0.3), (3.0, 0.12), (4.16, 0.10), (5.43, 0.05))
    x = np.zeros_like(t)
    for r, a in partials:
        x += a * np.sin(2 * math.pi * f * r * t) * np.exp(-t * r ** 0.8 / decay)
    return x * (1 - np.exp(-t / 0.0015)) * vel * 0.5


def marimba(m, dur, vel=1.0):
    f = midi_hz(m)
    t = t_axis(0.9)
    x = (np.sin(2 * math.pi * f * t) * np.exp(-t / 0.35)
         + 0.25 * np.sin(2 * math.pi * f * 3.93 * t) * np.exp(-t / 0.06)
         + 0.08 * np.sin(2 * math.pi * f * 9.2 * t) * np.exp(-t / 0.02))
    return x * (1 - np.exp(-t / 0.001)) * vel * 0.6


def bass(m, dur, vel=1.0):
    f = midi_hz(m)
    total = dur + 0.3
    t = t_axis(total)
    x = np.sin(2 * math.pi * f * t) + 0.22 * np.sin(2 * math.pi * 2 * f * t) + \
        0.06 * np.sin(2 * math.pi * 3 * f * t)
    amp = 0.55 + 0.45 * np.exp(-t / 0.25)
    return x * amp * _env(len(t), 0.008, dur, 0.25) * vel * 0.55


def flute(m, dur, vel=1.0):
    """Breathy soft lead with delayed vibrato."""
    f = midi_hz(m)
    total = dur + 0.35
    t = t_axis(total)
    vib = 1 + 0.004 * np.sin(2 * math.pi * 5.2 * t) * np.clip((t - 0.25) / 0.4, 0, 1)
    ph = 2 * math.pi * f * np.cumsum(vib) / SR
    x = np.sin(ph) + 0.18 * np.sin(2 * ph) + 0.05 * np.sin(3 * ph)
    # a little breath: noise kept to the band around the note, never a hiss
    rng = np.random.default_rng(m)
    noise = np.fft.rfft(rng.standard_normal(len(t)))
    fr = np.fft.rfftfreq(len(t), 1 / SR)
    noise *= np.exp(-((np.log2(np.maximum(fr, 1.0) / (2 * f))) / 0.8) ** 2)
    breath = np.fft.irfft(noise, n=len(t))
    breath *= 0.012 / (np.sqrt((breath ** 2).mean()) + 1e-12)
    return (x + breath) * _env(len(t), 0.07, dur, 0.3) * vel * 0.45


def shaker(vel=1.0, seed=0):
    rng = np.random.default_rng(seed)
    t = t_axis(0.09)
    x = rng.standard_normal(len(t))
    x = x - np.concatenate([[0], x[:-1]])   # first difference: thin, bright
    env = (1 - np.exp(-t / 0.006)) * np.exp(-t / 0.025)
    return x * env * vel * 0.1


# --------------------------------------------------------------- harmony

def chord(names):
    return [n(x) for x in names]


def melody(rng, chords_per_bar, scale, beats_per_bar, bars, low, high, density=0.6,
           long_end=True):
    """Seeded melody: chord tones on strong beats, scale steps between, a
    held note at the end of every four-bar phrase. Returns (beat, midi, dur)."""
    notes = []
    scale_notes = [m for m in range(low, high + 1) if (m % 12) in scale]
    cur = scale_notes[len(scale_notes) // 2]
    for bar in range(bars):
        tones = chords_per_bar[bar % len(chords_per_bar)]
        pcs = {t % 12 for t in tones}
        phrase_end = long_end and bar % 4 == 3
        b = 0.0
        while b < beats_per_bar - 1e-9:
            strong = abs(b - round(b)) < 1e-9 and int(round(b)) % 2 == 0
            if phrase_end and b >= 1.0:
                # land on a chord tone near the current note and hold it
                cands = [m for m in scale_notes if m % 12 in pcs]
                cur = min(cands, key=lambda m: abs(m - cur))
                notes.append((bar * beats_per_bar + b, cur, beats_per_bar - b))
                break
            if rng.random() > density and not strong:
                b += 0.5
                continue
            if strong:
                cands = [m for m in scale_notes if m % 12 in pcs and abs(m - cur) <= 5]
                if not cands:
                    cands = [m for m in scale_notes if m % 12 in pcs]
                cur = cands[rng.integers(len(cands))]
            else:
                i = scale_notes.index(min(scale_notes, key=lambda m: abs(m - cur)))
                step = int(rng.choice([-2, -1, -1, 1, 1, 2]))
                cur = scale_notes[int(np.clip(i + step, 0, len(scale_notes) - 1))]
            length = 1.0 if strong and rng.random() < 0.5 else 0.5
            length = min(length, beats_per_bar - b)
            notes.append((bar * beats_per_bar + b, cur, length))
            b += length
    return notes


MAJOR = {0, 2, 4, 5, 7, 9, 11}


def scale_of(root_pc, steps=MAJOR):
    return {(root_pc + s) % 12 for s in steps}


# ------------------------------------------------------------------ tracks

def track_title():
    """Title: D major, gentle harp arpeggios over a warm pad, bell melody."""
    bpm, bpb = 76, 4
    prog = [chord(c) for c in (
        ["D3", "A3", "D4", "F#4"], ["C#3", "A3", "E4", "A4"], ["B2", "F#3", "D4", "F#4"],
        ["G2", "D3", "B3", "D4"], ["F#2", "A3", "D4", "A4"], ["G2", "B3", "D4", "G4"],
        ["E2", "G3", "B3", "D4"], ["A2", "E3", "G3", "C#4"])]
    bars = 24
    tr = Track(bpm, bars * bpb)
    rng = np.random.default_rng(101)
    for bar in range(bars):
        ch = prog[bar % 8]
        b0 = bar * bpb
        for v in ch[1:]:
            tr.add(b0, pad(v, bpb * tr.beat, 0.55, seed=bar), pan=(v % 5 - 2) * 0.2, reverb=0.5)
        tr.add(b0, bass(ch[0] - 12 if ch[0] > n("D3") else ch[0], 2 * tr.beat, 0.9), reverb=0.15)
        tr.add(b0 + 2, bass(ch[0] - 12 if ch[0] > n("D3") else ch[0], 2 * tr.beat, 0.6), reverb=0.15)
        arp = [ch[1], ch[2], ch[3], ch[2] + 12, ch[3] + 12, ch[2] + 12, ch[3], ch[2]]
        for k, m in enumerate(arp):
            tr.add(b0 + k * 0.5, pluck(m, 0.9, 0.5 + 0.15 * (k == 0), bright=0.55),
                   pan=-0.35 + 0.1 * k, reverb=0.45)
    tones = [c for c in prog]
    mel = melody(rng, tones, scale_of(2), bpb, 16, n("F#5"), n("A6"), density=0.45)
    for beat, m, d in mel:
        tr.add(8 * bpb + beat, bell(m, d * tr.beat, 0.55, decay=1.0), pan=0.2, reverb=0.55)
    return tr.render(11)


def track_00():
    """Set 0: A minor, relaxed electric piano comping, soft bass and shaker."""
    bpm, bpb = 84, 4
    prog = [chord(c) for c in (
        ["A2", "G3", "C4", "E4", "B4"], ["D3", "F#3", "C4", "E4", "A4"],
        ["F2", "E3", "A3", "C4", "G4"], ["G2", "F3", "B3", "D4", "E4"],
        ["A2", "G3", "C4", "E4", "A4"], ["D3", "F#3", "C4", "E4", "B4"],
        ["F2", "E3", "A3", "C4", "E4"], ["E2", "G#3", "D4", "E4", "B4"])]
    bars = 32
    tr = Track(bpm, bars * bpb)
    rng = np.random.default_rng(202)
    for bar in range(bars):
        ch = prog[bar % 8]
        b0 = bar * bpb
        for hit, dur, vel in ((0.0, 1.4, 0.55), (2.5, 1.2, 0.42)):
            for v in ch[1:]:
                tr.add(b0 + hit, epiano(v, dur * tr.beat, vel), pan=((v * 7) % 5 - 2) * 0.15,
                       gain=0.55, reverb=0.35)
        for hit, off in ((0.0, 0), (1.5, 0), (2.0, 7), (3.0, 12)):
            mm = ch[0] + off
            tr.add(b0 + hit, bass(mm - 12 if mm >= n("E3") else mm, 0.45 * tr.beat, 0.8),
                   reverb=0.1)
        for k in range(8):
            if bar >= 8:
                tr.add(b0 + k * 0.5, shaker(0.8 if k % 2 else 0.35, k + bar),
                       pan=0.35, reverb=0.15)
    dorian = scale_of(9, {0, 2, 3, 5, 7, 9, 10})
    mel = melody(rng, prog, dorian, bpb, 8, n("E4"), n("E5"), density=0.5)
    for pas in (1, 3):
        for beat, m, d in mel:
            tr.add(pas * 8 * bpb + beat, flute(m, d * tr.beat * 0.95, 0.55), pan=-0.15, reverb=0.5)
    # a quiet marimba answer in the third pass
    for bar in range(16, 24):
        ch = prog[bar % 8]
        for k, m in enumerate((ch[2] + 12, ch[3] + 12, ch[4], ch[3] + 12)):
            tr.add(bar * bpb + 0.5 + k * 0.75, marimba(m, 0.3, 0.35), pan=0.4, reverb=0.35)
    return tr.render(22)


def track_01():
    """Set 1: F major waltz, plucked arpeggios, warm pad, music-box tune."""
    bpm, bpb = 96, 3
    prog = [chord(c) for c in (
        ["F2", "C4", "F4", "A4"], ["A2", "C4", "E4", "A4"], ["Bb2", "D4", "F4", "Bb4"],
        ["C3", "E4", "G4", "C5"], ["D3", "D4", "F4", "A4"], ["Bb2", "D4", "F4", "A4"],
        ["G2", "Bb3", "F4", "A4"], ["C3", "Bb3", "E4", "G4"])]
    bars = 48
    tr = Track(bpm, bars * bpb)
    rng = np.random.default_rng(303)
    for bar in range(bars):
        ch = prog[bar % 8]
        b0 = bar * bpb
        tr.add(b0, bass(ch[0], 1.5 * tr.beat, 0.8), reverb=0.15)
        tr.add(b0 + 1, pluck(ch[1], 0.8, 0.45), pan=-0.3, reverb=0.35)
        tr.add(b0 + 1, pluck(ch[2], 0.8, 0.40), pan=-0.1, reverb=0.35)
        tr.add(b0 + 2, pluck(ch[2], 0.8, 0.38), pan=0.1, reverb=0.35)
        tr.add(b0 + 2, pluck(ch[3], 0.8, 0.40), pan=0.3, reverb=0.35)
        if bar % 2 == 0:
            for v in ch[1:]:
                tr.add(b0, pad(v, 2 * bpb * tr.beat, 0.35, attack=1.5, bright=0.35, seed=bar),
                       pan=(v % 3 - 1) * 0.3, reverb=0.5)
    mel = melody(rng, prog, scale_of(5), bpb, 16, n("A4"), n("C6"), density=0.55)
    for pas in (1, 4):
        for beat, m, d in mel:
            tr.add(pas * 8 * bpb + beat, bell(m + 12, d * tr.beat, 0.40, decay=0.7), pan=0.25,
                   reverb=0.45)
    mel2 = melody(rng, prog, scale_of(5), bpb, 8, n("F4"), n("F5"), density=0.4)
    for beat, m, d in mel2:
        tr.add(3 * 8 * bpb + beat, flute(m, d * tr.beat, 0.45), pan=-0.2, reverb=0.5)
    return tr.render(33)


def track_02():
    """Set 2: Eb major, slow night pads, sparse celesta, an echoing arpeggio."""
    bpm, bpb = 60, 4
    prog = [chord(c) for c in (
        ["Eb2", "G3", "Bb3", "D4"], ["Eb2", "G3", "Bb3", "D4"],
        ["C2", "Eb3", "G3", "D4"], ["C2", "Bb3", "Eb4", "G4"],
        ["Ab1", "Eb3", "G3", "C4"], ["Ab1", "C3", "G3", "Eb4"],
        ["Bb1", "F3", "G3", "D4"], ["Bb1", "F3", "Ab3", "D4"])]
    bars = 24
    tr = Track(bpm, bars * bpb, tail=8.0)
    rng = np.random.default_rng(404)
    pent = {3, 5, 7, 10, 0}   # Eb major pentatonic
    for bar in range(bars):
        ch = prog[bar % 8]
        b0 = bar * bpb
        if bar % 2 == 0:
            for v in ch[1:]:
                tr.add(b0, pad(v, 2 * bpb * tr.beat, 0.6, attack=2.5, release=3.0, bright=0.3,
                               seed=bar), pan=(v % 5 - 2) * 0.25, reverb=0.7)
            tr.add(b0, bass(ch[0] + 12, 2 * bpb * tr.beat, 0.55), reverb=0.3)
        if bar >= 4:
            for k, m in enumerate((ch[1] + 12, ch[2] + 12, ch[3] + 12)):
                tr.add(b0 + 1 + k * 0.5, pluck(m, 1.5, 0.25, bright=0.4), pan=-0.4 + 0.4 * k,
                       reverb=0.6)
                tr.add(b0 + 1 + k * 0.5 + 0.75, pluck(m, 1.5, 0.10, bright=0.3),
                       pan=0.4 - 0.4 * k, reverb=0.7)
    beat = 2.0
    while beat < bars * bpb - 1:
        bar = int(beat // bpb)
        ch = prog[bar % 8]
        pcs = [m for m in range(n("Bb4"), n("Eb6") + 1) if m % 12 in pent]
        tones = [m for m in pcs if m % 12 in {c % 12 for c in ch}] or pcs
        m = tones[rng.integers(len(tones))]
        tr.add(beat, bell(m, 2.0, 0.35 + 0.15 * rng.random(), decay=1.6), pan=float(rng.uniform(-0.6, 0.6)),
               reverb=0.8)
        beat += float(rng.choice([1.5, 2.0, 2.5, 3.0, 4.0]))
    return tr.render(44, rt60=3.2)


def track_03():
    """Set 3: G major / E minor, marimba ostinato, soft pad and flute."""
    bpm, bpb = 104, 4
    prog = [chord(c) for c in (
        ["C3", "E4", "G4", "B4"], ["B2", "D4", "G4", "B4"], ["A2", "C4", "E4", "G4"],
        ["D3", "D4", "F#4", "A4"], ["E2", "D4", "G4", "B4"], ["C3", "E4", "G4", "B4"],
        ["A2", "C4", "E4", "G4"], ["D3", "C4", "G4", "A4"])]
    bars = 40
    tr = Track(bpm, bars * bpb)
    rng = np.random.default_rng(505)
    for bar in range(bars):
        ch = prog[bar % 8]
        b0 = bar * bpb
        pattern = [ch[1], ch[2], ch[3], ch[2], ch[1] + 12, ch[2], ch[3], ch[2]]
        for k, m in enumerate(pattern):
            tr.add(b0 + k * 0.5, marimba(m, 0.3, 0.5 if k % 4 == 0 else 0.34),
                   pan=0.3 if k % 2 else -0.3, reverb=0.3)
        for v in ch[1:]:
            tr.add(b0, pad(v - 12, bpb * tr.beat, 0.45, attack=0.8, release=1.2, bright=0.35,
                           seed=bar), pan=(v % 3 - 1) * 0.3, reverb=0.45)
        tr.add(b0, bass(ch[0] - 12 if ch[0] >= n("D3") else ch[0], 1.5 * tr.beat, 0.8), reverb=0.1)
        tr.add(b0 + 2.5, bass(ch[0] - 12 if ch[0] >= n("D3") else ch[0], 1.0 * tr.beat, 0.55),
               reverb=0.1)
    mel = melody(rng, prog, scale_of(7), bpb, 8, n("D5"), n("D6"), density=0.5)
    for pas in (1, 2, 4):
        for beat, m, d in mel:
            if pas == 2 and beat >= 4 * bpb:
                continue    # the second pass leaves room: only the first phrase
            tr.add(pas * 8 * bpb + beat, flute(m, d * tr.beat * 0.95, 0.5), pan=-0.1, reverb=0.45)
    return tr.render(55)


def master(x):
    """Common loudness: scale to MUSIC_RMS, softly limit peaks above MUSIC_PEAK."""
    x = x - x.mean(axis=0, keepdims=True)
    rms = math.sqrt(float((x ** 2).mean()))
    x = x * (MUSIC_RMS / rms)
    over_ = np.abs(x) > MUSIC_PEAK * 0.8
    if over_.any():
        knee = MUSIC_PEAK * 0.8
        top = MUSIC_PEAK - knee
        s = np.sign(x)
        a = np.abs(x)
        x = np.where(a > knee, s * (knee + top * np.tanh((a - knee) / top)), x)
    return x


def main():
    root = sys.argv[1]
    music_dir = sys.argv[2]
    snd = os.path.join(root, "sound")
    os.makedirs(snd, exist_ok=True)
    os.makedirs(music_dir, exist_ok=True)
    # loudness of the loudest 50 ms, in dBFS: a little above the music, the
    # hover tick softest because it sounds on every pass of the cursor
    effects = {"reverse": (fx_reverse, -16.5), "on": (fx_on, -21.0),
               "menu": (fx_menu, -16.0), "appear": (fx_appear, -18.0)}
    for name, (fn, target) in effects.items():
        write_wav(os.path.join(snd, name + ".eff"), normalise_effect(fn(), target))
    tracks = {"title": track_title, "00": track_00, "01": track_01, "02": track_02, "03": track_03}
    only = set(sys.argv[3:])
    for name, fn in tracks.items():
        if only and name not in only:
            continue
        write_wav(os.path.join(music_dir, name + ".wav"), master(fn()))


if __name__ == "__main__":
    main()
