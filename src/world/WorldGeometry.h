#pragma once
// The grid as the world drawing sees it: what the two static vertex
// buffers hold, which cells lie around the view centre, the floor runs that
// go to the GPU in one call each, which picture a floor shows, and the
// split of a door's quad into the halves that let people walk through it.
// Plain arithmetic over the world, so it is checked without a display.
#include <map>
#include <vector>

#include "data/Atlas.h"
#include "render/ProgramState.h"
#include "world/WallOutline.h"

struct TileType;

// Every vertex is (x, y, u, v).
constexpr int FloatsPerVertex = 4;
constexpr int FloorVerticesPerCell = 6;
// A wall is at most four triangles (its rectangle cut to the band its
// pictures can show, see WallOutline.h); unused ones are empty.
constexpr int WallVerticesPerWall = 12;
constexpr int WallVerticesPerCell = 2 * WallVerticesPerWall;  // the RowWall, then the ColWall
constexpr int ColWallVertexOffset = WallVerticesPerWall;

// The drawn square of cells: columns c0 - radius ... c0 + radius and the
// same rows around r0.
struct ViewSquare {
    int c0 = 0;
    int r0 = 0;
    int radius = 0;
};

// The cell at the view centre (the camera holds the negated world point
// of the screen centre) and a radius of 16 cells a unit of zoom, enough to
// reach past the corners of any window at any zoom.
ViewSquare ViewSquareFor(double cameraX, double cameraY, double zoom);

// The floor quads of a whole grid, cells in row-major order: the rectangle
// 20 units wide and two cell half-heights high around each cell centre.
std::vector<float> BuildFloorVertices(int width, int height);

// The same floors as diamonds: two triangles over exactly the part of each
// rectangle the floor picture covers (its corners are transparent), with
// the same texture mapping. Plain floors are drawn from these, which halves
// the pixels the renderer shades for the ground; selected and glowing cells
// use the rectangles, whose corners carry the glow around the picture.
std::vector<float> BuildFloorDiamondVertices(int width, int height);
constexpr double DiamondGrowth = 1.15;  // beyond the picture's own diamond

// The walls of a whole grid: each cell's RowWall and ColWall as
// screen-aligned rectangles standing on the cell's top and left edges, cut
// to the bands their pictures can show (by default the whole rectangles).
std::vector<float> BuildWallVertices(int width, int height, const WallBand& rowWalls = {},
                                     const WallBand& colWalls = {});
// The slope of the slab in a RowWall's picture (which rises to the right)
// and in a ColWall's, in texture coordinates: the grid's diagonal over the
// wall rectangle's 10 x 24.9 units.
double RowWallSlope();
double ColWallSlope();

struct CellRun {
    int first = 0;
    int last = 0;
};

// Tile Index -> runs of consecutive cell indices laid with that tile.
using VisibleRuns = std::map<int, std::vector<CellRun>>;

// The runs of the square's cells on the current world, row by row. Rows
// and columns off the grid are skipped, so a run never wraps from the end
// of one row into the next. Lists of tiles no longer seen stay empty.
void CollectVisibleRuns(const ViewSquare& square, VisibleRuns& runs);

// Floors with a checker picture alternate it with the plain one: the
// checker where column + row is even.
bool ShowsChecker(const TileType& tile, int cellIndex, int width);
unsigned FloorPicture(const TileType& tile, int cellIndex, int width);

// The outline a person gets while the pointer shows what a scare would do
// to them: green when healthy, through yellow, to red near death.
Rgba HealthColour(double health, double fullHealth);

// A door's quad as two 4-vertex strips, left half then right half, split
// at the middle column of the picture. The quad is the frame's at the door
// cell's centre (x, y) plus (ox, oy).
struct DoorHalves {
    float vertices[8 * FloatsPerVertex];
};
DoorHalves SplitDoorQuad(const FrameQuadResult& q, double x, double y, double ox, double oy);
