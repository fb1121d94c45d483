/*
 * Works out which door halves, wall or preview are drawn on the edge below a cell. The cell a
 * gives the door in its own top edge, the cell b beneath it gives the shared edge, and the hover
 * state of the door tool can override both. RowEdgeHasAnything is the quick answer to the same
 * question.
 */
#include "world/RowEdge.h"

#include "world/Doors.h"
#include "world/TilePlacement.h"
#include "world/World.h"

RowEdgePieces RowEdgeAt(int col, int row) {
    RowEdgePieces p;
    const int W = GameWorld.Width;
    if (col < 0 || row < 0 || col >= W || row >= GameWorld.Height) return p;
    const int a = row * W + col;
    const Cell& ca = CellRef(a);
    // The last row has no cell below, so b must not be read there.
    const bool belowInGrid = row + 1 < GameWorld.Height;
    const int b = a + W;
    if (belowInGrid) {
        const Cell& cb = CellRef(b);
        // The preview shows wherever the pointer rests on a RowWall with a
        // door type chosen; the hover is only ever set by the door tool.
        if (b == HoverCell && DoorHoverKind == HoverRowWall && SelectedDoorType != nullptr && PreviewDoor) {
            p.preview = true;
            return p;
        }
        // Hovering swaps the halves: b's door normally gives the first half here, but the second
        // while hovered.
        if (b == HoverCell && DoorHoverKind == HoverRowDoor && cb.RowDoor != nullptr) {
            p.secondHalf = cb.RowDoor;
            p.secondLit = true;
            return p;
        }
    }
    if (a == HoverCell && DoorHoverKind == HoverRowDoor && ca.RowDoor != nullptr) {
        p.firstHalf = ca.RowDoor;
        p.firstLit = true;
        return p;
    }
    if (ca.RowDoor != nullptr && a > W) p.secondHalf = ca.RowDoor;
    if (!belowInGrid) return p;
    const Cell& cb = CellRef(b);
    if (cb.RowDoor != nullptr) p.firstHalf = cb.RowDoor;
    if (cb.RowWall) p.wallCell = b;
    return p;
}

bool RowEdgeHasAnything(int col, int row) {
    const int W = GameWorld.Width;
    if (col < 0 || row < 0 || col >= W || row >= GameWorld.Height) return false;
    const int a = row * W + col, b = a + W;
    // Only a hovered edge lays out differently.
    if (a == HoverCell || b == HoverCell) {
        const RowEdgePieces p = RowEdgeAt(col, row);
        return p.preview || p.secondHalf != nullptr || p.firstHalf != nullptr || p.wallCell >= 0;
    }
    // These tests repeat the unhovered rules of RowEdgeAt and must change with them, or drawn
    // edges would be skipped.
    if (CellRef(a).RowDoor != nullptr && a > W) return true;
    if (row + 1 >= GameWorld.Height) return false;
    const Cell& cb = CellRef(b);
    return cb.RowDoor != nullptr || cb.RowWall;
}
