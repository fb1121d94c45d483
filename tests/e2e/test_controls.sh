#!/usr/bin/env bash
# The controls with real X input: a left-button drag in Tile mode builds a
# room that the next screenshot shows, the right-button drag moves the
# camera, the wheel zooms between 0.75 and 2.0, keys 1-5 switch modes,
# ] and [ step the speed through -3 ... 8, Tab pauses, Space centres on the
# house, F1 opens the help page and any key comes back.
#
# The game starts with "Debug" and goes through the menus into a new game
# (the lesson skipped). With Debug the key A prints "mode,speed,paused,zoom x 100" and F
# prints the cell under the pointer, which is what is checked here.
source "$(dirname "$0")/lib.sh"

W=1280
H=720
start_game Debug
win=$(wait_for_window)
xdotool windowsize "$win" $W $H
xdotool windowfocus "$win" 2>/dev/null || true
sleep 1
enter_new_game "$win"
guide_help_off "$win"

# Types a key and waits for the game to have handled it.
press() { xdotool key --delay 60 "$@"; sleep 0.4; }
# The last line the game printed.
last_line() { tail -n 1 "$SHOTS/game.out"; }
# Presses A and answers the printed "mode,speed,paused,zoom".
state() { press a; last_line; }
# Moves the pointer to window pixel (x, y), presses F and answers the cell.
cell_under() {
  xdotool mousemove --window "$win" "$1" "$2"
  sleep 0.2
  xdotool mousemove --window "$win" "$1" "$2"
  sleep 0.1
  press f
  last_line | sed -n 's/^\([0-9-]*\), Tile Position$/\1/p'
}
expect_state() {
  local got
  got=$(state)
  [ "$got" = "$1" ] || fail "after $2: state $got, wanted $1"
}

# Space looks at the middle of the starting house (cell 64, 13).
press Escape
xdotool mousemove --window "$win" $((W / 2)) $((H / 2))
press space
centre=$(cell_under $((W / 2)) $((H / 2)))
[ "$centre" = "$((13 * 128 + 64))" ] || fail "Space did not centre on the house: cell $centre"
expect_state "6,0,0,100" "the start"

# Tile mode, the cheapest house floor from the item bar, then a drag from
# the cell right of the house (68, 11) to (70, 14).
press 4
expect_state "0,0,0,100" "key 4"
xdotool mousemove --window "$win" 398 645 click 1
sleep 0.5
screenshot before_room "$win"
xdotool mousemove --window "$win" 1024 296 mousedown 1
sleep 0.2
xdotool mousemove --window "$win" 1000 230
sleep 0.2
xdotool mousemove --window "$win" 960 135
sleep 0.3
xdotool mouseup 1
sleep 0.8
screenshot after_room "$win"
convert "$SHOTS/before_room.png" -crop 80x40+984+211 +repage "$SHOTS/before_room_crop.png"
convert "$SHOTS/after_room.png" -crop 80x40+984+211 +repage "$SHOTS/after_room_crop.png"
changed=$(compare -metric AE -fuzz 8% "$SHOTS/before_room_crop.png" "$SHOTS/after_room_crop.png" null: 2>&1 || true)
[ "${changed%%.*}" -gt 1500 ] 2>/dev/null || fail "the dragged room does not show: $changed pixels changed"

# The mode keys.
for pair in 1:6 2:3 3:2 4:0 5:4 1:6; do
  press "${pair%%:*}"
  expect_state "${pair##*:},0,0,100" "key ${pair%%:*}"
done

# The speed keys step 0 -> 2 -> 4 -> 8 and down to -3, where they stop,
# and back up one at a time below 0.
for speed in 2 4 8 8; do
  press bracketright
  expect_state "6,$speed,0,100" "]"
done
for speed in 4 2 0 -1 -2 -3 -3; do
  press bracketleft
  expect_state "6,$speed,0,100" "["
done
for speed in -2 -1 0; do
  press bracketright
  expect_state "6,$speed,0,100" "]"
done

# Tab pauses and resumes.
press Tab
expect_state "6,0,1,100" "Tab"
press Tab
expect_state "6,0,0,100" "Tab again"

# The right-button drag moves the world with the pointer.
before=$(cell_under $((W / 2)) $((H / 2)))
xdotool mousedown 3
sleep 0.2
for step in 1 2 3 4 5; do
  xdotool mousemove --window "$win" $((W / 2 - 40 * step)) $((H / 2 + 20 * step))
  sleep 0.1
done
xdotool mouseup 3
sleep 0.3
after=$(cell_under $((W / 2)) $((H / 2)))
[ -n "$after" ] && [ "$after" != "$before" ] || fail "the right-button drag did not move the camera ($before, $after)"

# The wheel zooms by 0.025 a notch, no further out than 2.0 and no
# further in than 0.75.
xdotool mousemove --window "$win" $((W / 2)) $((H / 2))
xdotool click --repeat 20 --delay 20 4
sleep 0.3
expect_state "6,0,0,150" "twenty notches up"
xdotool click --repeat 40 --delay 20 4
sleep 0.3
expect_state "6,0,0,200" "forty more"
xdotool click --repeat 80 --delay 20 5
sleep 0.5
expect_state "6,0,0,75" "eighty down"
xdotool click --repeat 10 --delay 20 4
sleep 0.3
expect_state "6,0,0,100" "ten up"

# F1 opens the help page; any key comes back to the mode it left (with
# Debug the A key reports the help page first).
press F1
got=$(state)
[ "$got" = "10,0,0,100" ] || fail "F1 did not open the help page: $got"
expect_state "6,0,0,100" "a key on the help page"
screenshot controls_done "$win"

kill -TERM "$GAME_PID"
wait_for_exit
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS"
echo "ok"
