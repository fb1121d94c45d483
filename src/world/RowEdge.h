#pragma once
// What stands on the RowWall edge below cell (col, row), between it and
// the cell b = (col, row + 1), for the wall stencil and the main pass
// alike: the far half of an open door in the cell's own top edge, the near
// half (or all) of the door in b's top edge, and b's wall. A hovered door
// swaps its halves between the two rows it spans, and then nothing else of
// that edge is drawn; the door preview on a wall replaces everything.
struct Door;

struct RowEdgePieces {
    bool preview = false;              // the door preview in b's top edge, alone
    const Door* secondHalf = nullptr;  // drawn with DrawDoorSecondHalf
    bool secondLit = false;            // the hovered door, highlighted
    const Door* firstHalf = nullptr;   // drawn with DrawDoorFirstHalf
    bool firstLit = false;
    int wallCell = -1;  // b when its RowWall is drawn
};

RowEdgePieces RowEdgeAt(int col, int row);

// Whether RowEdgeAt(col, row) has anything on it, without laying it out:
// the drawing asks this of every edge in view every frame, and most have
// nothing.
bool RowEdgeHasAnything(int col, int row);
