#pragma once
// Small hand-made grids for the walking tests: an empty 128 x 128 world
// with no house, into which a test draws walls cell by cell.
#include <string>
#include <vector>

#include "world/Movement.h"
#include "world/World.h"

inline void MakeEmptyGrid(int width = GridSize) {
    GameWorld.Width = width;
    GameWorld.Height = width;
    GameWorld.Cells.assign(static_cast<size_t>(width) * static_cast<size_t>(width), Cell{});
    GameWorld.HouseCells.clear();
    GameWorld.HouseBounds = HouseBoundsRect{};
}

inline int At(int col, int row) { return row * GameWorld.Width + col; }

// Walls around every side of one cell.
inline void WallIn(int col, int row) {
    const int w = GameWorld.Width;
    CellRef(At(col, row)).ColWall = 1;
    CellRef(At(col, row)).RowWall = 1;
    if (col + 1 < w) CellRef(At(col + 1, row)).ColWall = 1;
    if (row + 1 < w) CellRef(At(col, row + 1)).RowWall = 1;
}

// Draws a map: '#' is a blocked cell (every edge into it walled), anything
// else open. Row r of the picture is grid row top + r, column c is grid
// column left + c.
inline void DrawBlocks(int left, int top, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#') WallIn(left + static_cast<int>(c), top + static_cast<int>(r));
}

// Breadth-first distance under the walking rule, -1 when unreachable: the
// yardstick the search is checked against.
inline int WalkingDistance(int start, int goal) {
    const int n = CellCount();
    std::vector<int> dist(static_cast<size_t>(n), -1);
    std::vector<int> queue{start};
    dist[static_cast<size_t>(start)] = 0;
    for (size_t q = 0; q < queue.size(); ++q) {
        int a = queue[q];
        if (a == goal) return dist[static_cast<size_t>(a)];
        for (int d = 0; d < 4; ++d) {
            int b = StepTarget(a, d);
            if (b < 0 || b >= n || dist[static_cast<size_t>(b)] != -1 || !CanStep(a, d, StepWalk)) continue;
            dist[static_cast<size_t>(b)] = dist[static_cast<size_t>(a)] + 1;
            queue.push_back(b);
        }
    }
    return -1;
}
