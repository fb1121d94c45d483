#!/usr/bin/env bash
# Installs the built game into a scratch prefix (with a space in its path,
# as a player's folder may have) and checks what a player gets: the
# launcher, the game tree, the menu entry and the icons. Then starts the
# game through the launcher, saves with the developer quick save, and checks
# that the save and the atlas caches landed in the player's own folder and
# that nothing was written into the installed tree.
set -euo pipefail
BUILD="${1:?build directory}"
SOURCE="${2:?source directory}"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$0" "$@"
fi

WORK=$(mktemp -d)
PREFIX="$WORK/game prefix"
DATA="$WORK/data"
GAME_PID=""
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill -9 "$GAME_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" > "$WORK/install.log" || fail "cmake --install failed: $(cat "$WORK/install.log")"

# ---- the layout
GAME="$PREFIX/lib/wraithly"
[ -x "$PREFIX/bin/wraithly" ] || fail "no launcher in bin/"
[ -x "$GAME/wraithly" ] || fail "no game executable in lib/wraithly/"
for f in Assets/Sprites.json Assets/Icon.png Assets/OpenVideo.mp4 Assets/TestFont.bff controller.vdf; do
  [ -f "$GAME/$f" ] || fail "lib/wraithly/$f is missing"
done
[ -d "$GAME/SaveFiles" ] || fail "no SaveFiles/ in the game tree"
# The atlas caches are the game's own scratch files, rebuilt on demand.
[ -z "$(find "$GAME/Assets" -name '*.jsonf')" ] || fail "atlas caches were installed"
for mod in "$SOURCE"/content/mods/*/; do
  name=$(basename "$mod")
  for f in ModData.json Thumbnail.png; do
    [ -f "$GAME/Mods/$name/$f" ] || fail "the example mod $name has no $f"
  done
done

DESKTOP="$PREFIX/share/applications/wraithly.desktop"
[ -f "$DESKTOP" ] || fail "no share/applications/wraithly.desktop"
expect_line() { grep -qxF "$1" "$DESKTOP" || fail "the menu entry lacks the line '$1'"; }
expect_line "Name=Wraithly"
expect_line "Exec=\"$PREFIX/bin/wraithly\""
expect_line "Icon=wraithly"
expect_line "Terminal=false"
grep -qE '^Categories=(.*;)?Game;(.*;)?StrategyGame;' "$DESKTOP" || fail "the menu entry is not in Game;StrategyGame;"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$DESKTOP" || fail "desktop-file-validate rejects the menu entry"
fi

for size in 32 48 64 128 256; do
  icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/wraithly.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  python3 - "$icon" "$size" <<'PY' || fail "$icon is not a ${size}x${size} PNG"
import struct, sys
data = open(sys.argv[1], "rb").read(32)
size = int(sys.argv[2])
assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
assert struct.unpack(">II", data[16:24]) == (size, size)
PY
done

# ---- the launcher: the game runs from the player's folder and saves there
touch "$WORK/installed"
sleep 1  # file times of anything written later must differ from the marker's
mkdir -p "$DATA"
HOME_DIR="$DATA/wraithly"

# Starts the installed game from elsewhere (the launcher finds its own
# way); waits until a new game runs.
cd "$WORK"
launch() {
  XDG_DATA_HOME="$DATA" WRAITHLY_START=play "$PREFIX/bin/wraithly" Debug > "$WORK/game.out" 2> "$WORK/game.err" &
  GAME_PID=$!
  for _ in $(seq 1 600); do
    grep -q "Developer start" "$WORK/game.out" 2>/dev/null && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early: $(tail -n 5 "$WORK/game.err")"
    sleep 0.1
  done
  fail "the installed game never reached a new game"
}
# Ends it the way a desktop does; the game must leave cleanly.
stop() {
  kill -TERM "$GAME_PID"
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  [ "$status" -eq 0 ] || fail "the game exited with $status"
}

launch
win=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1 || true)
[ -n "$win" ] || win=$(xdotool search --onlyvisible --name '^Wraithly$' | head -n 1)
SAVE="$HOME_DIR/SaveFiles/SaveTest.map"
for _ in $(seq 1 50); do
  xdotool key --window "$win" F5
  sleep 0.2
  [ -f "$SAVE" ] && break
done
[ -f "$SAVE" ] || fail "the quick save did not reach $SAVE: $(tail -n 3 "$WORK/game.err")"
head -c 12 "$SAVE" | grep -q "^Wraithly0.06" || fail "the save does not start with its version tag"
stop

[ -f "$HOME_DIR/wraithly" ] && [ ! -L "$HOME_DIR/wraithly" ] || fail "the player's folder has no copy of the game"
[ -n "$(find "$HOME_DIR/Assets" -name '*.jsonf' -type f)" ] || fail "no atlas cache was written in the player's Assets/"
# A mod's own sounds sit in its folder beside Assets/, where the sound store
# (which opens names in Assets/) reaches them as ../Mods/...
[ -f "$HOME_DIR/Assets/../Mods/WitchesCellar/Trap_Cauldron_1.wav" ] || fail "a mod's own sound is not beside Assets/"
written=$(find "$PREFIX" -newer "$WORK/installed")
[ -z "$written" ] || fail "the game wrote into the installed tree: $written"

# ---- a second start after an update took a file away, with a mod of the
# player's own and an edited copy of an example mod's file
rm "$GAME/Mods/GentleHaunting/Thumbnail.png"
mkdir -p "$HOME_DIR/Mods/MyHaunt"
echo '{"Info": {"Name": "Mine", "Description": "My own."}}' > "$HOME_DIR/Mods/MyHaunt/ModData.json"
rm "$HOME_DIR/Mods/GentleHaunting/ModData.json"
echo '{"Info": {"Name": "Edited", "Description": "Changed by the player."}}' > "$HOME_DIR/Mods/GentleHaunting/ModData.json"
launch
stop
[ ! -e "$HOME_DIR/Mods/GentleHaunting/Thumbnail.png" ] && [ ! -L "$HOME_DIR/Mods/GentleHaunting/Thumbnail.png" ] ||
  fail "a link to a file the update removed was kept"
grep -q Edited "$HOME_DIR/Mods/GentleHaunting/ModData.json" || fail "the player's edited mod file was replaced"
[ -f "$HOME_DIR/Mods/MyHaunt/ModData.json" ] || fail "the player's own mod went missing"
[ -f "$SAVE" ] || fail "the save went missing on the second start"
echo "install: layout, menu entry, icons and launcher are right"
