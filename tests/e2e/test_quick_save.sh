#!/usr/bin/env bash
# The developer quick save and load (F5 and F7 with "Debug") in a running
# game: the file has the saved-game layout with a picture of the property
# drawn by the window's GL context, and loading it puts the game back as it
# was saved, so saving again gives the same grid, props, numbers and picture.
source "$(dirname "$0")/lib.sh"

cd "$BUILD"
SAVE="$BUILD/SaveFiles/SaveTest.map"
rm -f "$SAVE"

# Through the menus into a new game.
start_game Debug
win=$(wait_for_window)
enter_new_game "$win"
screenshot playing "$win"
xdotool windowfocus --sync "$win" 2>/dev/null || true

press() { xdotool key --window "$win" "$1"; }
wait_for_file() {
    for _ in $(seq 1 100); do
        [ -f "$1" ] && return 0
        sleep 0.1
    done
    fail "$1 was not written"
}

press F5
wait_for_file "$SAVE"
sleep 0.5
cp "$SAVE" "$SHOTS/first.map"
screenshot saved "$win"

# The developer key that empties the purse, then the quick load.
press x
sleep 0.5
press F7
sleep 1
rm -f "$SAVE"
press F5
wait_for_file "$SAVE"
sleep 0.5
cp "$SAVE" "$SHOTS/second.map"
screenshot loaded "$win"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited: $(tail -n 5 "$SHOTS/game.err")"

python3 - "$SHOTS/first.map" "$SHOTS/second.map" "$SHOTS/picture.rgba" <<'PY' || fail "the saved files are not right"
import struct, sys
first, second = (open(p, "rb").read() for p in sys.argv[1:3])

def sections(b):
    assert b[:12] == b"Wraithly0.06", b[:12]
    w, h = struct.unpack_from("<ii", b, 12)
    assert (w, h) == (128, 128), (w, h)
    cells_end = 20 + 20 * w * h
    (prop_bytes,) = struct.unpack_from("<i", b, cells_end)
    picture = cells_end + 4 + prop_bytes
    trailer = picture + 262144
    assert len(b) == trailer + 400, (len(b), trailer + 400)
    assert b[trailer + 20:] == bytes(380), "the reserved bytes are not zero"
    energy, level, traits, awareness, ticks = struct.unpack_from("<IiIIi", b, trailer)
    return b[:picture], b[picture:trailer], (energy, level, awareness)

grid1, pic1, numbers1 = sections(first)
grid2, pic2, numbers2 = sections(second)
print("props:", (len(grid1) - 20 - 20 * 16384 - 4) // 24, "numbers:", numbers1, numbers2)
assert numbers1[0] > 0, "a new game starts with energy"
assert grid1 == grid2, "the grid or the props changed across the load"
assert numbers1 == numbers2, "energy, level or awareness did not come back"
assert pic1 == pic2, "the picture changed across the load"

px = lambda x, y: pic1[(y * 256 + x) * 4:(y * 256 + x) * 4 + 4]  # y = 0 is the bottom row
assert px(2, 2) == bytes([0, 0, 0, 255]), px(2, 2)
assert px(253, 253) == bytes([0, 0, 0, 255]), px(253, 253)
r, g, b, a = px(128, 131)  # the middle of the grid: grass
assert g > r and g > b and g > 40, (r, g, b, a)
open(sys.argv[3], "wb").write(pic1)
PY
convert -size 256x256 -depth 8 "rgba:$SHOTS/picture.rgba" -flip "$SHOTS/picture.png"

kill -TERM "$GAME_PID"
wait_for_exit
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after SIGTERM"
rm -f "$SAVE"
echo "ok"
