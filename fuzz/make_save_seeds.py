#!/usr/bin/env python3
"""Writes a few small saved games to start the ParseSave fuzzer from.

  fuzz/make_save_seeds.py DIR

A 2 x 2 grid with one prop in the current format, the same file in the
older format (no numbers), and one holding the awareness value the reader
ignores. Real saves are 128 x 128, but the reader takes any grid size, and
small grids leave the fuzzer more room to play with the structure.
"""
import os
import struct
import sys


def save(version, cells, props, numbers):
    out = bytearray(version)
    out += struct.pack("<ii", 2, 2)
    for c in cells:
        out += struct.pack("<5i", *c)
    out += struct.pack("<i", 24 * len(props))
    for index, x, y in props:
        out += struct.pack("<iidd", index, 0, x, y)
    out += bytes([0, 0, 0, 255]) * (256 * 256)
    if numbers is not None:
        trailer = bytearray(400)
        trailer[:20] = struct.pack("<IiIIi", *numbers)
        out += trailer
    return bytes(out)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    target = sys.argv[1]
    os.makedirs(target, exist_ok=True)
    cells = [(0, 0, 0, 0, 0), (4, 5, 0, 0, 1), (4, 0, 5, 2, 0), (1, 2, 2, 0, 0)]
    props = [(301, 510.0, 387.6190476190476)]
    seeds = {
        "current.map": save(b"Wraithly0.06", cells, props, (1500, 2, 5, 40, 3600)),
        "older.map": save(b"Wraithly0.05", cells, props, None),
        "ignored_awareness.map": save(b"Wraithly0.06", cells, [], (7, 0, 0, 234567890, 1)),
    }
    for name, data in seeds.items():
        with open(os.path.join(target, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
