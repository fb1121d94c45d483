#pragma once
// The walk planner written the plain way: two fresh tables of nodes per
// request, a heap of whole nodes whose priority is added up on every
// comparison, the path followed back to the first cell after the start. The game's planner keeps its tables between
// requests and packs its heap; on any grid it must answer exactly what this one does.
#include <cstdlib>
#include <vector>

#include "sprites/PathNode.h"
#include "world/Movement.h"
#include "world/World.h"

namespace reference {

inline double Priority(const PathNode& n) { return n.cost + n.estimate; }

inline void Push(std::vector<PathNode>& heap, PathNode node) {
    size_t k = heap.size();
    heap.push_back(node);
    while (k > 0 && Priority(heap[(k - 1) / 2]) > Priority(node)) {
        heap[k] = heap[(k - 1) / 2];
        k = (k - 1) / 2;
    }
    heap[k] = node;
}

inline PathNode Pop(std::vector<PathNode>& heap) {
    PathNode top = heap[0];
    PathNode last = heap.back();
    heap.pop_back();
    if (heap.empty()) return top;
    size_t k = 0;
    for (;;) {
        size_t l = 2 * k + 1;
        if (l >= heap.size()) break;
        size_t c = (l + 1 < heap.size() && !(Priority(heap[l]) < Priority(heap[l + 1]))) ? l + 1 : l;
        heap[k] = heap[c];
        k = c;
    }
    while (k > 0 && Priority(heap[(k - 1) / 2]) > Priority(last)) {
        heap[k] = heap[(k - 1) / 2];
        k = (k - 1) / 2;
    }
    heap[k] = last;
    return top;
}

// Answers whether a path was found; `path` gets the goal first.
inline bool FindPath(int start, int goal, std::vector<PathNode>& path) {
    const int W = GameWorld.Width;
    std::vector<PathNode> openInfo(static_cast<size_t>(W) * W), closedInfo(static_cast<size_t>(W) * W);
    std::vector<PathNode> visited, heap;
    path.clear();
    if (start == goal) return false;
    auto manhattan = [&](int c) { return double(std::abs(c / W - goal / W) + std::abs(c % W - goal % W)); };
    auto expand = [&](int a, double cost) {
        const int next[4] = {a - 1, a + W, a + 1, a - W};
        for (int d = 0; d < 4; ++d) {
            int b = next[d];
            if (b < 0 || b >= W * W || closedInfo[size_t(b)].parent != -1 || !CanStep(a, d, 0)) continue;
            PathNode& o = openInfo[size_t(b)];
            if (o.parent == -1) {
                o = PathNode{b, a, cost, manhattan(b)};
                Push(heap, o);
            } else if (cost > o.cost) {
                closedInfo[size_t(b)] = o;
                visited.push_back(o);
                o.parent = -1;
            }
        }
    };
    int current = start;
    double cost = 0;
    bool drained = false;
    for (;;) {
        expand(current, cost + 1);
        if (heap.empty()) return false;
        PathNode n = Pop(heap);
        openInfo[size_t(n.cell)].parent = -1;
        closedInfo[size_t(n.cell)] = n;
        visited.push_back(n);
        bool reached = n.cell == goal;
        if (heap.empty()) {
            if (drained) return false;
            drained = true;
        } else {
            drained = false;
        }
        if (reached) {
            path.push_back(visited.back());
            for (size_t i = visited.size() - 1; i-- > 0 && path.back().parent != start;)
                if (visited[i].cell == path.back().parent) path.push_back(visited[i]);
            return true;
        }
        current = n.cell;
        cost = n.cost;
    }
}

}  // namespace reference
