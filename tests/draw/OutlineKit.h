#pragma once
// Small pictures painted by a rule, sampled as the renderer samples them,
// and the questions the outline tests ask of a convex polygon.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "data/PictureOutline.h"

namespace outline_kit {
struct Picture {
    int width, height;
    std::vector<uint8_t> rgba;
    uint8_t Alpha(int x, int y) const {
        x = std::clamp(x, 0, width - 1);  // clamped to the edge, as walls are
        y = std::clamp(y, 0, height - 1);
        return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3];
    }
    // Linear filtering at (u, v) as the renderer does it, texel centres at
    // (i + 0.5) / size.
    double Sampled(double u, double v) const {
        const double x = u * width - 0.5, y = v * height - 0.5;
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        const double top = Alpha(x0, y0) * (1 - fx) + Alpha(x0 + 1, y0) * fx;
        const double bottom = Alpha(x0, y0 + 1) * (1 - fx) + Alpha(x0 + 1, y0 + 1) * fx;
        return (top * (1 - fy) + bottom * fy) / 255.0;
    }
};

// Alpha of each texel from a rule over (x, y).
template <class Rule>
inline Picture Paint(int width, int height, Rule alpha) {
    Picture p{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 200)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] = alpha(x, y);
    return p;
}

inline bool Inside(const std::vector<OutlinePoint>& outline, double u, double v) {
    // Convex, corners in order: on the same side of every edge.
    int sign = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const OutlinePoint& a = outline[i];
        const OutlinePoint& b = outline[(i + 1) % outline.size()];
        const double cross = (b.u - a.u) * (v - a.v) - (b.v - a.v) * (u - a.u);
        if (std::abs(cross) < 1e-12) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return !outline.empty();
}

inline double Area(const std::vector<OutlinePoint>& outline) {
    double twice = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const OutlinePoint& a = outline[i];
        const OutlinePoint& b = outline[(i + 1) % outline.size()];
        twice += a.u * b.v - b.u * a.v;
    }
    return std::abs(twice) / 2;
}

// The alpha bytes of a picture, as the texture loader hands them over.
inline PictureAlpha AlphaOf(const Picture& p) {
    PictureAlpha a{p.width, p.height, {}};
    for (size_t i = 3; i < p.rgba.size(); i += 4) a.alpha.push_back(p.rgba[i]);
    return a;
}
}  // namespace outline_kit
