#include "sprites/PathSearch.h"

#include <cstdlib>

#include "world/Movement.h"
#include "world/World.h"

namespace {

inline void PushEntry(std::vector<OpenEntry>& heap, OpenEntry entry) {
    size_t hole = heap.size();
    heap.push_back(entry);
    OpenEntry* h = heap.data();
    while (hole > 0) {
        const size_t parent = (hole - 1) / 2;
        if (!(h[parent].priority > entry.priority)) break;
        h[hole] = h[parent];
        hole = parent;
    }
    h[hole] = entry;
}

inline OpenEntry PopEntry(std::vector<OpenEntry>& heap) {
    const OpenEntry top = heap.front();
    const OpenEntry last = heap.back();
    heap.pop_back();
    const size_t n = heap.size();
    if (n == 0) return top;

    OpenEntry* h = heap.data();
    size_t hole = 0;
    // Down to the bottom along the smaller child, the right one on a tie.
    size_t right = 2;
    while (right < n) {
        const size_t child = h[right - 1].priority < h[right].priority ? right - 1 : right;
        h[hole] = h[child];
        hole = child;
        right = 2 * hole + 2;
    }
    if (right == n) {  // a left child alone at the very end
        h[hole] = h[right - 1];
        hole = right - 1;
    }
    while (hole > 0) {
        const size_t parent = (hole - 1) / 2;
        if (!(h[parent].priority > last.priority)) break;
        h[hole] = h[parent];
        hole = parent;
    }
    h[hole] = last;
    return top;
}

}  // namespace

void HeapPush(std::vector<OpenEntry>& heap, OpenEntry entry) { PushEntry(heap, entry); }

OpenEntry HeapPop(std::vector<OpenEntry>& heap) { return PopEntry(heap); }

int DirectionBetween(int from, int to) {
    if (to < from) return (from - to < 2) ? 3 : 2;
    return (to - from < 2) ? 1 : 0;
}

PathSearch& SharedPathSearch() {
    static PathSearch search;
    return search;
}

namespace {

// A new search number; the table is (re)made when the grid changed size
// and wiped only when the number wraps around.
void BeginSearch(PathSearch& s, int width) {
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(width);
    if (s.width != width || s.slots.size() != cells) {
        s.width = width;
        s.slots.assign(cells, SearchSlot{});
        s.generation = 0;
    }
    s.generation += 1;
    if (s.generation == 0) {
        s.slots.assign(cells, SearchSlot{});
        s.generation = 1;
    }
    s.visited.clear();
    s.heap.clear();
}

struct Search {
    PathSearch& s;
    const uint32_t generation;
    const int width;
    const int cellCount;
    const int goalCol;
    const int goalRow;

    PathNode NodeOf(int cell) const {
        const SearchSlot& slot = s.slots[static_cast<size_t>(cell)];
        return PathNode{cell, slot.parent, static_cast<double>(slot.cost), static_cast<double>(slot.estimate)};
    }

    // The neighbours' columns and rows follow from the cell's, so the
    // estimate needs no division per neighbour.
    void Expand(int a, int newCost) {
        const int col = a % width;
        const int row = a / width;
        const int neighbours[4] = {a - 1, a + width, a + 1, a - width};
        const int colDistance[4] = {std::abs(col - 1 - goalCol), std::abs(col - goalCol), std::abs(col + 1 - goalCol),
                                    std::abs(col - goalCol)};
        const int rowDistance[4] = {std::abs(row - goalRow), std::abs(row + 1 - goalRow), std::abs(row - goalRow),
                                    std::abs(row - 1 - goalRow)};
        for (int direction = 0; direction < 4; ++direction) {
            const int b = neighbours[direction];
            if (b < 0 || b >= cellCount) continue;
            SearchSlot& slot = s.slots[static_cast<size_t>(b)];
            const bool current = slot.generation == generation;
            if (current && slot.state == SlotClosed) continue;
            if (!CanStep(a, direction, StepWalk)) continue;
            if (!current) {
                // The movement rule never lets a step leave the grid's side,
                // so the neighbour's column is the cell's plus or minus one.
                const int estimate = colDistance[direction] + rowDistance[direction];
                slot = SearchSlot{generation, a, newCost, estimate, SlotOpen};
                PushEntry(s.heap, OpenEntry{newCost + estimate, b});
            } else if (newCost > slot.cost) {
                // Reached again the long way round: the cell is settled as
                // it stands. Its heap entry stays and is closed once more
                // when it comes to the top.
                slot.state = SlotClosed;
                s.visited.push_back(NodeOf(b));
            }
        }
    }
};

// Follows the parents back from the goal through the closed nodes, newest
// first, so the goal leads the list and the first step ends it. The walk
// back stops at the first cell reached from the start: the start can be
// opened and closed again like any cell, and following it further would
// send the walker to a neighbour and back before setting off. Both lists
// keep their storage from search to search.
void Reconstruct(PathSearch& s, int start) {
    std::vector<PathNode>& path = s.scratch;
    path.clear();
    path.push_back(s.visited.back());
    for (size_t i = s.visited.size() - 1; i-- > 0 && path.back().parent != start;) {
        if (s.visited[i].cell == path.back().parent) path.push_back(s.visited[i]);
    }
    s.visited.assign(path.begin(), path.end());
}

}  // namespace

bool FindPath(PathSearch& s, int start, int goal) {
    const int width = GameWorld.Width;
    BeginSearch(s, width);
    s.goal = goal;
    if (start == goal || width <= 0) return false;

    Search search{s, s.generation, width, width * width, goal % width, goal / width};
    int current = start;
    int cost = 0;
    bool drained = false;
    for (;;) {
        search.Expand(current, cost + 1);
        if (s.heap.empty()) return false;

        const OpenEntry top = PopEntry(s.heap);
        s.slots[static_cast<size_t>(top.cell)].state = SlotClosed;
        s.visited.push_back(search.NodeOf(top.cell));
        const bool reached = top.cell == goal;

        if (s.heap.empty()) {
            if (drained) {
                s.visited.clear();
                return false;
            }
            drained = true;
        } else {
            drained = false;
        }
        if (reached) {
            Reconstruct(s, start);
            return true;
        }
        current = top.cell;
        cost = s.slots[static_cast<size_t>(top.cell)].cost;
    }
}
