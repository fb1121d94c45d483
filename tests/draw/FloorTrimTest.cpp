// The floors are cut to the screen run by run. Finding the ends by halving
// must give exactly the cells the walk from each end found: a cell too few
// is a hole at the screen's edge, a cell too many only wasted work.
#include <gtest/gtest.h>

#include <random>

#include "world/FloorTrim.h"

namespace {
// The cut as it was made before, cell by cell from each end.
bool WalkedTrim(const ViewEdges& view, int W, CellRun& run) {
    if (run.first > run.last) return false;
    while (run.first <= run.last && !FloorReachesView(view, run.first % W, run.first / W)) ++run.first;
    while (run.last >= run.first && !FloorReachesView(view, run.last % W, run.last / W)) --run.last;
    return run.first <= run.last;
}

void ExpectSameCut(const ViewEdges& view, int W, CellRun run, const char* what) {
    CellRun want = run, got = run;
    const bool wantAny = WalkedTrim(view, W, want);
    const bool gotAny = TrimRunToView(view, W, got);
    ASSERT_EQ(gotAny, wantAny) << what << ": run " << run.first << "-" << run.last;
    if (!wantAny) return;
    EXPECT_EQ(got.first, want.first) << what << ": run " << run.first << "-" << run.last;
    EXPECT_EQ(got.last, want.last) << what << ": run " << run.first << "-" << run.last;
}
}  // namespace

// Views of every size over the grid and off its edges, and runs of every
// length in one row, across rows, of one cell and none.
TEST(FloorTrim, CutsRunsAsWalkingFromEachEndWould) {
    constexpr int W = 128;
    std::mt19937 random(29);
    std::uniform_real_distribution<double> centreX(-1400.0, 1400.0), centreY(-100.0, 1400.0), half(1.0, 700.0);
    std::uniform_int_distribution<int> cell(0, W * W - 1), length(0, 140);
    int cut = 0, gone = 0;
    for (int v = 0; v < 400; ++v) {
        const double x = centreX(random), y = centreY(random), hx = half(random), hy = half(random);
        const ViewEdges view{x - hx, x + hx, y - hy, y + hy};
        for (int r = 0; r < 60; ++r) {
            const int first = cell(random);
            const int last = std::min(W * W - 1, first + length(random));
            CellRun run{first, last};
            if (TrimRunToView(view, W, run))
                ++cut;
            else
                ++gone;
            ExpectSameCut(view, W, {first, last}, "random");
            // A whole row, and a single cell of it.
            ExpectSameCut(view, W, {first - first % W, first - first % W + W - 1}, "row");
            ExpectSameCut(view, W, {first, first}, "cell");
        }
    }
    EXPECT_GT(cut, 1000);
    EXPECT_GT(gone, 1000);

    // The edges of a view on the very edges of cells' floors: touching
    // counts as reaching in.
    const WorldPoint c = CellCentre(40, 30);
    const ViewEdges touching{c.x + 10.0, c.x + 300.0, c.y + CellStepY, c.y + 300.0};
    ExpectSameCut(touching, W, {30 * W, 30 * W + W - 1}, "touching");
    ExpectSameCut(touching, W, {30 * W + 40, 30 * W + 40}, "touching cell");
    ExpectSameCut({0, 0, 0, 0}, W, {5, 4}, "empty run");
}
