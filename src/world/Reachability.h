#pragma once
// The fills over the grid and what they derive: which cells the outside
// can reach, the house's value and cells, the rooms, and the neighbourhood
// queries of traps and traits.
#include <vector>

struct Sprite;

// The road cell at the top edge of the map where every walk from outside
// begins.
constexpr int OutsideCell = 69;

// Recomputes Reachable, HouseValue, PropValue, HouseCells and HouseBounds.
// Runs after every change of tiles, walls, doors or props.
void UpdateReachability();

// The bounds scan alone (part of UpdateReachability).
void UpdateHouseBounds();

// Cell count, width, height, minimum column, maximum row, maximum column,
// minimum row and trap count of the room around the cell; empty for an
// index outside the grid.
std::vector<int> RoomInfo(int index);
extern int LastRoomCell;  // the cell of the last room asked about

// Cells reachable from start (props do not block) within radius columns
// and rows, in visiting order.
std::vector<int> ReachableCellsInBox(int start, int radius);

// Sprites in the cells around index: columns within radius, rows from
// radius above to radius + 1 below.
std::vector<Sprite*> AnimatedPropsNear(int index, int radius);
std::vector<Sprite*> PeopleNear(int index, int radius);

bool CellHasSprites(int index);
bool IsInsideHouseBounds(int index);
int RandomHouseCell();

// True when the cell (dcol, drow) away from index is inside the grid short
// of the last two rows and columns and has no prop, wall or door on its
// own edges or on the far edges toward the next column and row.
bool IsFreeSpot(int index, int dcol, int drow);

// Why a spot is not free, for the player: the same test as IsFreeSpot.
enum FreeSpotProblem : int {
    SpotFree = 0,
    SpotOffTheGrid = 1,   // outside the grid or on its last two rows and columns
    SpotTaken = 2,        // a prop stands there
    SpotWallInTheWay = 3, // a wall or door on one of its edges
};
int FreeSpotProblemAt(int index, int dcol, int drow);
