# Shared helpers of the end-to-end tests. Source it; $BUILD is the build tree.
set -euo pipefail
BUILD="${1:?build directory}"
SHOTS="$BUILD/e2e-shots"
mkdir -p "$SHOTS"
GAME_PID=""

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the game in the background with the given arguments.
start_game() {
  "$BUILD/wraithly" "$@" > "$SHOTS/game.out" 2> "$SHOTS/game.err" &
  GAME_PID=$!
}

# Waits until a window named Wraithly is visible; prints its id.
wait_for_window() {
  local id=""
  for _ in $(seq 1 200); do
    id=$(xdotool search --onlyvisible --name '^Wraithly$' 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited before its window appeared: $(cat "$SHOTS/game.err")"
    sleep 0.1
  done
  fail "no window named Wraithly appeared"
}

# Waits (up to ten seconds) for the game to end; sets EXIT_STATUS.
EXIT_STATUS=""
wait_for_exit() {
  for _ in $(seq 1 100); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not exit"
  EXIT_STATUS=0
  wait "$GAME_PID" || EXIT_STATUS=$?
}

# Saves a screenshot of the window under $SHOTS/NAME.png.
screenshot() {
  import -window "$2" "$SHOTS/$1.png"
}

cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill -9 "$GAME_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT
