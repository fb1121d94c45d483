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
#include <cstddef>
#include <cstdint>
#include <vector>

struct BatchBox {
    float left, bottom, right, top;
};

// The box around vertexCount (x, y, ...) vertices, `stride` floats apart.
BatchBox BatchBoxOf(const float* vertices, int vertexCount, int stride);

struct BatchDraw {
    uint64_t key;  // draws of one key can go out in one call
    BatchBox box;
    // A draw whose vertices are not known could cover anything: nothing
    // moves across it either way.
    bool known;
};

// Boxes that are less than `slack` apart on both axes count as
// overlapping (the drawing passes a pixel's size and more, so that
// rounding at the edges can never make a pixel depend on the order).
bool BatchBoxesMeet(const BatchBox& a, const BatchBox& b, float slack);

class BatchOrder {
public:
    // Fills `order` with the indices of draws[0, count), each once, as
    // runs of one key. Each draw in turn joins the last run of its key
    // unless a draw it meets went into a later run: then it starts a run
    // of its own at the end. Meeting is judged a little wider than by
    // BatchBoxesMeet (by the cells of a coarse grid both boxes touch), so
    // every pair that meets keeps its order. Draws of the key `current`
    // (the one in hand) may go first. Should the runs change keys more
    // often than the order asked for, the order asked for is kept.
    void Order(const BatchDraw* draws, int count, float slack, uint64_t current, std::vector<int>& order);

private:
    size_t SlotOf(uint64_t key);  // the key's place in the table of runs

    // Kept from call to call so that a frame's flushes allocate nothing.
    std::vector<int> cellRun;  // the latest run of any draw touching a cell
    std::vector<int> runOf, runStart;
    std::vector<uint8_t> usable;
    std::vector<uint64_t> slotKey;
    std::vector<int> slotRun;
    size_t slotMask = 0;
};
