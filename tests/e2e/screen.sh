# Screen helpers shared by the end-to-end tests that read the interface:
# interface units (origin at the window centre, y up, the larger side
# from -100 to 100) to pixels, clicks, colours and settled screenshots.
# The caller sets WIDTH, HEIGHT (the window in pixels) and win (its id).

# Screen units (x right, y up, the larger side from -100 to 100) to window
# pixels.
to_pixels() {
    awk -v x="$1" -v y="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        W = (w > h) ? 100 : 100 * w / h; H = (w > h) ? 100 * h / w : 100;
        printf "%d %d\n", (x + W) / (2 * W) * w, (H - y) / (2 * H) * h }'
}

click() {
    local px py
    read -r px py < <(to_pixels "$1" "$2")
    xdotool mousemove --window "$win" "$px" "$py"
    sleep 0.15
    xdotool click --window "$win" 1
    sleep "${3:-0.6}"
}

# "r g b" (0-255) averaged over a rectangle of screen units.
mean_colour() {
    local shot="$1" l b r t x0 y0 x1 y1
    read -r x0 y0 < <(to_pixels "$2" "$5")
    read -r x1 y1 < <(to_pixels "$4" "$3")
    convert "$shot" -crop "$((x1 - x0))x$((y1 - y0))+${x0}+${y0}" +repage -scale '1x1!' \
        -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n" info:
}

# Cuts a rectangle of screen units out of a screenshot.
cut() {
    local x0 y0 x1 y1
    read -r x0 y0 < <(to_pixels "$2" "$5")
    read -r x1 y1 < <(to_pixels "$4" "$3")
    convert "$SHOTS/$1.png" -crop "$((x1 - x0))x$((y1 - y0))+${x0}+${y0}" +repage "$SHOTS/$6.png"
}

# Pixels that differ between two pictures of the same size (pictures that
# cannot be compared differ everywhere).
differing() {
    compare -metric AE -fuzz 12% "$SHOTS/$1.png" "$SHOTS/$2.png" null: 2>&1 |
        awk '{ if ($1 + 0 == $1) printf "%d\n", $1; else print 999999999 }'
}

# The red quit button stands in the middle of the right half of the menu.
menu_shown() {
    local r g b
    read -r r g b < <(mean_colour "$1" 30 -3 70 3)
    [ "$r" -gt $((b + 30)) ] && [ "$r" -gt 90 ]
}

# Takes screenshots until two in a row agree (the panels have risen into
# place), at most ten seconds; the last one is kept under the name.
settle() {
    screenshot "$1" "$win"
    for _ in $(seq 1 20); do
        sleep 0.5
        cp "$SHOTS/$1.png" "$SHOTS/settle-previous.png"
        screenshot "$1" "$win"
        [ "$(differing "$1" settle-previous)" -lt 20 ] && return 0
    done
}
