#!/usr/bin/env bash
# Bob's lesson as a new player meets it, in a wide window (1280 x 720) and
# in an old square one (800 x 600): a new game in slot C, and every order
# followed by looking at the screen for what it points at
# (lesson_player.py): the glowing spot, the bar at the bottom, the mode
# button the bobbing arrow points at, whoever the game rims as within the
# ghost's reach. Nothing of the game's insides is read. The lesson must be
# over within eight minutes at the game's own pace, with a dozen Boos at
# most on the exorcist, and each order must name the control it points at.
#
# The screenshots of every step stay in $BUILD/e2e-shots as
# lesson-WxH-NN-step.png; slot C's file is put back as it was.
source "$(dirname "$0")/lib.sh"
HERE="$(cd "$(dirname "$0")" && pwd)"
SOURCE="$(cd "$HERE/../.." && pwd)"
cd "$BUILD"
WORK=$(mktemp -d)
SLOT="$BUILD/SaveFiles/SaveGameC.map"
[ -e "$SLOT" ] && cp "$SLOT" "$WORK/slot-c.map"
restore() {
    cleanup
    rm -f "$SLOT"
    [ -e "$WORK/slot-c.map" ] && cp "$WORK/slot-c.map" "$SLOT"
    rm -rf "$WORK"
}
trap restore EXIT

# Each order names the control it points at, where it stands: the names
# are the data's (the first scare of the ghost) and the labels the game
# writes beside its pointing arrow.
python3 -B -I -S - "$SOURCE/content/Sprites.json" <<'EOF' || fail "an order does not name what it points at"
import json, sys
data = json.load(open(sys.argv[1]))
phrases = data["TranslationMatrix"]
boo = min(data["PlayerTraits"].values(), key=lambda t: t["Index"])["Name"]
orders = {
    "CLICK_ON_THE_END": ["glowing spot"],
    "SELECT_YOUR_SCARE_TYPE_FROM": [boo, "bar at the bottom"],
    "SELECT_A_SCARE_TRAP_FROM": ["bar at the bottom"],
    "PLACE_THE_TRAP_INSIDE_YOUR_HOUSE": ["glowing spot"],
    "TILE_MODE_FROM_THE_BAR": ["Tile Mode", "on the right"],
    "THIS_IS_THE_TILE_MODE": ["Tile Mode"],
    "THIS_IS_NO_TILE_MODE": ["Tile Mode", "on the right"],
    "SELECT_A_TILE_FROM_BELOW": ["bar at the bottom"],
    "THIS_IS_DOOR_MODE": ["Door Mode"],
    "NOT_DOOR_MODE": ["Door Mode", "on the right"],
    "PLACE_THREE_PROPS_AROUND": ["Prop Mode", "on the right"],
    "SCARE_THE_EXORCIST": ["Ghost Mode", "on the right", boo],
    "SCARE_THE_EXORCIST_AGAIN": [boo],
    "THE_FUZZ": [boo],
}
bad = [f"{key}: {phrases.get(key)!r} lacks {name!r}" for key, names in orders.items() for name in names
       if name not in phrases.get(key, "")]
# No order sends the player to the bottom for a mode button.
bad += [f"{key}: {phrases[key]!r}" for key in orders if "Mode" in phrases[key] and "bottom" in phrases[key]]
print("\n".join(bad))
sys.exit(1 if bad else 0)
EOF

play_lesson() {  # play_lesson WIDTH HEIGHT
    local WIDTH=$1 HEIGHT=$2 w h r g b found started out boos
    rm -f "$SLOT"
    start_game
    win=$(wait_for_window)
    sleep 0.5
    win=$(xdotool search --onlyvisible --name '^Wraithly$' | head -n 1)
    xdotool windowmove "$win" 0 0
    xdotool windowsize "$win" "$WIDTH" "$HEIGHT"
    sleep 0.5
    read -r w h < <(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    [ "$w $h" = "$WIDTH $HEIGHT" ] || fail "the window is ${w}x$h, not ${WIDTH}x$HEIGHT"
    source "$HERE/screen.sh"
    # Past the intro to the menu (its red quit button), Free Play, slot C
    # (bright once chosen), Play.
    found=""
    for _ in $(seq 1 240); do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited: $(tail -n 5 "$SHOTS/game.err")"
        xdotool key --window "$win" Return
        sleep 0.5
        screenshot lesson-probe "$win"
        if menu_shown "$SHOTS/lesson-probe.png"; then found=yes; break; fi
    done
    [ -n "$found" ] || fail "the main menu did not appear"
    sleep 1
    click 50 17.34 0.5
    found=""
    for _ in $(seq 1 60); do
        click 50 0 0.5
        screenshot lesson-probe "$win"
        read -r r g b < <(mean_colour "$SHOTS/lesson-probe.png" 46 10 54 14)
        if [ "$b" -gt 90 ] && [ "$b" -gt "$g" ]; then found=yes; break; fi
    done
    [ -n "$found" ] || fail "slot C could not be chosen"
    local H
    H=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { print (w > h) ? 100 * h / w : 100 }')
    started=$(date +%s)
    click -33.33 "$(awk -v h="$H" 'BEGIN { print -0.75 * h }')" 0
    out=$(python3 -B -I -S "$HERE/lesson_player.py" "$win" "$WIDTH" "$HEIGHT" "$WORK" "$SHOTS" \
        "lesson-${WIDTH}x$HEIGHT" 480 2> "$SHOTS/lesson-${WIDTH}x$HEIGHT-player.log") || fail "the lesson in ${WIDTH}x$HEIGHT was not finished: $out"
    echo "$out"
    local took=$(($(date +%s) - started))
    boos=$(echo "$out" | sed -n 's/^BOOS exorcist \([0-9]*\).*/\1/p')
    [ -n "$boos" ] || fail "no count of Boos in ${WIDTH}x$HEIGHT"
    echo "${WIDTH}x$HEIGHT: the lesson took $took s, $boos Boos on the exorcist"
    [ "$took" -lt 480 ] || fail "the lesson took $took s in ${WIDTH}x$HEIGHT"
    [ "$boos" -le 12 ] || fail "the exorcist took $boos Boos in ${WIDTH}x$HEIGHT"
    kill -TERM "$GAME_PID"
    wait_for_exit
    [ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after SIGTERM"
}

for size in ${LESSON_SIZES:-1280x720 800x600}; do
    play_lesson "${size%x*}" "${size#*x}"
done
rm -f "$SHOTS/lesson-probe.png"
echo "ok"
