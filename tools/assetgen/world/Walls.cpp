// Wall pictures. A wall is painted in its own coordinates, t along the edge
// and z up from the floor line, with patterns that repeat once per edge so a
// run of walls reads as one surface. Every wall has the same face height and
// the same cap band on top, so left and right walls meet in a clean ridge at
// the corners whatever their materials.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "world/WorldArt.h"

namespace assetgen::world {

using namespace tk;

namespace {

double Frac(double x) { return x - std::floor(x); }
double GridDist(double x, double period) {
    double f = Frac(x / period) * period;
    return std::min(f, period - f);
}
double LineMask(double dist, double w, double pixel) { return SmoothStep(w - pixel * 0.7, w + pixel * 0.7, dist); }
Color Blend(const Color& a, const Color& b, double t) { return a.Mix(b, std::clamp(t, 0.0, 1.0)); }
Color Shade(const Color& c, double k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

using FaceFn = std::function<Color(double t, double z, double pixel)>;

struct Material {
    FaceFn face;
    Color cap;
    Color skirting;
    double skirtH = 1.3;
};

// A band of wood panelling: raised rectangles between rails.
Color Panelling(double t, double z, double px, double z0, double z1, const Color& wood, int perEdge) {
    double w = 1.0 / perEdge;
    double dt = GridDist(t, w) * 10;  // world units to the nearest stile
    double inset = std::min({dt, z - z0, z1 - z});
    Color col = wood;
    double n = TileNoise(t * 2, z * 0.6, 2, 77);
    col = Shade(col, 0.92 + 0.12 * n);
    if (inset > 0.45 && inset < 0.65)
        col = col.Lighter(0.12);  // bevel catching the light
    else if (inset >= 0.65 && inset < 0.8)
        col = col.Darker(0.2);
    return Blend(wood.Darker(0.45), col, LineMask(dt, 0.06, px));
}

Color Wallpaper(double t, double z, double px, const Color& a, const Color& b, int stripes) {
    double s = Frac(t * stripes);
    Color col = s < 0.5 ? a : b;
    // thin pin stripe at the boundaries
    double d = std::min({s, std::abs(s - 0.5), 1 - s}) * 10.0 / stripes;
    col = Blend(b.Lighter(0.25), col, LineMask(d, 0.05, px));
    return col;
}

Color Damask(double t, double z, double px, const Color& field, const Color& motif) {
    // Repeats three times along the edge and every 3.4 units up, offset by half.
    double pz = 3.4;
    int row = int(std::floor(z / pz));
    double lt = Frac(t * 3 + (row % 2) * 0.5) - 0.5, lz = Frac(z / pz) - 0.5;
    double x = lt * 3.33, y = lz * pz;  // world units from the motif centre
    double r = std::abs(x) * 1.2 + std::abs(y) * 0.8;
    Color col = field;
    double petal = std::abs(std::hypot(x, y * 0.7) - 0.9 - 0.25 * std::cos(std::atan2(y, x) * 4));
    col = Blend(motif, col, LineMask(petal, 0.12, px));
    col = Blend(motif, col, SmoothStep(0.25, 0.25 + px, r));
    return col;
}

Color Clapboard(double t, double z, double px, const Color& board) {
    const double h = 1.55;
    double f = Frac(z / h);
    Color col = Shade(board, 0.86 + 0.2 * f);  // each board darker at its lower lip
    double n = TileFractal(t * 4, z * 0.8, 4, 2, 31);
    col = Shade(col, 0.9 + 0.18 * n);
    // a knot-hole and a few cracks
    double knot = std::hypot((Frac(t) - 0.7) * 10, z - 11.3);
    col = Blend(board.Darker(0.5), col, SmoothStep(0.22, 0.22 + px, knot));
    return Blend(Hex(0x140c1a), col, LineMask(f * h, 0.08, px));
}

Color Blocks(double t, double z, double px, const Color& stone, const Color& mortar, double course, int perEdge,
             std::uint32_t seed) {
    int row = int(std::floor(z / course));
    double w = 1.0 / perEdge;
    double tt = t + (row % 2) * w * 0.5;
    int col = int(std::floor(tt / w));
    double dz = GridDist(z, course), dt = GridDist(tt, w) * 10;
    Rng r(seed + std::uint64_t(((col % perEdge) + perEdge) % perEdge) * 131 + std::uint64_t(row) * 7919);
    Color c = Shade(stone, 0.85 + 0.25 * r.Uniform());
    c = Shade(c, 0.92 + 0.12 * TileFractal(t * 6, z * 0.7, 6, 2, seed));
    return Blend(mortar, c, std::min(LineMask(dz, 0.08, px), LineMask(dt, 0.08, px)));
}

const std::map<std::string, Material>& Materials() {
    static const std::map<std::string, Material> table = {
        // The outside of the house: weathered boards over a stone footing.
        {"Exterior",
         {[](double t, double z, double px) {
              if (z < 2.4) return Blocks(t, z, px, pal::StoneDark, Hex(0x1c1624), 1.2, 3, 5);
              return Clapboard(t, z, px, Hex(0x4e4262));
          },
          Hex(0x2e2438), Hex(0x2a2032), 0.0}},
        {"Wallpaper",
         {[](double t, double z, double px) {
              if (z < 6.2) return Panelling(t, z, px, 1.3, 6.0, Hex(0x5a3424), 2);
              if (z < 6.7) return Hex(0x3a2018).Mix(Hex(0x6a4030), SmoothStep(6.2, 6.7, z));
              return Wallpaper(t, z, px, Hex(0x5a3a6e), Hex(0x6c4a82), 6);
          },
          Hex(0x8a6a9c), Hex(0x3a2018)}},
        {"Damask",
         {[](double t, double z, double px) { return Damask(t, z, px, Hex(0x3e1e2e), Hex(0x8a4a5a)); }, Hex(0x9a6a72),
          Hex(0x2e1a14)}},
        {"GreenDamask",
         {[](double t, double z, double px) {
              if (z < 5.0) return Panelling(t, z, px, 1.3, 4.8, Hex(0x3a3a2a), 2);
              return Damask(t, z, px, Hex(0x24402e), Hex(0x5a8a5a));
          },
          Hex(0x7a9a7a), Hex(0x22221a)}},
        {"Panelled",
         {[](double t, double z, double px) { return Panelling(t, z, px, 1.3, kWallFace - 0.5, Hex(0x5e3a26), 2); },
          Hex(0x8a5a3a), Hex(0x3a2216)}},
        {"Velvet",
         {[](double t, double z, double px) {
              // hanging velvet: soft vertical folds with a gold picture rail
              double fold = 0.5 + 0.5 * std::cos(Frac(t * 4) * 2 * M_PI);
              Color c = Hex(0x3a1a52).Mix(Hex(0x5a2e7a), fold * 0.8);
              if (std::abs(z - 14.5) < 0.35) c = pal::Gold.Darker(0.25 - 0.3 * (z - 14.5));
              if (z < 5.5) c = Panelling(t, z, px, 1.3, 5.3, Hex(0x2a1420), 2);
              return c;
          },
          Hex(0x8a6aa0), Hex(0x1e0c18)}},
        {"Brick",
         {[](double t, double z, double px) { return Blocks(t, z, px, Hex(0x7a3a30), Hex(0x2e2228), 1.1, 4, 17); },
          Hex(0x9a8a8a), Hex(0x3a2a28), 0.0}},
        {"Tiled",
         {[](double t, double z, double px) {
              if (z > 9.0) return Wallpaper(t, z, px, Hex(0x4a6a74), Hex(0x4e7078), 4);
              double d = std::min(GridDist(t, 1.0 / 5) * 10, GridDist(z, 2.0));
              Color c = Hex(0x9ab8bc).Mix(Hex(0xc8dcdc), 0.3 * TileNoise(t * 5, z * 0.5, 5, 3));
              return Blend(Hex(0x3a4a50), c, LineMask(d, 0.06, px));
          },
          Hex(0xa0c0c4), Hex(0x3a4a50), 0.6}},
        {"Plaster",
         {[](double t, double z, double px) {
              double n = TileFractal(t * 3, z * 0.35, 3, 4, 41);
              Color c = Hex(0x645a6a).Mix(Hex(0x54485a), SmoothStep(0.4, 0.8, n));
              // damp stains creeping down from the top
              double stain = SmoothStep(0.55, 0.8, TileNoise(t * 4, z * 0.15, 4, 43)) * SmoothStep(8, 17, z);
              return c.Mix(Hex(0x3e3a30), stain * 0.4);
          },
          Hex(0x8a7e8e), Hex(0x2a2028)}},
        {"Stone",
         {[](double t, double z, double px) {
              Color c = Blocks(t, z, px, Hex(0x4a4a52), Hex(0x16141c), 3.0, 2, 23);
              double moss = SmoothStep(0.6, 0.8, TileNoise(t * 4, z * 0.3, 4, 29)) * (1 - SmoothStep(0, 8, z));
              return c.Mix(pal::GrassDark, moss * 0.7);
          },
          Hex(0x6a6a72), Hex(0x26242c), 0.0}},
    };
    return table;
}

const Material& MaterialOf(const std::string& name) {
    auto it = Materials().find(name);
    if (it == Materials().end()) throw std::runtime_error("no wall material called " + name);
    return it->second;
}

}  // namespace

bool HasWallMaterial(const std::string& material) { return Materials().count(material) > 0; }

WallFrame EdgeFrame(const IsoView& iso, WallSide side) {
    WallFrame f;
    f.side = side;
    if (side == WallSide::Left) {  // from the bottom corner up to the right corner
        f.origin = iso.P(0, 0, 0);
        Pt e = iso.P(1, 0, 0);
        f.dt = {e.x - f.origin.x, e.y - f.origin.y};
    } else {  // from the left corner down to the bottom corner
        f.origin = iso.P(0, 1, 0);
        Pt e = iso.P(0, 0, 0);
        f.dt = {e.x - f.origin.x, e.y - f.origin.y};
    }
    f.dz = {0, -iso.scale};
    return f;
}

void PaintWall(Canvas& c, const WallFrame& wf, const std::string& material, double t0, double t1,
               const WallHole* hole) {
    const Material& m = MaterialOf(material);
    cairo_surface_t* s = c.surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Invert image = origin + t*dt + z*dz.
    const double det = wf.dt.x * wf.dz.y - wf.dt.y * wf.dz.x;
    const double zpx = std::hypot(wf.dz.x, wf.dz.y);  // pixels per unit of z
    const double tpx = std::hypot(wf.dt.x, wf.dt.y) / 10.0;
    const double pixel = 1.0 / zpx;  // one pixel in world units
    const double top = kWallFace + kWallCap;
    const double sideShade = wf.side == WallSide::Left ? 0.8 : 1.0;  // light comes from the upper left
    for (int y = 0; y < c.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < c.width(); ++x) {
            double px = x + 0.5 - wf.origin.x, py = y + 0.5 - wf.origin.y;
            double t = (px * wf.dz.y - py * wf.dz.x) / det;
            double z = (wf.dt.x * py - wf.dt.y * px) / det;
            if (t < t0 - 1e-9 || t > t1 + 1e-9) continue;
            double cover = std::clamp((z * zpx) + 0.5, 0.0, 1.0) * std::clamp((top - z) * zpx + 0.5, 0.0, 1.0);
            if (hole && t > hole->t0 && t < hole->t1 && z < hole->z1) {
                double d = std::min({(t - hole->t0) * 10 * tpx, (hole->t1 - t) * 10 * tpx, (hole->z1 - z) * zpx});
                cover *= std::clamp(0.5 - d, 0.0, 1.0);
            }
            if (cover <= 0) continue;
            Color col;
            if (z >= kWallFace) {
                // The cap: lit from above, ringed by the thick outline on top.
                col = m.cap;
                double fromTop = (top - z) * zpx, fromFace = (z - kWallFace) * zpx;
                if (fromTop < 2.6)
                    col = pal::Outline;
                else if (fromFace < 1.2)
                    col = pal::Outline.Mix(m.cap, 0.3);
            } else {
                col = m.face(Frac(t), z, pixel);
                if (z < m.skirtH) {
                    col = m.skirting.Lighter(z > m.skirtH - 0.35 ? 0.25 : 0.0);
                }
                double light = 0.72 + 0.28 * SmoothStep(0.0, 7.0, z);            // floor gloom
                light *= 1.0 - 0.3 * SmoothStep(kWallFace - 1.2, kWallFace, z);  // shadow under the cap
                col = Shade(col, light * sideShade);
                if (z * zpx < 1.5) col = pal::Outline.Mix(col, 0.35);  // crisp floor line
            }
            double al = cover;
            auto ch = [&](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * al * 255)); };
            std::uint32_t src =
                (std::uint32_t(std::lround(al * 255)) << 24) | (ch(col.r) << 16) | (ch(col.g) << 8) | ch(col.b);
            // Over whatever is already there (doors paint walls over their surround).
            std::uint32_t dst = row[x];
            double ia = 1 - al;
            auto mix = [&](int shift) {
                double sv = (src >> shift) & 0xff, dv = (dst >> shift) & 0xff;
                return std::uint32_t(std::lround(std::min(255.0, sv + dv * ia))) << shift;
            };
            row[x] = mix(24) | mix(16) | mix(8) | mix(0);
        }
    }
    cairo_surface_mark_dirty(s);
}

void DrawWallPicture(Canvas& c, const std::string& material, WallSide side) {
    // The wall quads: RowWall from x-0.2 to x+9.8 and y-5.099 to y+19.799 of
    // its cell's centre, ColWall from x-10.2 to x-0.2 and y-4.949 to y+19.949.
    IsoView iso;
    iso.scale = c.width() / 10.0;
    if (side == WallSide::Left) {
        iso.ox = 0.2 * iso.scale;
        iso.oy = 19.798979591836734 * (c.height() / 24.897959183673470);
    } else {
        iso.ox = 10.2 * iso.scale;
        iso.oy = 19.948979591836736 * (c.height() / 24.897959183673472);
    }
    WallFrame wf = EdgeFrame(iso, side);
    // The vertical scale of the picture differs from the horizontal by a
    // fraction of a percent; use the picture's own so the top lines up.
    wf.dz = {0, -c.height() / 24.897959183673470};
    PaintWall(c, wf, material, -0.05, 1.05);
}

}  // namespace assetgen::world
