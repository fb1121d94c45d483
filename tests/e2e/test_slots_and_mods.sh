#!/usr/bin/env bash
# Saving into a menu slot and loading it back, and switching a mod on, the
# way a player does it: a new game in slot B, a trap and a lamp in the
# starting house, the options overlay's save button, back to the menu where
# slot B now shows the property's picture, Play on slot B and the house is
# there again. Then the mods panel: the Witch's Cellar switched on and
# activated, and its cauldron is offered in the scare-trap bar of a new game.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen.sh"
cd "$BUILD"
[ -f "$BUILD/Mods/WitchesCellar/ModData.json" ] || fail "Mods/WitchesCellar is missing: the mods are installed by the asset step"
rm -f SaveFiles/SaveGameA.map SaveFiles/SaveGameB.map SaveFiles/SaveGameC.map

WIDTH=800
HEIGHT=600
W=100
H=75

hover() {
    local px py
    read -r px py < <(to_pixels "$1" "$2")
    xdotool mousemove --window "$win" "$px" "$py"
    sleep "${3:-0.6}"
}
wait_for_menu() {
    for _ in $(seq 1 240); do
        alive
        screenshot "$1" "$win"
        menu_shown "$SHOTS/$1.png" && { sleep 1; return 0; }
        sleep 0.5
    done
    fail "the main menu did not appear"
}
# The options' menu button; a game that went on since its save asks "Leave
# without saving?" first, and a second click on the button answers.
leave_for_menu() {
    click $OPTIONS_MENU 1.5
    screenshot leaving "$win"
    menu_shown "$SHOTS/leaving.png" || click $OPTIONS_MENU 2
}
alive() { kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(tail -n 5 "$SHOTS/game.err")"; }

# Layout of an 800 x 600 window (half-extents 100 x 75).
FREE_PLAY="50 17.3"
MODS="50 -17.3"
SLOT_A="-50 0"
SLOT_B="0 0"
SLOT_C="50 0"
PLAY="-33.3 -56.25"        # also the mods panel's Activate
OPTIONS="-91 63"
OPTIONS_SAVE="-13.7 -18.75"
HELP_FROM_BOB="0 17.5"     # the third toggle line
EDGE_SCROLLING="0 12.5"    # the fourth
OPTIONS_MENU="13.7 -18.75"
GHOST_MODE="95.5 -42.75"   # mode bar slot 0
TRAP_MODE="95.5 -33.75"    # mode bar slot 1
PROP_MODE="95.5 -24.75"    # mode bar slot 2
ITEM0="-67.2 -63"
ITEM1="-50.4"              # x of the second item
ITEM2="-33.6"              # and of the third
WITCHES_CELLAR="-25 0"     # the second mod of the first page (by folder name)

start_game
win=$(wait_for_window)
xdotool windowmove "$win" 0 0
xdotool windowsize "$win" $WIDTH $HEIGHT
sleep 0.5
for i in $(seq 1 240); do
    alive
    xdotool key --window "$win" x
    sleep 0.5
    screenshot menu "$win"
    menu_shown "$SHOTS/menu.png" && break
done
wait_for_menu menu
echo "menu"

# A new game in slot B; Escape skips the lesson.
click $FREE_PLAY 0.2
settle slots-empty
click $SLOT_B
click $PLAY 1.5
alive
xdotool key --window "$win" Escape
sleep 1.5
screenshot new-game "$win"
menu_shown "$SHOTS/new-game.png" && fail "still in the menu after Play"
# The guide stops to introduce every new kind of visitor and takes the
# clicks while he speaks: switch his introductions off for this run. The
# mode buttons stand in the window's right edge, where a resting pointer
# scrolls the view and would carry the house away from the clicks below:
# edge scrolling goes off too.
click $OPTIONS 0.3
settle options-help
click $HELP_FROM_BOB 0.5
click $EDGE_SCROLLING 0.5
screenshot options-set "$win"
click 80 -60 1

# A scare trap and a floor lamp in the starting house (camera on the house).
click $TRAP_MODE 1
screenshot trap-bar-base "$win"
click $ITEM0 0.6
click -57.8 17.1 1
click $PROP_MODE 1
click $ITEM0 0.6
click -27.8 22.2 1
click $GHOST_MODE 1
screenshot furnished "$win"

# Python reads what a save holds: the grid and props as bytes, the props
# by type, the numbers.
save_summary() {
    python3 - "$@" <<'PY'
import struct, sys
for path in sys.argv[1:]:
    b = open(path, "rb").read()
    assert b[:12] == b"Wraithly0.06" and struct.unpack_from("<ii", b, 12) == (128, 128), path
    end = 20 + 20 * 128 * 128
    (length,) = struct.unpack_from("<i", b, end)
    types = sorted({struct.unpack_from("<i", b, end + 4 + 24 * k)[0] for k in range(length // 24)})
    picture = end + 4 + length
    energy, level, traits, awareness, ticks = struct.unpack_from("<IiIIi", b, picture + 262144)
    assert len(b) == picture + 262144 + 400, path
    print(" ".join(str(t) for t in types if t < 200 or t > 300), energy, level)
PY
}
same_game() {
    python3 - "$1" "$2" <<'PY'
import struct, sys
a, b = (open(p, "rb").read() for p in sys.argv[1:3])
def grid(x):
    end = 20 + 20 * 128 * 128
    (length,) = struct.unpack_from("<i", x, end)
    return x[:end + 4 + length], struct.unpack_from("<IiII", x, end + 4 + length + 262144)[:2]
ga, na = grid(a)
gb, nb = grid(b)
sys.exit(0 if ga == gb and na == nb else 1)
PY
}

# The options overlay saves into the slot the game was started from.
click $OPTIONS 0.3
settle options
click $OPTIONS_SAVE 1.5
screenshot saved-b "$win"
[ -f SaveFiles/SaveGameB.map ] || fail "the options' save button wrote no SaveGameB.map"
read -r summary < <(save_summary SaveFiles/SaveGameB.map)
echo "saved into slot B: $summary"
for type in 101 301; do
    case " $summary " in *" $type "*) ;; *) fail "the lamp (101) and the wardrobe (301) are not in the save: $summary" ;; esac
done
cp SaveFiles/SaveGameB.map "$SHOTS/slot-b-first.map"

# Back in the menu, slot B shows the property; A and C are still new.
click $OPTIONS 0.3
settle options-again
leave_for_menu
wait_for_menu menu-again
click $FREE_PLAY 0.2
settle slots-saved
cut slots-empty -72 -22 -28 22 slot-a-empty
cut slots-empty -22 -22 22 22 slot-b-empty
cut slots-saved -72 -22 -28 22 slot-a-saved
cut slots-saved -22 -22 22 22 slot-b-saved
[ "$(differing slot-a-empty slot-a-saved)" -lt 200 ] || fail "slot A changed"
[ "$(differing slot-b-empty slot-b-saved)" -gt 2000 ] || fail "slot B does not show a picture of the saved property"
read -r r g b < <(mean_colour "$SHOTS/slots-saved.png" -8 -8 8 8)
[ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || fail "the middle of slot B's picture is not the green of the grounds: $r $g $b"
echo "slot B shows its picture"

# Play on slot B: the saved house, trap and lamp are back.
click $SLOT_B
click $PLAY 2
alive
screenshot loaded "$win"
menu_shown "$SHOTS/loaded.png" && fail "still in the menu after Play on slot B"
click $OPTIONS 0.3
settle options-loaded
click $OPTIONS_SAVE 1.5
same_game "$SHOTS/slot-b-first.map" SaveFiles/SaveGameB.map ||
    fail "the loaded game saved again differs from what was saved: $(save_summary SaveFiles/SaveGameB.map)"
echo "slot B loaded: $(save_summary SaveFiles/SaveGameB.map)"

# The mods panel: hover the Witch's Cellar for its description, switch it
# on, activate; the pictures load again and the menu comes back.
click $OPTIONS 0.3
settle options-loaded-again
leave_for_menu
wait_for_menu menu-before-mods
click $MODS 0.2
settle mods
hover $WITCHES_CELLAR 0.8
screenshot mods-description "$win"
[ "$(differing mods mods-description)" -gt 1500 ] || fail "hovering the mod shows no description"
click $WITCHES_CELLAR 0.8
screenshot mods-active "$win"
cut mods-description -37 -12 -13 12 cellar-off
cut mods-active -37 -12 -13 12 cellar-on
[ "$(differing cellar-off cellar-on)" -gt 300 ] || fail "switching the mod on did not light its picture"
click $PLAY 1
wait_for_menu menu-modded
echo "mod activated"

# A new game in slot C: the cauldron is offered beside the wardrobe.
click $FREE_PLAY 0.2
settle slots-modded
click $SLOT_C
click $PLAY 1.5
alive
xdotool key --window "$win" Escape
sleep 1.5
click $TRAP_MODE 1
screenshot trap-bar-modded "$win"
item_box() { awk -v x="$1" 'BEGIN { printf "%f -70 %f -51\n", x - 5, x + 5 }'; }
cut trap-bar-base $(item_box $ITEM1) item1-base
cut trap-bar-base $(item_box $ITEM2) item2-base
cut trap-bar-modded $(item_box $ITEM1) item1-modded
[ "$(differing item1-base item2-base)" -lt 40 ] || fail "the base game offers a second scare trap already"
[ "$(differing item1-base item1-modded)" -gt 100 ] || fail "no second scare trap in the bar with the mod on"
echo "the cauldron is offered"

kill -TERM "$GAME_PID"
wait_for_exit
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after SIGTERM"
rm -f SaveFiles/SaveGameB.map SaveFiles/SaveGameC.map
echo "ok"
