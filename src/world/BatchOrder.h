#pragma once
// The order in which a run of draws that share program and GL state goes
// out. Blended draws only depend on each other's order where they cover a
// common pixel, so any order that keeps every overlapping pair as it was
// paints the same picture; among those, one that keeps draws of one
// texture and vertex array together needs fewer texture changes and
// fewer draw calls.
//
// No GL here: the drawing gives each draw a key (its texture and array)
// and the box around its vertices, and gets back the order to issue them.
#include <cstdint>
#include <vector>

// What a draw covers lies within `left`..`top` and, along the two
// directions across the grid's diagonals (unit normals, so distances
// along them are world units too), within lowA..highA and lowB..highB:
// a wall along a grid line, or a person standing in front of one, is
// boxed far tighter so than by its upright box alone.
struct BatchBox {
    float left, bottom, right, top;
    float lowA, highA, lowB, highB;
};

// The box around vertexCount (x, y, ...) vertices, `stride` floats apart.
BatchBox BatchBoxOf(const float* vertices, int vertexCount, int stride);
// The box around two boxes.
BatchBox JoinBatchBoxes(const BatchBox& a, const BatchBox& b);

struct BatchDraw {
    uint64_t key;  // draws of one key can go out in one call
    BatchBox box;
    // A draw whose vertices are not known could cover anything: nothing
    // moves across it either way.
    bool known;
};

// Boxes that are less than `slack` apart along all four directions count
// as overlapping (the drawing passes a pixel's size and more, so that
// rounding at the edges can never make a pixel depend on the order).
bool BatchBoxesMeet(const BatchBox& a, const BatchBox& b, float slack);

class BatchOrder {
public:
    // Fills `order` with the indices of draws[0, count), each once. Every
    // pair that meets keeps its order; draws of the key `current` (the one
    // last issued), then of the last key taken, go first where they may.
    // Otherwise the earliest draw that may go goes. Should that change keys
    // more often than the order asked for, the order asked for is kept.
    void Order(const BatchDraw* draws, int count, float slack, uint64_t current, std::vector<int>& order);

private:
    void OrderStretch(const BatchDraw* draws, int from, int to, float slack, uint64_t& current,
                      std::vector<int>& order);

    // Kept from call to call so that a frame's flushes allocate nothing.
    std::vector<int> byLeft, waiting, keyOf, edgeStart, edges, fill;
    std::vector<uint64_t> keys;
    std::vector<std::vector<int>> readyOfKey;  // min-heaps of indices
    std::vector<int> ready;                    // min-heap of indices
    std::vector<uint8_t> issued;
    std::vector<std::pair<int, int>> pairs;
};
