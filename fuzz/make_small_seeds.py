#!/usr/bin/env python3
"""Writes small hand-made seeds for the fuzz targets that read binary files
(and for the achievements file, which no build has until a game is played).

  fuzz/make_small_seeds.py CORPUS_ROOT

An atlas description, frame caches (none exist until the game or the data code has run once), a
tiny font and tiny WAVE files: small inputs let the fuzzer reach the header
checks quickly instead of spending its time copying sample bytes.
"""
import os
import struct
import sys


def frame_cache(frames, width, height):
    rects = [v for f in frames for v in f[0]]
    sources = [v for f in frames for v in f[1]]
    out = bytearray(b"HEAD2080")
    out += struct.pack("<IIII", 4 * len(rects), 4 * len(sources), width, height)
    out += struct.pack("<%df" % len(rects), *rects)
    out += struct.pack("<%df" % len(sources), *sources)
    return bytes(out)


def font(width, height, cell, bits):
    out = bytearray(b"\xbf\xf2")
    out += struct.pack("<iiii", width, height, cell, cell)
    out += bytes([bits, 32])
    out += bytes((i * 7) % cell + 1 for i in range(256))
    out += bytes((i * 31) & 255 for i in range(width * height * bits // 8))
    return bytes(out)


def wave(channels, rate, bits, samples):
    data = bytes((i * 13) & 255 for i in range(samples))
    block = channels * bits // 8
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, channels, rate, rate * block, block, bits) +
            b"data" + struct.pack("<I", len(data)) + data)


# One trimmed frame in the layout assetgen writes, for a short start.
ATLAS = """{"frames": {
	"Spook_0": {"frame": {"x": 2, "y": 4, "w": 30, "h": 28}, "rotated": false, "trimmed": true, "spriteSourceSize": {"x": 1, "y": 3, "w": 30, "h": 28}, "sourceSize": {"w": 32, "h": 32}}
},
"meta": {"image": "Atlas_Spook.png", "size": {"w": 64, "h": 32}, "scale": "1"}
}
"""


ACHIEVEMENTS = """{
    "Achievements": {
        "ACH_Reach_Level_4": "false",
        "ACH_Scare_One_Hundred": "true",
        "ACH_Meet_VIVIAN": "false",
        "ACH_Meet_GILDA": "true",
        "ACH_Scare_EXORCIST": "false",
        "ACH_Scare_REPORTER": "false",
        "ACH_Scare_POLICE": "false",
        "ACH_Scare_GHOSTHUNTER": "false",
        "ACH_From_A_Later_Build": "true"
    }
}
"""


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = sys.argv[1]
    seeds = {
        "fuzz_frame_cache": {
            "one.jsonf": frame_cache([((0, 0, 64, 96), (2, 3, 60, 90))], 64, 96),
            "two.jsonf": frame_cache([((0, 0, 32, 32), (0, 0, 32, 32)),
                                      ((32, 0, 30, 31), (1, 1, 30, 31))], 32, 32),
            "empty.jsonf": frame_cache([], 0, 0),
        },
        "fuzz_font": {
            "grey.bff": font(16, 16, 8, 8),
            "rgb.bff": font(8, 4, 4, 24),
            "rgba.bff": font(4, 4, 2, 32),
        },
        "fuzz_atlas_description": {
            "one.json": ATLAS.encode(),
        },
        "fuzz_achievements": {
            # The file as the game writes it: one entry per achievement.
            "written.json": ACHIEVEMENTS.encode(),
            "empty.json": b'{"Achievements": {}}',
            "nested.json": b'{"Achievements": {"ACH_Meet_GILDA": [[[{"x": [1]}]]]}}',
        },
        "fuzz_wave": {
            "mono8.wav": wave(1, 22050, 8, 32),
            "stereo16.wav": wave(2, 44100, 16, 64),
            "short.wav": wave(1, 8000, 16, 0),
        },
    }
    for target, files in seeds.items():
        os.makedirs(os.path.join(root, target), exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(root, target, "seed-small-" + name), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
