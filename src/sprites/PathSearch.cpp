#include "sprites/PathSearch.h"

#include <cstdlib>

#include "world/Movement.h"
#include "world/World.h"

void HeapPush(std::vector<PathNode>& heap, const PathNode& node) {
    size_t hole = heap.size();
    heap.push_back(node);
    const double p = Priority(node);
    while (hole > 0) {
        size_t parent = (hole - 1) / 2;
        if (!(Priority(heap[parent]) > p)) break;
        heap[hole] = heap[parent];
        hole = parent;
    }
    heap[hole] = node;
}

PathNode HeapPop(std::vector<PathNode>& heap) {
    PathNode top = heap.front();
    PathNode last = heap.back();
    heap.pop_back();
    const size_t n = heap.size();
    if (n == 0) return top;

    size_t hole = 0;
    for (;;) {
        size_t left = 2 * hole + 1;
        if (left >= n) break;
        size_t right = left + 1;
        size_t child = left;
        if (right < n && !(Priority(heap[left]) < Priority(heap[right]))) child = right;
        heap[hole] = heap[child];
        hole = child;
    }
    const double p = Priority(last);
    while (hole > 0) {
        size_t parent = (hole - 1) / 2;
        if (!(Priority(heap[parent]) > p)) break;
        heap[hole] = heap[parent];
        hole = parent;
    }
    heap[hole] = last;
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
    if (s.width != width || s.openInfo.size() != cells) {
        s.width = width;
        s.openInfo.assign(cells, PathNode{});
        s.closedInfo.assign(cells, PathNode{});
        s.openStamp.assign(cells, 0);
        s.closedStamp.assign(cells, 0);
        s.generation = 0;
    }
    s.generation += 1;
    if (s.generation == 0) {
        s.openStamp.assign(cells, 0);
        s.closedStamp.assign(cells, 0);
        s.generation = 1;
    }
    s.visited.clear();
    s.heap.clear();
}

struct Expander {
    PathSearch& s;
    int width;
    int cellCount;
    int goalCol;
    int goalRow;

    double Manhattan(int cell) const {
        return static_cast<double>(std::abs(cell / width - goalRow) + std::abs(cell % width - goalCol));
    }

    void Expand(int a, double newCost) {
        const int neighbours[4] = {a - 1, a + width, a + 1, a - width};
        for (int direction = 0; direction < 4; ++direction) {
            const int b = neighbours[direction];
            if (b < 0 || b >= cellCount) continue;
            if (s.IsClosed(b)) continue;
            if (!CanStep(a, direction, StepWalk)) continue;
            const size_t bi = static_cast<size_t>(b);
            if (!s.IsOpen(b)) {
                PathNode node{b, a, newCost, Manhattan(b)};
                s.openInfo[bi] = node;
                s.openStamp[bi] = s.generation;
                HeapPush(s.heap, node);
            } else if (newCost > s.openInfo[bi].cost) {
                // Reached again the long way round: the cell is settled as
                // it stands. Its heap entry stays and is closed once more
                // when it comes to the top.
                PathNode old = s.openInfo[bi];
                s.openInfo[bi].parent = -1;
                s.closedInfo[bi] = old;
                s.closedStamp[bi] = s.generation;
                s.visited.push_back(old);
            }
        }
    }
};

// Follows the parents back from the goal through the closed nodes, newest
// first, so the goal leads the list and the first step ends it.
void Reconstruct(PathSearch& s) {
    std::vector<PathNode> path;
    path.reserve(256);
    path.push_back(s.visited.back());
    for (size_t i = s.visited.size() - 1; i-- > 0;) {
        if (s.visited[i].cell == path.back().parent) path.push_back(s.visited[i]);
    }
    s.visited.swap(path);
}

}  // namespace

bool FindPath(PathSearch& s, int start, int goal) {
    const int width = GameWorld.Width;
    BeginSearch(s, width);
    s.goal = goal;
    if (start == goal) return false;
    if (width <= 0) return false;

    Expander ex{s, width, width * width, goal % width, goal / width};
    int current = start;
    double cost = 0.0;
    bool drained = false;
    for (;;) {
        ex.Expand(current, cost + 1.0);
        if (s.heap.empty()) return false;

        PathNode n = HeapPop(s.heap);
        const size_t ni = static_cast<size_t>(n.cell);
        s.openInfo[ni].parent = -1;
        s.closedInfo[ni] = n;
        s.closedStamp[ni] = s.generation;
        s.visited.push_back(n);
        const bool reached = n.cell == goal;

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
            Reconstruct(s);
            return true;
        }
        current = n.cell;
        cost = n.cost;
    }
}
