#include "world/BatchOrder.h"

#include <algorithm>
#include <cmath>

namespace {
bool Finite(const BatchBox& b) {
    return std::isfinite(b.left) && std::isfinite(b.bottom) && std::isfinite(b.right) && std::isfinite(b.top) &&
           b.left <= b.right && b.bottom <= b.top;
}

// About this many grid cells a draw: fewer cells cost less to mark and
// read, and judge more pairs as meeting that do not.
constexpr int CellsPerDraw = 2;
constexpr int MostCellsAcross = 96;

size_t Mix(uint64_t key) {
    key ^= key >> 29;
    key *= 0xbf58476d1ce4e5b9ull;
    return size_t(key ^ (key >> 32));
}
}  // namespace

BatchBox BatchBoxOf(const float* vertices, int vertexCount, int stride) {
    // Four lanes at a time, so that the compiler keeps them in one register.
    float low[4] = {INFINITY, INFINITY, INFINITY, INFINITY}, high[4] = {-INFINITY, -INFINITY, -INFINITY, -INFINITY};
    if (stride == 4) {
        for (int k = 0; k < vertexCount; ++k)
            for (int l = 0; l < 4; ++l) {
                const float v = vertices[size_t(k) * 4 + size_t(l)];
                low[l] = std::min(low[l], v);
                high[l] = std::max(high[l], v);
            }
    } else {
        for (int k = 0; k < vertexCount; ++k)
            for (int l = 0; l < 2; ++l) {
                const float v = vertices[size_t(k) * size_t(stride) + size_t(l)];
                low[l] = std::min(low[l], v);
                high[l] = std::max(high[l], v);
            }
    }
    return {low[0], low[1], high[0], high[1]};
}

bool BatchBoxesMeet(const BatchBox& a, const BatchBox& b, float slack) {
    return a.left < b.right + slack && b.left < a.right + slack && a.bottom < b.top + slack && b.bottom < a.top + slack;
}

size_t BatchOrder::SlotOf(uint64_t key) {
    for (size_t s = Mix(key) & slotMask;; s = (s + 1) & slotMask)
        if (slotRun[s] < 0 || slotKey[s] == key) {
            slotKey[s] = key;
            return s;
        }
}

void BatchOrder::Order(const BatchDraw* draws, int count, float slack, uint64_t current, std::vector<int>& order) {
    order.clear();
    if (count <= 0) return;
    if (!(slack >= 0.0f) || !std::isfinite(slack) || count == 1) {
        // Without a sound idea of a pixel's size nothing is moved.
        for (int i = 0; i < count; ++i) order.push_back(i);
        return;
    }

    size_t slots = 16;
    while (slots < size_t(count) * 2 + 2) slots *= 2;
    slotKey.assign(slots, 0);
    slotRun.assign(slots, -1);
    slotMask = slots - 1;
    // Where each key already comes in one stretch (as the shadows and the
    // wall marks do), beginning with the key in hand if any, no order can
    // do better.
    int keysSeen = 0, changes = 0;
    for (int i = 0; i < count; ++i) {
        const size_t slot = SlotOf(draws[i].key);
        if (slotRun[slot] < 0) slotRun[slot] = keysSeen++;
        changes += i > 0 && draws[i].key != draws[i - 1].key;
    }
    const bool currentFirst = draws[0].key == current || slotRun[SlotOf(current)] < 0;
    if (keysSeen == changes + 1 && currentFirst) {
        for (int i = 0; i < count; ++i) order.push_back(i);
        return;
    }
    std::fill(slotRun.begin(), slotRun.end(), -1);

    // The grid over the boxes, each grown by half the slack: two boxes
    // less than the slack apart then share a cell.
    const float half = slack * 0.5f;
    usable.resize(size_t(count));
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < count; ++i) {
        const BatchDraw& d = draws[i];
        usable[size_t(i)] = d.known && Finite(d.box);
        if (!usable[size_t(i)]) continue;
        x0 = std::min(x0, d.box.left - half);
        y0 = std::min(y0, d.box.bottom - half);
        x1 = std::max(x1, d.box.right + half);
        y1 = std::max(y1, d.box.top + half);
    }
    int across = 1, down = 1;
    float perCellX = 0.0f, perCellY = 0.0f;  // cells a world unit
    if (x0 <= x1) {
        const double w = std::max(double(x1) - x0, 1e-3), h = std::max(double(y1) - y0, 1e-3);
        const double side = std::sqrt(w * h / (double(count) * CellsPerDraw));
        across = int(std::clamp(w / side, 1.0, double(MostCellsAcross)));
        down = int(std::clamp(h / side, 1.0, double(MostCellsAcross)));
        perCellX = float(across / w);
        perCellY = float(down / h);
    }
    cellRun.assign(size_t(across) * size_t(down), -1);

    // The runs, and for each key the last of its runs (slotRun).
    int runs = 0;
    runOf.resize(size_t(count));
    // The key in hand gets the first run, so its draws may go first.
    slotRun[SlotOf(current)] = runs++;
    int floor = 0;  // no draw goes before a draw whose box is not known
    // Rounding towards zero and clamping keep the cells in order, so two
    // boxes that overlap always share one.
    auto cellOf = [](float v, float origin, float perCell, int n) {
        return std::min(std::max(int((v - origin) * perCell), 0), n - 1);
    };
    for (int i = 0; i < count; ++i) {
        const BatchDraw& d = draws[i];
        const size_t slot = SlotOf(d.key);
        int run = slotRun[slot];
        if (!usable[size_t(i)]) {
            if (run < runs - 1) run = runs++;
            floor = run;
        } else {
            const int c0 = cellOf(d.box.left - half, x0, perCellX, across);
            const int c1 = cellOf(d.box.right + half, x0, perCellX, across);
            const int r0 = cellOf(d.box.bottom - half, y0, perCellY, down);
            const int r1 = cellOf(d.box.top + half, y0, perCellY, down);
            int latest = floor;
            for (int r = r0; r <= r1; ++r) {
                const int* row = &cellRun[size_t(r) * size_t(across)];
                for (int c = c0; c <= c1; ++c) latest = std::max(latest, row[c]);
            }
            if (run < latest) run = runs++;
            for (int r = r0; r <= r1; ++r) {
                int* row = &cellRun[size_t(r) * size_t(across)];
                for (int c = c0; c <= c1; ++c) row[c] = std::max(row[c], run);
            }
        }
        runOf[size_t(i)] = run;
        slotRun[slot] = std::max(slotRun[slot], run);
    }

    // The runs in turn, each draw within its run in the order asked for.
    runStart.assign(size_t(runs) + 1, 0);
    for (int i = 0; i < count; ++i) ++runStart[size_t(runOf[size_t(i)]) + 1];
    for (int r = 0; r < runs; ++r) runStart[size_t(r) + 1] += runStart[size_t(r)];
    order.resize(size_t(count));
    for (int i = 0; i < count; ++i) order[size_t(runStart[size_t(runOf[size_t(i)])]++)] = i;

    int asked = 0, chosen = 0;
    for (int i = 1; i < count; ++i) {
        asked += draws[i].key != draws[i - 1].key;
        chosen += draws[order[size_t(i)]].key != draws[order[size_t(i - 1)]].key;
    }
    if (chosen > asked)
        for (int i = 0; i < count; ++i) order[size_t(i)] = i;
}
