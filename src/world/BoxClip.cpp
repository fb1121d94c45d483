/*
 * Cuts a convex textured drawing to a box by rebuilding its outline, trimming that outline against
 * the four box edges in turn, and fanning the result back into triangles. Work is done in doubles
 * and rounded to float on output, except that a drawing wholly inside is copied untouched. Until a
 * result is certain nothing is written to out, so every return of 0 leaves it unchanged.
 */
#include "world/BoxClip.h"

#include <algorithm>
#include <cmath>

#include "data/ConvexClip.h"

namespace {
struct Corner {
    double x, y, u, v;
};

// The part of the polygon on the inner side of one of the box's edges.
template <class Side>
std::vector<Corner> Keep(const std::vector<Corner>& in, Side side) {
    // side gives a signed distance, positive inside the edge. A cut at fraction t from p to q
    // blends u and v along with x and y, so the texture does not shift.
    return KeepSide(in, side, [](const Corner& p, const Corner& q, double t) {
        return Corner{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.u + t * (q.u - p.u), p.v + t * (q.v - p.v)};
    });
}
}  // namespace

int ClipConvexToBox(const float* vertices, int count, const WorldBox& box, std::vector<float>& out) {
    std::vector<Corner> points;
    bool inside = true;
    for (int k = 0; k < count; ++k) {
        const float* c = vertices + k * 4;
        // A NaN would break the ordering that std::sort relies on, so such a drawing is refused
        // whole.
        if (!std::isfinite(c[0]) || !std::isfinite(c[1])) return 0;
        points.push_back({c[0], c[1], c[2], c[3]});
        inside = inside && c[0] >= box.left && c[0] <= box.right && c[1] >= box.bottom && c[1] <= box.top;
    }
    // A drawing inside the box stays as it is, bit for bit.
    if (inside) {
        out.insert(out.end(), vertices, vertices + size_t(count) * 4);
        return count;
    }
    // The outline around all its corners, counter-clockwise.
    std::sort(points.begin(), points.end(),
              [](const Corner& a, const Corner& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const Corner& o, const Corner& a, const Corner& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Corner> polygon;
    for (int pass = 0; pass < 2; ++pass) {
        const size_t start = polygon.size();
        for (size_t k = 0; k < points.size(); ++k) {
            const Corner& p = pass == 0 ? points[k] : points[points.size() - 1 - k];
            // Popping on zero as well as on a right turn drops repeated and collinear corners,
            // such as the shared diagonal ends of two triangles. The start bound keeps the second
            // pass from eating the first pass's chain.
            while (polygon.size() >= start + 2 && cross(polygon[polygon.size() - 2], polygon.back(), p) <= 0)
                polygon.pop_back();
            polygon.push_back(p);
        }
        // Each chain ends on the corner where the other begins, so its last point is dropped. A
        // drawing squeezed into a line is left with two points and fails the size test below.
        polygon.pop_back();
    }
    if (polygon.size() < 3) return 0;
    polygon = Keep(polygon, [&](const Corner& c) { return c.x - box.left; });
    polygon = Keep(polygon, [&](const Corner& c) { return box.right - c.x; });
    polygon = Keep(polygon, [&](const Corner& c) { return c.y - box.bottom; });
    polygon = Keep(polygon, [&](const Corner& c) { return box.top - c.y; });
    if (polygon.size() < 3) return 0;
    int added = 0;
    // Every triangle shares corner 0, so five corners give three triangles and nine vertices.
    for (size_t k = 1; k + 1 < polygon.size(); ++k)
        for (const Corner* c : {&polygon[0], &polygon[k], &polygon[k + 1]}) {
            out.insert(out.end(), {float(c->x), float(c->y), float(c->u), float(c->v)});
            ++added;
        }
    return added;
}
