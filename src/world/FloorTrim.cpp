#include "world/FloorTrim.h"

namespace {
// Along one grid row a cell's centre only moves right and up as its
// column grows, and each of the four tests of reaching into the view
// compares one rounded coordinate with one edge, so each holds for a
// stretch that runs to one end of the row: reaching past the left and
// bottom edges holds from some column on, staying short of the right and
// top edges up to some column. Both are found by halving, with the very
// tests the cell by cell walk made, so the cut is the same to the cell.
bool PastLowEdges(const ViewEdges& view, int col, int row) {
    const WorldPoint c = CellCentre(col, row);
    return c.x + 10.0 >= view.left && c.y + CellStepY >= view.bottom;
}

bool ShortOfHighEdges(const ViewEdges& view, int col, int row) {
    const WorldPoint c = CellCentre(col, row);
    return c.x - 10.0 <= view.right && c.y - CellStepY <= view.top;
}

// A run that wraps into the next row (the square spanning the grid) is
// walked cell by cell from each end.
bool TrimByWalking(const ViewEdges& view, int W, CellRun& run) {
    int col = run.first % W, row = run.first / W;
    while (run.first <= run.last && !FloorReachesView(view, col, row)) {
        ++run.first;
        if (++col == W) col = 0, ++row;
    }
    if (run.first > run.last) return false;
    col = run.last % W, row = run.last / W;
    while (run.last >= run.first && !FloorReachesView(view, col, row)) {
        --run.last;
        if (--col < 0) col = W - 1, --row;
    }
    return run.first <= run.last;
}
}  // namespace

bool TrimRunToView(const ViewEdges& view, int width, CellRun& run) {
    if (width <= 0 || run.first < 0 || run.first > run.last) return false;
    const int row = run.first / width;
    if (run.last / width != row) return TrimByWalking(view, width, run);
    const int rowStart = row * width;
    int low = run.first - rowStart, high = run.last - rowStart;
    // The first column past the low edges, if any.
    if (!PastLowEdges(view, high, row)) return false;
    int a = low, b = high;
    while (a < b) {
        const int mid = a + (b - a) / 2;
        if (PastLowEdges(view, mid, row))
            b = mid;
        else
            a = mid + 1;
    }
    low = a;
    if (!ShortOfHighEdges(view, low, row)) return false;
    // The last column short of the high edges, from there on.
    a = low, b = high;
    while (a < b) {
        const int mid = a + (b - a + 1) / 2;
        if (ShortOfHighEdges(view, mid, row))
            a = mid;
        else
            b = mid - 1;
    }
    run.first = rowStart + low;
    run.last = rowStart + a;
    return true;
}
