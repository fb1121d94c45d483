#include "world/BatchOrder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "world/World.h"

namespace {
bool Finite(const BatchBox& b) {
    const float v[8] = {b.left, b.bottom, b.right, b.top, b.lowA, b.highA, b.lowB, b.highB};
    for (float f : v)
        if (!std::isfinite(f)) return false;
    return b.left <= b.right && b.bottom <= b.top && b.lowA <= b.highA && b.lowB <= b.highB;
}

void PushReady(std::vector<int>& heap, int i) {
    heap.push_back(i);
    std::push_heap(heap.begin(), heap.end(), std::greater<int>());
}

int PopReady(std::vector<int>& heap) {
    std::pop_heap(heap.begin(), heap.end(), std::greater<int>());
    const int i = heap.back();
    heap.pop_back();
    return i;
}
}  // namespace

namespace {
// Across the grid's diagonals: a step of a column goes CellStepX across
// and CellStepY up, a step of a row CellStepX back and CellStepY up.
const double DiagonalSlope = CellStepY / CellStepX;
const double DiagonalLength = std::sqrt(1.0 + DiagonalSlope * DiagonalSlope);
}  // namespace

BatchBox BatchBoxOf(const float* vertices, int vertexCount, int stride) {
    BatchBox b{INFINITY, INFINITY, -INFINITY, -INFINITY, INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (int k = 0; k < vertexCount; ++k) {
        const double x = vertices[size_t(k) * size_t(stride)], y = vertices[size_t(k) * size_t(stride) + 1];
        const float a = float((y - DiagonalSlope * x) / DiagonalLength);
        const float c = float((y + DiagonalSlope * x) / DiagonalLength);
        b.left = std::min(b.left, float(x));
        b.right = std::max(b.right, float(x));
        b.bottom = std::min(b.bottom, float(y));
        b.top = std::max(b.top, float(y));
        b.lowA = std::min(b.lowA, a);
        b.highA = std::max(b.highA, a);
        b.lowB = std::min(b.lowB, c);
        b.highB = std::max(b.highB, c);
    }
    return b;
}

BatchBox JoinBatchBoxes(const BatchBox& a, const BatchBox& b) {
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top),   std::min(a.lowA, b.lowA),     std::max(a.highA, b.highA),
            std::min(a.lowB, b.lowB), std::max(a.highB, b.highB)};
}

bool BatchBoxesMeet(const BatchBox& a, const BatchBox& b, float slack) {
    return a.left < b.right + slack && b.left < a.right + slack && a.bottom < b.top + slack &&
           b.bottom < a.top + slack && a.lowA < b.highA + slack && b.lowA < a.highA + slack &&
           a.lowB < b.highB + slack && b.lowB < a.highB + slack;
}

void BatchOrder::Order(const BatchDraw* draws, int count, float slack, uint64_t current, std::vector<int>& order) {
    order.clear();
    if (!(slack >= 0.0f) || !std::isfinite(slack)) {
        // Without a sound idea of a pixel's size nothing is moved.
        for (int i = 0; i < count; ++i) order.push_back(i);
        return;
    }
    int from = 0;
    for (int i = 0; i <= count; ++i) {
        if (i < count && draws[i].known && Finite(draws[i].box)) continue;
        OrderStretch(draws, from, i, slack, current, order);
        if (i < count) {
            order.push_back(i);
            current = draws[i].key;
        }
        from = i + 1;
    }
    // The greedy choice is not always the best; it must at least never
    // change keys more often than the order asked for.
    int asked = 0, chosen = 0;
    for (int i = 1; i < count; ++i) {
        asked += draws[i].key != draws[i - 1].key;
        chosen += draws[order[size_t(i)]].key != draws[order[size_t(i - 1)]].key;
    }
    if (chosen > asked)
        for (int i = 0; i < count; ++i) order[size_t(i)] = i;
}

void BatchOrder::OrderStretch(const BatchDraw* draws, int from, int to, float slack, uint64_t& current,
                              std::vector<int>& order) {
    const int n = to - from;
    if (n <= 0) return;
    if (n == 1) {
        order.push_back(from);
        current = draws[from].key;
        return;
    }
    const BatchDraw* d = draws + from;

    // The pairs that meet, found by sweeping the boxes from the left: a box
    // only needs to be tried against those that start before it ends.
    byLeft.resize(size_t(n));
    for (int i = 0; i < n; ++i) byLeft[size_t(i)] = i;
    std::sort(byLeft.begin(), byLeft.end(),
              [d](int a, int b) { return d[a].box.left != d[b].box.left ? d[a].box.left < d[b].box.left : a < b; });
    pairs.clear();
    for (int p = 0; p < n; ++p) {
        const int a = byLeft[size_t(p)];
        const BatchBox& ba = d[a].box;
        for (int q = p + 1; q < n; ++q) {
            const int b = byLeft[size_t(q)];
            const BatchBox& bb = d[b].box;
            if (!(bb.left < ba.right + slack)) break;
            if (BatchBoxesMeet(ba, bb, slack)) pairs.emplace_back(std::min(a, b), std::max(a, b));
        }
    }

    // Each draw's later neighbours, and how many earlier ones it waits for.
    edgeStart.assign(size_t(n) + 1, 0);
    waiting.assign(size_t(n), 0);
    for (const auto& [earlier, later] : pairs) {
        ++edgeStart[size_t(earlier) + 1];
        ++waiting[size_t(later)];
    }
    for (int i = 0; i < n; ++i) edgeStart[size_t(i) + 1] += edgeStart[size_t(i)];
    edges.resize(pairs.size());
    fill.assign(edgeStart.begin(), edgeStart.end() - 1);
    for (const auto& [earlier, later] : pairs) edges[size_t(fill[size_t(earlier)]++)] = later;

    // The keys of the stretch, numbered.
    keys.clear();
    for (int i = 0; i < n; ++i) keys.push_back(d[i].key);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    keyOf.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        keyOf[size_t(i)] = int(std::lower_bound(keys.begin(), keys.end(), d[i].key) - keys.begin());
    if (readyOfKey.size() < keys.size()) readyOfKey.resize(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) readyOfKey[k].clear();
    ready.clear();
    issued.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        if (waiting[size_t(i)] == 0) {
            PushReady(ready, i);
            PushReady(readyOfKey[size_t(keyOf[size_t(i)])], i);
        }
    const auto at = std::lower_bound(keys.begin(), keys.end(), current);
    int currentKey = at != keys.end() && *at == current ? int(at - keys.begin()) : -1;

    // Greedy: the earliest free draw of the key in hand, else the earliest
    // free draw of all. Each draw sits in both heaps; the one that did not
    // give it up skips it later.
    for (int issuedCount = 0; issuedCount < n; ++issuedCount) {
        int next = -1;
        if (currentKey >= 0) {
            std::vector<int>& mine = readyOfKey[size_t(currentKey)];
            while (!mine.empty() && next < 0) {
                const int i = PopReady(mine);
                if (!issued[size_t(i)]) next = i;
            }
        }
        while (next < 0) {
            const int i = PopReady(ready);
            if (!issued[size_t(i)]) next = i;
        }
        issued[size_t(next)] = 1;
        currentKey = keyOf[size_t(next)];
        order.push_back(from + next);
        for (int e = edgeStart[size_t(next)]; e < edgeStart[size_t(next) + 1]; ++e) {
            const int later = edges[size_t(e)];
            if (--waiting[size_t(later)] == 0) {
                PushReady(ready, later);
                PushReady(readyOfKey[size_t(keyOf[size_t(later)])], later);
            }
        }
    }
    current = keys[size_t(currentKey)];
}
