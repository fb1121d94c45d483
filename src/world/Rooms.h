#pragma once
// Laying tiles on rectangles and keeping the walls right: a house floor
// raises walls where its run ends, ground next to a house keeps the house
// closed, and walls left standing on their own are taken down.

// Lays tile T on the rectangle (clamped to the grid): inner walls and doors
// go, furniture that no longer fits and trees on and around the rectangle
// are sold back for half their Cost.
void SetTiles(int col0, int row0, int col1, int row1, int tile);

// SetTiles plus the walls around the new floor and the dangling-wall pass.
void PlaceRoom(int col0, int row0, int col1, int row1, int tile);

// Takes down wall pieces with a loose end in the rectangle and 11 cells
// around it.
void RemoveDanglingWalls(int col0, int row0, int col1, int row1);

struct Sprite;

// Whether laying a new floor on the rectangle takes this prop away: trees
// always, furniture whose footprint reaches past the rectangle (it would
// stand across the new walls). SetTiles asks this for every prop it meets.
bool PropGoesUnderNewFloor(const Sprite& prop, int col0, int row0, int col1, int row1);

// What laying tile T on the rectangle will take away, counted before it
// is laid so the player is told while still dragging: the furniture and
// traps sold (trees do not count, they are the woods') with what they
// bring back, and the doors taken out of the walls inside it.
struct FloorLoss {
    int propsSold = 0;
    int trapsSold = 0;
    double refund = 0.0;
    int doorsRemoved = 0;
    bool Any() const { return propsSold + trapsSold + doorsRemoved > 0; }
};
FloorLoss PredictFloorLoss(int col0, int row0, int col1, int row1, int tile);
