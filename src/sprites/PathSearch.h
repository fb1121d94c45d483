#pragma once
// The A* search that every walk in the game is planned with: unit steps
// between neighbouring cells through the world's movement rule, the
// Manhattan distance as estimate, and an open list in a binary min-heap
// whose tie rules fix which of several equally good paths a visitor takes.
// Visitors' routes are part of how the game plays, so the search keeps
// its quirks on purpose: an open cell reached again at a higher cost is
// closed as it stands, the start cell can be opened again by its
// neighbours, and two pops in a row that each empty the heap give up.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sprites/PathNode.h"

// An entry of the open list. Steps all cost one, so a priority (steps so
// far plus the Manhattan estimate) is a whole number; the node itself is
// kept in the cell's slot, since a cell enters the open list at most once.
struct OpenEntry {
    int32_t priority;
    int32_t cell;
};

// Per cell, eight bytes so that the whole table of a 128 x 128 grid stays
// in the core's own cache: the number of the search that wrote the slot
// (doubled, plus one once the cell is closed) and the cell's steps from the
// start together with the direction it was entered by (steps × 4 +
// direction), from which its parent follows. The tables are kept between
// requests; a slot written by an older search reads as neither open nor
// closed, so nothing is refilled. A cell's entry is written once a search:
// an open cost is never lowered.
struct SearchSlot {
    uint32_t stamp = 0;
    int32_t link = 0;
};

struct PathSearch {
    int32_t goal = -1;
    // The path after success: the goal first, the first step last. Empty
    // after a failure.
    std::vector<PathNode> visited;
    std::vector<SearchSlot> slots;
    uint32_t generation = 0;
    std::vector<OpenEntry> heap;  // storage for the open list, room for every cell
    int width = 0;
};

// Searches the current world from start to goal. On success the search's
// visited list is replaced by the path: the goal first, the first step
// last, the start cell not included. A path to the own cell is a failure.
bool FindPath(PathSearch& search, int start, int goal);

// The walking animation (0 to 3) for a step from one cell to another.
int DirectionBetween(int from, int to);

// The one search state the game's path requests share.
PathSearch& SharedPathSearch();

// ---- the open list (exposed for tests of its tie rules) ----

// Appends and moves the entry up while its parent's priority is strictly
// greater.
void HeapPush(std::vector<OpenEntry>& heap, OpenEntry entry);
// Removes and answers the top. The hole left at the top sinks to the
// bottom along the smaller child (the right one on a tie), the last
// element is dropped into it and moved up again.
OpenEntry HeapPop(std::vector<OpenEntry>& heap);
