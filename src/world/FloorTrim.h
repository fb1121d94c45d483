#pragma once
// Cutting a floor run to the cells whose floor reaches into the view.
#include "render/Matrices.h"
#include "world/WorldGeometry.h"

// Whether a cell's floor (10 units each side of its centre, a cell step
// above and below) reaches into the view.
inline bool FloorReachesView(const ViewEdges& view, int col, int row) {
    const WorldPoint c = CellCentre(col, row);
    return ReachesInto(view, c.x - 10.0, c.y - CellStepY, c.x + 10.0, c.y + CellStepY);
}

// Cuts `run` (cell indices on a grid `width` cells wide) to its first and
// last cells whose floor reaches into the view; false when none does.
bool TrimRunToView(const ViewEdges& view, int width, CellRun& run);
