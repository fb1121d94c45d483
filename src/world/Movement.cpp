/*
 * Answers whether a walker may step from one grid cell to a neighbour. A cell stores only the
 * walls and doors on its edges toward the previous column and row, so steps that way read the cell
 * itself, while steps onward read the cell being entered. CanStep holds the rules, StepTarget
 * gives the matching index, and CanStepBetween works out the direction from two cells.
 */
#include "world/Movement.h"

#include "world/World.h"

// A door needs room to swing: the cell beside a door's leaf counts as
// blocked in the directions the leaf sweeps across, even for walkers who
// ignore doors otherwise. That is why some rows test a door on a cell
// that is not one of the two cells of the step.
bool CanStep(int index, int direction, int mode) {
    const int W = GameWorld.Width;
    const int C = CellCount();
    if (index < 0 || index >= C || W <= 0) return false;
    // The two bits have opposite senses: 1 switches door blocking on, 2 switches prop blocking
    // off. Mode 0 is stopped by props only, 1 by both, 2 by neither and 3 by doors only.
    const bool doorsBlock = (mode & 1) != 0;
    const bool propsBlock = (mode & 2) == 0;
    const int col = index % W;
    const std::vector<Cell>& cells = GameWorld.Cells;
    const Cell& here = cells[static_cast<std::size_t>(index)];

    switch (direction) {
        case StepPrevCol: {
            if (col == 0) return false;
            if (here.ColWall) return false;
            // With W = 10 and index 34 this is cell 43, whose row door stands between 33 and 43,
            // beside the cell being entered. It blocks in every mode.
            int diag = index + W - 1;
            if (diag < C && cells[static_cast<std::size_t>(diag)].RowDoor) return false;
            if (doorsBlock && here.ColDoor) return false;
            if (propsBlock && index >= 1 && cells[static_cast<std::size_t>(index - 1)].Occupied) return false;
            return true;
        }
        case StepNextRow: {
            // With W = 10 and C = 100 this refuses from 89 on, which keeps both index + W and
            // index + 1 inside the array.
            if (index >= C - W - 1) return false;
            const Cell& below = cells[static_cast<std::size_t>(index + W)];
            if (below.RowWall) return false;
            if (doorsBlock && below.RowDoor) return false;
            // Here and in StepNextCol the swing test hangs on the props bit, so a mode that
            // ignores props passes the leaf; the other two directions test it regardless.
            if (propsBlock && (below.Occupied || cells[static_cast<std::size_t>(index + 1)].ColDoor)) return false;
            return true;
        }
        case StepNextCol: {
            if (col == W - 1) return false;
            const Cell& right = cells[static_cast<std::size_t>(index + 1)];
            if (index >= 1 && right.ColWall) return false;
            if (doorsBlock && index >= 1 && right.ColDoor) return false;
            if (propsBlock) {
                if (right.Occupied) return false;
                if (index + W < C && cells[static_cast<std::size_t>(index + W)].RowDoor) return false;
            }
            return true;
        }
        case StepPrevRow: {
            if (index < W) return false;
            if (here.RowWall) return false;
            int diag = index - W + 1;
            if (diag >= 0 && cells[static_cast<std::size_t>(diag)].ColDoor) return false;
            if (doorsBlock && here.RowDoor) return false;
            if (propsBlock && cells[static_cast<std::size_t>(index - W)].Occupied) return false;
            return true;
        }
        default:
            return false;
    }
}

// Plain arithmetic without bounds or row checks: index 0 toward the previous column gives -1. Use
// the result only after CanStep has allowed the step.
int StepTarget(int index, int direction) {
    const int W = GameWorld.Width;
    switch (direction) {
        case StepPrevCol:
            return index - 1;
        case StepNextRow:
            return index + W;
        case StepNextCol:
            return index + 1;
        case StepPrevRow:
            return index - W;
        default:
            return index;
    }
}

bool CanStepBetween(int from, int to) {
    const int W = GameWorld.Width;
    if (W <= 0) return false;
    int direction;
    // The cells are taken to be neighbours; only the direction is derived, so a distant to is
    // judged by the first step alone. With W = 10, 34 to 44 shares column 4 and goes from row 3 to
    // 4, giving StepNextRow.
    if (from % W == to % W) {
        direction = (from / W < to / W) ? StepNextRow : StepPrevRow;
    } else {
        direction = (to % W < from % W) ? StepPrevCol : StepNextCol;
    }
    return CanStep(from, direction, StepWalk);
}
