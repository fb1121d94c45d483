#include "sprites/PathSearch.h"

#include <cstdlib>

#include "world/Movement.h"
#include "world/World.h"

namespace {

// The heap works on a plain array whose storage is kept between searches;
// a cell is pushed at most once a search, so it never needs to grow while
// a search runs.
inline void PushEntry(OpenEntry* h, size_t& n, OpenEntry entry) {
    size_t hole = n++;
    while (hole > 0) {
        const size_t parent = (hole - 1) / 2;
        if (!(h[parent].priority > entry.priority)) break;
        h[hole] = h[parent];
        hole = parent;
    }
    h[hole] = entry;
}

inline OpenEntry PopEntry(OpenEntry* h, size_t& size) {
    const OpenEntry top = h[0];
    const size_t n = --size;
    if (n == 0) return top;
    const OpenEntry last = h[n];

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

void HeapPush(std::vector<OpenEntry>& heap, OpenEntry entry) {
    size_t n = heap.size();
    heap.push_back(entry);
    PushEntry(heap.data(), n, entry);
}

OpenEntry HeapPop(std::vector<OpenEntry>& heap) {
    size_t n = heap.size();
    const OpenEntry top = PopEntry(heap.data(), n);
    heap.resize(n);
    return top;
}

int DirectionBetween(int from, int to) {
    if (to < from) return (from - to < 2) ? 3 : 2;
    return (to - from < 2) ? 1 : 0;
}

PathSearch& SharedPathSearch() {
    static PathSearch search;
    return search;
}

namespace {

// A new search number; the tables are (re)made when the grid changed size
// and wiped only when the number wraps around.
void BeginSearch(PathSearch& s, int width) {
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(width);
    if (s.width != width || s.slots.size() != cells) {
        s.width = width;
        s.slots.assign(cells, SearchSlot{});
        s.heap.assign(cells + 1, OpenEntry{0, 0});
        s.generation = 0;
    }
    s.generation += 1;
    if (s.generation >= 0x7fffffffu) {
        s.slots.assign(cells, SearchSlot{});
        s.generation = 1;
    }
    s.visited.clear();
}

// One search. On the game's own grid (128 wide, the cells exactly filling
// it) the width is a constant, so columns and rows cost a shift, and the
// walking rule is read straight from the cells; any other grid asks the
// movement rule itself. Both answer the same.
template <bool GameGrid>
struct Planner {
    SearchSlot* slots;
    OpenEntry* heap;
    size_t heapSize = 0;
    const Cell* cells;
    int runtimeWidth;
    int cellCount;
    uint32_t openStamp;
    uint32_t closedStamp;
    int goalCol;
    int goalRow;

    int Width() const { return GameGrid ? GridSize : runtimeWidth; }
    int ColumnOf(int cell) const { return GameGrid ? (cell & (GridSize - 1)) : cell % runtimeWidth; }
    int RowOf(int cell) const { return GameGrid ? (cell >> 7) : cell / runtimeWidth; }
    int Estimate(int cell) const { return std::abs(ColumnOf(cell) - goalCol) + std::abs(RowOf(cell) - goalRow); }

    // The walking rule of the movement code for one step, with the grid's
    // edges already known from the column and row. It must agree with
    // CanStep (cell, direction, walking) everywhere; a door beside the step
    // blocks it, since the leaf swings across.
    bool Walkable(int a, int col, int direction) const {
        if (!GameGrid) return CanStep(a, direction, StepWalk);
        constexpr int W = GridSize;
        constexpr int C = GridSize * GridSize;
        const Cell& here = cells[a];
        switch (direction) {
            case StepPrevCol:
                if (col == 0 || here.ColWall) return false;
                if (a + W - 1 < C && cells[a + W - 1].RowDoor) return false;
                return !cells[a - 1].Occupied;
            case StepNextRow: {
                if (a >= C - W - 1) return false;
                const Cell& below = cells[a + W];
                return !below.RowWall && !below.Occupied && !cells[a + 1].ColDoor;
            }
            case StepNextCol: {
                if (col == W - 1) return false;
                const Cell& right = cells[a + 1];
                if ((a >= 1 && right.ColWall) || right.Occupied) return false;
                return !(a + W < C && cells[a + W].RowDoor);
            }
            default:  // StepPrevRow
                if (a < W || here.RowWall) return false;
                return !cells[a - W + 1].ColDoor && !cells[a - W].Occupied;
        }
    }

    void Visit(int a, int col, int direction, int b, int newCost, int estimate) {
        if (b < 0 || b >= cellCount) return;
        SearchSlot& slot = slots[b];
        if (slot.stamp == closedStamp) return;
        if (!Walkable(a, col, direction)) return;
        if (slot.stamp != openStamp) {
            slot.stamp = openStamp;
            slot.link = newCost * 4 + direction;
            PushEntry(heap, heapSize, OpenEntry{newCost + estimate, b});
        } else if (newCost > (slot.link >> 2)) {
            // Reached again the long way round: the cell is settled as it
            // stands. Its heap entry stays and is taken once more when it
            // comes to the top.
            slot.stamp = closedStamp;
        }
    }

    // The neighbours' estimates follow from the cell's offsets to the goal.
    void Expand(int a, int newCost) {
        const int W = Width();
        const int col = ColumnOf(a);
        const int dc = col - goalCol;
        const int dr = RowOf(a) - goalRow;
        const int adc = std::abs(dc);
        const int adr = std::abs(dr);
        Visit(a, col, StepPrevCol, a - 1, newCost, std::abs(dc - 1) + adr);
        Visit(a, col, StepNextRow, a + W, newCost, adc + std::abs(dr + 1));
        Visit(a, col, StepNextCol, a + 1, newCost, std::abs(dc + 1) + adr);
        Visit(a, col, StepPrevRow, a - W, newCost, adc + std::abs(dr - 1));
    }

    // The cell a step in this direction was taken from.
    int ParentOf(int cell, int direction) const {
        switch (direction) {
            case StepPrevCol:
                return cell + 1;
            case StepNextRow:
                return cell - Width();
            case StepNextCol:
                return cell - 1;
            default:
                return cell + Width();
        }
    }

    // Follows the parents back from the goal, so the goal leads the list and
    // the first step ends it. The walk back stops at the first cell reached
    // from the start: the start can be opened and closed again like any
    // cell, and following it further would send the walker to a neighbour
    // and back before setting off. Each cell's entry is written once a
    // search and its parent was closed before it was opened, so this is
    // the chain of closed nodes, newest first.
    bool Reconstruct(std::vector<PathNode>& path, int start, int goal) const {
        int cell = goal;
        for (int steps = 0; steps < cellCount; ++steps) {
            const int link = slots[cell].link;
            const int parent = ParentOf(cell, link & 3);
            path.push_back(PathNode{cell, parent, static_cast<double>(link >> 2), static_cast<double>(Estimate(cell))});
            if (parent == start) return true;
            cell = parent;
        }
        path.clear();  // costs fall along the chain, so this cannot happen
        return false;
    }

    bool Run(std::vector<PathNode>& path, int start, int goal) {
        int current = start;
        int cost = 0;
        bool drained = false;
        for (;;) {
            Expand(current, cost + 1);
            if (heapSize == 0) return false;

            const OpenEntry top = PopEntry(heap, heapSize);
            SearchSlot& slot = slots[top.cell];
            slot.stamp = closedStamp;
            const bool reached = top.cell == goal;

            if (heapSize == 0) {
                if (drained) return false;
                drained = true;
            } else {
                drained = false;
            }
            if (reached) return Reconstruct(path, start, goal);
            current = top.cell;
            cost = slot.link >> 2;
        }
    }
};

}  // namespace

bool FindPath(PathSearch& s, int start, int goal) {
    const int width = GameWorld.Width;
    s.goal = goal;
    if (width <= 0) {
        s.visited.clear();
        return false;
    }
    BeginSearch(s, width);
    if (start == goal) return false;
    const int cellCount = width * width;
    if (start < 0 || start >= cellCount || goal < 0 || goal >= cellCount) return false;

    const uint32_t openStamp = s.generation * 2;
    const bool gameGrid = width == GridSize && GameWorld.Cells.size() == static_cast<size_t>(cellCount);
    if (gameGrid) {
        Planner<true> planner{s.slots.data(), s.heap.data(), 0,         GameWorld.Cells.data(),
                              width,          cellCount,     openStamp, openStamp + 1,
                              goal % width,   goal / width};
        return planner.Run(s.visited, start, goal);
    }
    Planner<false> planner{s.slots.data(), s.heap.data(), 0,         GameWorld.Cells.data(),
                           width,          cellCount,     openStamp, openStamp + 1,
                           goal % width,   goal / width};
    return planner.Run(s.visited, start, goal);
}
