#!/usr/bin/env python3
"""Bob's lesson played by someone who has never seen the game: every order
is followed by looking at the screen for what it points at, and nothing
of the game's insides is read. Run by test_lesson.sh once the lesson has
begun (Bob rising with his opening words) in a window of any size, zoom 1.

  lesson_player.py WINDOW WIDTH HEIGHT WORK SHOTS PREFIX SECONDS

What the player goes by:
- Bob: his jacket stands in one place whenever he has slid in; a click turns
  his page, and he is clicked past until he has gone.
- The order: the box along the top. A step is done when its text changes.
- The glowing spot: the cell the game lights in a pale yellow; the player
  clicks its middle once the view has stopped gliding.
- The woods where Bob says the teenagers hide: the view is dragged to each
  hiding spot in turn (the camera followed from the lesson's first view
  through the player's own drags, as the play-through does) and the
  teenager scared once the game rims her; the count on the order says when.
- The house, for the room, the door and the props: from the view the
  trap's glowing spot came to rest in, cells are found as the play-through
  finds them.
- The bar along the bottom and the mode buttons on the right, where the
  head-up display puts them for the window's size; in the steps where an
  arrow bobs beside a mode button, the button is found by the arrow's
  movement.
- Whoever is within the ghost's reach: with the pointer on Boo in the bar
  the game rims them in their health colour (playthrough_look.py); then a
  click on Boo scares them.

Prints one line per step, "STEP name seconds", a line "BOOS exorcist N
police M" at the end, and keeps a screenshot of every step under SHOTS as
PREFIX-NN-name.png. Exit status 1, with what was seen, when SECONDS pass
before Bob's closing words.
"""
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from playthrough_look import biggest_group, differing, find_reach, read_ppm  # noqa: E402

CELL_X, CELL_Y = 10.0, 5.034013605442177
# The lit cells' pale yellow as it shows over grass, over floorboards and
# over the stones of the path.
GLOWS = ((140, 153, 103), (179, 150, 96), (163, 155, 123))


class Log(list):
    """What the player did, also written as it happens to standard error."""

    def append(self, line):
        super().append(line)
        print(line, file=sys.stderr, flush=True)


class Player:
    def __init__(self, win, width, height, work, shots, prefix, seconds):
        self.win, self.w, self.h = win, width, height
        self.work, self.shots, self.prefix = work, shots, prefix
        self.deadline = time.time() + seconds
        self.started = time.time()
        self.W = 100.0 if width > height else 100.0 * width / height
        self.H = 100.0 * height / width if width > height else 100.0
        self.ppu = width / (2 * self.W)
        self.step_number = 0
        self.boos = {"exorcist": 0, "police": 0}
        self.log = Log()
        # The head-up display's layout for this window.
        W, H = self.W, self.H
        self.B = 0.09 * W
        self.bar_top = -H + 0.32 * H
        self.y_base = self.bar_top - 0.03 * W + self.B
        self.S = 0.7 * 0.32 * H
        P = int(2.0 * W / self.S + 1e-9)
        self.x_left = -W + (2.0 * W - P * self.S) / 2.0
        # The order box along the top.
        c, d = 0.18 * W, 0.036 * W
        self.box = (-W + c + d, H - d - c, W - c - d, H - d)
        # Bob's jacket below his tie, in his own design space, on screen.
        s = min(0.5 * W / 746.0, 1.4 * H / 1300.0)
        self.torso = self.rect(s * (566 - 746) - 0.5 * W, s * (737 - 815), s * (1003 - 746) - 0.5 * W,
                               s * (506 - 815))
        self.bob_ref = None
        self.ghost = [0.0, 0.0]
        # The camera as far as the player has moved it (units, the game's
        # sign: a world point shows at world + camera).
        self.camera = [0.0, 0.0]

    # ---- screen units and pictures
    def px(self, x, y):
        return int((x + self.W) / (2 * self.W) * self.w), int((self.H - y) / (2 * self.H) * self.h)

    def units(self, px, py):
        return px / self.ppu - self.W, self.H - py / self.ppu

    def rect(self, left, top, right, bottom):
        """(x, y, width, height) in pixels of a rectangle of units."""
        x0, y0 = self.px(left, top)
        x1, y1 = self.px(right, bottom)
        return x0, y0, max(1, x1 - x0), max(1, y1 - y0)

    def shot(self, name="look"):
        path = os.path.join(self.work, name + ".ppm")
        subprocess.run(["import", "-window", self.win, "-depth", "8", path], check=True)
        return read_ppm(path)

    def keep(self, name):
        """A screenshot of the step, kept."""
        self.step_number += 1
        path = os.path.join(self.shots, "%s-%02d-%s.png" % (self.prefix, self.step_number, name))
        subprocess.run(["import", "-window", self.win, path], check=True)

    def say(self, text):
        line = "STEP %s %d" % (text, int(time.time() - self.started))
        print(line, flush=True)

    def check_time(self, what):
        if time.time() > self.deadline:
            raise SystemExit("out of time while " + what + "; " + "; ".join(self.log[-8:]))

    # ---- input
    def xdo(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], check=True)

    def move(self, x, y):
        px, py = self.px(x, y)
        self.xdo("mousemove", "--window", self.win, px, py)

    def click(self, x, y, pause=0.4):
        self.move(x, y)
        time.sleep(0.12)
        self.xdo("click", "--window", self.win, 1)
        time.sleep(pause)

    def right_drag(self, x0, y0, x1, y1):
        """The view dragged with the right button from one point to
        another (units): what was under the first ends under the second."""
        self.move(x0, y0)
        time.sleep(0.12)
        self.xdo("mousedown", 3)
        time.sleep(0.12)
        for i in range(1, 9):
            self.move(x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8)
            time.sleep(0.05)
        time.sleep(0.15)
        self.xdo("mouseup", 3)
        time.sleep(0.3)

    def drag_view(self, x0, y0, x1, y1):
        """A right-button drag by whole pixels; answers how far the view
        moved (units): at zoom 1 exactly as far as the pointer."""
        p0, p1 = self.px(x0, y0), self.px(x1, y1)
        a, b = self.units(*p0), self.units(*p1)
        self.right_drag(a[0], a[1], b[0], b[1])
        dx, dy = b[0] - a[0], b[1] - a[1]
        self.camera[0] += dx
        self.camera[1] += dy
        return dx, dy

    def cell(self, col, row):
        return CELL_X * (col - row) + self.camera[0], CELL_Y * (col + row) + self.camera[1]

    def view_to_cell(self, col, row):
        """The view dragged (in steps that stay inside the window) until
        the cell is in the middle of the grounds."""
        l, b, r, t = self.world_area()
        cx, cy = (l + r) / 2, (b + t) / 2
        for _ in range(8):
            x, y = self.cell(col, row)
            dx, dy = cx - x, cy - y
            if abs(dx) < 2 and abs(dy) < 2:
                return
            dx = max(-(r - l) / 2.5, min((r - l) / 2.5, dx))
            dy = max(-(t - b) / 2.5, min((t - b) / 2.5, dy))
            self.drag_view(cx - dx / 2, cy - dy / 2, cx + dx / 2, cy + dy / 2)

    def settle(self, seconds):
        """Waits until the view stands still (a glide has ended)."""
        until = time.time() + seconds
        a = self.shot("settle-a")
        l, b, r, t = self.world_area()
        rect = self.rect(l, t, r, b)
        while time.time() < until:
            time.sleep(0.5)
            c = self.shot("settle-a")
            if differing(a, c, rect) < rect[2] * rect[3] // 300:
                return
            a = c

    def left_drag(self, x0, y0, x1, y1):
        self.move(x0, y0)
        time.sleep(0.12)
        self.xdo("mousedown", 1)
        time.sleep(0.12)
        for i in range(1, 9):
            self.move(x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8)
            time.sleep(0.05)
        time.sleep(0.15)
        self.xdo("mouseup", 1)
        time.sleep(0.4)

    # ---- the head-up display
    def item(self, k):
        return self.x_left + 1.5 * self.S + k * self.S, self.bar_top - 0.16 * self.H

    def mode_button_x(self):
        # Left of the strip along the edge where the pointer scrolls the view.
        return self.W - 0.6 * self.B

    def world_area(self):
        """Where the grounds can be clicked: below the order, above the
        bar, left of the mode buttons."""
        return -self.W + 4, self.bar_top + 4, self.W - self.B - 4, self.box[1] - 4

    # ---- Bob
    def bob_here(self, look):
        x, y, w, h = self.torso
        if self.bob_ref is None:
            return False
        # Every second pixel of every second row is compared.
        return differing(look, self.bob_ref, self.torso) < w * h // 64

    def wait_bob_still(self, seconds):
        """Bob's first coming: his jacket, once it stands still, is the
        picture he is known by."""
        until = time.time() + seconds
        previous = self.shot("bob-a")
        while time.time() < until:
            time.sleep(0.4)
            now = self.shot("bob-b")
            x, y, w, h = self.torso
            blue = self.mean(now, self.torso)
            if differing(previous, now, self.torso) < w * h // 40 and blue[2] > blue[0] + 15 and blue[2] > blue[1] + 25:
                self.bob_ref = now
                return
            previous = now
        raise SystemExit("Bob did not come to a stop")

    def mean(self, look, rect):
        width, _, p = look
        x0, y0, w, h = rect
        total = [0, 0, 0]
        n = 0
        for y in range(y0, y0 + h, 2):
            for x in range(x0, x0 + w, 2):
                o = 3 * (y * width + x)
                total[0] += p[o]
                total[1] += p[o + 1]
                total[2] += p[o + 2]
                n += 1
        return [t // max(1, n) for t in total]

    def hear_bob(self, name, seconds=30, keep=True):
        """Waits for Bob, keeps the picture of him speaking, clicks him
        away page by page."""
        until = time.time() + seconds
        while not self.bob_here(self.shot()):
            self.check_time("waiting for Bob (" + name + ")")
            if time.time() > until:
                raise SystemExit("Bob did not come to speak (%s); %s" % (name, "; ".join(self.log[-6:])))
            time.sleep(0.3)
        time.sleep(0.8)  # fully slid in, so the click counts
        if keep:
            self.keep("bob-" + name)
        pages = 0
        gone = 0
        while gone < 2:
            self.check_time("clicking past Bob")
            look = self.shot()
            if self.bob_here(look):
                gone = 0
                self.click(0.3 * self.W, 0.0, 0.9)
                pages += 1
            else:
                gone += 1
                time.sleep(0.3)
        self.say("bob-%s %d-clicks" % (name, pages))

    # ---- the order
    def order_text(self, look):
        """The left part of the order box, where its words are."""
        x0, y0, x1, y1 = self.box
        return self.rect(x0 + 2, y1 - 1, x0 + 0.75 * (x1 - x0), y0 + 1)

    def order_changed(self, before, after, least=None):
        """Whether the words changed: by default a new order; with LEAST,
        as little as a digit."""
        x, y, w, h = self.order_text(before)
        return differing(before, after, (x, y, w, h)) > (w * h // 200 if least is None else least)

    def wait_order_change(self, before, seconds, what, action=None, every=1.0):
        """Waits until the words of the order change, doing ACTION now and
        then."""
        until = time.time() + seconds
        last = 0.0
        while time.time() < until:
            self.check_time(what)
            if action is not None and time.time() - last >= every:
                action()
                last = time.time()
            time.sleep(0.3)
            now = self.shot()
            if self.order_changed(before, now) or self.bob_here(now):
                return now
        raise SystemExit("the order did not change: " + what)

    # ---- the glowing cells
    def glowing(self, look):
        """The pale yellow of the lit cells on the grounds, as points in
        units."""
        width, height, p = look
        l, b, r, t = self.world_area()
        x0, y0, ww, hh = self.rect(l, t, r, b)
        found = []
        for y in range(y0, y0 + hh, 2):
            row = 3 * y * width
            for x in range(x0, x0 + ww, 2):
                o = row + 3 * x
                R, G, B = p[o], p[o + 1], p[o + 2]
                for gr, gg, gb in GLOWS:
                    if abs(R - gr) <= 14 and abs(G - gg) <= 14 and abs(B - gb) <= 14:
                        found.append(self.units(x, y))
                        break
        return found

    def ghost_at(self, look):
        """The ghost: the biggest patch of bluish white on the grounds.
        Answers the point below his sheet (units), or None."""
        width, height, p = look
        l, b, r, t = self.world_area()
        x0, y0, ww, hh = self.rect(l, t, r, b)
        found = []
        for y in range(y0, y0 + hh, 2):
            row = 3 * y * width
            for x in range(x0, x0 + ww, 2):
                o = row + 3 * x
                R, G, B = p[o], p[o + 1], p[o + 2]
                if R >= 170 and G >= 170 and B >= R + 10:
                    found.append((x, y))
        if len(found) < 40:
            return None
        group = biggest_group(found, size=int(12 * self.ppu), reach_x=int(14 * self.ppu), reach_y=int(16 * self.ppu))
        xs = [q[0] for q in group]
        return self.units((min(xs) + max(xs)) / 2, max(q[1] for q in group) + 3 * self.ppu)

    def spot(self, look):
        pts = self.glowing(look)
        if len(pts) < 12:
            return None
        return sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts), pts

    def settled_spot(self, seconds=20):
        """The glowing spot once the view has stopped gliding."""
        until = time.time() + seconds
        last = None
        while time.time() < until:
            found = self.spot(self.shot())
            if found is not None and last is not None and abs(found[0] - last[0]) < 0.5 and abs(found[1] - last[1]) < 0.5:
                return found
            last = found
            time.sleep(0.5)
        raise SystemExit("no glowing spot came to rest")

    # ---- scaring
    def in_reach(self, k=0):
        """Rests the pointer on a scare of the bar (Boo first): whoever is
        rimmed is within its reach."""
        x, y = self.item(k)
        self.move(x, y)
        time.sleep(0.25)
        width, height, p = self.shot("reach")
        # Only the grounds: the chosen item's own glow in the bar, the
        # gauges and the mode buttons are left out.
        l, b, r, t = self.world_area()
        x0, y0, ww, hh = self.rect(l, t, r, b)
        grounds = bytearray(len(p))
        for y in range(y0, y0 + hh):
            o = 3 * (y * width + x0)
            grounds[o:o + 3 * ww] = p[o:o + 3 * ww]
        return find_reach((width, height, bytes(grounds)))

    def boo(self, who=None):
        x, y = self.item(0)
        self.click(x, y, 0.3)
        if who is not None:
            self.boos[who] += 1


def float_to(pl, x, y):
    l, b, r, t = pl.world_area()
    pl.click(max(l, min(r, x)), max(b, min(t, y)), 0.2)


def rim_units(pl, seen):
    """The feet of whoever a rim surrounds, in units."""
    return pl.units(seen.x, seen.bottom)


# Where the lesson hides its three teenagers (column, row), in the woods
# around the house; the glowing way leads to each in turn.
HIDING_SPOTS = ((73, 15), (66, 23), (58, 12))


def hunt(pl):
    """The three hidden teenagers. The view is dragged with the right
    button until a hiding spot is in its middle (the camera followed from
    the lesson's first view, as the drags move it), the ghost floats there,
    and Boo is clicked once the teenager is rimmed as within reach."""
    for col, row in HIDING_SPOTS:
        pl.check_time("the teenager hunt")
        pl.view_to_cell(col, row)
        x, y = pl.cell(col, row)
        float_to(pl, x, y)
        pl.log.append("hunt: to %d,%d at %.0f %.0f" % (col, row, x, y))
        # The count on the order goes up once the teenager runs.
        before = pl.shot()
        until = time.time() + 20
        scared = False
        while time.time() < until and not scared:
            pl.check_time("the teenager hunt")
            now = pl.shot()
            if pl.bob_here(now):
                return
            if pl.order_changed(before, now, 1):
                scared = True
            elif pl.in_reach() is not None:
                pl.boo()
                time.sleep(0.8)
            else:
                time.sleep(0.3)
        if not scared:
            raise SystemExit("nobody was scared at the hiding spot %d,%d; %s" % (col, row, "; ".join(pl.log[-6:])))


def chase(pl, who, seconds, home, avoid=None):
    """Boos whoever is in Boo's reach. Otherwise looks in the wider reach
    of the chains (the second item) and floats the ghost to whoever is seen
    there; seeing nobody, floats the ghost about the place where Bob showed
    the visitor (HOME, units), a little further each time. Whoever lies
    at AVOID (the exorcist who died there) is left alone. Answers where the
    last Boo fell."""
    until = time.time() + seconds
    last = home
    origin = home

    def wanted(seen):
        if seen is None or avoid is None:
            return seen
        x, y = rim_units(pl, seen)
        # She may have stumbled a cell or so before she fell.
        return seen if (x - avoid[0]) ** 2 + (y - avoid[1]) ** 2 > 900 else None

    sweep = [(0, 0), (-14, 0), (14, 0), (0, -10), (0, 10), (-24, 6), (24, -6), (-24, -6), (24, 6), (-30, -16),
             (30, 16), (-30, 16), (30, -16)]
    k = 0
    while time.time() < until:
        pl.check_time("the chase after the " + who)
        if pl.bob_here(pl.shot()):
            return last
        seen = wanted(pl.in_reach())
        if seen is not None:
            pl.boo(who)
            pl.log.append("%s: Boo at %d %d" % (who, seen.x, seen.y))
            # Where she was last seen is where she is looked for next.
            home = last = rim_units(pl, seen)
            k = 0
            time.sleep(0.9)
            continue
        seen = wanted(pl.in_reach(1))
        if seen is not None:
            x, y = rim_units(pl, seen)
            home = (x, y)
            k = 0
            float_to(pl, x, y - 2)
            pl.log.append("%s: in the chains' reach at %.0f %.0f" % (who, x, y))
            time.sleep(0.8)
            continue
        # A round of looks where the visitor was last seen that finds
        # nobody is followed by one where Bob showed them, as a player goes
        # back to where the trouble began.
        centre = home if (k // len(sweep)) % 2 == 0 else origin
        dx, dy = sweep[k % len(sweep)]
        k += 1
        float_to(pl, centre[0] + dx, centre[1] + dy)
        pl.log.append("%s: looked for at %.0f %.0f" % (who, centre[0] + dx, centre[1] + dy))
        time.sleep(1.2)
    raise SystemExit("the chase after the %s did not end; %s" % (who, "; ".join(pl.log[-10:])))


def mode_by_arrow(pl, name):
    """Finds the arrow that bobs beside a mode button by its movement and
    clicks the button it points at."""
    W = pl.W
    t = 0.09 * W
    strip = pl.rect(W - 2.4 * t, pl.box[1] - 1, W - 0.95 * t, pl.bar_top + 1)
    until = time.time() + 10
    while time.time() < until:
        a = pl.shot("arrow-a")
        time.sleep(0.3)
        b = pl.shot("arrow-b")
        width, _, pa = a
        _, _, pb = b
        x0, y0, ww, hh = strip
        ys = []
        for y in range(y0, y0 + hh):
            for x in range(x0, x0 + ww, 2):
                o = 3 * (y * width + x)
                if max(abs(pa[o] - pb[o]), abs(pa[o + 1] - pb[o + 1]), abs(pa[o + 2] - pb[o + 2])) > 40:
                    ys.append(y)
                    break
        # Only the arrow's height moves; a whole strip moving is the view
        # gliding, so that look is taken again once it rests.
        if len(ys) >= 4 and max(ys) - min(ys) > 1.6 * t * pl.ppu:
            pl.settle(15)
            continue
        if len(ys) >= 4:
            _, y = pl.units(0, (min(ys) + max(ys)) / 2)
            pl.log.append("%s: the arrow at %.1f" % (name, y))
            pl.click(pl.mode_button_x(), y, 0.6)
            return y
    raise SystemExit("no arrow pointed at " + name)


def main(argv):
    win, width, height, work, shots, prefix, seconds = argv
    pl = Player(win, int(width), int(height), work, shots, prefix, float(seconds))
    # The lesson's first view: the camera from which the player's drags
    # are followed.
    pl.camera = [-567.776442, -362.694311]
    pl.wait_bob_still(40)
    pl.keep("bob-opening")
    pl.hear_bob("opening", 30, keep=False)
    pl.hear_bob("teenagers", 30)

    # The glowing spot at the end of the path.
    look = pl.shot()
    x, y, _ = pl.settled_spot()
    pl.keep("order-end-of-path")
    pl.log.append("the end of the path at %.0f %.0f" % (x, y))
    float_to(pl, x, y)
    pl.ghost = [x, y]
    look = pl.wait_order_change(look, 10, "the click on the glowing spot")
    time.sleep(0.4)
    pl.keep("order-boo")
    # Boo, the first of the bar, until the teenagers run (the order goes).
    pl.wait_order_change(pl.shot(), 40, "the first Boo", action=pl.boo, every=1.2)
    pl.say("teenagers-scared")
    pl.hear_bob("scared-the-kids", 20)

    time.sleep(0.6)
    pl.keep("order-hunt")
    hunt(pl)
    pl.say("hunt-over")
    pl.hear_bob("meat-bags", 20)

    # A trap from the bar, then the glowing spot in the house, once the
    # view Bob glides has come to rest.
    time.sleep(0.6)
    pl.keep("order-trap")
    look = pl.shot()
    x, y = pl.item(0)
    pl.click(x, y, 0.6)
    pl.wait_order_change(look, 10, "picking the trap")
    x, y, _ = pl.settled_spot(40)
    pl.keep("order-trap-spot")
    pl.move(x, y)
    time.sleep(0.3)
    pl.click(x, y, 0.5)
    pl.hear_bob("trap-placed", 20)
    # The view came to rest on the trap's glowing spot, where the glide
    # took it: from the spot's cell the camera follows.
    pl.camera = [x - CELL_X * (65 - 14), y - CELL_Y * (65 + 14)]

    time.sleep(0.6)
    pl.keep("order-tile-mode")
    mode_by_arrow(pl, "Tile Mode")
    time.sleep(0.6)
    pl.keep("order-floor")
    # A floor from the bar: the first items (grass, path) are refused with
    # words of their own, the same for each; the first item that changes
    # those words is a floor, and the order asks for the room.
    x, y = pl.item(0)
    pl.click(x, y, 0.8)
    refused = pl.shot()
    chosen = None
    for k in range(1, 8):
        x, y = pl.item(k)
        pl.click(x, y, 0.8)
        if pl.order_changed(refused, pl.shot()):
            chosen = k
            break
    if chosen is None:
        raise SystemExit("no floor from the bar moved the lesson on")
    pl.log.append("floor: item %d" % chosen)
    pl.keep("order-room")
    # A room beside the house, to its right: the view first goes there.
    pl.view_to_cell(70, 12)
    a = pl.cell(68, 10)
    b = pl.cell(72, 14)
    pl.left_drag(a[0], a[1], b[0], b[1])
    pl.hear_bob("room-made", 20)

    time.sleep(0.6)
    pl.keep("order-door-mode")
    mode_by_arrow(pl, "Door Mode")
    time.sleep(0.6)
    pl.keep("order-door")
    x, y = pl.cell(73, 12)
    pl.move(x, y)
    time.sleep(0.3)
    pl.click(x, y, 0.5)
    pl.hear_bob("door-placed", 20)

    time.sleep(0.6)
    pl.keep("order-props")
    mode_by_arrow(pl, "Prop Mode")
    time.sleep(0.6)
    pl.keep("order-props-mode-chosen")
    pl.view_to_cell(64, 13)
    x, y = pl.item(0)
    pl.click(x, y, 0.6)
    for col in (62, 64, 66):
        x, y = pl.cell(col, 11)
        pl.move(x, y)
        time.sleep(0.3)
        pl.click(x, y, 0.6)
    pl.hear_bob("exorcist", 30)

    # Bob's glide shows her in the middle of the view: where she stands is
    # where the chase looks for her.
    time.sleep(0.6)
    pl.settle(20)
    pl.keep("order-ghost-mode")
    mode_by_arrow(pl, "Ghost Mode")
    pl.keep("order-scare-exorcist")
    l, b, r, t = pl.world_area()
    home = ((l + r) / 2, (b + t) / 2)
    fell = chase(pl, "exorcist", 120, home)
    first = pl.boos["exorcist"]
    pl.hear_bob("exorcist-scared", 20)
    time.sleep(0.6)
    pl.keep("order-scare-again")
    fell = chase(pl, "exorcist", 240, fell)
    pl.say("exorcist-finished %d" % pl.boos["exorcist"])
    pl.hear_bob("she-dies", 20)
    time.sleep(0.6)
    pl.keep("order-police")
    # He comes to the end of the path, in the middle of the view.
    chase(pl, "police", 120, home, avoid=fell)
    pl.hear_bob("lesson-over", 30)
    time.sleep(1.5)
    pl.keep("after-lesson")
    print("BOOS exorcist %d (the first %d) police %d" % (pl.boos["exorcist"], first, pl.boos["police"]), flush=True)
    return 0


def main_guarded(argv):
    try:
        return main(argv)
    except SystemExit as e:
        if isinstance(e.code, str):
            print(e.code, flush=True)
            # What the player saw when it gave up.
            win, shots, prefix = argv[0], argv[4], argv[5]
            subprocess.run(["import", "-window", win, os.path.join(shots, prefix + "-gave-up.png")])
            return 1
        raise


if __name__ == "__main__":
    sys.exit(main_guarded(sys.argv[1:]))
