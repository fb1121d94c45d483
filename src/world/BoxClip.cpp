#include "world/BoxClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/ConvexClip.h"

namespace {
struct Corner {
    double x, y, u, v;
};

Corner Mix(const Corner& p, const Corner& q, double t) {
    return Corner{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.u + t * (q.u - p.u), p.v + t * (q.v - p.v)};
}

// A wall comes as a fan of four triangles, a door half as two and a whole
// door as the six of its strip: their cuts are worked out in place,
// without asking for memory, a thousand times a frame.
constexpr int SmallDrawing = 18;
// Each cut at most doubles the corners (it stays near n + 1 for a truly
// convex outline): four cuts of a hull of n corners.
constexpr int CornersAfterCuts(int n) { return 16 * n; }

// The outline around all the corners, counter-clockwise, into polygon
// (room for n + 1); answers its corners. The corners are sorted in place.
int Hull(Corner* points, int n, Corner* polygon) {
    std::sort(points, points + n,
              [](const Corner& a, const Corner& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const Corner& o, const Corner& a, const Corner& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    int size = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int start = size;
        for (int k = 0; k < n; ++k) {
            const Corner& p = pass == 0 ? points[k] : points[n - 1 - k];
            while (size >= start + 2 && cross(polygon[size - 2], polygon[size - 1], p) <= 0) --size;
            polygon[size++] = p;
        }
        --size;
    }
    return size;
}

bool Same(const Corner& a, const Corner& b) { return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v; }

// The triangles of a drawing share their corners (a wall's four corners
// come twelve times): each corner once gives the same outline for less
// work. Where two corners meet at one point with different texture
// coordinates, which of them the outline keeps depends on the order the
// sort leaves them in, so then all of them must stay. Writes each corner
// once to out and answers how many, or -1 for all of them.
int Distinct(const Corner* points, int n, Corner* out) {
    int kept = 0;
    for (int k = 0; k < n; ++k) {
        bool repeat = false;
        for (int m = 0; m < kept; ++m) {
            if (out[m].x != points[k].x || out[m].y != points[k].y) continue;
            if (!Same(out[m], points[k])) return -1;
            repeat = true;
            break;
        }
        if (!repeat) out[kept++] = points[k];
    }
    return kept;
}

int Clip(const float* vertices, int count, const WorldBox& box, std::vector<float>& out, Corner* points, Corner* a,
         Corner* b) {
    // The corners' extent decides whether the box leaves the drawing whole
    // (inside it) or cuts it away (every corner beyond one of its edges).
    float lowX = vertices[0], highX = vertices[0], lowY = vertices[1], highY = vertices[1];
    for (int k = 0; k < count; ++k) {
        const float* c = vertices + k * 4;
        if (!std::isfinite(c[0]) || !std::isfinite(c[1])) return 0;
        lowX = std::min(lowX, c[0]), highX = std::max(highX, c[0]);
        lowY = std::min(lowY, c[1]), highY = std::max(highY, c[1]);
    }
    const bool inside = lowX >= box.left && highX <= box.right && lowY >= box.bottom && highY <= box.top;
    const bool left = highX<box.left, right = lowX> box.right, below = highY<box.bottom, above = lowY> box.top;
    if (left || right || below || above) return 0;
    // A drawing inside the box stays as it is, bit for bit.
    if (inside) {
        out.insert(out.end(), vertices, vertices + size_t(count) * 4);
        return count;
    }
    // Only a drawing the box cuts needs its corners worked with.
    for (int k = 0; k < count; ++k) {
        const float* c = vertices + k * 4;
        points[k] = {c[0], c[1], c[2], c[3]};
    }
    const int distinct = Distinct(points, count, b);
    size_t n = size_t(distinct < 0 ? Hull(points, count, a) : Hull(b, distinct, a));
    if (n < 3) return 0;
    // Each edge of the box cuts what is left; an edge with every corner on
    // its inner side would only copy them, and is passed over.
    Corner* from = a;
    Corner* to = b;
    auto cut = [&](auto side) {
        for (size_t k = 0; k < n; ++k)
            if (!(side(from[k]) >= 0)) {
                n = KeepSide(from, n, to, side, Mix);
                std::swap(from, to);
                return;
            }
    };
    cut([&](const Corner& c) { return c.x - box.left; });
    cut([&](const Corner& c) { return box.right - c.x; });
    cut([&](const Corner& c) { return c.y - box.bottom; });
    cut([&](const Corner& c) { return box.top - c.y; });
    if (n < 3) return 0;
    const int added = int(n - 2) * 3;
    const size_t at = out.size();
    out.resize(at + size_t(added) * 4);
    float* into = out.data() + at;
    for (size_t k = 1; k + 1 < n; ++k)
        for (const Corner* c : {&from[0], &from[k], &from[k + 1]}) {
            into[0] = float(c->x), into[1] = float(c->y), into[2] = float(c->u), into[3] = float(c->v);
            into += 4;
        }
    return added;
}
}  // namespace

int ClipConvexToBox(const float* vertices, int count, const WorldBox& box, std::vector<float>& out) {
    if (count <= 0) return 0;
    if (count <= SmallDrawing) {
        Corner points[SmallDrawing], a[CornersAfterCuts(SmallDrawing)], b[CornersAfterCuts(SmallDrawing)];
        return Clip(vertices, count, box, out, points, a, b);
    }
    std::vector<Corner> points(static_cast<size_t>(count));
    std::vector<Corner> a(static_cast<size_t>(CornersAfterCuts(count))), b(a.size());
    return Clip(vertices, count, box, out, points.data(), a.data(), b.data());
}
