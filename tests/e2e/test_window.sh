#!/usr/bin/env bash
# The game opens its window and answers SIGTERM with a clean exit.
source "$(dirname "$0")/lib.sh"

start_game
win=$(wait_for_window)
geometry=$(xdotool getwindowgeometry "$win")
echo "$geometry"
echo "$geometry" | grep -q "640x480" || fail "the window is not 640 x 480: $geometry"
sleep 1
screenshot window "$win"

kill -TERM "$GAME_PID"
wait_for_exit
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after SIGTERM"
pgrep -f "^$BUILD/wraithly" > /dev/null && fail "a wraithly process is left behind"
echo "ok"
