#!/usr/bin/env bash
# A new game in an empty slot begins with the lesson: Bob slides up over the
# darkened game and speaks his opening text a page at a click, with the
# "press Escape" hint under it. Escape ends the lesson (the hint goes), and
# the first visitor who walks out of the woods afterwards is introduced by
# Bob. The screenshots are kept in $BUILD/e2e-shots:
#   tutorial_loading, tutorial_sliding_in, tutorial_speaking,
#   tutorial_teenagers, tutorial_skipped, tutorial_introduction
source "$(dirname "$0")/lib.sh"

[ -f "$BUILD/Assets/BobBody.png" ] || fail "Assets/BobBody.png is missing: the pictures are made by the asset step"
cd "$BUILD"

# The first slot without a save file, so Play starts a new game.
slot=""
for s in 0 1 2; do
    name=$(printf "SaveGame%s.map" "$(echo ABC | cut -c$((s + 1)))")
    if [ ! -e "$BUILD/SaveFiles/$name" ]; then slot=$s; break; fi
done
[ -n "$slot" ] || fail "every save slot in $BUILD/SaveFiles holds a game; the lesson needs an empty one"

# The mean brightness (0..1) of a window region given in pixels.
mean_of() { convert "$1" -crop "$2" +repage -colorspace Gray -format "%[fx:mean]" info:; }
# The share of nearly white pixels in a region.
white_share() { convert "$1" -crop "$2" +repage -colorspace Gray -threshold 85% -format "%[fx:mean]" info:; }
# True when a - b > limit.
above() { awk -v a="$1" -v b="$2" -v l="$3" 'BEGIN { exit !(a - b > l) }'; }
# True when a and b are more than limit apart.
differs() { awk -v a="$1" -v b="$2" -v l="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d > l) }'; }

click_at() {
    xdotool mousemove --window "$win" "$1" "$2"
    sleep 0.1
    xdotool click --window "$win" 1
}

# Waits until a region of the window stays the same between two looks a
# third of a second apart (Bob has finished sliding in or out).
wait_still() {
    local before after
    screenshot tutorial_probe "$win"
    before=$(convert "$SHOTS/tutorial_probe.png" -crop "$1" +repage -format "%#" info:)
    for i in $(seq 1 40); do
        sleep 0.33
        screenshot tutorial_probe "$win"
        after=$(convert "$SHOTS/tutorial_probe.png" -crop "$1" +repage -format "%#" info:)
        [ "$after" = "$before" ] && return 0
        before=$after
    done
    fail "the region $1 did not settle"
}

start_game
win=$(wait_for_window)
# The first picture after the black window: the loading screen with the
# loading bar and a tip, while the pictures load.
for i in $(seq 1 100); do
    screenshot tutorial_loading "$win"
    lit=$(convert "$SHOTS/tutorial_loading.png" -format "%[fx:maxima]" info:)
    awk -v m="$lit" 'BEGIN { exit !(m > 0.05) }' && break
    sleep 0.05
done

# Once the pictures are loaded the movie plays (black bands above and below
# it); a key leads past it to the main menu. Then Free Play, the empty slot,
# Play.
movie=""
for i in $(seq 1 60); do
    sleep 0.5
    screenshot tutorial_probe "$win"
    band=$(convert "$SHOTS/tutorial_probe.png" -crop 640x40+0+0 +repage -format "%[fx:maxima]" info:)
    middle=$(convert "$SHOTS/tutorial_probe.png" -crop 640x200+0+140 +repage -format "%[fx:maxima]" info:)
    if awk -v b="$band" -v m="$middle" 'BEGIN { exit !(b <= 0.03 && m >= 0.15) }'; then movie=yes; break; fi
done
[ -n "$movie" ] || fail "the intro movie did not start"
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --window "$win" x
sleep 2.5
click_at 480 185
sleep 2.5
click_at $((160 + 160 * slot)) 240
sleep 0.3
screenshot tutorial_probe "$win"
menu=$(mean_of "$SHOTS/tutorial_probe.png" "200x120+360+60")
click_at 213 420

# The first pictures of the game show him still rising; once his box
# stands still he speaks.
for i in $(seq 1 100); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited on Play: $(tail -n 5 "$SHOTS/game.err")"
    screenshot tutorial_sliding_in "$win"
    differs "$(mean_of "$SHOTS/tutorial_sliding_in.png" "200x120+360+60")" "$menu" 0.03 && break
    sleep 0.05
done
xdotool mousemove --window "$win" 320 240
wait_still "240x60+320+40"
screenshot tutorial_speaking "$win"

# Three pages, three clicks: the teenagers come and the hint stays.
for page in 1 2 3; do
    xdotool click --window "$win" 1
    sleep 0.3
done
wait_still "240x60+320+40"
screenshot tutorial_teenagers "$win"

xdotool key --window "$win" Escape
wait_still "240x60+320+40"
screenshot tutorial_skipped "$win"

# Where his text is written: right of the middle, in the upper half.
box="200x120+360+60"
# Where the hint is written: just above the item bar, in the middle.
hint="200x24+220+378"
speaking=$(mean_of "$SHOTS/tutorial_speaking.png" "$box")
skipped=$(mean_of "$SHOTS/tutorial_skipped.png" "$box")
differs "$speaking" "$skipped" 0.04 || fail "no speech box while he speaks ($speaking against $skipped without him)"
with_hint=$(white_share "$SHOTS/tutorial_teenagers.png" "$hint")
without_hint=$(white_share "$SHOTS/tutorial_skipped.png" "$hint")
above "$with_hint" "$without_hint" 0.008 || fail "the skip hint did not go with the lesson ($with_hint, then $without_hint)"

# The lesson is over and the woods send visitors again; the first of a kind
# is introduced by Bob.
found=""
for i in $(seq 1 90); do
    sleep 0.3
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited after the lesson: $(tail -n 5 "$SHOTS/game.err")"
    screenshot tutorial_probe "$win"
    now=$(mean_of "$SHOTS/tutorial_probe.png" "$box")
    if differs "$now" "$skipped" 0.04; then found=yes; break; fi
done
[ -n "$found" ] || fail "no visitor was introduced within a minute of the lesson's end"
wait_still "240x60+320+40"
screenshot tutorial_introduction "$win"
rm -f "$SHOTS/tutorial_probe.png"

kill -TERM "$GAME_PID"
wait_for_exit
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after SIGTERM"
echo "ok"
