#pragma once
// The one movement rule between neighbouring cells. Pathfinding, the
// reachability fill and the room fill all walk through it.

enum StepDirection : int {
    StepPrevCol = 0,  // index - 1
    StepNextRow = 1,  // index + Width
    StepNextCol = 2,  // index + 1
    StepPrevRow = 3,  // index - Width
};

// Mode bit 1: doors block (modes 1 and 3). Mode bit 2: occupied cells do
// not block (modes 2 and 3).
enum StepMode : int {
    StepWalk = 0,
    StepDoorsBlock = 1,
    StepIgnoreProps = 2,
    StepRoom = 3,
};

bool CanStep(int index, int direction, int mode);

// For two neighbouring cells, in walking mode.
bool CanStepBetween(int from, int to);

// The neighbour in a direction (not checked against the grid).
int StepTarget(int index, int direction);
