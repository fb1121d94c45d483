#!/usr/bin/env bash
# The game opens on the intro movie: a 16:9 picture across the window's
# width with black bands above and below. Any key leaves it for the main
# menu at once.
source "$(dirname "$0")/lib.sh"

[ -f "$BUILD/Assets/OpenVideo.mp4" ] || fail "Assets/OpenVideo.mp4 is missing: the movie is made by the asset step"

# Started from its own directory, as a player would: the controller layout
# is read from the working directory.
cd "$BUILD"

# Prints "top bottom middleMax middleSpread" for a screenshot: the brightest
# value in the band above and below the movie's place, and the brightest
# value and standard deviation inside it (all 0..1).
measure() {
    local shot="$1" w h quad band
    read -r w h < <(identify -format "%w %h\n" "$shot")
    quad=$(( w * 9 / 16 ))
    band=$(( (h - quad) / 2 ))
    [ "$band" -gt 8 ] || fail "a ${w}x${h} window leaves no bands around a 16:9 movie"
    local top bottom middle
    top=$(convert "$shot" -crop "${w}x$((band - 4))+0+0" +repage -format "%[fx:maxima]" info:)
    bottom=$(convert "$shot" -crop "${w}x$((band - 4))+0+$((h - band + 4))" +repage -format "%[fx:maxima]" info:)
    middle=$(convert "$shot" -crop "$((w - 8))x$((quad - 8))+4+$((band + 4))" +repage \
        -format "%[fx:maxima] %[fx:standard_deviation]" info:)
    echo "$top $bottom $middle"
}

# True when the screenshot shows a movie picture: black bands, a picture
# with something in it between them.
shows_movie() {
    local top bottom middle spread
    read -r top bottom middle spread < <(measure "$1")
    awk -v t="$top" -v b="$bottom" -v m="$middle" -v s="$spread" \
        'BEGIN { exit !(t <= 0.03 && b <= 0.03 && m >= 0.15 && s >= 0.02) }'
}

start_game
win=$(wait_for_window)

# The pictures load first (behind a loading screen); then the movie plays.
found=""
for i in $(seq 1 60); do
    screenshot intro "$win"
    if shows_movie "$SHOTS/intro.png"; then found=yes; break; fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited during the intro: $(tail -n 5 "$SHOTS/game.err")"
    sleep 0.5
done
[ -n "$found" ] || fail "no movie picture appeared; last measure: $(measure "$SHOTS/intro.png")"
echo "intro: $(measure "$SHOTS/intro.png")"

# The movie moves (a still moment in it may last a little while).
moved=""
for i in 1 2 3 4; do
    sleep 0.4
    screenshot intro-later "$win"
    shows_movie "$SHOTS/intro-later.png" || fail "the movie stopped early: $(measure "$SHOTS/intro-later.png")"
    if [ "$(compare -metric AE "$SHOTS/intro.png" "$SHOTS/intro-later.png" null: 2>&1 || true)" != "0" ]; then
        moved=yes
        break
    fi
done
[ -n "$moved" ] || fail "the movie picture did not change in 1.6 seconds"

grep -q "SteamController()->Init() failed" "$SHOTS/game.err" &&
    fail "the controller layout beside the game was not found: $(cat "$SHOTS/game.err" | head -n 3)"

# Any key skips to the main menu at once; the movie is not shown again.
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --window "$win" x
sleep 0.3
for i in 1 2 3 4; do
    screenshot after-key-$i "$win"
    shows_movie "$SHOTS/after-key-$i.png" && fail "the movie still shows after a key press: $(measure "$SHOTS/after-key-$i.png")"
    sleep 0.25
done
kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited after the key press"

kill -TERM "$GAME_PID"
wait_for_exit
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after SIGTERM"
echo "ok"
