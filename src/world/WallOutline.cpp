#include "world/WallOutline.h"

#include <algorithm>

namespace {
// The lowest alpha byte that survives the programs' "alpha <= 0.05": 13/255
// is just above it. Linear filtering between texels at 12 or below never
// gets above 12/255.
constexpr int ShownAlpha = 13;

// Keeps the part of a convex polygon on the side of the line where
// sign * (v - slope * u - c) >= 0.
std::vector<OutlinePoint> Clip(const std::vector<OutlinePoint>& in, double slope, double c, double sign) {
    std::vector<OutlinePoint> out;
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const OutlinePoint& p = in[i];
        const OutlinePoint& q = in[(i + 1) % n];
        const double dp = sign * (p.v - slope * p.u - c), dq = sign * (q.v - slope * q.u - c);
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) {
            const double t = dp / (dp - dq);
            out.push_back({p.u + t * (q.u - p.u), p.v + t * (q.v - p.v)});
        }
    }
    return out;
}
}  // namespace

WallBand EmptyBand(double slope) {
    WallBand band;
    band.slope = slope;
    band.low = 1e9;
    band.high = -1e9;
    return band;
}

WallBand VisibleBand(const uint8_t* rgba, int width, int height, double slope) {
    WallBand band = EmptyBand(slope);
    if (rgba == nullptr || width <= 0 || height <= 0) return band;
    // A texel's own square widened by one texel each way: a sample point
    // reads a texel when it lies within half a texel of its square, and the
    // other half is kept against rounding in the renderer.
    const double du = 1.0 / width, dv = 1.0 / height;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            if (row[size_t(x) * 4 + 3] < ShownAlpha) continue;
            const double u0 = (x - 1) * du, u1 = (x + 2) * du;
            const double v0 = (y - 1) * dv, v1 = (y + 2) * dv;
            band.low = std::min(band.low, v0 - slope * (slope > 0 ? u1 : u0));
            band.high = std::max(band.high, v1 - slope * (slope > 0 ? u0 : u1));
        }
    }
    return band;
}

WallBand JoinBands(const WallBand& a, const WallBand& b) {
    WallBand j;
    j.slope = a.slope;
    j.low = std::min(a.low, b.low);
    j.high = std::max(a.high, b.high);
    return j;
}

std::vector<OutlinePoint> BandOutline(const WallBand& band) {
    if (band.low > band.high) return {};
    std::vector<OutlinePoint> square = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<OutlinePoint> out = Clip(square, band.slope, band.low, 1.0);
    if (out.empty()) return out;
    out = Clip(out, band.slope, band.high, -1.0);
    // Corners that the clipping made twice (a line through a corner) go.
    std::vector<OutlinePoint> unique;
    for (const OutlinePoint& p : out)
        if (unique.empty() || p.u != unique.back().u || p.v != unique.back().v) unique.push_back(p);
    while (unique.size() > 1 && unique.front().u == unique.back().u && unique.front().v == unique.back().v)
        unique.pop_back();
    return unique.size() >= 3 ? unique : std::vector<OutlinePoint>{};
}
