#!/usr/bin/env bash
# Records the mix of a busy house and measures it: the soak's full house
# (35 rooms, a trap in each, the autoplayer haunting it) is filled for a few
# game minutes without sound, then played for SECONDS of wall time at eight
# times speed through OpenAL Soft's wave writer, exactly as the game mixes
# it at its starting volumes (the output limiter off, so clipping shows).
#
#   tests/audio/capture_mix.sh [BUILD_DIR] [SECONDS] [OUT.wav]
#
# Prints the peak, the loudest second and how much of the take came within
# 3 dB of full scale; exits 1 when the peak reaches -3 dBFS.
set -euo pipefail
build=${1:-build}
seconds=${2:-60}
out=${3:-$build/mix-capture.wav}
tool=$build/devtools/mix_capture
[ -x "$tool" ] || { echo "capture_mix: build mix_capture first (cmake --build $build --target mix_capture)" >&2; exit 2; }
[ -f "$build/Assets/Music1.wav" ] || { echo "capture_mix: no generated sounds in $build/Assets" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$(realpath -m "$out")
mkdir -p "$(dirname "$out")"
cat > "$work/alsoft.conf" <<CONF
[general]
drivers = wave
channels = stereo
sample-type = float32
frequency = 44100
output-limiter = false

[wave]
file = $out
CONF
cat > "$work/house.sim" <<SIM
seed 11
mode 6
zoom 2
energy 1000000
fullhouse 7 5
speed 8
autoplay 5 wild
soak 4
awareness 9000
SIM
ALSOFT_CONF="$work/alsoft.conf" WRAITHLY_PROBLEMS=stderr \
  "$tool" --assets "$build/Assets/" --seconds "$seconds" "$work/house.sim"
python3 - "$out" <<'PY'
import math, struct, sys
from array import array
data = open(sys.argv[1], "rb").read()
if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
    sys.exit("capture_mix: the take is not a WAVE file")
pos, fmt, pcm = 12, None, None
while pos + 8 <= len(data):
    tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
    body = data[pos + 8:pos + 8 + size]
    if tag == b"fmt ":
        fmt = struct.unpack("<HHIIHH", body[:16])
        if fmt[0] == 0xFFFE:  # extensible: the real format is in the sub-format
            fmt = (struct.unpack("<H", body[24:26])[0],) + fmt[1:]
    elif tag == b"data":
        pcm = body
    pos += 8 + size + (size & 1)
if fmt is None or pcm is None:
    sys.exit("capture_mix: the take has no format or no samples")
code, channels, rate, _, _, bits = fmt
if code == 3 and bits == 32:
    samples = array("f"); samples.frombytes(pcm[:len(pcm) // 4 * 4])
elif code == 1 and bits == 16:
    samples = array("h"); samples.frombytes(pcm[:len(pcm) // 2 * 2]); samples = [v / 32768.0 for v in samples]
else:
    sys.exit(f"capture_mix: cannot read format {code} at {bits} bits")
frames = len(samples) // channels
peak, loudest, near, full = 0.0, 0.0, 0, 0
second = rate * channels
for s in range(0, len(samples), second):
    part = samples[s:s + second]
    top = max(abs(v) for v in part)
    peak = max(peak, top)
    loudest = max(loudest, math.sqrt(sum(v * v for v in part) / len(part)))
    near += top >= 10 ** (-3 / 20)
    full += sum(1 for v in part if abs(v) >= 1.0)
db = lambda x: 20 * math.log10(x) if x > 0 else float("-inf")
print(f"capture_mix: {frames / rate:.1f} s at {rate} Hz, {channels} channels; peak {db(peak):.2f} dBFS, "
      f"loudest second {db(loudest):.1f} dB RMS, {near} seconds within 3 dB of full scale, {full} samples at full scale")
sys.exit(1 if db(peak) >= -3.0 else 0)
PY
