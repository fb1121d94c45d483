#!/usr/bin/env python3
"""The end of Bob's lesson played with the mouse, as a player would: the
exorcist scared again and again until she dies, then the police officer
scared off. Run by test_playthrough.sh in a 1280 x 720 window at zoom 1.

  playthrough_chase.py exorcist|police WINDOW CX CY BOB-TORSO.ppm WORK SHOTS SECONDS

CX CY is the camera as the script tracks it; BOB-TORSO.ppm the picture of
Bob's jacket (170 x 90 at 250, 390) when he stands in his place. The chase
ends when Bob slides in to speak (she has died; he has run), and prints
"CX CY BOOS" for the script to carry on with; exit status 1, with what was
seen, when SECONDS pass first.

How a player finds her: with the pointer on a trait of the bar, the game
shows that trait's reach and draws everyone inside it with a rim in their
health colour (playthrough_look.py). Boo reaches two cells: while she is
in that rim, a click on Boo scares her, and she stands screaming for a
moment before she runs. So the chase scares her as often as it can, and
after each scare sends the ghost to the cell just below her on the screen
(which also ends the ghost's Boo, so the next click counts). A frightened
visitor runs from the ghost toward a far corner of the grounds; with the
ghost below her she runs up the screen, away from the near edge of the
map, and no scare is made while the ghost is above her, unless she keeps
walking onto it look after look. The view is
dragged with the right button to keep her in its middle: a visitor who
runs out of sight outside the house is gone, and comes back at full
health, on the ghost's cell. Out of Boo's reach she is looked for in the
wider reach of the chains, then by what moves between two looks; seen
nowhere for a few looks, she is Booed for where the ghost stands.
"""
import os
import subprocess
import sys
import time

# Nothing is written beside the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from playthrough_look import (differing, find_ghost, find_moving_dark, find_police_blue, find_reach,  # noqa: E402
                              read_ppm)

PX_PER_UNIT = 6.4  # window pixels per world unit at zoom 1 in 1280 x 720
CELL_Y = 5.034013605442177
BOO = (156, 662)  # the first item of the bar
CHAINS = (237, 662)  # the second: a reach of three cells
TORSO = (250, 390, 170, 90)
# The gear button: nothing changes it but the dimming that comes with Bob.
GEAR = (10, 25, 100, 100)
# Where her feet are kept: the middle of the view between the message at
# the top and the bar at the bottom.
HOME = (640, 380)
# One cell lower in both column and row is this much lower on the screen.
CELL_BELOW = int(round(2 * CELL_Y * PX_PER_UNIT))
# From the bottom of a rim to the person's feet, and of the ghost's
# picture to the point it floats over.
RIM_TO_FEET = -10
GHOST_TO_POINT = 35


def in_world(x, y):
    """Keeps a click on the grounds: clear of the message at the top, the
    bar at the bottom, the mode buttons and the edges that scroll."""
    return max(60, min(1190, int(x))), max(160, min(570, int(y)))


class Window:
    def __init__(self, win, cx, cy, work):
        self.win, self.cx, self.cy = win, cx, cy
        self.paths = [os.path.join(work, "chase-a.ppm"), os.path.join(work, "chase-b.ppm")]
        self.last = 0
        self.pending = []

    # Input is gathered and sent in one xdotool run at a time.
    def move(self, x, y):
        self.pending += ["mousemove", "--window", self.win, x, y, "sleep", "0.03"]

    def click(self, x, y):
        self.move(x, y)
        self.pending += ["click", "--window", self.win, 1, "sleep", "0.03"]

    def send(self):
        if self.pending:
            subprocess.run(["xdotool", *[str(a) for a in self.pending]], check=True)
            self.pending = []

    def shot(self):
        if self.pending:
            self.send()
            # A frame or two for the game to show what the pointer did.
            time.sleep(0.1)
        self.last = 1 - self.last
        subprocess.run(["import", "-window", self.win, "-depth", "8", self.paths[self.last]], check=True)
        return read_ppm(self.paths[self.last])

    def keep(self, name):
        subprocess.run(["convert", self.paths[self.last], name], check=True)

    def cell_px(self, col, row):
        x = 10 * (col - row) + self.cx
        y = CELL_Y * (col + row) + self.cy
        return int(640 + PX_PER_UNIT * x + 0.5), int(360 - PX_PER_UNIT * y + 0.5)

    def px_cell(self, px, py):
        x = (px - 640) / PX_PER_UNIT - self.cx
        y = (360 - py) / PX_PER_UNIT - self.cy
        d, s = x / 10, y / CELL_Y
        return (s + d) / 2, (s - d) / 2

    def move_view(self, dx, dy):
        """A right-button drag that moves the picture by (dx, dy) pixels,
        kept so the middle of the view stays well inside the grounds (the
        game refuses a move past the edge, which the tracked camera would
        not know). Answers the move made."""
        col, row = self.px_cell(640 - dx, 360 - dy)
        col, row = min(max(col, 4.0), 122.0), min(max(row, 4.0), 122.0)
        x = 10 * (col - row) + self.cx
        y = CELL_Y * (col + row) + self.cy
        dx, dy = int(round(-PX_PER_UNIT * x)), int(round(PX_PER_UNIT * y))
        dx, dy = max(-900, min(900, dx)), max(-380, min(380, dy))
        if abs(dx) < 8 and abs(dy) < 8:
            return 0, 0
        x0, y0 = 640 - dx // 2, 360 - dy // 2
        self.move(x0, y0)
        self.pending += ["mousedown", 3, "sleep", "0.04"]
        for i in range(1, 5):
            self.move(x0 + dx * i // 4, y0 + dy * i // 4)
        self.pending += ["mouseup", 3, "sleep", "0.04"]
        self.cx += dx / PX_PER_UNIT
        self.cy -= dy / PX_PER_UNIT
        return dx, dy

    def keep_in_middle(self, x, y):
        """Drags the view when (x, y) has strayed from its middle; answers
        where the point is now."""
        if abs(x - HOME[0]) < 170 and abs(y - HOME[1]) < 90:
            return x, y
        dx, dy = self.move_view(HOME[0] - x, HOME[1] - y)
        return x + dx, y + dy


def bob_in(shot, reference):
    """Whether Bob's jacket fills its place (the test bob_here of the
    script makes: under 600 of its pixels differ from the picture of him)."""
    width, _, px = shot
    rw, _, ref = reference
    x0, y0, w, h = TORSO
    differ = 0
    for y in range(h):
        a = px[3 * ((y0 + y) * width + x0):3 * ((y0 + y) * width + x0 + w)]
        b = ref[3 * y * rw:3 * (y * rw + w)]
        differ += sum(1 for k in range(0, 3 * w, 3)
                      if max(abs(a[k] - b[k]), abs(a[k + 1] - b[k + 1]), abs(a[k + 2] - b[k + 2])) > 31)
    return differ < 600


def chase(mode, window, reference, shots, seconds):
    started = time.time()
    boos = rounds = lost = held = unseen = 0
    healths = []
    # What each look came to, and when the Boos fell, for the reader of a
    # chase that ran out of time.
    tally = {"boo": 0, "ghost above": 0, "in chains' reach": 0, "moving": 0, "lost": 0, "dimmed": 0,
             "blind Boo": 0}
    boo_times = []
    since_boo = stalls = 0
    kept = set()
    police = mode == "police"
    # Once the last scares are near (her health colour all but red; the
    # officer runs at his first), the view stays put: Bob may slide in at
    # any moment, and while he comes he takes every click and drag, which
    # the camera this script tracks must not count.
    still = False
    gear = None

    def to_the_path():
        # The officer stands where he came in, at the end of the path.
        for _ in range(8):
            x, y = window.cell_px(64, 2)
            if window.move_view(HOME[0] - x, HOME[1] - y) == (0, 0):
                break

    if police:
        to_the_path()
    def report():
        looks = ", ".join(f"{what} {count}" for what, count in tally.items())
        print(f"  looks: {looks}; Boos at {boo_times} s", file=sys.stderr)

    def bob_came(shot):
        if not bob_in(shot, reference):
            return False
        print(f"{window.cx:.6f} {window.cy:.6f} {boos}")
        print(f"{mode}: Bob came after {boos} Boos in {rounds} looks, {time.time() - started:.0f} s;"
              f" health colours (red, green) {healths}", file=sys.stderr)
        report()
        return True

    def note(what):
        nonlocal since_boo, stalls
        tally[what] += 1
        since_boo = 0 if what == "boo" else since_boo + 1
        # A long while without a Boo: the shot is kept (three at most).
        if since_boo == 25 and stalls < 3:
            stalls += 1
            window.keep(os.path.join(shots, f"playthrough-{mode}-stall-{stalls}.png"))

    window.move(*BOO)
    last_sent = dimmed = 0.0
    while time.time() - started < seconds:
        rounds += 1
        shot = window.shot()
        if gear is None:
            gear = shot
        if bob_came(shot):
            return 0
        if differing(gear, shot, GEAR) > 400:
            # The screen dims: Bob is on his way. Nothing is sent until he
            # stands in his place, or for a few seconds if it was something
            # else that changed the button.
            dimmed = dimmed or time.time()
            if time.time() - dimmed < 6:
                note("dimmed")
                time.sleep(0.3)
                continue
            gear = shot
        dimmed = 0.0
        seen = find_reach(shot, police)
        if seen is not None and seen.count >= 12:
            lost = unseen = 0
            fx, fy = seen.x, seen.bottom + RIM_TO_FEET
            ghost = find_ghost(shot)
            # A visitor walking down the screen (a fresh one on her way to
            # the house) may reach the ghost sent below her at every look.
            # After a few such looks she is scared where she stands.
            below = ghost is None or ghost[1] + GHOST_TO_POINT > fy + 8
            held = 0 if below else held + 1
            if police or below or held >= 6:
                held = 0
                note("boo")
                window.click(*BOO)
                boos += 1
                healths.append((seen.red, seen.green))
                boo_times.append(round(time.time() - started))
                still = police or seen.green < 60
                name = "police" if police else f"chase-{boos}"
                if boos in (1, 16) and name not in kept:
                    kept.add(name)
                    window.keep(os.path.join(shots, f"playthrough-{name}.png"))
            else:
                note("ghost above")
            if not still:
                fx, fy = window.keep_in_middle(fx, fy)
            window.click(*in_world(fx, fy + CELL_BELOW))
            window.move(*BOO)
            continue
        if police:
            # Out of reach: his blue uniform shows where he stands, and the
            # ghost is sent onto him (again, if it was held up).
            where = find_police_blue(shot)
            if where is None:
                if not still:
                    to_the_path()
            elif time.time() - last_sent > 4:
                window.click(*in_world(where[0], where[1] + 4))
                last_sent = time.time()
            window.move(*BOO)
            time.sleep(0.3)
            continue
        # Not within Boo's reach: the wider reach of the chains, then what
        # moves between two looks, tell where she has run to.
        # Bob may be coming meanwhile (she can die of the trap out of
        # sight): what moves then is him, and a click would send him on.
        window.move(*CHAINS)
        first = window.shot()
        if bob_came(first):
            return 0
        if differing(gear, first, GEAR) > 400:
            continue
        seen = find_reach(first)
        if seen is not None and seen.count >= 12:
            unseen = 0
            note("in chains' reach")
            where = seen.x, seen.bottom + RIM_TO_FEET
        else:
            unseen += 1
            if unseen >= 4:
                # Nowhere to be seen, look after look. When she gets away
                # the game puts a fresh exorcist on the ghost's own cell
                # ("They got away! Here's another one."), where a tree may
                # hide her and her rim: a Boo on the spot sends her running
                # into view, as it would for a player reading the message.
                unseen = 0
                note("blind Boo")
                window.click(*BOO)
                continue
            time.sleep(0.2)
            second = window.shot()
            if bob_came(second):
                return 0
            if differing(gear, second, GEAR) > 400:
                continue
            where = find_moving_dark(first, second, find_ghost(first))
            note("moving" if where is not None else "lost")
        if where is not None:
            lost = 0
            fx, fy = where if still else window.keep_in_middle(*where)
            window.click(*in_world(fx, fy + CELL_BELOW // 2))
        else:
            lost += 1
        window.move(*BOO)
    window.keep(os.path.join(shots, f"playthrough-{mode}-timed-out.png"))
    print(f"{mode}: no Bob after {seconds:.0f} s: {boos} Boos in {rounds} looks, lost {lost} times in a row;"
          f" health colours {healths}", file=sys.stderr)
    report()
    return 1


def main(argv):
    if len(argv) != 8 or argv[0] not in ("exorcist", "police"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, win, cx, cy, torso, work, shots, seconds = argv
    window = Window(win, float(cx), float(cy), work)
    return chase(mode, window, read_ppm(torso), shots, float(seconds))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
