#pragma once
// Cutting a convex polygon with a straight line: the outlines pictures are
// drawn with and the wall stencil's marks both come from this.
#include <vector>

// The part of the polygon (corners in order) where side(corner) >= 0, for
// a side that is linear in the position; a corner where an edge crosses
// the line is mix(p, q, t), t of the way from p to q.
template <class Point, class Side, class Mix>
std::vector<Point> KeepSide(const std::vector<Point>& polygon, Side side, Mix mix) {
    std::vector<Point> out;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Point& p = polygon[i];
        const Point& q = polygon[(i + 1) % n];
        const double dp = side(p), dq = side(q);
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) out.push_back(mix(p, q, dp / (dp - dq)));
    }
    return out;
}
