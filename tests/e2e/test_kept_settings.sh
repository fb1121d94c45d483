#!/usr/bin/env bash
# What the player sets up is kept between runs, and nothing is lost by one
# click. First run: the music volume dragged down and Bob's help switched
# off in the options, Quit (which asks once). Second run: the window opens
# as it was left, the options show the same volume and toggle; a damaged
# slot A says so on itself; a new game in slot B with a trap, the options'
# Menu button asks "Leave without saving?", Escape stays, the second click
# leaves; the autosave is there as a fourth slot and Play brings the trap
# back into slot B; F11 and Alt+Enter fill the screen and come back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen.sh"
cd "$BUILD"
mkdir -p SaveFiles
rm -f SaveFiles/Settings.json SaveFiles/SaveGame[ABC].map SaveFiles/SaveGameA.map.damaged SaveFiles/Autosave.*
printf 'Wraithly0.06 cut short' > SaveFiles/SaveGameA.map

WIDTH=800
HEIGHT=600
OPTIONS="-91 63"
MUSIC_KNOB="22.5 57.5"      # volume 0.75 on the music row
MUSIC_LOW="-22.5 57.5"      # volume 0.25
HELP_FROM_BOB="0 17.5"      # the third toggle line
OPTIONS_SAVE="-13.7 -18.75"
OPTIONS_MENU="13.7 -18.75"
FREE_PLAY="50 17.3"
QUIT="50 0"
SLOT_A="-50 0"
SLOT_B="0 0"
AUTOSAVE="0 36.3"           # the small square above slot B
PLAY="-33.3 -56.25"
DELETE="33.3 -56.25"
TRAP_MODE="95.5 -33.75"
GHOST_MODE="95.5 -42.75"
ITEM0="-67.2 -63"

alive() { kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(tail -n 5 "$SHOTS/game.err")"; }
geometry() { xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p'; }
to_menu_from_intro() {
    for _ in $(seq 1 240); do
        alive
        xdotool key --window "$win" x
        sleep 0.5
        screenshot menu "$win"
        menu_shown "$SHOTS/menu.png" && { sleep 1; return 0; }
    done
    fail "the main menu did not appear"
}
drag() {
    local x0 y0 x1 y1 i
    read -r x0 y0 < <(to_pixels $1 $2)
    read -r x1 y1 < <(to_pixels $3 $4)
    xdotool mousemove --window "$win" "$x0" "$y0"
    sleep 0.2
    xdotool mousedown 1
    for i in $(seq 1 10); do
        xdotool mousemove --window "$win" $((x0 + (x1 - x0) * i / 10)) $((y0 + (y1 - y0) * i / 10))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.5
}
setting() {
    python3 -c 'import json, sys; print(json.load(open("SaveFiles/Settings.json"))[sys.argv[1]])' "$1"
}

# ---- First run: a fresh start in a 640 x 480 window.
start_game
win=$(wait_for_window)
[ "$(geometry)" = "640x480" ] || fail "the first start is not 640 x 480: $(geometry)"
xdotool windowmove "$win" 0 0
xdotool windowsize "$win" $WIDTH $HEIGHT
sleep 0.5
to_menu_from_intro
grep -q "Settings.json: no settings kept yet" "$SHOTS/game.err" || fail "no line about the missing settings file"

click $OPTIONS 0.3
settle options-default
drag $MUSIC_KNOB $MUSIC_LOW
click $HELP_FROM_BOB 0.5
settle options-changed
cut options-default -50 52 50 63 music-default
cut options-changed -50 52 50 63 music-changed
[ "$(differing music-default music-changed)" -gt 100 ] || fail "the music knob did not move"
click 80 -60 1

# Quit asks once; the second click quits.
click $QUIT 0.8
alive
screenshot question-quit "$win"
click $QUIT 0.2
wait_for_exit
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after Quit"
[ -f SaveFiles/Settings.json ] || fail "no SaveFiles/Settings.json was written"
music=$(setting MusicVolume)
bob=$(setting HelpFromBob)
echo "kept: music $music, help from Bob $bob, window $(setting Window)"
python3 -c "import sys; sys.exit(0 if abs($music - 0.25) < 0.03 else 1)" || fail "the music volume kept is $music"
[ "$bob" = "False" ] || fail "Bob's help was not kept off: $bob"

# ---- Second run: everything as it was left.
KEEP_SETTINGS=1 start_game
win=$(wait_for_window)
sleep 0.5
[ "$(geometry)" = "${WIDTH}x${HEIGHT}" ] || fail "the window did not open as it was left: $(geometry)"
to_menu_from_intro
grep -q "Settings.json" "$SHOTS/game.err" && fail "a good settings file was complained about: $(cat "$SHOTS/game.err")"
click $OPTIONS 0.3
settle options-kept
cut options-kept -50 52 50 63 music-kept
[ "$(differing music-changed music-kept)" -lt 60 ] || fail "the music volume was not kept"
cut options-changed -45 14 45 21 bob-changed
cut options-kept -45 14 45 21 bob-kept
cut options-default -45 14 45 21 bob-default
[ "$(differing bob-changed bob-kept)" -lt 60 ] || fail "Bob's toggle does not show as it was left"
[ "$(differing bob-default bob-kept)" -gt 30 ] || fail "Bob's toggle shows as it was by default"
click 80 -60 1
echo "settings kept"

# The slots: A is damaged and says so on itself.
click $FREE_PLAY 0.2
settle slots-damaged
read -r r g b < <(mean_colour "$SHOTS/slots-damaged.png" -68 -4 -32 4)
[ "$r" -gt $((g + 40)) ] || fail "slot A does not show its damage: $r $g $b"
click $SLOT_A
click $PLAY 0.8
screenshot question-damaged "$win"
menu_shown "$SHOTS/question-damaged.png" || true
[ -f SaveFiles/SaveGameA.map ] || fail "one click on Play went over the damaged slot"
xdotool key --window "$win" Escape
sleep 0.5

# A new game in slot B with a trap in the house.
click $SLOT_B
click $PLAY 1.5
alive
xdotool key --window "$win" Escape
sleep 1.5
click $TRAP_MODE 1
click $ITEM0 0.6
click -57.8 17.1 1
click $GHOST_MODE 1
screenshot furnished "$win"

# Leaving for the menu asks; Escape stays in the game; the second click leaves.
click $OPTIONS 0.3
settle options-game
click $OPTIONS_MENU 1
screenshot question-leave "$win"
menu_shown "$SHOTS/question-leave.png" && fail "one click on Menu left a changed game"
xdotool key --window "$win" Escape
sleep 0.5
screenshot leave-cancelled "$win"
[ "$(differing question-leave leave-cancelled)" -gt 300 ] || fail "Escape did not take the question down"
click $OPTIONS_MENU 1
menu_shown "$SHOTS/question-leave.png" && fail "after Escape one click left the game"
click $OPTIONS_MENU 2
screenshot left "$win"
menu_shown "$SHOTS/left.png" || fail "the second click on Menu did not leave"
[ -f SaveFiles/Autosave.map ] || fail "leaving for the menu wrote no autosave"
[ "$(cat SaveFiles/Autosave.slot)" = "B" ] || fail "the autosave does not know its slot"
[ -f SaveFiles/SaveGameB.map ] && fail "leaving without saving wrote slot B"
echo "leaving asks"

# The autosave is a fourth slot; Play brings it back, into slot B.
click $FREE_PLAY 0.2
settle slots-autosave
cut slots-damaged -11 26 11 46 autosave-before
cut slots-autosave -11 26 11 46 autosave-after
[ "$(differing autosave-before autosave-after)" -gt 1000 ] || fail "no autosave slot in the panel"
click $AUTOSAVE
click $PLAY 2
alive
screenshot autosave-loaded "$win"
menu_shown "$SHOTS/autosave-loaded.png" && fail "Play on the autosave stayed in the menu"
click $OPTIONS 0.3
settle options-autosave
click $OPTIONS_SAVE 1.5
[ -f SaveFiles/SaveGameB.map ] || fail "the game played from the autosave did not save into slot B"
python3 - SaveFiles/Autosave.map SaveFiles/SaveGameB.map <<'PY' || fail "slot B does not hold the autosaved house"
import struct, sys
def props(path):
    b = open(path, "rb").read()
    end = 20 + 20 * 128 * 128
    (length,) = struct.unpack_from("<i", b, end)
    # The trees (types 201-204) stand in every property; the rest is built.
    built = sorted(t for t in (struct.unpack_from("<i", b, end + 4 + 24 * k)[0] for k in range(length // 24))
                   if not 201 <= t <= 204)
    return b[:end], built
a, b = props(sys.argv[1]), props(sys.argv[2])
print("built in the autosave:", a[1], "in slot B:", b[1])
sys.exit(0 if a == b and a[1] else 1)
PY
echo "the autosave loads into slot B"

# Slot B now says what it holds, beside its picture.
click $OPTIONS 0.3
settle options-leave-again
click $OPTIONS_MENU 1.5
screenshot leaving-again "$win"
menu_shown "$SHOTS/leaving-again.png" || click $OPTIONS_MENU 2
click $FREE_PLAY 0.2
settle slots-filled
cut slots-autosave -21 -21 21 -12 summary-before
cut slots-filled -21 -21 21 -12 summary-after
[ "$(differing summary-before summary-after)" -gt 500 ] || fail "slot B shows no summary of its game"

# Delete asks on the slot; Escape keeps the game.
click $SLOT_B
click $DELETE 0.6
screenshot question-delete "$win"
xdotool key --window "$win" Escape
sleep 0.3
click $DELETE 0.6
[ -f SaveFiles/SaveGameB.map ] || fail "one click on Delete after Escape deleted slot B"
xdotool key --window "$win" Escape
sleep 0.3

# F11 fills the desktop and comes back; so does Alt+Enter.
read -r dw dh < <(xdotool getdisplaygeometry)
for keys in F11 alt+Return; do
    xdotool key --window "$win" $keys
    sleep 1
    [ "$(geometry)" = "${dw}x${dh}" ] || fail "$keys did not fill the ${dw}x${dh} desktop: $(geometry)"
    screenshot "fullscreen-$keys" "$win"
    xdotool key --window "$win" $keys
    sleep 1
    [ "$(geometry)" = "${WIDTH}x${HEIGHT}" ] || fail "$keys did not bring the window back: $(geometry)"
done
echo "fullscreen and back"

# Left in fullscreen, the next start opens in fullscreen, and F11 goes back
# to the window it had.
xdotool key --window "$win" F11
sleep 1
kill -TERM "$GAME_PID"
wait_for_exit
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after SIGTERM"
echo "kept window: $(setting Window)"
KEEP_SETTINGS=1 start_game
win=$(wait_for_window)
sleep 1.5
[ "$(geometry)" = "${dw}x${dh}" ] || fail "left in fullscreen, the game opened as $(geometry)"
xdotool key --window "$win" F11
sleep 1
[ "$(geometry)" = "${WIDTH}x${HEIGHT}" ] || fail "F11 did not go back to the kept window: $(geometry)"
echo "opened as it was left"
kill -TERM "$GAME_PID"
wait_for_exit
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after SIGTERM"
rm -f SaveFiles/Settings.json SaveFiles/SaveGame[ABC].map SaveFiles/SaveGameA.map.damaged SaveFiles/Autosave.*
echo "ok"
