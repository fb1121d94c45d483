#!/usr/bin/env bash
# The way a player goes: the intro (any key), the main menu, Free Play,
# slot A, Play; the game starts in Ghost mode with its display; the mode
# bar switches modes; a tile is chosen and the item bar pages; the options
# open, a toggle flips, they close; the options' menu button leads back to
# the main menu; the quit button ends the game with exit status 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen.sh"
cd "$BUILD"
rm -f SaveFiles/SaveGameA.map

WIDTH=800
HEIGHT=600

# The middle of mode-bar slot i in the current window.
mode_slot() {
    awk -v i="$1" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        W = (w > h) ? 100 : 100 * w / h; H = (w > h) ? 100 * h / w : 100; B = 0.09 * W;
        printf "%f %f\n", W - B / 2, -H + 0.32 * H - 0.03 * W + B + (i + 0.5) * B }'
}

alive() { kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(tail -n 5 "$SHOTS/game.err")"; }

start_game
win=$(wait_for_window)
# At the screen's corner, so that the largest window is seen whole.
xdotool windowmove "$win" 0 0
xdotool windowsize "$win" $WIDTH $HEIGHT
sleep 0.5

# The pictures load, the movie starts; any key leads to the main menu.
found=""
for i in $(seq 1 120); do
    alive
    xdotool key --window "$win" x
    sleep 0.5
    screenshot menu "$win"
    if menu_shown "$SHOTS/menu.png"; then found=yes; break; fi
done
[ -n "$found" ] || fail "the main menu did not appear: $(mean_colour "$SHOTS/menu.png" 30 -3 70 3)"
sleep 1
screenshot menu "$win"
echo "main menu (${SECONDS}s)"

# Free Play opens the three slots; the root buttons make way.
click 50 17 0.2
settle slots
menu_shown "$SHOTS/slots.png" && fail "the root buttons still show over the slots"
cut menu -66 -16 -34 16 menu-slot-a
cut slots -66 -16 -34 16 slot-a
[ "$(differing menu-slot-a slot-a)" -gt 2000 ] || fail "slot A is not in its place"
click -50 0
screenshot slot-chosen "$win"
[ "$(differing slots slot-chosen)" -gt 500 ] || fail "choosing slot A changed nothing"
echo "slots (${SECONDS}s)"

# Play starts a new game with its lesson; Escape skips the lesson.
click -33 -56 1.5
alive
xdotool key --window "$win" Escape
# The guide slides away; the display is then all there is over the world.
BAR="-75 -70 75 -55"
screenshot hud-ghost "$win"
cut hud-ghost $BAR bar-ghost
for _ in $(seq 1 30); do
    sleep 0.5
    cp "$SHOTS/bar-ghost.png" "$SHOTS/bar-previous.png"
    screenshot hud-ghost "$win"
    cut hud-ghost $BAR bar-ghost
    [ "$(differing bar-ghost bar-previous)" -lt 100 ] && break
done
menu_shown "$SHOTS/hud-ghost.png" && fail "still in the menu after Play"
read -r r g b < <(mean_colour "$SHOTS/hud-ghost.png" -98 56 -84 70)
[ "$((r + g + b))" -gt 150 ] || fail "no options button at the top left: $r $g $b"
echo "game (${SECONDS}s)"


# Mode bar: slot i at x from 91 to 100, y from -45 + 9 i.
mode_button() { click $(mode_slot "$1") 1; }
for mode in 1:trap 2:prop 3:tile 4:door; do
    mode_button "${mode%%:*}"
    name="${mode##*:}"
    screenshot "hud-$name" "$win"
    cut "hud-$name" $BAR "bar-$name"
done
for a in ghost trap prop tile door; do
    for b in ghost trap prop tile door; do
        [ "$a" \< "$b" ] || continue
        [ "$(differing "bar-$a" "bar-$b")" -gt 1000 ] || fail "the $a and $b item bars look the same"
    done
done
mode_button 0
screenshot hud-ghost-again "$win"
cut hud-ghost-again $BAR bar-ghost-again
[ "$(differing bar-ghost bar-ghost-again)" -lt 500 ] || fail "the game did not start in Ghost mode"
echo "modes (${SECONDS}s)"

# Tile mode: choose a tile, page forward (the floors beyond the first page
# are not offered yet) and back.
mode_button 3
click -25.2 -63 1
screenshot tile-chosen "$win"
cut tile-chosen $BAR bar-tile-chosen
[ "$(differing bar-tile bar-tile-chosen)" -gt 1000 ] || fail "choosing a tile changed nothing in the bar"
click 84 -63 1
screenshot tile-page2 "$win"
cut tile-page2 $BAR bar-tile-page2
[ "$(differing bar-tile-chosen bar-tile-page2)" -gt 1000 ] || fail "the right arrow did not page"
click -84 -63 1
screenshot tile-page1 "$win"
cut tile-page1 $BAR bar-tile-page1
[ "$(differing bar-tile-chosen bar-tile-page1)" -lt 500 ] || fail "the left arrow did not come back to the first page"
echo "tiles (${SECONDS}s)"

# The options overlay: open, flip "Toggle Hints", close.
LINE="-30 24 30 31"
# Right of the middle: the floor tile under the pointer (which stays where
# the pointer last crossed the world) lies left of it.
MIDDLE="10 -10 60 10"
click -91 63 0.2
settle options
cut tile-page1 $MIDDLE middle-before
cut options $MIDDLE middle-options
[ "$(differing middle-before middle-options)" -gt 2000 ] || fail "no panel over the game"
cut options $LINE hints-on
click 0 27.5 1
screenshot options-flipped "$win"
cut options-flipped $LINE hints-off
[ "$(differing hints-on hints-off)" -gt 50 ] || fail "the hints line did not change its colour"
click 80 -60 1
screenshot options-closed "$win"
cut options-closed $MIDDLE middle-closed
[ "$(differing middle-before middle-closed)" -lt 200 ] || fail "the overlay did not close"
echo "options (${SECONDS}s)"

# The display at other window sizes.
for size in 1280x720 1920x1080 600x800 800x600; do
    WIDTH=${size%x*}
    HEIGHT=${size#*x}
    xdotool windowsize "$win" "$WIDTH" "$HEIGHT"
    read -r mx my < <(mode_slot 1)
    # A large window takes a moment before its first whole frame. The
    # button is purple (more blue than green), unlike the grass around.
    shown=""
    r=0 g=0 b=0 w=0 h=0
    for _ in $(seq 1 20); do
        sleep 0.5
        screenshot "hud-$size" "$win"
        read -r w h < <(identify -format "%w %h\n" "$SHOTS/hud-$size.png")
        [ "$w" = "$WIDTH" ] && [ "$h" = "$HEIGHT" ] || continue
        read -r r g b < <(mean_colour "$SHOTS/hud-$size.png" "$(awk -v x="$mx" 'BEGIN{print x - 3}')" \
            "$(awk -v y="$my" 'BEGIN{print y - 3}')" "$(awk -v x="$mx" 'BEGIN{print x + 3}')" \
            "$(awk -v y="$my" 'BEGIN{print y + 3}')")
        if [ "$b" -gt $((g + 20)) ] && [ "$b" -gt 60 ]; then shown=yes; break; fi
    done
    [ -n "$shown" ] || fail "no mode bar in a ${size} window (last: ${w}x$h, $r $g $b)"
done
echo "sizes (${SECONDS}s)"

# Options, then the menu button: back to the main menu.
click -91 63 0.2
settle options-again
click 13.7 -18.75 1.5
# A game that has changed asks "Leave without saving?"; the same button again answers.
screenshot menu-again "$win"
menu_shown "$SHOTS/menu-again.png" || click 13.7 -18.75 2
screenshot menu-again "$win"
menu_shown "$SHOTS/menu-again.png" || fail "the menu button did not lead to the main menu"
echo "back in the menu (${SECONDS}s)"

# The quit button, twice: the first click asks "Quit the game?".
click 50 0 0.6
click 50 0 0.2
wait_for_exit
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after the quit button"
echo "ok"
