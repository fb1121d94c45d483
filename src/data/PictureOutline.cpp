#include "data/PictureOutline.h"

#include <algorithm>
#include <cmath>

#include "data/Atlas.h"
#include "data/ConvexClip.h"

namespace {
// The sides an outline may have besides the square's own: across the
// picture, along it and along both diagonals, in texels.
struct Direction {
    int x, y;
};
constexpr Direction Directions[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// The part of a convex polygon in the half-plane.
Outline Clip(const Outline& polygon, const HalfPlane& plane) {
    return KeepSide(
        polygon, [&](const OutlinePoint& p) { return plane.c - (plane.a * p.u + plane.b * p.v); },
        [](const OutlinePoint& p, const OutlinePoint& q, double t) {
            return OutlinePoint{p.u + t * (q.u - p.u), p.v + t * (q.v - p.v)};
        });
}

// Corners that clipping made twice (a line through a corner) go.
Outline WithoutRepeats(const Outline& polygon) {
    Outline unique;
    for (const OutlinePoint& p : polygon)
        if (unique.empty() || p.u != unique.back().u || p.v != unique.back().v) unique.push_back(p);
    while (unique.size() > 1 && unique.front().u == unique.back().u && unique.front().v == unique.back().v)
        unique.pop_back();
    return unique.size() >= 3 ? unique : Outline{};
}
}  // namespace

Outline WholeSquare() { return {{0, 0}, {0, 1}, {1, 1}, {1, 0}}; }

Outline CutSquare(const std::vector<HalfPlane>& planes) {
    Outline outline = WholeSquare();
    for (const HalfPlane& plane : planes) {
        outline = Clip(outline, plane);
        if (outline.empty()) return outline;
    }
    return WithoutRepeats(outline);
}

Outline VisibleOutline(const PictureAlpha& picture, int x, int y, int w, int h) {
    if (!picture.Holds(x, y, w, h)) return WholeSquare();
    // How far the shown texels reach in each direction, in texels from the
    // rectangle's corner. A texel's own square is widened by one texel each
    // way: a sample point reads a texel when it lies within half a texel of
    // its square, and the other half is kept against rounding in the
    // renderer. Sampling at the rectangle's border reads the texels just
    // outside it (a neighbouring frame of an atlas), so those count too.
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + w + 1, picture.width);
    const int y0 = std::max(y - 1, 0), y1 = std::min(y + h + 1, picture.height);
    constexpr int Count = int(std::size(Directions));
    double reach[Count];
    std::fill(reach, reach + Count, -1e18);
    bool any = false;
    for (int py = y0; py < y1; ++py) {
        const uint8_t* line = picture.alpha.data() + size_t(py) * size_t(picture.width);
        int left = x0;
        while (left < x1 && line[left] < ShownAlpha) ++left;
        if (left == x1) continue;
        int right = x1 - 1;
        while (line[right] < ShownAlpha) --right;
        any = true;
        const int row = py - y;
        for (int d = 0; d < Count; ++d) {
            const Direction& dir = Directions[d];
            const double cx = dir.x > 0 ? right - x + 2 : left - x - 1;
            const double cy = dir.y > 0 ? row + 2 : row - 1;
            reach[d] = std::max(reach[d], dir.x * cx + dir.y * cy);
        }
    }
    if (!any) return {};
    // In the unit square a texel is 1 / w across and 1 / h down.
    std::vector<HalfPlane> planes;
    for (int d = 0; d < Count; ++d)
        planes.push_back({double(Directions[d].x) * w, double(Directions[d].y) * h, reach[d]});
    return CutSquare(planes);
}

std::vector<Outline> PictureOutlines(const PictureAlpha& picture, const AtlasFrames* atlas) {
    if (atlas == nullptr) return {VisibleOutline(picture, 0, 0, picture.width, picture.height)};
    std::vector<Outline> outlines;
    outlines.reserve(size_t(atlas->FrameCount()));
    for (int n = 0; n < atlas->FrameCount(); ++n) {
        const float* r = &atlas->FrameRects[size_t(n) * 4];
        const bool wholeTexels = std::all_of(r, r + 4, [](float f) {
            return std::abs(f - std::round(f)) < 1e-3f && std::abs(f) < 1e6f;
        });
        if (atlas->Rotated || !wholeTexels) {
            outlines.push_back(WholeSquare());
            continue;
        }
        outlines.push_back(
            VisibleOutline(picture, int(std::lround(r[0])), int(std::lround(r[1])), int(std::lround(r[2])),
                           int(std::lround(r[3]))));
    }
    return outlines;
}
