#pragma once
// One step of a walk, as the path search leaves it: the cell, where it
// was reached from, the steps so far and the remaining Manhattan estimate.
#include <cstdint>

struct PathNode {
    int32_t cell = 0;
    int32_t parent = -1;  // -1: the entry is not in use
    double cost = 0.0;
    double estimate = 0.0;
};
static_assert(sizeof(PathNode) == 24, "a path node is 24 bytes");
