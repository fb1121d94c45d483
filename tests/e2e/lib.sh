# Shared helpers of the end-to-end tests. Source it; $BUILD is the build tree.
set -euo pipefail
BUILD="${1:?build directory}"
SHOTS="$BUILD/e2e-shots"
mkdir -p "$SHOTS"
GAME_PID=""

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the game in the background with the given arguments. Each test
# starts from the default settings (the game keeps them between runs)
# unless it sets KEEP_SETTINGS.
start_game() {
  [ -n "${KEEP_SETTINGS:-}" ] || rm -f "$BUILD/SaveFiles/Settings.json"
  # A game an earlier test killed may still show its window for a moment;
  # wait_for_window must not mistake it for this one.
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name '^Wraithly$' >/dev/null 2>&1 || break
    sleep 0.1
  done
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
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill -9 "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
}
trap cleanup EXIT

# Into a new game the way a player gets there: any key past the intro, Free
# Play, slot C (its file removed first, so Play starts afresh), Play, and
# Escape to skip the lesson. Returns once the guide has gone and the game
# runs in Ghost mode; works at any window size.
enter_new_game() {
  local win="$1" w h px py r g b found
  rm -f "$BUILD/SaveFiles/SaveGameC.map"
  read -r w h < <(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  # Screen units (the larger side from -100 to 100, y up) to pixels.
  at() {
    awk -v x="$1" -v y="$2" -v w="$w" -v h="$h" 'BEGIN {
      W = (w > h) ? 100 : 100 * w / h; H = (w > h) ? 100 * h / w : 100;
      if (x ~ /W$/) x = substr(x, 1, length(x) - 1) * W; if (y ~ /H$/) y = substr(y, 1, length(y) - 1) * H;
      if (y ~ /W$/) y = substr(y, 1, length(y) - 1) * W;
      printf "%d %d\n", (x + W) / (2 * W) * w, (H - y) / (2 * H) * h }'
  }
  colour_at() {
    read -r px py < <(at "$1" "$2")
    screenshot enter "$win"
    convert "$SHOTS/enter.png" -crop "12x12+$((px - 6))+$((py - 6))" +repage -scale '1x1!' \
      -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n" info:
  }
  tap() {
    read -r px py < <(at "$1" "$2")
    xdotool mousemove --window "$win" "$px" "$py"
    sleep 0.15
    xdotool click --window "$win" 1
  }
  # The main menu: the red quit button in the middle of the right half.
  found=""
  for _ in $(seq 1 240); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited: $(tail -n 5 "$SHOTS/game.err")"
    xdotool key --window "$win" Return
    sleep 0.5
    read -r r g b < <(colour_at 0.69W 0)
    if [ "$r" -gt $((b + 30)) ] && [ "$r" -gt 90 ]; then found=yes; break; fi
  done
  [ -n "$found" ] || fail "the main menu did not appear"
  tap 0.5W 0.1734W
  # Slot C rises into place; clicked until it shows chosen (bright purple).
  found=""
  for _ in $(seq 1 60); do
    sleep 0.5
    tap 0.5W 0
    sleep 0.3
    read -r r g b < <(colour_at 0.5W 0.12W)
    if [ "$b" -gt 90 ] && [ "$b" -gt "$g" ]; then found=yes; break; fi
  done
  [ -n "$found" ] || fail "slot C could not be chosen"
  tap -0.3333W -0.75H
  sleep 1.5
  xdotool key --window "$win" Escape
  sleep 4
}

# Switches the guide's introductions off through the options overlay, for
# tests about something else: he takes every click while he speaks, and a
# new kind of visitor can arrive at any moment. Works at any window size.
guide_help_off() {
  local win="$1" w h
  read -r w h < <(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  # Screen units as fractions of the view's half-extents W and H to pixels.
  units() {
    awk -v fw="$1" -v fh="$2" -v gw="$3" -v w="$w" -v h="$h" 'BEGIN {
      W = (w > h) ? 100 : 100 * w / h; H = (w > h) ? 100 * h / w : 100;
      x = fw * W; y = fh * H + gw * W;
      printf "%d %d\n", (x + W) / (2 * W) * w, (H - y) / (2 * H) * h }'
  }
  local px py
  read -r px py < <(units -0.91 1 -0.12)   # the gear button
  xdotool mousemove --window "$win" "$px" "$py" click --window "$win" 1
  # The overlay rises into place: wait until two screenshots agree.
  screenshot options-rising "$win"
  for _ in $(seq 1 30); do
    sleep 0.5
    cp "$SHOTS/options-rising.png" "$SHOTS/options-previous.png"
    screenshot options-rising "$win"
    [ "$(compare -metric AE -fuzz 12% "$SHOTS/options-rising.png" "$SHOTS/options-previous.png" null: 2>&1 |
        awk '{ print ($1 + 0 == $1) ? int($1) : 999999999 }')" -lt 20 ] && break
  done
  read -r px py < <(units 0 0.9 -0.5)       # "Toggle Help From Bob", the third line
  xdotool mousemove --window "$win" "$px" "$py" click --window "$win" 1
  sleep 0.5
  read -r px py < <(units 0.8 0.9 -0.5)     # empty panel beside it closes the overlay
  xdotool mousemove --window "$win" "$px" "$py" click --window "$win" 1
  sleep 1
}
