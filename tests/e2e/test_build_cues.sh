#!/usr/bin/env bash
# Building seen the way a player meets it, with real pointer input at
# 1280 x 720: in Tile mode a house floor dragged out in the woods shows its
# rectangle, tinted red, while the button is still held; resting on an
# item of the bar for half a second brings up its tooltip above the slot.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen.sh"
cd "$BUILD"

WIDTH=1280
HEIGHT=720

alive() { kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(tail -n 5 "$SHOTS/game.err")"; }
move_to() {
    local px py
    read -r px py < <(to_pixels "$1" "$2")
    xdotool mousemove --window "$win" "$px" "$py"
}

start_game
win=$(wait_for_window)
xdotool windowmove "$win" 0 0
xdotool windowsize "$win" $WIDTH $HEIGHT
sleep 0.5
enter_new_game "$win"
guide_help_off "$win"
alive

# Tile mode (mode-bar slot 3), then the Creaky Floorboards (the fifth item).
W=100; H=56.25; B=9
click $((W - 4)).5 "$(awk -v H=$H -v B=$B 'BEGIN { printf "%f", -H + 0.32 * H - 3 + B + 3.5 * B }')" 1
ITEM_X=-25.2
ITEM_Y=-47.25
click $ITEM_X $ITEM_Y 1

# Out on the grass right of the house (a new game shows the house at the
# top left): the press is refused, and the rectangle still shows.
AREA="26 6 60 26"
move_to -30 -10
sleep 0.5
screenshot woods "$win"
move_to 22 30
sleep 0.2
xdotool mousedown --window "$win" 1
for step in 1 2 3 4 5 6; do
    move_to $((22 + 7 * step)) $((30 - 4 * step))
    sleep 0.1
done
sleep 0.8
screenshot drag-refused "$win"
xdotool mouseup --window "$win" 1
alive
read -r r0 g0 b0 < <(mean_colour "$SHOTS/woods.png" $AREA)
read -r r1 g1 b1 < <(mean_colour "$SHOTS/drag-refused.png" $AREA)
echo "woods $r0 $g0 $b0, while dragging $r1 $g1 $b1"
[ $((r1 - g1)) -gt $((r0 - g0 + 15)) ] || fail "no red rectangle under the refused drag"
cut woods $AREA area-before
cut drag-refused $AREA area-during
[ "$(differing area-before area-during)" -gt 2000 ] || fail "the drag changed too little of the woods"
echo "refused drag (${SECONDS}s)"

# A tooltip after resting on the item: above its slot and the hint line
# over the bar (which it leaves whole), where nothing was.
TIP="-31 -22 -19 -16"
move_to 0 -10
sleep 0.6
screenshot no-tip "$win"
move_to $ITEM_X $ITEM_Y
sleep 1.0
screenshot tip "$win"
cut no-tip $TIP tip-before
cut tip $TIP tip-after
[ "$(differing tip-before tip-after)" -gt 1000 ] || fail "no tooltip above the item"
read -r r g b < <(mean_colour "$SHOTS/tip.png" $TIP)
[ $((r + g + b)) -lt 240 ] || fail "the tooltip box is not the dark box: $r $g $b"
echo "tooltip (${SECONDS}s)"
