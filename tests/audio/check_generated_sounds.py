#!/usr/bin/env python3
"""Runs the sound generator twice into scratch folders and checks its work."""
import json
import os
import struct
import subprocess
import sys
import tempfile
import filecmp

FIXED = ["AudioTest.wav", "Interface_Accept.wav", "Interface_Cancel.wav", "Interface_Select.wav",
         "Interface_WellDone.wav", "Interface_Wrong.wav", "LevelUp.wav", "Lose.wav",
         "Music1.wav", "Terror1.wav", "Terror2.wav", "Terror3.wav"]
MUSIC = ["Music1.wav", "Terror1.wav", "Terror2.wav", "Terror3.wav"]


def named_waves(path):
    found = set()

    def walk(node):
        if isinstance(node, dict):
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)
        elif isinstance(node, str) and node.lower().endswith(".wav"):
            found.add(node)

    with open(path, encoding="utf-8") as f:
        walk(json.load(f))
    return found


def where(assets, mods, name, catalogue):
    """Where the game finds a sound: a mod's own in its folder, the rest in the assets."""
    normal = os.path.normpath(name)
    if normal.startswith(".." + os.sep + "Mods" + os.sep):
        return os.path.join(mods, normal[len(".." + os.sep + "Mods" + os.sep):])
    if catalogue and os.path.basename(catalogue) == "ModData.json":
        return os.path.join(mods, os.path.basename(os.path.dirname(catalogue)), normal)
    return os.path.join(assets, normal)


def check_wave(path, problems):
    with open(path, "rb") as f:
        data = f.read()
    name = os.path.basename(path)
    if len(data) < 44 or data[0:4] != b"RIFF" or data[8:16] != b"WAVEfmt " or data[36:40] != b"data":
        problems.append(f"{name}: not a plain 44-byte WAVE header")
        return None
    fmt_size, audio_format, channels, rate = struct.unpack("<IHHI", data[16:28])
    bits = struct.unpack("<H", data[34:36])[0]
    count = struct.unpack("<I", data[40:44])[0]
    if (fmt_size, audio_format, channels, bits) != (16, 1, 1, 16):
        problems.append(f"{name}: expected 16-bit mono PCM, got format {audio_format}, {channels} ch, {bits} bits")
    if count != len(data) - 44 or count % 2:
        problems.append(f"{name}: byte count {count} does not match the file ({len(data) - 44})")
    samples = struct.unpack(f"<{count // 2}h", data[44:44 + count - count % 2])
    peak = max((abs(s) for s in samples), default=0) / 32768.0
    if peak < 0.1:
        problems.append(f"{name}: nearly silent (peak {peak:.3f})")
    return len(samples) / float(rate)


def generate(assetgen, content, root):
    assets, mods = os.path.join(root, "Assets"), os.path.join(root, "Mods")
    subprocess.run([assetgen, "--assets", assets, "--mods", mods, "--content", content, "--only", "sounds"],
                   check=True, stdout=subprocess.DEVNULL)
    return assets, mods


def main():
    assetgen, content = sys.argv[1], sys.argv[2]
    expected = {(None, n) for n in FIXED}
    catalogues = [os.path.join(content, "Sprites.json")]
    mods_dir = os.path.join(content, "mods")
    if os.path.isdir(mods_dir):
        for mod in sorted(os.listdir(mods_dir)):
            data = os.path.join(mods_dir, mod, "ModData.json")
            if os.path.isfile(data):
                catalogues.append(data)
    for catalogue in catalogues:
        if os.path.isfile(catalogue):
            expected |= {(catalogue, n) for n in named_waves(catalogue)}

    problems = []
    with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
        assets, mods = generate(assetgen, content, first)
        for catalogue, name in sorted(expected, key=lambda e: e[1]):
            path = where(assets, mods, name, catalogue)
            if not os.path.isfile(path):
                problems.append(f"{name} (named by {catalogue or 'the game'}) was not made")
                continue
            seconds = check_wave(path, problems)
            if name in MUSIC and seconds is not None and not 20.0 <= seconds <= 40.0:
                problems.append(f"{name}: {seconds:.1f} s is not a 20-40 s loop")
        generate(assetgen, content, second)
        comparison = filecmp.dircmp(first, second)
        stack = [comparison]
        while stack:
            c = stack.pop()
            if c.diff_files or c.left_only or c.right_only:
                problems.append(f"two runs differ in {c.left}: {c.diff_files + c.left_only + c.right_only}")
            # dircmp compares shallowly by size and time; compare the bytes.
            for f in c.common_files:
                if not filecmp.cmp(os.path.join(c.left, f), os.path.join(c.right, f), shallow=False):
                    problems.append(f"two runs made different bytes for {f}")
            stack.extend(c.subdirs.values())

    for p in problems:
        print("FAIL:", p)
    print(f"{len(expected)} sounds checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
