#include "world/WallOutline.h"

#include <algorithm>

WallBand EmptyBand(double slope) {
    WallBand band;
    band.slope = slope;
    band.low = 1e9;
    band.high = -1e9;
    return band;
}

namespace {
// The alpha of texel x of a row is row[x * stride].
WallBand BandOfAlpha(const uint8_t* alpha, size_t stride, int width, int height, double slope) {
    WallBand band = EmptyBand(slope);
    if (alpha == nullptr || width <= 0 || height <= 0) return band;
    // A texel's own square widened by one texel each way: a sample point
    // reads a texel when it lies within half a texel of its square, and the
    // other half is kept against rounding in the renderer.
    const double du = 1.0 / width, dv = 1.0 / height;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = alpha + size_t(y) * size_t(width) * stride;
        for (int x = 0; x < width; ++x) {
            if (row[size_t(x) * stride] < ShownAlpha) continue;
            const double u0 = (x - 1) * du, u1 = (x + 2) * du;
            const double v0 = (y - 1) * dv, v1 = (y + 2) * dv;
            band.low = std::min(band.low, v0 - slope * (slope > 0 ? u1 : u0));
            band.high = std::max(band.high, v1 - slope * (slope > 0 ? u0 : u1));
        }
    }
    return band;
}
}  // namespace

WallBand VisibleBand(const uint8_t* rgba, int width, int height, double slope) {
    return BandOfAlpha(rgba == nullptr ? nullptr : rgba + 3, 4, width, height, slope);
}

WallBand VisibleBand(const PictureAlpha& picture, double slope) {
    if (!picture.Holds(0, 0, picture.width, picture.height)) return EmptyBand(slope);
    return BandOfAlpha(picture.alpha.data(), 1, picture.width, picture.height, slope);
}

WallBand JoinBands(const WallBand& a, const WallBand& b) {
    WallBand j;
    j.slope = a.slope;
    j.low = std::min(a.low, b.low);
    j.high = std::max(a.high, b.high);
    return j;
}

Outline BandOutline(const WallBand& band) {
    if (band.low > band.high) return {};
    // low <= v - slope * u <= high
    return CutSquare({{band.slope, -1.0, -band.low}, {-band.slope, 1.0, band.high}});
}
