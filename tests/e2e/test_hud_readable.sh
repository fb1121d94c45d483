#!/usr/bin/env bash
# The display as a player reads it, in the real game at 1920 x 1080 with a
# bulldozer sent in (the Debug key B): every counter on its dark plate with
# bright numbers; the pointer resting on the awareness counter brings its
# line; Tab shows the Paused banner and takes it away; on the help page the
# wheel moves the scroll bar's thumb down, and the page says how to leave;
# the options name their sliders, close with their cross, and Save says
# which slot it wrote.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen.sh"
cd "$BUILD"

WIDTH=1920
HEIGHT=1080
KEEP="${WRAITHLY_SHOTS_KEEP:-}"

alive() { kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(tail -n 5 "$SHOTS/game.err")"; }

# Pixels of a rectangle of screen units (left bottom right top) whose
# brightest channel is above 200: the ink of a text.
bright() {
    local shot="$1" x0 y0 x1 y1
    read -r x0 y0 < <(to_pixels "$2" "$5")
    read -r x1 y1 < <(to_pixels "$4" "$3")
    convert "$shot" -crop "$((x1 - x0))x$((y1 - y0))+${x0}+${y0}" +repage -channel RGB -separate \
        -evaluate-sequence Max -threshold 78% -format "%[fx:int(mean*w*h+0.5)]\n" info:
}
# The brightest channel over a rectangle, 0-255.
brightest() {
    local shot="$1" x0 y0 x1 y1
    read -r x0 y0 < <(to_pixels "$2" "$5")
    read -r x1 y1 < <(to_pixels "$4" "$3")
    convert "$shot" -crop "$((x1 - x0))x$((y1 - y0))+${x0}+${y0}" +repage -channel RGB -separate \
        -evaluate-sequence Max -format "%[fx:int(255*maxima)]\n" info:
}
keep() { [ -n "$KEEP" ] && cp "$SHOTS/$1.png" "$KEEP/$2.png" || true; }

start_game Debug
win=$(wait_for_window)
xdotool windowmove "$win" 0 0
xdotool windowsize "$win" $WIDTH $HEIGHT
sleep 0.5
enter_new_game "$win"
guide_help_off "$win"
alive

# The view 1920 x 1080 is W = 100, H = 56.25; the counters' rows are 10
# units apart from the top, their plates reach left to about x = 69.
xdotool mousemove --window "$win" 960 540
xdotool key --window "$win" b
sleep 3
screenshot dozer "$win"
keep dozer e2e_hud_bulldozer_1920x1080
for r in 0 1 2 3; do
    top=$(awk -v r="$r" 'BEGIN { print 56.25 - 10 * r }')
    foot=$(awk -v t="$top" 'BEGIN { printf "%f %f", t - 8.85, t - 8.4 }')
    read -r f0 f1 <<< "$foot"
    # (left of the icons: with Debug the Sprite button of the mode bar
    # reaches up beside the last one)
    most=$(brightest "$SHOTS/dozer.png" 72 "$f0" 89 "$f1")
    [ "$most" -lt 100 ] || fail "counter $r: its plate lets the scene through ($most)"
    mid=$(awk -v t="$top" 'BEGIN { printf "%f %f", t - 6.4, t - 1.6 }')
    read -r m0 m1 <<< "$mid"
    ink=$(bright "$SHOTS/dozer.png" 72 "$m0" 90.5 "$m1")
    [ "$ink" -gt 40 ] || fail "counter $r: no bright number on its plate ($ink)"
done
echo "counters readable over the bulldozer (${SECONDS}s)"

# The pointer resting on the awareness counter: its line under the plates.
click 20 0 0.3    # a still pointer away from the counters first
screenshot before-tip "$win"
read -r px py < <(to_pixels 84 41.25)
xdotool mousemove --window "$win" "$px" "$py"
sleep 0.8
screenshot tip "$win"
keep tip e2e_hud_awareness_line_1920x1080
tip_ink=$(bright "$SHOTS/tip.png" 30 11 99 16.8)
before_ink=$(bright "$SHOTS/before-tip.png" 30 11 99 16.8)
[ "$tip_ink" -gt $((before_ink + 150)) ] || fail "no explanation under the counters: $before_ink -> $tip_ink"
xdotool mousemove --window "$win" 960 540
sleep 0.3

# Tab pauses: the banner stands over the upper middle, and goes again.
screenshot running "$win"
xdotool key --window "$win" Tab
sleep 0.6
screenshot paused "$win"
keep paused e2e_hud_paused_1920x1080
banner=$(bright "$SHOTS/paused.png" -12 30.9 12 37)
[ "$banner" -gt 400 ] || fail "no Paused banner ($banner)"
xdotool key --window "$win" Tab
sleep 0.6
screenshot resumed "$win"
[ "$(bright "$SHOTS/resumed.png" -12 30.9 12 37)" -lt "$banner" ] || fail "the banner stayed after Tab"
echo "paused banner (${SECONDS}s)"

# The help page: the thumb starts at the top of its track; the wheel moves
# it down; the line at the bottom says how to leave.
xdotool key --window "$win" F1
sleep 1
screenshot help-top "$win"
keep help-top e2e_help_top_1920x1080
[ "$(bright "$SHOTS/help-top.png" 97.2 50 98.8 54)" -gt 40 ] || fail "no scroll bar thumb at the top"
[ "$(bright "$SHOTS/help-top.png" -30 -54.7 30 -51.5)" -gt 200 ] || fail "the page does not say how to leave"
for _ in $(seq 1 12); do xdotool click --window "$win" 5; sleep 0.05; done
sleep 0.6
screenshot help-down "$win"
keep help-down e2e_help_scrolled_1920x1080
[ "$(bright "$SHOTS/help-down.png" 97.2 50 98.8 54)" -lt 10 ] || fail "the thumb did not move down with the wheel"
[ "$(differing help-top help-down)" -gt 100000 ] || fail "the wheel did not scroll the page"
xdotool key --window "$win" Escape
sleep 1
alive

# The options: labelled sliders, a cross that closes them, a Save that
# tells which slot it wrote.
screenshot game "$win"
click -91 44.25 0.2
settle options
keep options e2e_options_1920x1080
[ "$(bright "$SHOTS/options.png" -64 38.6 -53 42.6)" -gt 60 ] || fail "the music slider has no label"
[ "$(bright "$SHOTS/options.png" 52.5 38.6 64 42.6)" -gt 40 ] || fail "the music slider shows no value"
click 82 -42.6 1
screenshot closed "$win"
[ "$(differing game closed)" -lt 200000 ] || fail "the cross did not close the options"
[ "$(bright "$SHOTS/closed.png" -64 38.6 -53 42.6)" -lt 30 ] || fail "the options are still open"

click -91 44.25 0.2
settle options-save
# On a wide window the save button steps down below the lines: its middle
# is at (-13.7, -28.6) here.
click -13.7 -28.6 1.5
screenshot saved "$win"
keep saved e2e_saved_in_slot_1920x1080
[ -f "$BUILD/SaveFiles/SaveGameC.map" ] || fail "Save wrote no file"
cut closed -70 40 40 50 top-before
cut saved -70 40 40 50 top-after
[ "$(differing top-before top-after)" -gt 3000 ] || fail "Save said nothing at the top"
echo "options (${SECONDS}s)"
