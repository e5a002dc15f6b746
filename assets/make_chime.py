#!/usr/bin/env python3
"""Synthesises the chooser's chime (two soft sine tones) and encodes it as MP3 with the
system's LAME library: python3 assets/make_chime.py assets/mobe1.mp3"""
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
    encode(chime(), sys.argv[1] if len(sys.argv) > 1 else "mobe1.mp3")
