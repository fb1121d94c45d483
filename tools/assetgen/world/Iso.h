#pragma once
// The game's isometric projection, for drawing things that stand on cells.
//
// A cell is a diamond 20 world units wide and 10.07 high. We address the
// ground in cell units: u runs along the columns (up and to the right on
// screen), v along the rows (up and to the left); the anchor cell covers
// u, v in [0, 1]. Heights z are world units straight up the screen. World y
// grows upwards while image rows grow downwards; IsoView does the flip.
#include <cmath>
#include <vector>

#include "toolkit/Toolkit.h"

namespace assetgen::world {

constexpr double kCellHalfW = 10.0;
constexpr double kCellHalfH = 5.034013605442177;
// A wall rises this far above its floor line (the wall quads are 24.9 high,
// of which 5.03 is the slope of the floor line across them).
constexpr double kWallHeight = 19.85;

struct V3 {
    double u = 0, v = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.u + b.u, a.v + b.v, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.u - b.u, a.v - b.v, a.z - b.z}; }
inline V3 operator*(V3 a, double k) { return {a.u * k, a.v * k, a.z * k}; }

struct IsoView {
    double scale = 1;       // image pixels per world unit
    double ox = 0, oy = 0;  // image position of the anchor cell's centre

    // A world-space offset (x right, y up) from the anchor's centre.
    tk::Pt World(double x, double y) const { return {ox + x * scale, oy - y * scale}; }
    tk::Pt P(double u, double v, double z = 0) const {
        return World(kCellHalfW * (u - v), kCellHalfH * (u + v - 1) + z);
    }
    tk::Pt P(V3 p) const { return P(p.u, p.v, p.z); }
    // Larger is nearer the viewer: points lower on the ground come first.
    static double Depth(V3 p) { return -(p.u + p.v); }
    double px(double worldUnits) const { return worldUnits * scale; }
};

inline void IsoPolygon(cairo_t* cr, const IsoView& iso, const std::vector<V3>& pts) {
    std::vector<tk::Pt> p;
    p.reserve(pts.size());
    for (auto& q : pts) p.push_back(iso.P(q));
    tk::Polygon(cr, p);
}

}  // namespace assetgen::world
