#!/usr/bin/env python3
"""Reads the play-through's screenshots (8-bit binary PPM, as
`import -depth 8` writes them) for what the script and the chase
(playthrough_chase.py) must find. From the script:

  reach SHOT [green]
      Whoever is within the reach of the trait whose bar item the pointer
      rests on (and whoever stands under the pointer in the placing modes)
      is drawn with a rim in their health colour: pure green at full
      health, through yellow, to red. Nothing else in the game draws that
      bright a colour with no blue in it, so the rim alone finds them.
      Prints "COUNT X Y LEFT TOP RIGHT BOTTOM RED GREEN": the rim pixels of
      the biggest group, its middle and box, and its mean red and green (its
      health: red rises, then green falls, as health goes). "0" when there
      is nobody. With "green", only the rims of the healthy.

  bright SHOT WxH+X+Y...
      Prints how many pixels of each rectangle are near white (the text of
      the head-up display and of the options), one count after another.
"""
import sys


def read_ppm(path):
    """(width, height, pixel bytes) of a shot."""
    with open(path, "rb") as f:
        data = f.read()
    fields, i = [], 0
    while len(fields) < 4:
        while i < len(data) and data[i:i + 1].isspace():
            i += 1
        if data[i:i + 1] == b"#":
            while i < len(data) and data[i:i + 1] != b"\n":
                i += 1
            continue
        j = i
        while j < len(data) and not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[i + 1:i + 1 + 3 * width * height]
    if len(pixels) != 3 * width * height:
        raise SystemExit(f"{path}: cut short")
    return width, height, pixels


def rectangle(text, width, height):
    """An ImageMagick geometry WxH+X+Y as (left, top, right, bottom), cut
    to the shot."""
    size, _, rest = text.partition("+")
    w, h = (int(v) for v in size.split("x"))
    x, y = (int(v) for v in rest.split("+"))
    x0, y0 = max(0, x), max(0, y)
    return x0, y0, min(width, x + w), min(height, y + h)


# Translation tables that mark the pixels worth a closer look by one
# channel: almost no blue (a rim), much blue (the ghost).
NO_BLUE = bytes(1 if v <= 16 else 0 for v in range(256))
BLUE_ENOUGH = bytes(1 if v >= 180 else 0 for v in range(256))
# The grounds: below the message at the top, above the bar, left of the
# mode buttons.
WORLD = (0, 140, 1215, 585)


def biggest_group(points, size=96, reach_x=110, reach_y=130):
    """The points around the most crowded stretch of the window."""
    cells = {}
    for p in points:
        key = (p[0] // size, p[1] // size)
        cells[key] = cells.get(key, 0) + 1
    best = max(cells, key=lambda key: sum(cells.get((key[0] + a, key[1] + b), 0)
                                          for a in (-1, 0, 1) for b in (-1, 0, 1)))
    mx, my = size * best[0] + size // 2, size * best[1] + size // 2
    return [p for p in points if abs(p[0] - mx) <= reach_x and abs(p[1] - my) <= reach_y]


class Reach:
    """The biggest group of rim pixels: how many, its middle and box, and
    its mean red and green."""

    def __init__(self, group):
        xs = [p[0] for p in group]
        ys = [p[1] for p in group]
        self.count = len(group)
        self.left, self.top, self.right, self.bottom = min(xs), min(ys), max(xs), max(ys)
        self.x, self.y = (self.left + self.right) // 2, (self.top + self.bottom) // 2
        self.red = sum(p[2] for p in group) // len(group)
        self.green = sum(p[3] for p in group) // len(group)

    def __str__(self):
        return " ".join(str(v) for v in (self.count, self.x, self.y, self.left, self.top, self.right, self.bottom,
                                         self.red, self.green))


def find_reach(shot, green_only=False):
    """The biggest group of health rims (see "reach" above), or None."""
    width, _, px = shot
    found = []
    # The blue bytes of the whole shot, looked at first: a rim has (almost)
    # none, and few other pixels are that free of blue.
    blues = px[2::3].translate(NO_BLUE)
    k = blues.find(1)
    while k >= 0:
        r, g = px[3 * k], px[3 * k + 1]
        if max(r, g) >= 190 and (not green_only or (g >= 190 and r <= 150)):
            found.append((k % width, k // width, r, g))
        k = blues.find(1, k + 1)
    if not found:
        return None
    # The biggest group: everything within a sprite's size of the middle
    # of the most crowded stretch of the window.
    return Reach(biggest_group(found))


def find_ghost(shot):
    """The ghost: the biggest patch of bluish white on the grounds (birch
    bark and the interface's white are not blue enough). Answers (middle,
    bottom, left, top, right) of its picture, or None."""
    width, _, px = shot
    x0, y0, x1, y1 = WORLD
    found = []
    for y in range(y0, y1, 2):
        row = 3 * y * width
        blues = px[row + 2:row + 3 * x1:6].translate(BLUE_ENOUGH)
        k = blues.find(1)
        while k >= 0:
            o = row + 6 * k
            r, g, b = px[o], px[o + 1], px[o + 2]
            if r >= 170 and g >= 170 and b >= r + 10:
                found.append((2 * k, y))
            k = blues.find(1, k + 1)
    if len(found) < 150:
        return None
    group = biggest_group(found)
    xs = [p[0] for p in group]
    ys = [p[1] for p in group]
    return (min(xs) + max(xs)) // 2, max(ys), min(xs), min(ys), max(xs)


def find_police_blue(shot):
    """The police officer's uniform: the biggest patch of strong blue on the
    grounds (nothing else about the grounds is that blue). Answers its
    middle and bottom, or None."""
    width, _, px = shot
    x0, y0, x1, y1 = WORLD
    found = []
    for y in range(y0, y1, 2):
        row = 3 * y * width
        for o in range(row + 3 * x0, row + 3 * x1, 6):
            r, g, b = px[o], px[o + 1], px[o + 2]
            if b >= 120 and b >= r + 60 and b >= g + 30:
                found.append(((o - row) // 3, y))
    if len(found) < 40:
        return None
    group = biggest_group(found)
    xs = [p[0] for p in group]
    return (min(xs) + max(xs)) // 2, max(p[1] for p in group)


def find_moving_dark(shot_a, shot_b, ghost):
    """Someone in dark clothes on the move: pixels of the grounds that
    changed between two looks and are near black with a little more blue
    than green in one of them (her cassock; the willows' dark outlines do
    not move). The ghost's own picture is left out. Answers the middle and
    the bottom of the biggest group, or None."""
    width, _, a = shot_a
    _, _, b = shot_b
    x0, y0, x1, y1 = WORLD
    skip = None
    if ghost is not None:
        skip = (ghost[2] - 30, ghost[3] - 30, ghost[4] + 30, ghost[1] + 30)
    found = []
    for y in range(y0, y1, 2):
        s, e = 3 * (y * width + x0), 3 * (y * width + x1)
        if a[s:e] == b[s:e]:
            continue
        for c in range(s, e, 48):
            if a[c:c + 48] == b[c:c + 48]:
                continue
            for o in range(c, min(c + 48, e), 6):
                if max(abs(a[o] - b[o]), abs(a[o + 1] - b[o + 1]), abs(a[o + 2] - b[o + 2])) <= 40:
                    continue
                if not any(max(p[o], p[o + 1], p[o + 2]) <= 60 and p[o + 2] >= p[o + 1] for p in (a, b)):
                    continue
                x = (o // 3) % width
                if skip is not None and skip[0] <= x <= skip[2] and skip[1] <= y <= skip[3]:
                    continue
                found.append((x, y))
    if len(found) < 25:
        return None
    group = biggest_group(found)
    if len(group) < 25:
        return None
    xs = [p[0] for p in group]
    return (min(xs) + max(xs)) // 2, max(p[1] for p in group)


def differing(shot_a, shot_b, rect):
    """Pixels (every second one of every second row) of a rectangle
    (x, y, width, height) that differ by more than 31 in some channel."""
    width, _, a = shot_a
    _, _, b = shot_b
    x0, y0, w, h = rect
    count = 0
    for y in range(y0, y0 + h, 2):
        s = 3 * (y * width + x0)
        for o in range(s, s + 3 * w, 6):
            if max(abs(a[o] - b[o]), abs(a[o + 1] - b[o + 1]), abs(a[o + 2] - b[o + 2])) > 31:
                count += 1
    return count


def bright(path, rects):
    """Prints the near-white pixels of each rectangle."""
    width, height, px = read_ppm(path)
    counts = []
    for rect in rects:
        x0, y0, x1, y1 = rectangle(rect, width, height)
        count = 0
        for y in range(y0, y1):
            row = px[3 * (y * width + x0):3 * (y * width + x1)]
            count += sum(1 for k in range(0, len(row), 3) if row[k] > 200 and row[k + 1] > 200 and row[k + 2] > 200)
        counts.append(str(count))
    print(" ".join(counts))


def main(argv):
    if len(argv) >= 2 and argv[0] == "reach":
        seen = find_reach(read_ppm(argv[1]), len(argv) > 2 and argv[2] == "green")
        print(seen if seen is not None else 0)
    elif len(argv) >= 3 and argv[0] == "bright":
        bright(argv[1], argv[2:])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
