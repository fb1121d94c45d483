#pragma once
// Cutting a convex polygon with a straight line: the outlines pictures are
// drawn with and the wall stencil's marks both come from this.
#include <cstddef>
#include <vector>

// The part of the polygon (corners in order, n of them) where
// side(corner) >= 0, for a side that is linear in the position, written
// to out (room for 2n corners: at most n + 1 for a truly convex one, but
// rounding may bend a nearly straight stretch); answers how many. A corner where an
// edge crosses the line is mix(p, q, t), t of the way from p to q.
template <class Point, class Side, class Mix>
size_t KeepSide(const Point* polygon, size_t n, Point* out, Side side, Mix mix) {
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point& p = polygon[i];
        const Point& q = polygon[i + 1 == n ? 0 : i + 1];
        const double dp = side(p), dq = side(q);
        if (dp >= 0) out[kept++] = p;
        if ((dp >= 0) != (dq >= 0)) out[kept++] = mix(p, q, dp / (dp - dq));
    }
    return kept;
}

template <class Point, class Side, class Mix>
std::vector<Point> KeepSide(const std::vector<Point>& polygon, Side side, Mix mix) {
    std::vector<Point> out(2 * polygon.size());
    out.resize(KeepSide(polygon.data(), polygon.size(), out.data(), side, mix));
    return out;
}
