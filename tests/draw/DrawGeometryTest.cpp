// The grid geometry the world drawing uploads once and the cell sets it
// walks every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "data/TileType.h"
#include "world/World.h"
#include "world/WorldGeometry.h"

namespace {
void MakeGrid(int size) {
    GameWorld.Width = GameWorld.Height = size;
    GameWorld.Cells.assign(size_t(size) * size_t(size), Cell{});
}

// The camera that puts cell (column, row) at the view's centre.
ViewSquare LookAt(int column, int row, double zoom) {
    return ViewSquareFor(-CellStepX * (column - row), -CellStepY * (column + row), zoom);
}

struct Vertex {
    float x, y, u, v;
};
Vertex VertexAt(const std::vector<float>& buffer, size_t index) {
    return {buffer[index * 4], buffer[index * 4 + 1], buffer[index * 4 + 2], buffer[index * 4 + 3]};
}
}  // namespace

TEST(WorldGeometry, FloorAndWallQuadsSitOnTheirCell) {
    const int W = 4;
    const std::vector<float> floor = BuildFloorVertices(W, W);
    const std::vector<float> walls = BuildWallVertices(W, W);
    ASSERT_EQ(floor.size(), size_t(W * W * 6 * 4));
    ASSERT_EQ(walls.size(), size_t(W * W * WallVerticesPerCell * 4));

    const int col = 3, row = 1, i = row * W + col;
    const double x = 20.0, y = 4 * CellStepY;
    // Floor: two triangles (left-bottom, left-top, right-bottom),
    // (left-top, right-top, right-bottom), v = 1 at the bottom.
    const Vertex f0 = VertexAt(floor, 6 * i), f4 = VertexAt(floor, 6 * i + 4);
    EXPECT_FLOAT_EQ(f0.x, float(x - 10));
    EXPECT_FLOAT_EQ(f0.y, float(y - CellStepY));
    EXPECT_EQ(f0.u, 0.0f);
    EXPECT_EQ(f0.v, 1.0f);
    EXPECT_FLOAT_EQ(f4.x, float(x + 10));
    EXPECT_FLOAT_EQ(f4.y, float(y + CellStepY));
    EXPECT_EQ(f4.u, 1.0f);
    EXPECT_EQ(f4.v, 0.0f);

    // The RowWall first, then the ColWall, each uncut a rectangle 10 units
    // wide and about 25 high standing on the cell's top and left edges, its
    // picture upright: every vertex's position follows from its texture
    // coordinates, and the corners are reached.
    struct Wall {
        int offset;
        double left, bottom;
    };
    for (const Wall& wall :
         {Wall{0, x - 0.2, y - 5.098979591836736}, Wall{ColWallVertexOffset, x - 10.2, y - 4.948979591836736}}) {
        double umin = 1, umax = 0, vmin = 1, vmax = 0;
        for (int k = 0; k < WallVerticesPerWall; ++k) {
            const Vertex v = VertexAt(walls, size_t(WallVerticesPerCell * i + wall.offset + k));
            EXPECT_NEAR(v.x, wall.left + 10.0 * v.u, 1e-4);
            EXPECT_NEAR(v.y, wall.bottom + 24.897959183673470 * (1.0 - v.v), 1e-4);
            umin = std::min(umin, double(v.u)), umax = std::max(umax, double(v.u));
            vmin = std::min(vmin, double(v.v)), vmax = std::max(vmax, double(v.v));
        }
        EXPECT_EQ(umin, 0.0);
        EXPECT_EQ(umax, 1.0);
        EXPECT_EQ(vmin, 0.0);
        EXPECT_EQ(vmax, 1.0);
    }
}

TEST(WorldGeometry, VisibleSquareGrowsWithTheZoom) {
    MakeGrid(GridSize);
    struct Case {
        double zoom;
        int radius;
    };
    for (Case c : {Case{0.75, 12}, Case{1.0, 16}, Case{1.5, 24}, Case{2.0, 32}}) {
        ViewSquare s = LookAt(64, 64, c.zoom);
        EXPECT_EQ(s.radius, c.radius) << c.zoom;
        // The centre cell is found within a cell of the one looked at.
        EXPECT_NEAR(s.c0, 64, 1);
        EXPECT_NEAR(s.r0, 64, 1);
    }

    // At zoom 2 the floors of 65 rows and 65 columns are collected.
    VisibleRuns runs;
    CollectVisibleRuns(LookAt(64, 64, 2.0), runs);
    std::set<int> rows, columns;
    size_t cells = 0;
    for (const auto& entry : runs)
        for (CellRun r : entry.second) {
            EXPECT_EQ(r.first / GridSize, r.last / GridSize) << "a run never leaves its row";
            for (int i = r.first; i <= r.last; ++i) {
                rows.insert(i / GridSize);
                columns.insert(i % GridSize);
                ++cells;
            }
        }
    EXPECT_EQ(rows.size(), 65u);
    EXPECT_EQ(columns.size(), 65u);
    EXPECT_EQ(cells, size_t(65 * 65));
}

TEST(WorldGeometry, RunsFollowTheTilesAndStopAtTheGridEdge) {
    MakeGrid(GridSize);
    // A strip of floor 4 in row 120, columns 118-121.
    for (int col = 118; col <= 121; ++col) CellRef(120 * GridSize + col).Tile = 4;
    VisibleRuns runs;
    CollectVisibleRuns(LookAt(122, 120, 1.0), runs);
    ASSERT_EQ(runs[4].size(), 1u);
    EXPECT_EQ(runs[4][0].first, 120 * GridSize + 118);
    EXPECT_EQ(runs[4][0].last, 120 * GridSize + 121);
    // Near the far corner the square reaches past the grid: every ground
    // run still ends in column 127 of its own row.
    for (CellRun r : runs[0]) {
        EXPECT_EQ(r.first / GridSize, r.last / GridSize);
        EXPECT_LE(r.last % GridSize, 127);
    }
    // A second frame elsewhere forgets the strip.
    CollectVisibleRuns(LookAt(20, 20, 1.0), runs);
    EXPECT_TRUE(runs[4].empty());
}

// Stretches of every length, single cells among them, in a pattern that
// shifts from row to row, seen from the middle and from a corner where the
// square is cut by the grid's edge: each cell of the square is in exactly one
// run, under its own floor, and a run is as long as its floor goes on in the
// square's part of the row.
TEST(WorldGeometry, EveryCellOfTheSquareIsInOneWholeRunOfItsFloor) {
    MakeGrid(GridSize);
    for (int row = 0; row < GridSize; ++row)
        for (int col = 0; col < GridSize; ++col)
            CellRef(row * GridSize + col).Tile = int16_t(((col + row / 3) / (1 + (row + col / 7) % 4)) % 3 + 3);
    for (const ViewSquare square : {LookAt(64, 64, 2.0), LookAt(3, 124, 1.0)}) {
        VisibleRuns runs;
        CollectVisibleRuns(square, runs);
        const int rowFirst = std::max(0, square.r0 - square.radius);
        const int rowLast = std::min(GridSize - 1, square.r0 + square.radius);
        const int colFirst = std::max(0, square.c0 - square.radius);
        const int colLast = std::min(GridSize - 1, square.c0 + square.radius);
        auto inSquare = [&](int row, int col) {
            return rowFirst <= row && row <= rowLast && colFirst <= col && col <= colLast;
        };
        std::vector<int> seen(size_t(GridSize * GridSize), 0);
        for (const auto& entry : runs)
            for (CellRun r : entry.second) {
                const int row = r.first / GridSize;
                ASSERT_EQ(row, r.last / GridSize);
                for (int i = r.first; i <= r.last; ++i) {
                    ASSERT_TRUE(inSquare(row, i % GridSize)) << i;
                    EXPECT_EQ(CellRef(i).Tile, entry.first) << i;
                    ++seen[size_t(i)];
                }
                const int before = r.first % GridSize - 1, after = r.last % GridSize + 1;
                if (inSquare(row, before)) {
                    EXPECT_NE(CellRef(r.first - 1).Tile, entry.first) << r.first;
                }
                if (inSquare(row, after)) {
                    EXPECT_NE(CellRef(r.last + 1).Tile, entry.first) << r.last;
                }
            }
        for (int row = 0; row < GridSize; ++row)
            for (int col = 0; col < GridSize; ++col)
                EXPECT_EQ(seen[size_t(row * GridSize + col)], inSquare(row, col) ? 1 : 0) << col << "," << row;
    }
}

TEST(WorldGeometry, CheckeredFloorsAlternateByColumnPlusRow) {
    TileType checkered;
    checkered.HasChecker = true;
    checkered.FloorTexture = 11;
    checkered.CheckerTexture = 12;
    TileType plain;
    plain.FloorTexture = 21;
    const int W = GridSize;
    EXPECT_EQ(FloorPicture(checkered, 0, W), 12u);          // (0, 0)
    EXPECT_EQ(FloorPicture(checkered, 1, W), 11u);          // (1, 0)
    EXPECT_EQ(FloorPicture(checkered, W + 1, W), 12u);      // (1, 1)
    EXPECT_EQ(FloorPicture(checkered, 2 * W + 1, W), 11u);  // (1, 2)
    EXPECT_EQ(FloorPicture(plain, 0, W), 21u);
    EXPECT_EQ(FloorPicture(plain, 1, W), 21u);
}

TEST(WorldGeometry, HealthColourRunsFromGreenToRed) {
    struct Case {
        double health;
        float red, green;
    };
    const Case cases[] = {
        {100, 0.0f, 1.0f}, {75, 0.5f, 1.0f}, {50, 1.0f, 1.0f},
        {25, 1.0f, 0.5f},  {0, 1.0f, 0.0f},  {-30, 1.0f, 0.0f},  // the dead stay red
    };
    for (const Case& c : cases) {
        Rgba colour = HealthColour(c.health, 100.0);
        EXPECT_FLOAT_EQ(colour.r, c.red) << c.health;
        EXPECT_FLOAT_EQ(colour.g, c.green) << c.health;
        EXPECT_EQ(colour.b, 0.0f);
        EXPECT_EQ(colour.a, 1.0f);
    }
    // A type without health does not divide by zero.
    Rgba none = HealthColour(10, 0.0);
    EXPECT_FLOAT_EQ(none.g, 1.0f);
}

TEST(WorldGeometry, DoorQuadSplitsAtItsMiddleColumn) {
    FrameQuadResult q;
    q.left = -5;
    q.right = 5;
    q.bottom = -11;
    q.top = 11;
    q.uLeft = 0.25f;
    q.uRight = 0.5f;
    q.vTop = 0.0f;
    q.vBottom = 1.0f;
    const DoorHalves h = SplitDoorQuad(q, 100.0, 50.0, 4.8, 6.5);
    auto x = [&](int v) { return h.vertices[v * 4]; };
    auto y = [&](int v) { return h.vertices[v * 4 + 1]; };
    auto u = [&](int v) { return h.vertices[v * 4 + 2]; };
    // Left strip: left edge to the middle; right strip: middle to right.
    EXPECT_FLOAT_EQ(x(0), 99.8f);
    EXPECT_FLOAT_EQ(x(2), 104.8f);
    EXPECT_FLOAT_EQ(x(4), 104.8f);
    EXPECT_FLOAT_EQ(x(6), 109.8f);
    EXPECT_FLOAT_EQ(u(0), 0.25f);
    EXPECT_FLOAT_EQ(u(2), 0.375f);
    EXPECT_FLOAT_EQ(u(6), 0.5f);
    EXPECT_FLOAT_EQ(y(0), 67.5f);  // top
    EXPECT_FLOAT_EQ(y(1), 45.5f);  // bottom
    // The two halves share the middle line, so drawn as one strip of
    // eight vertices the joint is invisible.
    EXPECT_EQ(x(3), x(4));
    EXPECT_EQ(y(2), y(4));
}

TEST(WorldGeometry, FloorDiamondsMapThePictureAsTheRectanglesDo) {
    const int W = 3;
    const std::vector<float> rects = BuildFloorVertices(W, W);
    const std::vector<float> diamonds = BuildFloorDiamondVertices(W, W);
    ASSERT_EQ(rects.size(), diamonds.size());
    // Every diamond vertex lies on its cell's rectangle with the texture
    // coordinate the rectangle gives that point.
    for (int i = 0; i < W * W; ++i) {
        const Vertex lo = VertexAt(rects, 6 * i), hi = VertexAt(rects, 6 * i + 4);
        for (int k = 0; k < 6; ++k) {
            const Vertex d = VertexAt(diamonds, 6 * i + k);
            // The tips reach a little past the rectangle, never more than
            // the growth allows.
            const float cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
            EXPECT_LE(std::abs(d.x - cx) / (hi.x - cx) + std::abs(d.y - cy) / (hi.y - cy), DiamondGrowth + 1e-5);
            EXPECT_NEAR(d.u, (d.x - lo.x) / (hi.x - lo.x), 1e-5) << i << "," << k;
            EXPECT_NEAR(d.v, (hi.y - d.y) / (hi.y - lo.y), 1e-5) << i << "," << k;
        }
    }
}
