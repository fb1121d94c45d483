#!/usr/bin/env bash
# The memory of a game started the way a player starts one: the intro
# skipped, the menu, Free Play, a fresh slot C, Play, the lesson skipped
# (tests/e2e/lib.sh's enter_new_game); then SECONDS_PLAYED of play, after
# which the game's VmHWM and VmRSS are printed and it is ended. Run it
# under Xvfb, e.g.
#   xvfb-run -a -s "-screen 0 1920x1080x24" scripts/started-game-memory.sh build 4,5
# BUILD is a build tree with its Assets; CORES, if given, pins the game.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../tests/e2e/lib.sh" "$(cd "${1:?build directory}" && pwd)"
CORES="${2:-}"
SECONDS_PLAYED="${SECONDS_PLAYED:-60}"
cd "$BUILD"
rm -f SaveFiles/Settings.json
if [ -n "$CORES" ]; then
  taskset -c "$CORES" "$BUILD/wraithly" Fullscreen w1280 h720 > "$SHOTS/game.out" 2> "$SHOTS/game.err" &
else
  "$BUILD/wraithly" Fullscreen w1280 h720 > "$SHOTS/game.out" 2> "$SHOTS/game.err" &
fi
GAME_PID=$!
win=$(wait_for_window)
enter_new_game "$win"
sleep "$SECONDS_PLAYED"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(tail -n 5 "$SHOTS/game.err")"
grep -E 'VmHWM|VmRSS' "/proc/$GAME_PID/status" | tr -s ' \t' ' ' | tr '\n' ' '
echo
kill -TERM "$GAME_PID"
wait_for_exit
