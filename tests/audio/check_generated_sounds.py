#!/usr/bin/env python3
"""Runs the sound generator twice into scratch folders and checks its work:
every named sound is made as plain 16-bit PCM at 44.1 kHz (the music in
stereo), each kind sits at its loudness with its peaks below its ceiling,
every music loop meets itself at the seam, twelve effects started at once
over any music keep 3 dB of headroom, and two runs give the same bytes."""
import filecmp
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
from array import array

FIXED = ["AudioTest.wav", "Interface_Accept.wav", "Interface_Cancel.wav", "Interface_Select.wav",
         "Interface_WellDone.wav", "Interface_Wrong.wav", "LevelUp.wav", "Lose.wav",
         "Music1.wav", "Terror1.wav", "Terror2.wav", "Terror3.wav"]
MUSIC = ["Music1.wav", "Terror1.wav", "Terror2.wav", "Terror3.wav"]
RATE = 44100

# (loudest 400 ms at least, at most, peak at most), dB below full scale.
# The levels are set by ear against each other: screams clearly over the
# music, traps and the ghost a little under the screams, the interface
# beside the music.
BANDS = {
    "music": (-27.0, -25.0, -9.0),
    "scream": (-24.5, -22.0, -15.0),
    "trap": (-26.0, -23.0, -12.0),
    "interface": (-27.0, -23.0, -11.0),
}
EFFECT_VOLUME = MUSIC_VOLUME = 0.75  # the channels' volumes in a fresh game
HEADROOM_DB = 3.0
POOL = 12  # effects the game plays at once


def kind_of(name):
    base = os.path.basename(name)
    if base in MUSIC:
        return "music"
    if base in FIXED:
        return "interface"
    if base.startswith(("Scream_", "Die_")):
        return "scream"
    return "trap"


def db(x):
    return 20.0 * math.log10(x) if x > 1e-12 else -240.0


def loudest_window_db(channels, rate):
    """RMS of the loudest 400 ms over all channels; a shorter sound whole."""
    n = len(channels[0])
    energy = [0.0] * (n + 1)
    for i in range(n):
        energy[i + 1] = energy[i] + sum(c[i] * c[i] for c in channels) / len(channels)
    w = min(n, int(0.4 * rate))
    best = max((energy[i + w] - energy[i]) / w for i in range(0, n - w + 1, max(1, rate // 100)))
    best = max(best, (energy[n] - energy[n - w]) / w)
    return 10.0 * math.log10(best) if best > 0 else -240.0


def seam_problems(name, channels, rate):
    """The loop's last 50 ms and first 50 ms at one level, and the jump from
    its last sample to its first no bigger than the largest jump inside."""
    out = []
    w = int(0.05 * rate)

    def rms(part):
        return math.sqrt(sum(v * v for c in part for v in c) / (w * len(part)))

    end, start = rms([c[-w:] for c in channels]), rms([c[:w] for c in channels])
    if abs(db(end) - db(start)) > 3.0:
        out.append(f"{name}: the loop ends at {db(end):.1f} dB and starts at {db(start):.1f} dB")
    for k, c in enumerate(channels):
        inside = max(abs(c[i] - c[i - 1]) for i in range(1, len(c)))
        seam = abs(c[0] - c[-1])
        if seam > inside:
            out.append(f"{name}: channel {k} jumps {seam:.4f} at the seam, more than anywhere inside ({inside:.4f})")
    return out


def headroom_problems(effects, music):
    """Twelve effects started in the same instant (the loudest twelve, and
    the screams twelve at a time, as a room full of visitors all scared at
    once) over every music track at points spread along it, each effect on
    both sides as a centred voice is at most: the peak stays 3 dB under
    full scale."""
    out = []
    ranked = sorted(effects, key=lambda k: -max(abs(v) for v in effects[k]))
    screams = sorted(k for k in effects if os.path.basename(k).startswith("Scream_"))
    groups = {"the loudest twelve effects": ranked[:POOL]}
    for i in range(0, len(screams), POOL):
        group = screams[i:i + POOL]
        if len(group) < POOL:
            group = (group + screams)[:POOL]
        groups[f"screams {i + 1}-{i + POOL}"] = group
    limit = 10 ** (-HEADROOM_DB / 20.0)
    for label, group in groups.items():
        n = max(len(effects[k]) for k in group)
        mix = [0.0] * n
        for k in group:
            for i, v in enumerate(effects[k]):
                mix[i] += EFFECT_VOLUME * v
        for track, channels in music.items():
            length = len(channels[0])
            worst = max(max(abs(mix[i] + MUSIC_VOLUME * c[(part * length // 8 + i) % length]) for i in range(n))
                        for part in range(8) for c in channels)
            if worst >= limit:
                out.append(f"{label} over {track} peak at {db(worst):.1f} dBFS")
    return out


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
    """Checks the header and the level; answers the channels as lists of
    samples in [-1, 1) (None when the file cannot be read) and the rate."""
    with open(path, "rb") as f:
        data = f.read()
    name = os.path.basename(path)
    if len(data) < 44 or data[0:4] != b"RIFF" or data[8:16] != b"WAVEfmt " or data[36:40] != b"data":
        problems.append(f"{name}: not a plain 44-byte WAVE header")
        return None, 0
    fmt_size, audio_format, channels, rate = struct.unpack("<IHHI", data[16:28])
    bits = struct.unpack("<H", data[34:36])[0]
    count = struct.unpack("<I", data[40:44])[0]
    kind = kind_of(name)
    want = 2 if kind == "music" else 1
    if (fmt_size, audio_format, channels, bits, rate) != (16, 1, want, 16, RATE):
        problems.append(f"{name}: expected 16-bit PCM, {want} ch at {RATE} Hz, got format {audio_format}, "
                        f"{channels} ch, {bits} bits at {rate} Hz")
        if (audio_format, bits) != (1, 16) or channels not in (1, 2) or rate <= 0:
            return None, rate  # cannot be read any further
    if count != len(data) - 44 or count % (2 * channels):
        problems.append(f"{name}: byte count {count} does not match the file ({len(data) - 44})")
        return None, rate
    pcm = array("h")
    pcm.frombytes(data[44:44 + count])
    if sys.byteorder != "little":
        pcm.byteswap()
    out = [[v / 32768.0 for v in pcm[k::channels]] for k in range(channels)]
    peak = max(max(abs(v) for v in c) for c in out)
    loud = loudest_window_db(out, rate)
    low, high, ceiling = BANDS[kind]
    if not low <= loud <= high:
        problems.append(f"{name}: loudness {loud:.1f} dB is outside the {kind} band {low} to {high}")
    if db(peak) > ceiling:
        problems.append(f"{name}: peak {db(peak):.1f} dBFS is above the {kind} ceiling {ceiling}")
    return out, rate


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
    effects, music = {}, {}
    with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
        assets, mods = generate(assetgen, content, first)
        for catalogue, name in sorted(expected, key=lambda e: e[1]):
            path = where(assets, mods, name, catalogue)
            if not os.path.isfile(path):
                problems.append(f"{name} (named by {catalogue or 'the game'}) was not made")
                continue
            channels, rate = check_wave(path, problems)
            if channels is None:
                continue
            if name in MUSIC:
                seconds = len(channels[0]) / rate
                if not 20.0 <= seconds <= 40.0:
                    problems.append(f"{name}: {seconds:.1f} s is not a 20-40 s loop")
                problems.extend(seam_problems(name, channels, rate))
                music[name] = channels
            elif kind_of(name) in ("scream", "trap"):
                effects[name] = channels[0]
        if effects and len(music) == len(MUSIC):
            problems.extend(headroom_problems(effects, music))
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
