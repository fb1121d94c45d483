#!/usr/bin/env bash
# A new player's first session, with real X input in a 1280 x 720 window:
# the intro for a moment, skipped; Free Play, slot A, Play; Bob's lesson
# followed order by order to its end (the ghost to the end of the path and
# a Boo, the three hidden teenagers chased with the camera dragged, the
# first trap, Tile mode and a room of creaky floorboards, Door mode and a
# door, Prop mode and three lamps, the exorcist scared once, then chased
# with the view dragged after her and scared a handful of times until she
# dies, and the police officer who comes for her scared off), his closing
# words, the level the lesson reached. Then the game proper: Bob's help
# with new visitors off in the options (seen off there), two more rooms
# with doors, a lamp and a trap in each, which makes reputation level 2
# (Bob announces it), the ghost sent to the path, 8x speed (its label
# seen), a Boo next to a visitor seen to take its toll of their health,
# the options' save into slot A, the menu, slot A played again and its
# house found, and the menu's Quit. Bob is clicked past wherever he turns
# up.
#
# The chase reads the screen as a player does: with the pointer on Boo in
# the bar the game rims everyone within its reach in their health colour
# (playthrough_look.py, playthrough_chase.py).
#
# The screenshots stay in $BUILD/e2e-shots as playthrough-*.png; the slot
# files in $BUILD/SaveFiles are put back as they were.
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib.sh"
source "$HERE/screen.sh"
cd "$BUILD"

WIDTH=1280
HEIGHT=720
P=playthrough
WORK=$(mktemp -d)
SAVES_BEFORE="$WORK/saves-before"
mkdir -p "$SAVES_BEFORE"
cp -a SaveFiles/. "$SAVES_BEFORE/" 2>/dev/null || true
rm -f SaveFiles/SaveGameA.map
restore_saves() {
    # What the window showed when the test ended, for a failure's reader.
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null && [ -n "${win:-}" ]; then
        import -window "$win" "$SHOTS/$P-last.png" 2>/dev/null || true
    fi
    cleanup
    # The slot, and the achievements the levels unlocked, go again.
    local f
    for f in SaveFiles/*; do
        [ -e "$f" ] && [ ! -e "$SAVES_BEFORE/$(basename "$f")" ] && rm -f "$f"
    done
    cp -a "$SAVES_BEFORE/." SaveFiles/ 2>/dev/null || true
    rm -rf "$WORK"
}
trap restore_saves EXIT

started=$(date +%s)
say() { echo "[$(($(date +%s) - started))s] $*"; }
alive() { kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(tail -n 5 "$SHOTS/game.err")"; }

# Quick looks are kept uncompressed in the work folder; the pictures worth
# keeping go to $SHOTS as PNG.
look() { import -window "$win" -depth 8 "$WORK/$1.ppm"; }
# Only a rectangle of the window (width x height + left + top, in pixels).
glance() { import -window "$win" -crop "$2" +repage -depth 8 "$WORK/$1.ppm"; }
keep() { convert "$WORK/$1.ppm" "$SHOTS/$P-$1.png"; }
# Pixels differing between the same window-pixel rectangle of two looks.
region_diff() {
    convert "$WORK/$1.ppm" -crop "$3" +repage "$WORK/diff-a.ppm"
    convert "$WORK/$2.ppm" -crop "$3" +repage "$WORK/diff-b.ppm"
    { compare -metric AE -fuzz 12% "$WORK/diff-a.ppm" "$WORK/diff-b.ppm" null: 2>&1 || true; } |
        awk 'NR == 1 { if ($1 + 0 == $1) printf "%d\n", $1; else print 999999999 }'
}
# Pixels differing between two glances at the same rectangle.
glance_diff() {
    { compare -metric AE -fuzz 12% "$WORK/$1.ppm" "$WORK/$2.ppm" null: 2>&1 || true; } |
        awk 'NR == 1 { if ($1 + 0 == $1) printf "%d\n", $1; else print 999999999 }'
}
# "r g b" (0-255) of a window-pixel rectangle of a look.
region_colour() {
    convert "$WORK/$1.ppm" -crop "$2" +repage -scale '1x1!' \
        -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n" info:
}
# Whoever the game draws with a rim in their health colour: "COUNT X Y
# ... RED GREEN" of the biggest group, or "0" (playthrough_look.py).
reach() { python3 -B -I -S "$HERE/playthrough_look.py" reach "$WORK/$1.ppm"; }
# Near-white pixels of a window-pixel rectangle of a look (text).
bright() { local shot=$1; shift; python3 -B -I -S "$HERE/playthrough_look.py" bright "$WORK/$shot.ppm" "$@"; }
press_at() { xdotool mousemove --window "$win" "$1" "$2"; sleep 0.15; xdotool click --window "$win" 1; }
# Left or right button drag between two window pixels, in small moves.
drag() {
    local button=$1 x0=$2 y0=$3 x1=$4 y1=$5 i
    xdotool mousemove --window "$win" "$x0" "$y0"
    sleep 0.15
    xdotool mousedown "$button"
    sleep 0.15
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$win" $((x0 + (x1 - x0) * i / 8)) $((y0 + (y1 - y0) * i / 8))
        sleep 0.06
    done
    sleep 0.2
    xdotool mouseup "$button"
    sleep 0.3
}

# The camera as this test moves it (the game's own numbers: the world
# point at the window centre, negated) and the zoom; cells to pixels.
CX=-567.776442
CY=-362.694311
ZOOM=1
cell_px() {
    awk -v c="$1" -v r="$2" -v cx="$CX" -v cy="$CY" -v z="$ZOOM" 'BEGIN {
        x = (10 * (c - r) + cx) / z; y = (5.034013605442177 * (c + r) + cy) / z;
        printf "%d %d\n", 640 + 6.4 * x + 0.5, 360 - 6.4 * y + 0.5 }'
}
press_cell() { local x y; read -r x y < <(cell_px "$1" "$2"); press_at "$x" "$y"; }
# A right-button drag by whole pixels moves the camera by exactly that
# much at zoom 1.
move_camera() {
    local x0=$1 y0=$2 x1=$3 y1=$4
    drag 3 "$x0" "$y0" "$x1" "$y1"
    CX=$(awk -v c="$CX" -v d=$((x1 - x0)) 'BEGIN { printf "%.6f", c + d / 6.4 }')
    CY=$(awk -v c="$CY" -v d=$((y1 - y0)) 'BEGIN { printf "%.6f", c - d / 6.4 }')
}

# The head-up display at 1280 x 720: the first item of the bar, and the
# mode buttons, clicked left of the strip along the edge where the pointer
# would scroll the view.
ITEM_Y=662
item_x() { echo $((156 + 81 * $1)); }
MODE_X=1235
GHOST_Y=538
TRAP_Y=480
PROP_Y=422
TILE_Y=365
DOOR_Y=307

# Bob: his jacket, below his tie, stands in the same place whenever he has
# slid in; his words fill the right half of the box.
TORSO=170x90+250+390
TEXT=560x470+640+70
BOB_REF=""
bob_here() {
    [ -n "$BOB_REF" ] || return 1
    glance bob-torso "$TORSO"
    [ "$(glance_diff bob-torso bob-ref)" -lt 600 ]
}
# Waits (up to $1 seconds) until Bob stands still in his place.
wait_for_bob() {
    local until=$(($(date +%s) + $1))
    while [ "$(date +%s)" -le "$until" ]; do
        alive
        if bob_here; then
            sleep 0.3
            bob_here && return 0
        fi
        sleep 0.5
    done
    return 1
}
# Clicks through his speech page by page, each click only once the last
# one has shown (a new page, or Bob sliding away); returns when he is gone,
# or once he has turned LIMIT pages: when another speech follows at once
# he stays where he is and only his words change. SPEECH_PAGES counts the
# clicks that turned a page.
SPEECH_PAGES=0
speech_past() {
    local limit=${1:-99} clicks=0 t moved
    SPEECH_PAGES=0
    glance speech-before "$TEXT"
    bob_here || fail "speech_past without Bob"
    while [ $clicks -lt 12 ]; do
        clicks=$((clicks + 1))
        press_at 900 300
        moved=""
        for t in $(seq 1 12); do
            sleep 0.4
            if ! bob_here; then
                # Gone, or going: make sure he does not come back to the
                # same place at once.
                sleep 0.6
                bob_here || { SPEECH_PAGES=$((SPEECH_PAGES + 1)); return 0; }
            fi
            glance speech-after "$TEXT"
            if [ "$(glance_diff speech-before speech-after)" -gt 400 ]; then moved=yes; break; fi
        done
        if [ -n "$moved" ]; then
            SPEECH_PAGES=$((SPEECH_PAGES + 1))
            [ "$SPEECH_PAGES" -ge "$limit" ] && return 0
            cp "$WORK/speech-after.ppm" "$WORK/speech-before.ppm"
        fi
    done
    fail "Bob's speech did not end after $clicks clicks"
}
# Waits for Bob, keeps the picture of him speaking, clicks him away.
hear_bob() {  # hear_bob NAME SECONDS [PAGES]
    wait_for_bob "$2" || fail "Bob did not come to speak ($1)"
    look "$1"
    keep "$1"
    speech_past "${3:-99}"
    say "Bob spoke ($1, $SPEECH_PAGES pages)"
}

# Waits (ten seconds at most) until Bob has slid away: what his corner of
# the window shows stays the same between two looks, and the dimming that
# came with him has gone.
BOB_AREA=420x330+60+390
bob_gone() {
    glance bob-area "$BOB_AREA"
    for _ in $(seq 1 25); do
        sleep 0.4
        glance bob-area-now "$BOB_AREA"
        [ "$(glance_diff bob-area bob-area-now)" -lt 300 ] && return 0
        cp "$WORK/bob-area-now.ppm" "$WORK/bob-area.ppm"
    done
}

# Before a click that matters in the game proper: Bob, if he has slid in
# (a new level is announced even with his help off), is clicked past.
bob_clear() {
    if bob_here; then
        speech_past
        say "Bob turned up and was clicked past ($SPEECH_PAGES pages)"
    fi
}

# The camera back to a place it was at, by right-button drags of whole
# pixels, each short enough to stay inside the window.
camera_to() {
    local dx dy sx sy
    read -r dx dy < <(awk -v c="$CX" -v d="$CY" -v x="$1" -v y="$2" 'BEGIN {
        printf "%d %d\n", (x - c) * 6.4 + (x > c ? 0.5 : -0.5), (d - y) * 6.4 + (d > y ? 0.5 : -0.5) }')
    while [ "$dx" -ne 0 ] || [ "$dy" -ne 0 ]; do
        sx=$dx sy=$dy
        [ "$sx" -gt 800 ] && sx=800
        [ "$sx" -lt -800 ] && sx=-800
        [ "$sy" -gt 360 ] && sy=360
        [ "$sy" -lt -360 ] && sy=-360
        move_camera $((640 - sx / 2)) $((360 - sy / 2)) $((640 - sx / 2 + sx)) $((360 - sy / 2 + sy))
        dx=$((dx - sx)) dy=$((dy - sy))
    done
}

# The options overlay: its lines are bright text while it is open; the
# line of Bob's help is dimmed while his help is off.
GEAR_X=58
GEAR_Y=76
HINTS_LINE=260x26+510+279
HELP_LINE=320x26+470+343
EDGE_LINE=260x26+510+375
overlay_open() {
    local hints edge
    read -r hints edge < <(bright "$1" $HINTS_LINE $EDGE_LINE)
    [ "$hints" -gt 200 ] && [ "$edge" -gt 200 ]
}
# Opens the overlay (Bob clicked past first) and waits until it has risen
# into place; answers false when it did not open.
options_up() {
    local t
    bob_clear
    look options
    overlay_open options && return 0
    press_at $GEAR_X $GEAR_Y
    for t in $(seq 1 15); do
        sleep 0.4
        look options
        if overlay_open options; then
            sleep 0.4
            look options
            return 0
        fi
    done
    return 1
}
# Closes it with a click on the empty panel beside its lines.
options_down() {
    local attempt t
    for attempt in 1 2 3; do
        bob_clear
        press_at 1152 356
        for t in $(seq 1 8); do
            sleep 0.4
            look options-closing
            overlay_open options-closing || return 0
        done
    done
    return 1
}
# Bob's introductions of new kinds of visitors off. He takes every click
# while he speaks, and a new kind can turn up at any moment, so each step
# is looked at before the next: the overlay open, the help line dimmed,
# the overlay closed.
help_off() {
    local attempt
    for attempt in 1 2 3 4; do
        alive
        options_up || continue
        if [ "$(bright options $HELP_LINE)" -gt 200 ]; then
            press_at 630 356
            sleep 0.8
            look options
        fi
        if overlay_open options && [ "$(bright options $HELP_LINE)" -lt 30 ]; then
            convert "$WORK/options.ppm" "$SHOTS/$P-help-off.png"
            options_down || fail "the options overlay did not close"
            return 0
        fi
        options_down || true
    done
    fail "Bob's help could not be switched off in the options"
}

# The chosen prop or trap put on a cell. A click on a visitor standing
# there would show what they think instead, so the pointer rests on the
# cell first: the game rims whoever is under it, and the click waits until
# nobody is. A visitor who lingers on it sends the piece to the next cell
# given ("COL ROW" each), as a player would put it beside them.
place_at() {
    local x y rim cells=("$@") k
    for k in $(seq 0 17); do
        bob_clear
        read -r x y < <(cell_px ${cells[$((k % ${#cells[@]}))]})
        xdotool mousemove --window "$win" "$x" "$y"
        sleep 0.3
        look place
        read -r rim _ < <(reach place)
        if [ "$rim" -lt 8 ]; then
            xdotool click --window "$win" 1
            sleep 0.5
            return 0
        fi
        sleep 1
    done
    keep place
    fail "visitors would not leave cells $*"
}

# ---------------------------------------------------------------- start
start_game
win=$(wait_for_window)
sleep 0.5
win=$(xdotool search --onlyvisible --name '^Wraithly$' | head -n 1)
xdotool windowmove "$win" 0 0
xdotool windowsize "$win" $WIDTH $HEIGHT
sleep 0.5
read -r w h < <(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
[ "$w $h" = "$WIDTH $HEIGHT" ] || fail "the window is ${w}x$h, not ${WIDTH}x$HEIGHT"

# The loading screen (its frame of drips along the top), then the movie,
# which fills the window and has no such frame.
found=""
for _ in $(seq 1 200); do
    alive
    look loading
    lit=$(convert "$WORK/loading.ppm" -format "%[fx:maxima]" info:)
    awk -v m="$lit" 'BEGIN { exit !(m > 0.2) }' && { found=yes; break; }
    sleep 0.1
done
[ -n "$found" ] || fail "nothing was drawn"
keep loading
found=""
for _ in $(seq 1 240); do
    alive
    sleep 0.25
    look intro
    [ "$(region_diff loading intro 1280x24+0+0)" -gt 12000 ] && { found=yes; break; }
done
[ -n "$found" ] || fail "the intro movie did not start"
sleep 1.5
look intro
keep intro
menu_shown "$WORK/intro.ppm" && fail "the intro looks like the menu"
say "intro playing"
xdotool key --window "$win" x
found=""
for _ in $(seq 1 60); do
    sleep 0.3
    look menu
    menu_shown "$WORK/menu.ppm" && { found=yes; break; }
done
[ -n "$found" ] || fail "a key did not lead from the intro to the menu"
sleep 1
look menu
keep menu

# Free Play, slot A (bright once chosen), Play.
click 50 17.34 0.3
found=""
for _ in $(seq 1 30); do
    click -50 0 0.4
    look slots
    read -r r g b < <(region_colour slots 160x60+240+250)
    [ "$b" -gt 90 ] && [ "$b" -gt "$g" ] && { found=yes; break; }
done
[ -n "$found" ] || fail "slot A could not be chosen"
keep slots
say "slot A chosen"
click -33.3 -42.19 0

# ---------------------------------------------------------------- lesson
# Bob rises and speaks. The first time he stands still, his jacket is
# the picture he is known by from then on.
found=""
glance bob-ref "$TORSO"
for _ in $(seq 1 100); do
    alive
    sleep 0.4
    glance bob-now "$TORSO"
    read -r r g b < <(region_colour bob-now 170x90+0+0)
    if [ "$(glance_diff bob-ref bob-now)" -lt 150 ] && [ "$b" -gt $((r + 15)) ] && [ "$b" -gt $((g + 25)) ]; then
        found=yes
        break
    fi
    cp "$WORK/bob-now.ppm" "$WORK/bob-ref.ppm"
done
[ -n "$found" ] || fail "Bob did not come to a stop after Play"
BOB_REF=yes
look lesson-opening
keep lesson-opening
speech_past
say "opening speech, $SPEECH_PAGES pages"
[ "$SPEECH_PAGES" -ge 2 ] || fail "the opening speech had $SPEECH_PAGES page(s)"

# Two teenagers come; a second and a half later Bob speaks again, then asks
# for the glowing spot at the end of the path. The 90 ticks of that wait and
# his 60 of sliding in tell how fast the game runs on this machine (the
# ghost floats a world unit a tick), so the waits for the ghost below fit.
before=$(date +%s.%N)
wait_for_bob 90 || fail "Bob did not come back after the teenagers arrived"
TPS=$(awk -v a="$before" -v b="$(date +%s.%N)" 'BEGIN { t = 150 / (b - a); if (t > 60) t = 60; if (t < 2) t = 2; printf "%.1f", t }')
say "the game runs at about $TPS ticks a second"
# Seconds the ghost takes for a distance in world units, with room to spare.
float_time() { awk -v d="$1" -v t="$TPS" 'BEGIN { printf "%.1f", 1.5 * d / t + 1.5 }'; }
hear_bob teenagers 5
look end-of-path-order
keep end-of-path-order
press_cell 65 2
say "ghost sent to the end of the path"
# Boo from the bar until the ghost is there and both teenagers run: the
# order at the top then goes. (Bob comes three seconds later to say so;
# no more clicks by then, or one would turn his page.)
ORDER_BAR=960x110+150+25
bob_gone
glance order "$ORDER_BAR"
found=""
for _ in $(seq 1 40); do
    alive
    press_at "$(item_x 0)" $ITEM_Y
    sleep 0.7
    glance order-now "$ORDER_BAR"
    if [ "$(glance_diff order order-now)" -gt 15000 ]; then found=yes; break; fi
done
[ -n "$found" ] || fail "the first Boo did not send the teenagers running"
hear_bob scared-the-kids 60

# The chase: three more teenagers in the woods, reached by dragging the
# view with the right button. The ghost floats to each and Boos until it
# has surely arrived. The last drag leaves the view exactly where Bob will
# want it for the trap, so his camera pull has nothing left to do.
chase_teen() {
    local col=$1 row=$2 name=$3 distance=$4 i
    press_cell "$col" "$row"
    sleep 0.5
    look "$name"
    keep "$name"
    sleep "$(float_time "$distance")"
    for i in 1 2 3; do
        # After the last of them Bob comes, and a click would turn his page.
        bob_here && return 0
        press_at "$(item_x 0)" $ITEM_Y
        sleep 0.7
    done
}
move_camera 640 150 640 568
chase_teen 73 15 chase-first 117
move_camera 250 300 1004 300
chase_teen 66 23 chase-second 151
move_camera 900 463 476 200
chase_teen 58 12 chase-third 100
say "camera at $CX $CY after the chase"
hear_bob chase-over 90

# The trap: picked from the bar, put on the glowing cell.
sleep 0.5
press_at "$(item_x 0)" $ITEM_Y
sleep 0.8
read -r x y < <(cell_px 65 14)
xdotool mousemove --window "$win" $((x + 3)) $((y + 2))
sleep 0.3
look trap-order
keep trap-order
xdotool mousemove --window "$win" "$x" "$y"
sleep 0.3
xdotool click --window "$win" 1
hear_bob trap-placed 90

# Tile mode from its button, a floor, a room dragged out beside the house.
xdotool mousemove --window "$win" $MODE_X $PROP_Y
sleep 0.5
xdotool mousemove --window "$win" $MODE_X $TILE_Y
sleep 0.5
xdotool click --window "$win" 1
sleep 0.8
press_at "$(item_x 4)" $ITEM_Y
sleep 0.8
look before-room
keep before-room
read -r x0 y0 < <(cell_px 68 10)
read -r x1 y1 < <(cell_px 72 14)
drag 1 "$x0" "$y0" "$x1" "$y1"
hear_bob room-built 90
look after-room
[ "$(region_diff before-room after-room "$((x1 - x0 + 120))x$((y0 - y1 + 40))+$((x0 - 60))+$((y1 - 20))")" -gt 3000 ] ||
    fail "the new room does not show"

# Door mode from its button, a door in the new room's far wall.
xdotool mousemove --window "$win" $MODE_X $DOOR_Y
sleep 0.3
xdotool click --window "$win" 1
sleep 0.8
read -r x y < <(cell_px 73 13)
xdotool mousemove --window "$win" "$x" "$y"
sleep 0.4
xdotool click --window "$win" 1
hear_bob door-placed 90

# Prop mode, the floor lamp, two lamps in the house and one on the grass
# by the path: before the third the view goes where Bob will pull it to
# show the exorcist, which leaves the house at the edge of the view.
xdotool mousemove --window "$win" $MODE_X $PROP_Y
sleep 0.3
xdotool click --window "$win" 1
sleep 0.8
press_at "$(item_x 0)" $ITEM_Y
sleep 0.5
for cell in "62 11" "64 11"; do
    read -r x y < <(cell_px $cell)
    xdotool mousemove --window "$win" "$x" "$y"
    sleep 0.4
    xdotool click --window "$win" 1
    sleep 0.6
done
look two-lamps
keep two-lamps
move_camera 1000 500 352 171
read -r x y < <(cell_px 66 4)
xdotool mousemove --window "$win" "$x" "$y"
sleep 0.4
xdotool click --window "$win" 1
hear_bob exorcist 90

# The exorcist stands at the end of the path: back to Ghost mode, the
# ghost floats over and Boos once it is there (a Boo too early costs a
# reload).
xdotool mousemove --window "$win" $MODE_X $GHOST_Y
sleep 0.3
xdotool click --window "$win" 1
sleep 0.8
press_cell 64 2
sleep "$(float_time 161)"
found=""
for _ in $(seq 1 30); do
    alive
    bob_here && { found=yes; break; }
    press_at "$(item_x 0)" $ITEM_Y
    if wait_for_bob 6; then found=yes; break; fi
done
[ -n "$found" ] || fail "the Boo on the exorcist did not bring Bob back"
hear_bob exorcist-scared 5

# He now wants her chased until she dies. The lesson's exorcist has 40
# health and a Boo takes 5.6 of it: eight Boos with the one that sent her
# off, each made while the game rims her as within reach, and a fright only
# sends her a few cells. Should she still get away she comes back fresh on
# the ghost's cell, where trees may hide her: then the chase Boos blind.
# The chase drags the view after her and hands back the camera it ends with.
# The view as the chase begins, once Bob has slid away.
bob_gone
look chase-order
keep chase-order
CHASE_FROM="$CX $CY"
chase() {  # chase exorcist|police SECONDS
    local out
    out=$(python3 -B -I -S "$HERE/playthrough_chase.py" "$1" "$win" "$CX" "$CY" "$WORK/bob-ref.ppm" "$WORK" \
        "$SHOTS" "$2") || fail "the chase after the $1 did not end with Bob: $out"
    read -r CX CY BOOS <<< "$out"
}
chase exorcist 150
say "the exorcist died after $BOOS Boos; camera at $CX $CY"
# Only a death within the first few Boos is out of the question, and a
# player is not to be kept at it for more than a dozen.
[ "$BOOS" -ge 3 ] || fail "Bob came after only $BOOS Boos on the exorcist"
[ "$BOOS" -le 12 ] || fail "the exorcist took $BOOS Boos"
hear_bob she-dies 10
# The police officer stands at the end of the path: the view goes there,
# the ghost floats over and Boos once he is within reach; he runs, and
# Bob has his last word, three paragraphs. The level the house reached
# during the lesson is announced straight after, Bob staying where he is.
chase police 150
say "the police officer ran after $BOOS Boo(s)"
hear_bob lesson-over 10 3
# Then the line that offered Escape, shown for as long as a lesson runs,
# has gone from above the item bar. (Visitors come from now on, and Bob, whose
# help is still on, may be introducing one: a click sends him off.)
hear_bob level-one 30
look after-lesson
keep after-lesson
[ "$(bright chase-order 300x44+490+558)" -gt 400 ] || fail "no Escape line to be seen during the lesson"
found=""
for _ in 1 2 3 4; do
    if [ "$(bright after-lesson 300x44+490+558)" -lt 40 ]; then found=yes; break; fi
    press_at 900 300
    sleep 1.5
    look after-lesson
done
[ -n "$found" ] || fail "the lesson's Escape line is still there"
say "lesson over"

# ---------------------------------------------------------------- game
help_off
say "help from Bob off"

# The view back where the lesson's chase began. Space centres it on the
# house, the lesson's room included, which puts the camera at a known place
# whatever the chase made of it; drags take it on from there, and what the
# view then shows matches the look taken before the chase.
# (Space, or a drag, made while Bob slides in goes to him: then it is all
# done again.)
for attempt in 1 2 3; do
    bob_clear
    xdotool key --window "$win" space
    sleep 0.5
    CX=-530.000000
    CY=-397.687075
    camera_to $CHASE_FROM
    sleep 0.5
    look view-back
    differ=$(region_diff chase-order view-back 560x430+0+150)
    say "the view is back where the chase began? $differ pixels of 240800 differ"
    [ "$differ" -lt 30000 ] && break
done
[ "$differ" -lt 30000 ] || fail "the view did not come back to where the chase began"
keep view-back

# Zoomed out, the view over the house and the ground around it.
move_camera 300 250 988 471
xdotool mousemove --window "$win" 640 360
sleep 0.2
xdotool click --repeat 45 --delay 15 4
ZOOM=2
sleep 0.8
look house-before
keep house-before

# Two rooms of creaky floorboards, south and west of the house (its doors
# on those sides lead into them), each with a door to the outside.
bob_clear
xdotool key --window "$win" 4
sleep 0.5
press_at "$(item_x 4)" $ITEM_Y
sleep 0.5
read -r x0 y0 < <(cell_px 61 17)
read -r x1 y1 < <(cell_px 67 21)
drag 1 "$x0" "$y0" "$x1" "$y1"
sleep 0.5
read -r x0 y0 < <(cell_px 60 10)
read -r x1 y1 < <(cell_px 56 16)
drag 1 "$x0" "$y0" "$x1" "$y1"
sleep 0.5
xdotool key --window "$win" 5
sleep 0.5
press_cell 64 22
sleep 0.5
press_cell 56 13
sleep 0.5
# A lamp in each.
bob_clear
xdotool key --window "$win" 3
sleep 0.5
press_at "$(item_x 0)" $ITEM_Y
sleep 0.4
place_at "62 18" "63 19" "62 20"
place_at "57 11" "59 11" "59 15"
look rooms-built
keep rooms-built
[ "$(region_diff house-before rooms-built 1280x560+0+0)" -gt 20000 ] || fail "the new rooms do not show"
# A wardrobe in the south room: with two traps and the new floors the
# house reaches level 2, and Bob says so.
bob_clear
xdotool key --window "$win" 2
sleep 0.5
press_at "$(item_x 0)" $ITEM_Y
sleep 0.4
place_at "64 19" "65 18" "66 20"
hear_bob level-two 90
bob_clear
xdotool key --window "$win" 2
sleep 0.5
press_at "$(item_x 0)" $ITEM_Y
sleep 0.4
place_at "58 13" "59 12" "58 15"
xdotool key --window "$win" 1
sleep 0.4
look furnished
keep furnished

# The ghost to the path where visitors walk in.
bob_clear
read -r gx gy < <(cell_px 64 6)
look ghost-before
press_cell 64 6
found=""
for _ in $(seq 1 40); do
    sleep 0.5
    look ghost-on-path
    if [ "$(region_diff ghost-before ghost-on-path 80x110+$((gx - 40))+$((gy - 90)))" -gt 500 ]; then
        found=yes
        break
    fi
done
[ -n "$found" ] || fail "the ghost did not come to the path"
keep ghost-on-path

# 8x speed: each press of ] changes the label at the right end above the
# bar (2X, 4X, 8X), where nothing was written at normal speed.
SPEED_LABEL=110x60+1110+520
glance speed-0 $SPEED_LABEL
for press in 1 2 3; do
    xdotool key --window "$win" bracketright
    sleep 0.5
    glance speed-$press $SPEED_LABEL
    [ "$(glance_diff speed-$((press - 1)) speed-$press)" -gt 100 ] || fail "the speed label did not change at press $press of ]"
done
look eight-times
keep eight-times
[ "$(bright eight-times $SPEED_LABEL)" -gt $(($(bright speed-0 110x60+0+0) + 200)) ] ||
    fail "no speed label at the right end above the bar after three presses of ]"
say "8x speed"
# Boo (Q) and Rattle Chains (W) at that speed, on whoever is passing.
for key in q w; do
    xdotool key --window "$win" $key
    sleep 1.5
done
look eight-times-traits
keep eight-times-traits
for press in 1 2 3; do
    xdotool key --window "$win" bracketleft
    sleep 0.3
done
sleep 0.3
glance speed-normal $SPEED_LABEL
[ "$(bright speed-normal 110x60+0+0)" -lt $(($(bright speed-3 110x60+0+0) - 200)) ] ||
    fail "the speed label stayed after three presses of ["

# A Boo next to a visitor, at normal speed. The ghost waits in the
# lesson's room, where visitors wander in and out and no trap is near.
# With the pointer on Boo in the bar the game rims whoever is within its
# reach in their health colour; once someone is, Q, and the same rim, in
# the same place (a scared visitor screams before running), moves toward
# red as the scare takes its toll: a Boo takes at least a thirty-third of
# anyone's health, fifteen steps of the colour, and eight are asked for.
bob_clear
press_cell 70 12
sleep 2
found=""
until=$(($(date +%s) + 150))
while [ -z "$found" ] && [ "$(date +%s)" -le "$until" ]; do
    alive
    bob_clear
    xdotool mousemove --window "$win" "$(item_x 0)" $ITEM_Y
    sleep 0.3
    look reach-before
    read -r rim x0 y0 _ _ _ _ r0 g0 < <(reach reach-before)
    if [ "$rim" -ge 8 ]; then
        xdotool key --window "$win" q
        sleep 0.15
        look boo-visitor
        read -r rim x1 y1 _ _ _ _ r1 g1 < <(reach boo-visitor)
        [ "$rim" -ge 8 ] && [ $(((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0))) -le 900 ] &&
            [ $((r1 - g1)) -ge $((r0 - g0 + 8)) ] && found=yes
    fi
    sleep 0.5
done
[ -n "$found" ] || fail "no Boo next to a visitor was seen to hurt them in two and a half minutes"
keep reach-before
keep boo-visitor
say "a Boo took its toll of a visitor: health colour (red, green) from ($r0, $g0) to ($r1, $g1)"

# ---------------------------------------------------------------- save
save_facts() {
    python3 - "$1" <<'PY'
import struct, sys
b = open(sys.argv[1], "rb").read()
assert b[:12] == b"Wraithly0.06", b[:12]
w, h = struct.unpack_from("<ii", b, 12)
assert (w, h) == (128, 128), (w, h)
def tile(c, r):
    return struct.unpack_from("<i", b, 20 + 20 * (r * 128 + c))[0]
end = 20 + 20 * 128 * 128
(length,) = struct.unpack_from("<i", b, end)
props = [struct.unpack_from("<i", b, end + 4 + 24 * k)[0] for k in range(length // 24)]
picture = end + 4 + length
energy, level = struct.unpack_from("<Ii", b, picture + 262144)
assert len(b) == picture + 262144 + 400, len(b)
rooms = {"lesson room": (68, 72, 10, 14), "south room": (61, 67, 17, 21), "west room": (56, 60, 10, 16)}
for name, (c0, c1, r0, r1) in rooms.items():
    tiles = {tile(c, r) for c in range(c0, c1 + 1) for r in range(r0, r1 + 1)}
    assert tiles == {4}, (name, tiles)
assert tile(64, 6) < 3 and tile(75, 12) < 3, "outside is not floor"
print("traps=%d lamps=%d level=%d energy=%d" % (props.count(301), props.count(101), level, energy))
PY
}
# The options' save button into slot A, its file seen written (the
# overlay closes as it saves). Bob's help must still be off there.
save_slot() {
    local attempt
    [ -f SaveFiles/SaveGameA.map ] && touch -d @0 SaveFiles/SaveGameA.map
    touch "$WORK/before-save"
    for attempt in 1 2 3; do
        options_up || continue
        keep options
        [ "$(bright options $HELP_LINE)" -lt 30 ] || fail "Bob's help is on again in the options"
        press_at 552 542
        sleep 1.5
        [ SaveFiles/SaveGameA.map -nt "$WORK/before-save" ] && return 0
        options_down || true
    done
    fail "the options' save button wrote no SaveGameA.map"
}
save_slot
facts=$(save_facts SaveFiles/SaveGameA.map) || fail "the save does not hold the house: $facts"
say "saved: $facts"
case "$facts" in
    "traps=3 lamps=5 level=2 "*) ;;
    *) fail "the save holds $facts, wanted three wardrobes, five lamps and level 2" ;;
esac
cp SaveFiles/SaveGameA.map "$WORK/first.map"
look saved
keep saved

# Leaves the game through the options' menu button and waits for the menu.
to_menu() {  # to_menu SHOT WHY
    local attempt
    for attempt in 1 2 3; do
        options_up || continue
        press_at 727 542
        # A game that went on since its save asks "Leave without saving?"
        # first; the same button again answers.
        sleep 1.5
        look "$1"
        menu_shown "$WORK/$1.ppm" || press_at 727 542
        for _ in $(seq 1 40); do
            look "$1"
            menu_shown "$WORK/$1.ppm" && return 0
            sleep 0.3
        done
    done
    fail "$2"
}

# Back to the menu; slot A shows the property; Play brings it back.
to_menu menu-again "the options' menu button did not lead to the menu"
click 50 17.34 0.3
settle "$P-slots-saved"
read -r r g b < <(mean_colour "$SHOTS/$P-slots-saved.png" -58 -8 -42 8)
[ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || fail "slot A does not show the green of the grounds: $r $g $b"
click -50 0 0.4
click -33.3 -42.19 2
alive
look loaded
keep loaded
menu_shown "$WORK/loaded.ppm" && fail "still in the menu after Play on slot A"
save_slot
python3 - "$WORK/first.map" SaveFiles/SaveGameA.map <<'PY' || fail "the game loaded from slot A saved again differs"
import struct, sys
a, b = (open(p, "rb").read() for p in sys.argv[1:3])
def house(x):
    end = 20 + 20 * 128 * 128
    (length,) = struct.unpack_from("<i", x, end)
    return x[:end + 4 + length], struct.unpack_from("<i", x, end + 4 + length + 262144 + 4)
sys.exit(0 if house(a) == house(b) else 1)
PY
say "slot A loaded again: $(save_facts SaveFiles/SaveGameA.map)"

# Quit from the menu.
to_menu menu-last "no menu to quit from"
click 50 0 0.6  # "Quit the game?"
click 50 0 0
wait_for_exit
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after Quit"
say "ok"
echo "ok"
