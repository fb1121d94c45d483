#pragma once
// The part of a wall's rectangle that its pictures can ever show.
//
// A wall picture is a slanted slab: its top and bottom run along the grid's
// diagonal and the corners above and below are transparent. Texels that
// faint are dropped by every program walls are drawn with (alpha at most
// 0.05), yet a rectangle still makes the software renderer shade each of
// them. The wall quads are therefore cut to the band between two lines of
// the slab's slope that holds every texel that can be seen, widened so
// that linear filtering near the cut reads only dropped texels: the same
// picture for a fifth less work. A picture that needs its corners (a mod's
// arched wall, say) simply gets a wider band, up to the whole rectangle.
#include <cstdint>
#include <vector>

#include "data/PictureOutline.h"

// Texture coordinates: u from 0 at the left to 1 at the right, v from 0 at
// the top to 1 at the bottom. The band is every (u, v) of the unit square
// with low <= v - slope * u <= high.
struct WallBand {
    double slope = 0.0;
    double low = -1e9;
    double high = 1e9;
};

// A band that holds nothing (low > high): what joining starts from.
WallBand EmptyBand(double slope);

// The band of one picture (RGBA, rows from the top) for the given slope:
// around every texel too opaque to be dropped, with a margin of a texel.
// A picture with nothing to show gets an empty band (low > high).
WallBand VisibleBand(const uint8_t* rgba, int width, int height, double slope);
// The same from a picture's alpha bytes, kept as it was read.
WallBand VisibleBand(const PictureAlpha& picture, double slope);

// The band that holds both (of the same slope).
WallBand JoinBands(const WallBand& a, const WallBand& b);

// The band cut out of the unit square, as a convex polygon of at most six
// corners (u, v) in order around it; none for an empty band.
Outline BandOutline(const WallBand& band);
