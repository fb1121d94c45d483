#!/usr/bin/env bash
# Builds one PNG that shows every generated picture with its name, so the art
# can be reviewed at a glance: first every visitor at the size it has in the
# house, named with its trait, then plain pictures as labelled thumbnails,
# animation atlases as strips of their frames (each frame put back at its
# untrimmed place, in atlas order), the intro movie as a strip of stills, and
# the review previews if assetgen wrote any.
#
#   scripts/contact-sheet.sh [BUILD_DIR] [OUTPUT.png]
#
# BUILD_DIR defaults to ./build; the sheet goes to BUILD_DIR/contact-sheet.png
# and, cut into screen-sized parts for reviewing piece by piece, into
# BUILD_DIR/contact-sheet/part-NN.png; the visitors alone go to
# BUILD_DIR/contact-sheet-visitors.png.
set -euo pipefail

build=${1:-build}
out=${2:-$build/contact-sheet.png}
assets=$build/Assets
[ -d "$assets" ] || { echo "contact-sheet: no $assets (build the assets first)" >&2; exit 1; }
for tool in montage convert python3; do
  command -v $tool >/dev/null || { echo "contact-sheet: needs $tool" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sections=()
font=DejaVu-Sans
bg='#4a4058'
thumb=176
cols=12
sheetWidth=$(( cols * (thumb + 16) ))

# --- the visitors side by side at the height they have in the house (an
# adult 40 px tall), each in three poses (standing, walking towards us and
# away), named with its trait, on a floor-coloured ground: the test of
# whether a player can tell every kind apart at a glance. Also written on
# its own beside the sheet.
visitors=$(dirname "$out")/$(basename "$out" .png)-visitors.png
if [ -f "$assets/Sprites.json" ]; then
  python3 - "$assets" "$work/visitors" <<'PY'
import json, os, subprocess, sys
assets, outdir = sys.argv[1], sys.argv[2]
os.makedirs(outdir, exist_ok=True)
with open(os.path.join(assets, "Sprites.json")) as fh:
    sprites = json.load(fh).get("Sprites", {})
ADULT_PX = 125.0   # an adult's standing height in the atlas frames
INGAME_PX = 40.0   # and in the house at the normal zoom
n = 0
for key, s in sprites.items():
    trait, atlas = s.get("Trait"), s.get("JsonName")
    starts = s.get("Frames") or []
    if not trait or not atlas or len(starts) < 12 or not os.path.isfile(os.path.join(assets, atlas)):
        continue
    with open(os.path.join(assets, atlas)) as fh:
        frames = list(json.load(fh)["frames"].values())
    page = os.path.join(assets, atlas[:-5] + ".png")
    poses = [starts[10], starts[3] + 1, starts[0] + 1]   # idle, walking down-left, walking up-left
    scale = INGAME_PX / ADULT_PX * 100
    cmd = ["convert", "-background", "none"]
    for k in poses:
        f = frames[k]
        r, src, size = f["frame"], f["spriteSourceSize"], f["sourceSize"]
        cmd += ["(", "-size", f'{size["w"]}x{size["h"]}', "xc:none", "(", page, "-crop",
                f'{r["w"]}x{r["h"]}+{r["x"]}+{r["y"]}', "+repage", ")", "-geometry",
                f'+{src["x"]}+{src["y"]}', "-composite", "-filter", "Triangle", "-resize", f"{scale}%", ")"]
    n += 1
    label = f'{s.get("Name", key)}\n{trait.replace("_", " ").lower()}'
    cmd += ["+append", "-set", "label", label, os.path.join(outdir, f"{n:02d}.png")]
    subprocess.run(cmd, check=True)
PY
  if ls "$work/visitors"/*.png >/dev/null 2>&1; then
    montage -font $font -pointsize 11 -fill white -background '#5a5064' "$work"/visitors/*.png \
      -geometry +10+6 -tile 9x -title "Visitors at house size, by trait" -depth 8 "$work/visitors.png"
    sections+=("$work/visitors.png")
    mkdir -p "$(dirname "$visitors")"
    cp "$work/visitors.png" "$visitors"
  fi
fi

# --- plain pictures: every PNG that is not an atlas page
mapfile -t atlases < <(cd "$assets" && for j in *.json; do
  [ -f "${j%.json}.png" ] && grep -q '"frames"' "$j" && echo "${j%.json}"; done | sort)
declare -A isAtlas=()
for a in "${atlases[@]}"; do isAtlas[$a]=1; done
singles=()
while IFS= read -r f; do
  name=$(basename "$f" .png)
  [ -n "${isAtlas[$name]:-}" ] || singles+=("$f")
done < <(find "$assets" -maxdepth 1 -name '*.png' | sort)
if [ -d "$build/Mods" ]; then
  while IFS= read -r f; do singles+=("$f"); done < <(find "$build/Mods" -name '*.png' | sort)
fi

if [ ${#singles[@]} -gt 0 ]; then
  montage -font $font -pointsize 13 -fill white -background "$bg" \
    -label '%t\n%wx%h' "${singles[@]}" -geometry ${thumb}x${thumb}+8+8 -tile ${cols}x \
    -title "Pictures (${#singles[@]})" "$work/singles.png"
  sections+=("$work/singles.png")
fi

# --- atlases: one strip of frames each, wrapped to the sheet's width
i=0
for a in "${atlases[@]}"; do
  i=$((i + 1))
  frames=$work/frames-$i
  mkdir -p "$frames"
  python3 - "$assets/$a.json" "$assets/$a.png" "$frames" <<'PY'
import json, subprocess, sys
desc, page, outdir = sys.argv[1], sys.argv[2], sys.argv[3]
with open(desc) as fh:
    frames = json.load(fh)["frames"]
items = frames.items() if isinstance(frames, dict) else ((f.get("filename", str(k)), f) for k, f in enumerate(frames))
cmd = ["convert", page, "-write", "mpr:page", "+delete"]
n = 0
for name, f in items:
    r, src, size = f["frame"], f.get("spriteSourceSize", {"x": 0, "y": 0}), f.get("sourceSize", f["frame"])
    w, h = (r["h"], r["w"]) if f.get("rotated") else (r["w"], r["h"])
    crop = ["(", "mpr:page", "-crop", f'{r["w"]}x{r["h"]}+{r["x"]}+{r["y"]}', "+repage"]
    if f.get("rotated"):
        crop += ["-rotate", "-90"]
    crop += [")"]
    cmd += ["(", "-size", f'{size["w"]}x{size["h"]}', "xc:none"] + crop + \
           ["-geometry", f'+{src["x"]}+{src["y"]}', "-composite", "-write", f"{outdir}/{n:04d}.png", "+delete", ")"]
    n += 1
cmd += ["-size", "1x1", "xc:none", "null:"]
if n:
    subprocess.run(cmd, check=True)
PY
  count=$(ls "$frames" | wc -l)
  [ "$count" -gt 0 ] || continue
  montage -font $font -pointsize 12 -fill white -background "$bg" "$frames"/*.png \
    -geometry 72x72+3+3 -tile $(( sheetWidth / 78 ))x -title "$a ($count frames)" "$work/atlas-$i.png"
  sections+=("$work/atlas-$i.png")
done

# --- the intro movie, one still a second
if [ -f "$assets/OpenVideo.mp4" ] && command -v ffmpeg >/dev/null; then
  mkdir -p "$work/movie"
  ffmpeg -loglevel error -i "$assets/OpenVideo.mp4" -vf "select='not(mod(n\,30))',scale=320:-1" \
    -vsync vfr "$work/movie/%02d.png"
  montage -font $font -pointsize 12 -fill white -background "$bg" -label 'frame %p' "$work"/movie/*.png \
    -geometry +6+6 -tile 6x -title "OpenVideo.mp4 (a still every 30 frames)" "$work/movie.png"
  sections+=("$work/movie.png")
fi

# --- previews written beside the assets for review
if [ -d "$build/previews" ] && ls "$build/previews"/*.png >/dev/null 2>&1; then
  montage -font $font -pointsize 14 -fill white -background "$bg" -label '%t' "$build/previews"/*.png \
    -geometry 1100x1100+8+8 -tile 2x -title "Previews" "$work/previews.png"
  sections+=("$work/previews.png")
fi

# ImageMagick refuses pictures taller than 16384 pixels; say so plainly
total=0
for f in "${sections[@]}"; do total=$(( total + $(identify -format '%h' "$f") )); done
if [ "$total" -gt 16000 ]; then
  echo "contact-sheet: the sheet would be $total px tall; make the thumbnails smaller" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"
convert -background "$bg" "${sections[@]}" -gravity northwest -append +repage -depth 8 "$out"
parts=$(dirname "$out")/$(basename "$out" .png)
rm -rf "$parts"
mkdir -p "$parts"
convert "$out" +repage -crop ${sheetWidth}x1600 +repage -depth 8 +adjoin "$parts/part-%02d.png"
echo "contact sheet: $out ($(identify -format '%wx%h' "$out")), parts in $parts/, visitors in $visitors"
