#include "world/WorldGeometry.h"

#include <algorithm>

#include "data/TileType.h"
#include "world/World.h"

namespace {
void PutVertex(std::vector<float>& out, double x, double y, float u, float v) {
    out.push_back(float(x));
    out.push_back(float(y));
    out.push_back(u);
    out.push_back(v);
}

// Two triangles (left-bottom, left-top, right-bottom), (left-top,
// right-top, right-bottom), texture upright.
void PutRect(std::vector<float>& out, double left, double right, double bottom, double top) {
    PutVertex(out, left, bottom, 0.0f, 1.0f);
    PutVertex(out, left, top, 0.0f, 0.0f);
    PutVertex(out, right, bottom, 1.0f, 1.0f);
    PutVertex(out, left, top, 0.0f, 0.0f);
    PutVertex(out, right, top, 1.0f, 0.0f);
    PutVertex(out, right, bottom, 1.0f, 1.0f);
}

void PutStripVertex(float* at, float x, float y, float u, float v) {
    at[0] = x;
    at[1] = y;
    at[2] = u;
    at[3] = v;
}
}  // namespace

// Solves the cell placement backwards, from camera to column and row. A camera at (0, -100) with
// zoom 1 gives u = v = 400, so c0 = int(380 / 40.12) = 9, r0 = 9 and radius 16. Nothing is clipped
// to the grid here, so callers must clamp.
ViewSquare ViewSquareFor(double cameraX, double cameraY, double zoom) {
    double u = -2.0 * cameraX - 4.0 * cameraY;
    double v = 2.0 * cameraX - 4.0 * cameraY;
    ViewSquare s;
    s.c0 = int((u - 20.0) / 40.12);
    s.r0 = int((v - 20.0) / 40.21);
    s.radius = int(16.0 * zoom);
    return s;
}

std::vector<float> BuildFloorVertices(int width, int height) {
    std::vector<float> out;
    out.reserve(size_t(width) * size_t(height) * FloorVerticesPerCell * FloatsPerVertex);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            // Each rectangle is two CellStepY tall while the next cell sits one CellStepY away, so
            // neighbouring rectangles overlap.
            double x = CellStepX * (col - row), y = CellStepY * (col + row);
            PutRect(out, x - 10.0, x + 10.0, y - CellStepY, y + CellStepY);
        }
    return out;
}

std::vector<float> BuildFloorDiamondVertices(int width, int height) {
    std::vector<float> out;
    out.reserve(size_t(width) * size_t(height) * FloorVerticesPerCell * FloatsPerVertex);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            double x = CellStepX * (col - row), y = CellStepY * (col + row);
            // (left, top, bottom) and (top, right, bottom) of the diamond,
            // grown a little so that neighbours overlap along their shared
            // edge as the rectangles do: the soft rim of each picture is
            // blended over its neighbour instead of leaving a seam.
            const double gx = 10.0 * DiamondGrowth, gy = CellStepY * DiamondGrowth;
            // Texture coordinates grow by the same factor as the corners, which keeps the picture
            // at the rectangle's scale. A growth of 1.02 would give -0.01 and 1.01.
            const float lo = float(0.5 - 0.5 * DiamondGrowth), hi = float(0.5 + 0.5 * DiamondGrowth);
            PutVertex(out, x - gx, y, lo, 0.5f);
            PutVertex(out, x, y + gy, 0.5f, lo);
            PutVertex(out, x, y - gy, 0.5f, hi);
            PutVertex(out, x, y + gy, 0.5f, lo);
            PutVertex(out, x + gx, y, hi, 0.5f);
            PutVertex(out, x, y - gy, 0.5f, hi);
        }
    return out;
}

namespace {
constexpr double WallWidth = 10.0;
constexpr double WallHeight = 24.897959183673470;

// The outline of a wall rectangle as a fan of four triangles; the ones the
// outline does not need repeat its last corner and cover nothing.
void PutWall(std::vector<float>& out, const Outline& outline, double left, double bottom) {
    // One outline point sets both position and texture, so a cut wall shows part of its picture
    // unstretched. v runs down from the top, hence 1 - v for the height.
    auto put = [&](const OutlinePoint& p) {
        PutVertex(out, left + p.u * WallWidth, bottom + (1.0 - p.v) * WallHeight, float(p.u), float(p.v));
    };
    const size_t n = outline.size();
    // The vertex count per wall is fixed so that a wall can be found by its index. Four corners
    // give triangles 0-1-2 and 0-2-3, then two empty ones; an outline with more than six corners
    // would not fit. The fan needs a convex outline.
    for (size_t t = 0; t < WallVerticesPerWall / 3; ++t) {
        if (n == 0) {
            for (int k = 0; k < 3; ++k) PutVertex(out, left, bottom, 0.0f, 1.0f);
        } else if (t + 2 < n) {
            put(outline[0]);
            put(outline[t + 1]);
            put(outline[t + 2]);
        } else {
            for (int k = 0; k < 3; ++k) put(outline[n - 1]);
        }
    }
}
}  // namespace

// Slope of the cell edge in picture terms, v per u. Width over height converts from world units,
// and the sign flips because v points down: a step ratio of 0.5 gives about -0.2 here and 0.2 for
// column walls.
double RowWallSlope() { return -CellStepY / CellStepX * WallWidth / WallHeight; }
double ColWallSlope() { return CellStepY / CellStepX * WallWidth / WallHeight; }

std::vector<float> BuildWallVertices(int width, int height, const WallBand& rowWalls, const WallBand& colWalls) {
    std::vector<float> out;
    out.reserve(size_t(width) * size_t(height) * WallVerticesPerCell * FloatsPerVertex);
    const Outline rowOutline = BandOutline(rowWalls), colOutline = BandOutline(colWalls);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            double x = CellStepX * (col - row), y = CellStepY * (col + row);
            // Row wall first, then column wall, in each cell. They meet at x - 0.2, one reaching
            // right and the other left.
            PutWall(out, rowOutline, x - 0.2, y - 5.098979591836736);
            PutWall(out, colOutline, x - 10.2, y - 4.948979591836736);
        }
    return out;
}

void CollectVisibleRuns(const ViewSquare& square, VisibleRuns& runs) {
    for (auto& entry : runs) entry.second.clear();
    const int W = GameWorld.Width, H = GameWorld.Height;
    const int rowFirst = std::max(0, square.r0 - square.radius), rowLast = std::min(H - 1, square.r0 + square.radius);
    const int colFirst = std::max(0, square.c0 - square.radius), colLast = std::min(W - 1, square.c0 + square.radius);
    // Neighbouring cells mostly share their floor: a row is read as stretches
    // of one floor, and the tile's list is only looked up again where the
    // floor changes. A stretch that carries on from the end of the last run
    // of its floor (the row before, when the square spans the grid) joins it.
    int listTile = 0;
    std::vector<CellRun>* list = nullptr;
    for (int row = rowFirst; row <= rowLast; ++row) {
        const Cell* cells = &CellRef(row * W);
        for (int col = colFirst; col <= colLast;) {
            const int tile = cells[col].Tile;
            const int start = col;
            while (col + 1 <= colLast && cells[col + 1].Tile == tile) ++col;
            const int first = row * W + start, last = row * W + col;
            ++col;
            if (list == nullptr || tile != listTile) {
                list = &runs[tile];
                listTile = tile;
            }
            if (!list->empty() && list->back().last == first - 1) {
                list->back().last = last;
            } else {
                list->push_back({first, last});
            }
        }
    }
}

bool ShowsChecker(const TileType& tile, int cellIndex, int width) {
    if (!tile.HasChecker || width <= 0) return false;
    // Parity needs column plus row, since index parity alone would give stripes on an even width.
    // At width 10, cell 13 is column 3, row 1 and shows the checker; cell 14 does not.
    int col = cellIndex % width, row = cellIndex / width;
    return (col + row) % 2 == 0;
}

unsigned FloorPicture(const TileType& tile, int cellIndex, int width) {
    return ShowsChecker(tile, cellIndex, width) ? tile.CheckerTexture : tile.FloorTexture;
}

Rgba HealthColour(double health, double fullHealth) {
    // Red through yellow at half to green: 25 of 100 gives red 1, green 0.5, and 75 of 100 the
    // reverse. A full health of zero or less counts as healthy.
    double f = fullHealth > 0.0 ? health / fullHealth : 1.0;
    double red = f <= 0.5 ? 1.0 : 1.0 - (f - 0.5) * 2.0;
    double green = f >= 0.5 ? 1.0 : 2.0 * f;
    // The dead (health below zero) and the over-healed stay within the
    // colour range.
    red = std::clamp(red, 0.0, 1.0);
    green = std::clamp(green, 0.0, 1.0);
    return {float(red), float(green), 0.0f, 1.0f};
}

DoorHalves SplitDoorQuad(const FrameQuadResult& q, double x, double y, double ox, double oy) {
    DoorHalves h{};
    const float left = float(q.left + x + ox), right = float(q.right + x + ox);
    const float bottom = float(q.bottom + y + oy), top = float(q.top + y + oy);
    const float middle = (left + right) * 0.5f;
    const float uMiddle = (q.uLeft + q.uRight) * 0.5f;
    float* v = h.vertices;
    // Each half is a four-vertex strip, top before bottom, left to right. The middle pair is
    // stored twice so that either half can be drawn alone; as one strip of eight, the repeated
    // pair adds only empty triangles.
    PutStripVertex(v + 0, left, top, q.uLeft, q.vTop);
    PutStripVertex(v + 4, left, bottom, q.uLeft, q.vBottom);
    PutStripVertex(v + 8, middle, top, uMiddle, q.vTop);
    PutStripVertex(v + 12, middle, bottom, uMiddle, q.vBottom);
    PutStripVertex(v + 16, middle, top, uMiddle, q.vTop);
    PutStripVertex(v + 20, middle, bottom, uMiddle, q.vBottom);
    PutStripVertex(v + 24, right, top, q.uRight, q.vTop);
    PutStripVertex(v + 28, right, bottom, q.uRight, q.vBottom);
    return h;
}
