#!/usr/bin/env python3
"""Synthesises the counter's sounds and encodes them as MP3 with the system's LAME library:
the chooser's chime (two soft sine tones) and the short low tone of a barcode that is not found.
    python3 assets/make_chime.py assets/mobe1.mp3
    python3 assets/make_chime.py --not-found assets/notfound.mp3"""
import ctypes
import math
import struct
import sys

RATE = 44100


def chime():
    samples = []
    for freq, start, length in ((880.0, 0.0, 0.35), (1318.5, 0.12, 0.45)):
        begin = int(start * RATE)
        for i in range(int(length * RATE)):
            t = i / RATE
            env = min(1.0, t / 0.005) * math.exp(-t * 7.0)
            idx = begin + i
            while len(samples) <= idx:
                samples.append(0.0)
            samples[idx] += 0.35 * env * math.sin(2 * math.pi * freq * t)
    return [max(-32767, min(32767, int(s * 32767))) for s in samples]


def not_found_tone():
    # Low and short, so it is told apart from the chime at once: 220 Hz for a fifth of a
    # second, a little of its octave for body, faded in and out without a click.
    length = 0.22
    samples = []
    for i in range(int(length * RATE)):
        t = i / RATE
        env = min(1.0, t / 0.008) * min(1.0, (length - t) / 0.04)
        s = math.sin(2 * math.pi * 220.0 * t) + 0.3 * math.sin(2 * math.pi * 440.0 * t)
        samples.append(0.4 * env * s)
    return [max(-32767, min(32767, int(s * 32767))) for s in samples]


def encode(pcm, path):
    lame = ctypes.CDLL("libmp3lame.so.0")
    lame.lame_init.restype = ctypes.c_void_p
    gf = ctypes.c_void_p(lame.lame_init())
    lame.lame_set_in_samplerate(gf, RATE)
    lame.lame_set_num_channels(gf, 1)
    lame.lame_set_mode(gf, 3)  # mono
    lame.lame_set_brate(gf, 64)
    if lame.lame_init_params(gf) < 0:
        raise SystemExit("lame_init_params failed")
    data = struct.pack("<%dh" % len(pcm), *pcm)
    buf = (ctypes.c_short * len(pcm)).from_buffer_copy(data)
    out = ctypes.create_string_buffer(int(1.25 * len(pcm)) + 7200)
    n = lame.lame_encode_buffer(gf, buf, buf, len(pcm), out, len(out))
    tail = ctypes.create_string_buffer(7200)
    m = lame.lame_encode_flush(gf, tail, len(tail))
    lame.lame_close(gf)
    if n < 0 or m < 0:
        raise SystemExit("encoding failed")
    with open(path, "wb") as f:
        f.write(out.raw[:n] + tail.raw[:m])


if __name__ == "__main__":
    args = sys.argv[1:]
    if args[:1] == ["--not-found"]:
        encode(not_found_tone(), args[1] if len(args) > 1 else "notfound.mp3")
    else:
        encode(chime(), args[0] if args else "mobe1.mp3")
