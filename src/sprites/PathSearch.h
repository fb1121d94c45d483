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

inline double Priority(const PathNode& n) { return n.cost + n.estimate; }

// The state of one search. It is kept between requests: instead of
// refilling both per-cell tables with "not in use" before every search,
// each entry carries the number of the search that wrote it, and an entry
// written by an older search reads as not in use.
struct PathSearch {
    int32_t goal = -1;
    std::vector<PathNode> visited;  // nodes in the order they were closed; the path after success
    std::vector<PathNode> openInfo;
    std::vector<PathNode> closedInfo;
    std::vector<uint32_t> openStamp;
    std::vector<uint32_t> closedStamp;
    uint32_t generation = 0;
    std::vector<PathNode> heap;
    int width = 0;

    bool IsOpen(int cell) const {
        return openStamp[static_cast<size_t>(cell)] == generation && openInfo[static_cast<size_t>(cell)].parent != -1;
    }
    bool IsClosed(int cell) const {
        return closedStamp[static_cast<size_t>(cell)] == generation &&
               closedInfo[static_cast<size_t>(cell)].parent != -1;
    }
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

// Appends and moves the node up while its parent's priority is strictly
// greater.
void HeapPush(std::vector<PathNode>& heap, const PathNode& node);
// Removes and answers the top. The hole left at the top sinks to the
// bottom along the smaller child (the right one on a tie), the last
// element is dropped into it and moved up again.
PathNode HeapPop(std::vector<PathNode>& heap);
