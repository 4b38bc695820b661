"""Cuts a 44100 Hz mono 16-bit WAV capture of vornrun into tones and rests.

Every tone the interpreter writes starts and ends at a sample of value 0 (its ramps), so two
tones that follow each other meet in a run of at least two zero samples, and a rest is a
longer run of zeros. Each piece is measured: its frequency from the zero crossings, its
length in milliseconds and its volume from the peak amplitude.
"""
import array
import sys
import wave

RATE = 44100
FULL_AMPLITUDE = 24000  # the peak of a tone at volume 100
RAMP = 132              # samples of each ramp
REST_MIN = 44           # a run of zeros this long (1 ms) is a rest


def read_samples(path):
    with wave.open(path, "rb") as w:
        if (w.getframerate(), w.getnchannels(), w.getsampwidth()) != (RATE, 1, 2):
            raise ValueError("%s: not 44100 Hz mono 16-bit" % path)
        data = array.array("h")
        data.frombytes(w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return data


def zero_runs(s):
    """(start, end) of every run of two or more zero samples."""
    runs = []
    i, n = 0, len(s)
    while i < n:
        if s[i] != 0:
            i += 1
            continue
        j = i
        while j < n and s[j] == 0:
            j += 1
        if j - i >= 2 or i == 0 or j == n:
            runs.append((i, j))
        i = j
    return runs


def frequency(s, a, b):
    """Hz from the interpolated zero crossings of s[a:b]."""
    crossings = []
    last = None
    for i in range(a, b):
        x = s[i]
        if x == 0:
            continue
        if last is not None and (x > 0) != (s[last] > 0):
            x0 = s[last]
            crossings.append(last + (i - last) * x0 / (x0 - x))
        last = i
    if len(crossings) < 2:
        return 0.0
    return (len(crossings) - 1) / 2 / ((crossings[-1] - crossings[0]) / RATE)


def measure(s, a, b):
    inner_a, inner_b = (a + RAMP, b - RAMP) if b - a > 4 * RAMP else (a, b)
    peak = max(abs(x) for x in s[inner_a:inner_b])
    return frequency(s, inner_a, inner_b), round(peak * 100 / FULL_AMPLITUDE)


def to_ms(sample):
    return round(sample * 1000 / RATE)


def pieces(s):
    """[(hz, ms, volume)], a rest as (0, ms, 0); neighbouring rests are one rest."""
    cuts = []  # (sample, rest follows)
    for start, end in zero_runs(s):
        if end - start >= REST_MIN or start == 0 or end == len(s):
            # The tone before keeps its last zero sample, the tone after its first.
            cuts.append((start + 1 if start > 0 else 0, True))
            cuts.append((end - 1 if end < len(s) else end, False))
        else:
            cuts.append(((start + end) // 2, False))
    if not cuts or cuts[0][0] > 0:
        cuts.insert(0, (0, False))
    if cuts[-1][0] < len(s):
        cuts.append((len(s), False))
    out = []
    for (a, rest), (b, _) in zip(cuts, cuts[1:]):
        ms = to_ms(b) - to_ms(a)
        if ms <= 0:
            continue
        if rest:
            hz, vol = 0, 0
        else:
            hz, vol = measure(s, a, b)
        if vol == 0:
            hz = 0
        if hz == 0 and out and out[-1][0] == 0:
            out[-1] = (0, out[-1][1] + ms, 0)
        else:
            out.append((round(hz, 1), ms, vol))
    return out


if __name__ == "__main__":
    for piece in pieces(read_samples(sys.argv[1])):
        print("%8.1f Hz %6d ms  volume %3d" % piece)
