#pragma once
// The part of a picture that can ever show, as a convex outline.
//
// Every program the world draws plain pictures with drops texels whose
// alpha is at most 0.05; a transparent margin still makes the software
// renderer shade each pixel of it. Furniture and trees leave half of their
// rectangle empty, people a fifth of their trimmed frame. A picture is
// therefore drawn as the convex polygon around every texel too opaque to
// be dropped, widened by a texel so that linear filtering near the edge
// reads only dropped texels: the same picture for less work.
#include <cstddef>
#include <cstdint>
#include <vector>

// The lowest alpha byte that survives the programs' "alpha <= 0.05": 13/255
// is just above it. Linear filtering between texels at 12 or below never
// gets above 12/255.
inline constexpr int ShownAlpha = 13;

// A point of a rectangle's unit square: u from 0 at the left to 1 at the
// right, v from 0 at the top to 1 at the bottom.
struct OutlinePoint {
    double u, v;
};
// A convex polygon, corners in order around it; empty for nothing.
using Outline = std::vector<OutlinePoint>;

// The points where a * u + b * v <= c.
struct HalfPlane {
    double a, b, c;
};

// The unit square cut down to the given half-planes; empty when nothing
// of it is left.
Outline CutSquare(const std::vector<HalfPlane>& planes);

// The alpha bytes of a decoded picture, rows from the top.
struct PictureAlpha {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    bool Holds(int x, int y, int w, int h) const {
        return x >= 0 && y >= 0 && w > 0 && h > 0 && int64_t(x) + w <= width && int64_t(y) + h <= height &&
               alpha.size() == std::size_t(width) * std::size_t(height);
    }
};

// The unit square itself: what a picture is drawn with when its outline
// is unknown.
Outline WholeSquare();

// The outline of the rectangle (x, y, w, h) of the picture, in the
// rectangle's unit square: at most eight sides cut from the square, around
// every texel of alpha ShownAlpha or more with a margin of a texel, the
// texels just around the rectangle included. Empty when no texel shows;
// the whole square when the rectangle is not inside the picture.
Outline VisibleOutline(const PictureAlpha& picture, int x, int y, int w, int h);

struct AtlasFrames;
// The outline of every frame of an atlas, in its order; for a plain picture
// (no atlas) one outline of the whole picture. A frame turned on its side
// in the atlas, or not on whole texels, gets the whole square.
std::vector<Outline> PictureOutlines(const PictureAlpha& picture, const AtlasFrames* atlas);
