#pragma once
// The property: a square grid of cells in row-major order. Walls and doors
// are stored on the edge toward the previous row (RowWall, RowDoor) and the
// previous column (ColWall, ColDoor), so a cell owns its top and left edges
// and every edge between two cells is kept exactly once.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Door;
struct Sprite;

struct Cell {
    int16_t Tile = 0;       // TileType Index laid here
    uint8_t RowWall = 0;    // wall toward index - Width
    uint8_t ColWall = 0;    // wall toward index - 1
    uint8_t Reachable = 0;  // the outside can walk here
    // The tile type Index whose wall picture the edge shows (its left-wall
    // picture for the row edge, its right-wall picture for the column edge);
    // -1 while the edge has never had a picture. Kept as an Index rather than
    // a texture so the grid stays independent of what is loaded.
    int16_t RowWallTexture = -1;
    int16_t ColWallTexture = -1;
    Door* RowDoor = nullptr;  // owned by the door registry
    Door* ColDoor = nullptr;
    uint8_t Occupied = 0;          // a prop's footprint covers the cell
    int32_t Stamp = 0;             // fresh serial whenever the tile or a door changes
    std::vector<Sprite*> Sprites;  // who stands here (on screen this frame)
    Sprite* PropSprite = nullptr;  // the prop whose footprint covers the cell
};

struct HouseBoundsRect {
    int minCol = 0;
    int minRow = 0;
    int maxCol = 0;
    int maxRow = 0;
};

struct World {
    int Width = 0;
    int Height = 0;
    std::vector<Cell> Cells;

    // Visit stamps of the fills: a cell is visited when its stamp equals
    // the current generation, so a fill never clears a set.
    std::vector<int32_t> VisitStamps;
    int32_t StampGeneration = 0;

    int HouseValue = 0;
    double PropValue = 0.0;
    std::vector<int> HouseCells;
    HouseBoundsRect HouseBounds;

    // Set whenever tiles, walls, doors or props change; the world drawing
    // rebuilds its geometry and clears it.
    bool GeometryDirty = true;
};

extern World GameWorld;

constexpr int GridSize = 128;
constexpr double CellStepX = 10.0;
constexpr double CellStepY = 5.034013605442177;  // the double nearest to 740/147

// The camera of a fresh world looks at the starting house.
constexpr double StartCameraX = -567.776442;
constexpr double StartCameraY = -370.506811;

// The serial counter shared with the sprites: incremented before each use.
int NextSerial();
extern int SerialCounter;

inline int CellCount() { return static_cast<int>(GameWorld.Cells.size()); }
inline bool IsCellIndex(int index) { return index >= 0 && index < CellCount(); }
inline Cell& CellRef(int index) { return GameWorld.Cells[static_cast<std::size_t>(index)]; }

struct WorldPoint {
    double x;
    double y;
};

struct GridPos {
    int col;
    int row;
};

inline WorldPoint CellCentre(int col, int row) { return {CellStepX * (col - row), CellStepY * (col + row)}; }
WorldPoint CellCentreOf(int index);
GridPos CellAt(double x, double y);  // not clamped
WorldPoint SnapToCellCentre(double x, double y);

// The cell under a world point, clamped into the grid (the building tools'
// rule).
int ClampedCellAt(double x, double y);

// A fresh 128 x 128 world with the starting map and camera.
void NewWorld();

// Every cell back to its fresh state; door objects are not touched.
void ClearCells();

// Makes a new generation of visit stamps, re-creating the stamp array when
// the grid size changed. Returns the generation.
int32_t NewStampGeneration();
