/*
 * Answers questions about the grid by flood fill and by scanning boxes of cells: how far the house
 * extends, what can be reached from outside, what a room holds, and which sprites or free spots
 * lie near a cell. The fills share one set of visit stamps in GameWorld, so one must finish before
 * another starts. UpdateReachability refreshes the bounds first, then fills from OutsideCell and
 * stores totals and a cell list that later queries read. Those stored results are only as fresh as
 * its last run. Cells are numbered row by row, so index / Width is the row and index % Width the
 * column.
 */
#include "world/Reachability.h"

#include <algorithm>
#include <cstdlib>

#include "data/DataCatalogue.h"
#include "sprites/Sprite.h"
#include "world/Movement.h"
#include "world/World.h"

// RoomInfo stores its start cell here after a valid query; a bad index leaves the old value
// standing.
int LastRoomCell = -1;

namespace {

// A cell counts as visited only while its stamp equals the current generation, so a new fill needs
// no clearing of old marks.
bool Stamped(int cell) { return GameWorld.VisitStamps[static_cast<std::size_t>(cell)] == GameWorld.StampGeneration; }
void StampCell(int cell) { GameWorld.VisitStamps[static_cast<std::size_t>(cell)] = GameWorld.StampGeneration; }

// A tile without a catalogue entry counts as 0.
int EnergyOfTile(int tile) {
    const TileType* t = FindTileType(tile);
    return t ? t->EnergyRequired : 0;
}

// A depth-first fill from start through CanStep in the given mode; accept
// decides whether a stepped-to cell joins. visit sees every cell as it is
// popped.
template <typename Accept, typename Visit>
void Fill(int start, int mode, Accept accept, Visit visit) {
    // The callbacks must not start another fill: a new generation would make the cells already
    // visited look new.
    NewStampGeneration();
    std::vector<int> stack;
    stack.reserve(256);
    // The start joins without being put to accept, so it is visited even if accept would refuse
    // it.
    StampCell(start);
    stack.push_back(start);
    while (!stack.empty()) {
        int cell = stack.back();
        stack.pop_back();
        for (int d = 0; d < 4; ++d) {
            if (!CanStep(cell, d, mode)) continue;
            int next = StepTarget(cell, d);
            if (Stamped(next) || !accept(next)) continue;
            // Stamped when pushed rather than when popped, so a cell reachable from two neighbours
            // enters the stack once.
            StampCell(next);
            stack.push_back(next);
        }
        visit(cell);
    }
}

}  // namespace

// Row-major order gives the top row from the first house cell and the bottom row from the last:
// with a width of 50, cell 107 is row 2, column 7. Without a tile above 3 the earlier bounds stay
// as they are.
void UpdateHouseBounds() {
    const int W = GameWorld.Width;
    const int C = CellCount();
    int first = -1;
    int last = -1;
    for (int i = 0; i < C; ++i) {
        if (GameWorld.Cells[static_cast<std::size_t>(i)].Tile > 3) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) return;
    HouseBoundsRect b;
    b.minRow = first / W;
    b.minCol = first % W;
    b.maxRow = last / W;
    b.maxCol = last % W;
    auto isHouse = [&](int col, int row) { return GameWorld.Cells[static_cast<std::size_t>(row * W + col)].Tile > 3; };
    // The first and last house cells fix the rows; the columns need a scan
    // on each side: left of the first cell over the rows from the top down
    // to the one above the last, right of the last cell from the bottom up
    // to the one below the first. Each end row is already read from its
    // own side by the first and last cell.
    for (int col = 0; col < b.minCol; ++col) {
        bool found = false;
        for (int row = b.minRow; row <= b.maxRow - 1 && !found; ++row) found = isHouse(col, row);
        if (found) {
            b.minCol = col;
            break;
        }
    }
    for (int col = W - 1; col > b.maxCol; --col) {
        bool found = false;
        for (int row = b.maxRow; row >= b.minRow + 1 && !found; --row) found = isHouse(col, row);
        if (found) {
            b.maxCol = col;
            break;
        }
    }
    GameWorld.HouseBounds = b;
}

void UpdateReachability() {
    World& w = GameWorld;
    w.HouseValue = 0;
    // The fill only ever sets this flag, so cells that have since been cut off must be cleared
    // beforehand.
    for (Cell& c : w.Cells) c.Reachable = 0;
    UpdateHouseBounds();
    w.PropValue = Catalogue.Constants.ReputationBuffer;
    std::vector<int> houseCells;
    // With no valid start, every cell stays unreachable, HouseValue stays 0 and PropValue keeps
    // just its starting buffer.
    if (!IsCellIndex(OutsideCell)) {
        w.HouseCells.clear();
        return;
    }
    const double costToAwareness = Catalogue.Constants.CostToAwareness;
    Fill(
        OutsideCell, StepIgnoreProps, [](int) { return true; },
        [&](int cell) {
            Cell& c = CellRef(cell);
            // The limit here is lower than for the bounds: tile 3 joins the house cells but does
            // not stretch the rectangle.
            if (c.Tile > 2) houseCells.push_back(cell);
            c.Reachable = 1;
            w.HouseValue += EnergyOfTile(c.Tile);
            const Sprite* prop = c.PropSprite;
            // Furniture counts once, on its anchor cell, and only inside.
            if (prop != nullptr && prop->IsStaticProp() && c.Tile > 2 && !prop->markedTiles.empty() &&
                prop->markedTiles.front() == cell)
                w.PropValue += prop->type->Cost * costToAwareness;
        });
    w.HouseCells = std::move(houseCells);
    w.GeometryDirty = true;
}

// Fills over cells of the start's own tile, so a different tile ends the room even where a step is
// possible. A full room over columns 4 to 6 and rows 2 to 3 without traps gives {6, 3, 2, 4, 3, 6,
// 2, 0}. The result is empty for an index off the grid.
std::vector<int> RoomInfo(int index) {
    if (!IsCellIndex(index)) return {};
    const int W = GameWorld.Width;
    const int16_t tile = CellRef(index).Tile;
    int count = 0;
    int minCol = W, maxCol = -1, minRow = W, maxRow = -1;
    int traps = 0;
    Fill(
        index, StepRoom, [&](int cell) { return CellRef(cell).Tile == tile; },
        [&](int cell) {
            ++count;
            int col = cell % W, row = cell / W;
            minCol = std::min(minCol, col);
            maxCol = std::max(maxCol, col);
            minRow = std::min(minRow, row);
            maxRow = std::max(maxRow, row);
            for (const Sprite* s : CellRef(cell).Sprites)
                if (s->IsTrap()) ++traps;
        });
    LastRoomCell = index;
    return {count, maxCol - minCol + 1, maxRow - minRow + 1, minCol, maxRow, maxCol, minRow, traps};
}

// The box limits the fill itself, so a cell inside it that can only be reached by a detour outside
// is left out. Radius 2 gives at most 25 cells, the start first.
std::vector<int> ReachableCellsInBox(int start, int radius) {
    std::vector<int> cells;
    if (!IsCellIndex(start)) return cells;
    const int W = GameWorld.Width;
    const int c0 = start % W, r0 = start / W;
    Fill(
        start, StepIgnoreProps,
        [&](int cell) { return std::abs(cell % W - c0) <= radius && std::abs(cell / W - r0) <= radius; },
        [&](int cell) { cells.push_back(cell); });
    return cells;
}

namespace {
// Walls and reachability play no part here. The rows run one further at the high end than the
// columns do: radius 1 around row 5, column 5 reads rows 4 to 7 and columns 4 to 6, cut to the
// grid.
template <typename Pick>
std::vector<Sprite*> SpritesNear(int index, int radius, Pick pick) {
    std::vector<Sprite*> found;
    if (!IsCellIndex(index)) return found;
    const int W = GameWorld.Width;
    const int H = CellCount() / W;
    const int col = index % W, row = index / W;
    for (int r = std::max(0, row - radius); r <= std::min(H - 1, row + radius + 1); ++r)
        for (int c = std::max(0, col - radius); c <= std::min(W - 1, col + radius); ++c)
            for (Sprite* s : CellRef(r * W + c).Sprites)
                if (pick(s)) found.push_back(s);
    return found;
}
}  // namespace

std::vector<Sprite*> AnimatedPropsNear(int index, int radius) {
    return SpritesNear(index, radius, [](const Sprite* s) { return s->IsTrap(); });
}

std::vector<Sprite*> PeopleNear(int index, int radius) {
    return SpritesNear(index, radius, [](const Sprite* s) { return s->type && s->type->Index >= 0 && !s->type->Prop; });
}

bool CellHasSprites(int index) {
    if (!IsCellIndex(index)) return false;
    const Cell& c = CellRef(index);
    return !c.Sprites.empty() || c.PropSprite != nullptr;
}

bool IsInsideHouseBounds(int index) {
    if (!IsCellIndex(index)) return false;
    const int W = GameWorld.Width;
    const HouseBoundsRect& b = GameWorld.HouseBounds;
    int col = index % W, row = index / W;
    // Strict on all four sides, so cells on the rectangle's edge are outside: with columns 4 to 9,
    // only 5 to 8 pass.
    return b.minCol < col && col < b.maxCol && b.minRow < row && row < b.maxRow;
}

int RandomHouseCell() {
    const std::vector<int>& cells = GameWorld.HouseCells;
    // With no house cells listed, the grid's last cell is the answer, so callers cannot take the
    // result as proof of a house.
    if (cells.empty()) return GameWorld.Width * GameWorld.Height - 1;
    return cells[static_cast<std::size_t>(std::rand()) % cells.size()];
}

bool IsFreeSpot(int index, int dcol, int drow) { return FreeSpotProblemAt(index, dcol, drow) == SpotFree; }

int FreeSpotProblemAt(int index, int dcol, int drow) {
    if (!IsCellIndex(index)) return SpotOffTheGrid;
    const int W = GameWorld.Width;
    // Column and row are shifted separately so that an offset past the edge is refused instead of
    // wrapping into the neighbouring row.
    int col = index % W + dcol;
    int row = index / W + drow;
    if (col < 0 || row < 0 || col > W - 3 || row > W - 3) return SpotOffTheGrid;
    int cell = row * W + col;
    const Cell& c = CellRef(cell);
    // The first problem found is the one reported, so an occupied cell with a wall answers
    // SpotTaken.
    if (c.Occupied) return SpotTaken;
    if (c.RowWall || c.ColWall || c.RowDoor || c.ColDoor) return SpotWallInTheWay;
    // A door stored on the next cell of the row, or on the same column one row on, also refuses
    // the spot. The column limit above keeps cell + 1 in the same row.
    if (CellRef(cell + 1).ColDoor) return SpotWallInTheWay;
    if (CellRef(cell + W).RowDoor) return SpotWallInTheWay;
    return SpotFree;
}
