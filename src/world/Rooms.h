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
