// Floor diamonds. Every floor is painted in cell space (u, v in [0, 1)) with
// patterns that repeat exactly once per cell, so neighbouring diamonds
// continue each other's planks, grout and grass. The diamond is painted a
// pixel beyond its true edge, so laid floors overlap instead of leaving
// hairline gaps where their soft edges meet.
#include <algorithm>
#include <cmath>
#include <functional>

#include "world/WorldArt.h"

namespace assetgen::world {

using namespace tk;

namespace {

// PaintCell's coverage and OverlayCell's clip both use this, so drawn shapes reach into the
// overlap along with the base pattern.
constexpr double kBleedPx = 1.0;

// Works below zero too: Frac(-0.25) is 0.75, where std::fmod would give -0.25. The bleed relies on
// it, as its pixels have u or v just outside the cell.
double Frac(double x) { return x - std::floor(x); }
// Distance from x to the nearest multiple of `period`.
double GridDist(double x, double period) {
    double f = Frac(x / period) * period;
    return std::min(f, period - f);
}
// 0 on a line of half-width w (in cell units), 1 away from it, softened over one pixel.
double LineMask(double dist, double w, double pixel) { return SmoothStep(w - pixel * 0.7, w + pixel * 0.7, dist); }

Color Blend(const Color& a, const Color& b, double t) { return a.Mix(b, std::clamp(t, 0.0, 1.0)); }

// Per-pixel painting in cell space. `paint` gets u, v wrapped into [0, 1) and
// the size of one image pixel in cell units.
void PaintCell(Canvas& c, const std::function<Color(double u, double v, double pixel)>& paint) {
    cairo_surface_t* s = c.surface();
    // Cairo must finish pending drawing before its memory is touched directly, and be told
    // afterwards through mark_dirty, or later drawing may work from stale pixels.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const double W = c.width(), H = c.height();
    // |grad u| in pixels: how far one pixel moves u.
    const double gu = std::sqrt(1.0 / (W * W) + 1.0 / ((H / 2) * (H / 2)));
    for (int y = 0; y < c.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < c.width(); ++x) {
            // a runs from -1 to 1 across the picture and b from 0 at the bottom to 2 at the top.
            // That puts (u, v) = (0, 0) at the bottom corner, (1, 0) at the right, (1, 1) at the
            // top and (0, 1) at the left; OverlayCell's matrix is the inverse and has to change
            // with it.
            double a = (x + 0.5 - W / 2) / (W / 2);
            double b = (H - (y + 0.5)) / (H / 2);
            double u = (a + b) / 2, v = (b - a) / 2;
            double edge = std::min({u, 1 - u, v, 1 - v}) / gu;  // pixels inside the diamond
            // Full cover lasts until edge is -0.5, half remains at -1 and none from -1.5 on.
            double cover = std::clamp(edge + 0.5 + kBleedPx, 0.0, 1.0);
            if (cover <= 0) {
                row[x] = 0;
                continue;
            }
            // Wrapping gives a bleed pixel at u = -0.01 the colour of u = 0.99, which is what the
            // neighbouring cell shows there.
            Color col = paint(Frac(u), Frac(v), gu);
            double al = std::clamp(col.a, 0.0, 1.0) * cover;
            // ARGB32 surfaces hold premultiplied colour, so each channel is scaled by the alpha
            // that goes in the top byte.
            auto ch = [&](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * al * 255)); };
            row[x] = (std::uint32_t(std::lround(al * 255)) << 24) | (ch(col.r) << 16) | (ch(col.g) << 8) | ch(col.b);
        }
    }
    cairo_surface_mark_dirty(s);
}

// Cairo drawing in cell space, repeated for the neighbouring cells so shapes
// crossing the edge continue on the other side; clipped to the bled diamond.
void OverlayCell(Canvas& c, const std::function<void(cairo_t*)>& draw) {
    cairo_t* cr = c.cr();
    const double W = c.width(), H = c.height();
    cairo_save(cr);
    cairo_new_path(cr);
    const double b = kBleedPx;
    // The side corners move out twice as far as the top and bottom ones, which keeps the edges
    // parallel to those of a diamond twice as wide as it is high.
    cairo_move_to(cr, W / 2, -b);
    cairo_line_to(cr, W + 2 * b, H / 2);
    cairo_line_to(cr, W / 2, H + b);
    cairo_line_to(cr, -2 * b, H / 2);
    cairo_close_path(cr);
    cairo_clip(cr);
    // draw runs nine times for one picture, so it must produce the same shapes on every call;
    // callers with random shapes copy their generator inside the lambda.
    for (int du = -1; du <= 1; ++du)
        for (int dv = -1; dv <= 1; ++dv) {
            cairo_save(cr);
            cairo_matrix_t m;
            // Maps (u, v) to x = W/2 * (1 + u - v) and y = H - H/2 * (u + v), so (1, 0) lands on
            // the right corner. It stays in force while draw strokes, so line widths and radii are
            // in cell units as well.
            cairo_matrix_init(&m, W / 2, -H / 2, -W / 2, -H / 2, W / 2, H);
            cairo_transform(cr, &m);
            cairo_translate(cr, du, dv);
            draw(cr);
            cairo_restore(cr);
        }
    cairo_restore(cr);
}

Color Shade(const Color& c, double k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// ---------------------------------------------------------------- outdoors

void Grass(Canvas& c, std::uint64_t seed, const Color& dark, const Color& light) {
    PaintCell(c, [&](double u, double v, double) {
        // The period passed to the noise equals the factor on u and v, so the pattern closes at
        // the cell edge; change the two together.
        double n = TileFractal(u * 4, v * 4, 4, 3, std::uint32_t(seed));
        double m = TileNoise(u * 2, v * 2, 2, std::uint32_t(seed >> 8));
        Color col = Blend(dark, light, n * 0.9 + 0.05);
        return Blend(col, pal::Night.Mix(dark, 0.4), (1 - m) * 0.25);
    });
    Rng rng(seed);
    OverlayCell(c, [&](cairo_t* cr) {
        Rng r = rng;  // the same blades in every copy
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 70; ++i) {
            // Each draw advances the generator, so adding or removing one shifts every later blade
            // and the flowers after them.
            double u = r.Uniform(), v = r.Uniform();
            double len = r.Uniform(0.04, 0.08);
            bool bright = r.Uniform() < 0.5;
            // A blade points up the screen: +u and +v together.
            cairo_move_to(cr, u, v);
            // Equal steps in u and v cancel sideways: a len of 0.06 rises 0.06 of the picture's
            // height, give or take the random lean.
            cairo_line_to(cr, u + len + r.Uniform(-0.02, 0.02), v + len + r.Uniform(-0.02, 0.02));
            SetColor(cr, bright ? light.Lighter(0.12).WithAlpha(0.8) : dark.Darker(0.3).WithAlpha(0.75));
            cairo_set_line_width(cr, 0.011);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 3; ++i) {  // a few pale night flowers
            double u = r.Uniform(), v = r.Uniform();
            cairo_new_path(cr);
            cairo_arc(cr, u, v, 0.012, 0, 2 * M_PI);
            SetColor(cr, (i % 2 ? pal::Lavender : pal::Moon).WithAlpha(0.85));
            cairo_fill(cr);
        }
    });
}

// Irregular stones: the cells of a Voronoi diagram of jittered points, one
// per square of an n x n grid, wrapped so the pattern repeats every cell.
struct StoneLayout {
    // Points per side of the cell; ju and jv need n * n entries, indexed by the square along u
    // times n plus the square along v.
    int n;
    std::vector<double> ju, jv;  // jitter of each grid point
    Color stone, stoneLight, mortar;
    double gap;
};

Color StoneAt(const StoneLayout& L, double u, double v, double pixel, std::uint64_t seed) {
    const int n = L.n;
    double fu = u * n, fv = v * n;
    int iu = int(std::floor(fu)), iv = int(std::floor(fv));
    double d1 = 1e9, d2 = 1e9;
    int best = 0;
    // Jitter can push a neighbour's point closer than the square's own, so the surrounding squares
    // are searched too; at the jitters used here, at most 0.18, nothing farther out can be
    // nearest.
    for (int a = -1; a <= 1; ++a)
        for (int b = -1; b <= 1; ++b) {
            int gu = iu + a, gv = iv + b;
            // The double modulo wraps negatives as well: with n = 3, square -1 becomes 2. Only the
            // jitter lookup wraps; the position below keeps the unwrapped square, so the point
            // lies just across the edge.
            int k = ((gu % n + n) % n) * n + ((gv % n + n) % n);
            double pu = gu + 0.5 + L.ju[k], pv = gv + 0.5 + L.jv[k];
            double d = std::hypot(fu - pu, fv - pv);
            if (d < d1) {
                d2 = d1;
                d1 = d;
                best = k;
            } else if (d < d2) {
                d2 = d;
            }
        }
    // Zero where two points are equally far, which is the joint between them. With d1 = 0.3, d2 =
    // 0.7 and n = 2 it gives 0.1.
    double edge = (d2 - d1) / 2 / n;  // cell units to the nearest joint
    // Seeding from the stone's wrapped index gives all its pixels one tone, also across the cell
    // edge. The + 1 keeps stone 0 from using the bare seed.
    Rng r(seed ^ (std::uint64_t(best + 1) * 0x9e3779b97f4a7c15ull));
    double tone = r.Uniform(0, 1);
    double grain = TileFractal(u * 8, v * 8, 8, 2, std::uint32_t(seed >> 3));
    Color s = Blend(L.stone, L.stoneLight, tone * 0.7 + grain * 0.3);
    s = Shade(s, 0.84 + 0.16 * SmoothStep(0.0, 0.06, edge));  // worn, rounded edges
    return Blend(L.mortar, s, LineMask(edge, L.gap, pixel));
}

void Flagstones(Canvas& c, std::uint64_t seed, int n, const Color& stone, const Color& light, const Color& mortar,
                double jitter, double gap) {
    StoneLayout L{n, {}, {}, stone, light, mortar, gap};
    Rng r(seed);
    for (int i = 0; i < n * n; ++i) {
        L.ju.push_back(r.Uniform(-jitter, jitter));
        L.jv.push_back(r.Uniform(-jitter, jitter));
    }
    PaintCell(c, [&](double u, double v, double px) { return StoneAt(L, u, v, px, seed); });
}

void Road(Canvas& c, std::uint64_t seed) {
    Flagstones(c, seed, 3, Hex(0x5e5870), Hex(0x8a8498), Hex(0x2a2236), 0.18, 0.018);
    Rng rng(seed + 1);
    OverlayCell(c, [&](cairo_t* cr) {  // moss in the joints
        Rng r = rng;
        for (int i = 0; i < 10; ++i) {
            cairo_new_path(cr);
            // Snaps u to a multiple of 1/3, where the joints of the 3 x 3 stones roughly run: 0.4
            // becomes 1/3. The 3 has to follow the n given to Flagstones; odd i swap the axes to
            // cover joints in the other direction.
            double u = std::round(r.Uniform() * 3) / 3, v = r.Uniform();
            if (i % 2) std::swap(u, v);
            cairo_arc(cr, u, v, r.Uniform(0.012, 0.024), 0, 2 * M_PI);
            SetColor(cr, pal::GrassLight.WithAlpha(0.55));
            cairo_fill(cr);
        }
    });
}

void Rubble(Canvas& c, std::uint64_t seed) {
    PaintCell(c, [&](double u, double v, double) {
        double n = TileFractal(u * 4, v * 4, 4, 3, std::uint32_t(seed));
        return Blend(Hex(0x3c2e2a), Hex(0x6e5a4a), n);
    });
    Rng rng(seed);
    OverlayCell(c, [&](cairo_t* cr) {
        Rng r = rng;
        for (int i = 0; i < 26; ++i) {
            double u = r.Uniform(), v = r.Uniform(), s = r.Uniform(0.03, 0.075);
            int k = r.Int(0, 2);
            Color col = k == 0 ? Hex(0x8a3c30) : k == 1 ? pal::StoneLight : pal::WoodLight.Darker(0.2);
            cairo_new_path(cr);
            int sides = r.Int(4, 6);
            double rot = r.Uniform(0, 2 * M_PI);
            for (int j = 0; j < sides; ++j) {
                double a = rot + j * 2 * M_PI / sides, rr = s * r.Uniform(0.6, 1.0);
                cairo_line_to(cr, u + rr * std::cos(a), v + rr * std::sin(a));
            }
            cairo_close_path(cr);
            SetColor(cr, col);
            cairo_fill_preserve(cr);
            SetColor(cr, pal::Outline.WithAlpha(0.8));
            cairo_set_line_width(cr, 0.008);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 3; ++i) {  // a broken plank or two
            double u = r.Uniform(), v = r.Uniform();
            cairo_new_path(cr);
            cairo_move_to(cr, u, v);
            cairo_line_to(cr, u + 0.2, v + r.Uniform(-0.05, 0.05));
            SetColor(cr, pal::WoodDark);
            cairo_set_line_width(cr, 0.03);
            cairo_stroke(cr);
        }
    });
}

// ---------------------------------------------------------------- house floors

struct PlankStyle {
    Color a, b;      // plank colours, varied between
    int planks = 4;  // per cell, across v
    double seam = 0.006;
};

void Planks(Canvas& c, std::uint64_t seed, const PlankStyle& st) {
    Rng r(seed);
    std::vector<double> ends, tones;
    for (int i = 0; i < st.planks; ++i) {
        // Before jitter the ends of four planks fall at 0, 0.5, 0.25 and 0.75, as i / 2 is integer
        // division; joints in adjacent planks are thus staggered.
        ends.push_back(Frac(i * 0.5 + (i / 2) * 0.25 + r.Uniform(-0.05, 0.05)));
        tones.push_back(r.Uniform());
    }
    PaintCell(c, [&](double u, double v, double px) {
        double fv = v * st.planks;
        int k = int(fv) % st.planks;
        double dSide = std::min(Frac(fv), 1 - Frac(fv)) / st.planks;
        // Measured both ways round the cell: with u = 0.02 and an end at 0.95 the distance is
        // 0.07, not 0.93.
        double dEnd = std::min(Frac(u - ends[k]), 1 - Frac(u - ends[k]));
        double grain = TileNoise(u * 2, v * 40, 40, std::uint32_t(seed + k));  // long streaks along the plank
        double tone = tones[k] * 0.6 + grain * 0.4;
        Color col = Blend(st.a, st.b, tone);
        col = Shade(col, 0.9 + 0.1 * SmoothStep(0, 0.5 / st.planks, dSide));
        double m = std::min(LineMask(dSide, st.seam, px), LineMask(dEnd, st.seam, px));
        return Blend(pal::Outline.Mix(st.a, 0.25), col, m).Mix(col, 0.0);
    });
}

void Parquet(Canvas& c, std::uint64_t seed, const Color& a, const Color& b) {
    // Herringbone: blocks of 2 x 1 in a 4 x 4 grid per cell, alternating direction.
    PaintCell(c, [&](double u, double v, double px) {
        // Each of the 4 x 4 squares is cut into two strips, along u or along v by turns. n has to
        // stay even, or squares of the same direction would meet at the cell edge.
        const int n = 4;
        double fu = u * n, fv = v * n;
        int iu = int(fu), iv = int(fv);
        bool along = ((iu + iv) % 2) == 0;
        double lu = Frac(fu), lv = Frac(fv);
        double d = std::min({lu, 1 - lu, lv, 1 - lv}) / n;
        // Distance to the strip's nearest long side, in cell units: lv = 0.45 gives 0.1 / 8 =
        // 0.0125.
        double dStripe = along ? std::min(Frac(lv * 2), 1 - Frac(lv * 2)) / (2 * n)
                               : std::min(Frac(lu * 2), 1 - Frac(lu * 2)) / (2 * n);
        int stripe = along ? int(lv * 2) : int(lu * 2);
        double grain = TileNoise(along ? u * 2 : u * 30, along ? v * 30 : v * 2, 30, std::uint32_t(seed));
        Color col = Blend(a, b, 0.35 * ((iu * 3 + iv * 5 + stripe) % 3) / 2.0 + 0.45 * grain);
        if (!along) col = Shade(col, 0.92);
        double m = std::min(LineMask(d, 0.005, px), LineMask(dStripe, 0.004, px));
        return Blend(pal::WoodDark.Darker(0.4), col, m);
    });
}

void Ceramic(Canvas& c, std::uint64_t seed, int n, const Color& a, const Color& b, const Color& grout, bool chequer,
             bool dots, int cracks) {
    PaintCell(c, [&](double u, double v, double px) {
        double fu = u * n, fv = v * n;
        int iu = int(fu), iv = int(fv);
        double lu = Frac(fu), lv = Frac(fv);
        double d = std::min({lu, 1 - lu, lv, 1 - lv}) / n;
        double shine = TileNoise(u * 3, v * 3, 3, std::uint32_t(seed));
        // A chequer carries on across cells only with an even n, as with the 2 used in the table.
        Color col = chequer ? (((iu + iv) % 2) ? b : a) : Blend(a, b, shine * 0.5);
        col = Shade(col, 0.92 + 0.08 * SmoothStep(0, 0.3 / n, d));
        // glaze highlight on the tile's upper-left part
        col = Blend(col, pal::Moon, 0.12 * SmoothStep(0.5, 0.9, lu) * SmoothStep(0.5, 0.9, lv));
        if (dots) {
            double dc = std::hypot(lu - 0.5, lv - 0.5) / n;
            col = Blend(col, grout.Lighter(0.2), 1 - SmoothStep(0.06 / n, 0.06 / n + px, dc));
        }
        return Blend(grout, col, LineMask(d, 0.006, px));
    });
    if (cracks <= 0) return;
    Rng rng(seed);
    OverlayCell(c, [&](cairo_t* cr) {
        Rng r = rng;
        for (int k = 0; k < 2 * cracks; ++k) {  // hairline cracks wandering across the tiles
            double u = r.Uniform(0.15, 0.85), v = r.Uniform(0.15, 0.85), a = r.Uniform(0, 2 * M_PI);
            cairo_new_path(cr);
            cairo_move_to(cr, u, v);
            for (int j = 0; j < 5; ++j) {
                a += r.Uniform(-0.8, 0.8);
                u += 0.06 * std::cos(a);
                v += 0.06 * std::sin(a);
                cairo_line_to(cr, u, v);
            }
            SetColor(cr, pal::Outline.WithAlpha(0.85));
            cairo_set_line_width(cr, 0.008);
            cairo_stroke(cr);
        }
        // Sits at the cell's middle, where four tiles meet when n is 2, so another n would need
        // other points.
        cairo_new_path(cr);  // a chipped corner
        cairo_move_to(cr, 0.5, 0.5);
        cairo_line_to(cr, 0.62, 0.5);
        cairo_line_to(cr, 0.55, 0.58);
        cairo_line_to(cr, 0.5, 0.6);
        cairo_close_path(cr);
        SetColor(cr, grout.Darker(0.3));
        cairo_fill(cr);
    });
}

void Carpet(Canvas& c, std::uint64_t seed, const Color& field, const Color& pattern, const Color& accent, double worn) {
    PaintCell(c, [&](double u, double v, double px) {
        double nap = TileFractal(u * 16, v * 16, 16, 2, std::uint32_t(seed));
        Color col = Shade(field, 0.9 + 0.15 * nap);
        // A rosette in every cell inside a ring, with a small flower where
        // four cells meet, so the pattern repeats once per cell.
        double du = u - 0.5, dv = v - 0.5;
        double r = std::hypot(du, dv), a = std::atan2(dv, du);
        // Negative inside a four-lobed outline whose radius swings from 0.1 between the axes to
        // 0.22 along them. The layers that follow cover earlier ones, so the order of these blends
        // decides what lies on top.
        double petals = r - (0.16 + 0.06 * std::cos(4 * a));
        col = Blend(pattern, col, SmoothStep(-px, px, petals));
        col = Blend(accent, col, SmoothStep(0.05, 0.05 + px, r));
        col = Blend(pattern.Darker(0.1), col, LineMask(std::abs(r - 0.33), 0.014, px));
        // Folding u and v onto the nearest corner gives each corner a quarter of one flower, and
        // four neighbouring cells complete it.
        double cu = std::min(u, 1 - u), cv = std::min(v, 1 - v);
        double rc = std::hypot(cu, cv), ac = std::atan2(cv, cu);
        col = Blend(pattern.Lighter(0.1), col, SmoothStep(-px, px, rc - (0.07 + 0.03 * std::cos(4 * ac))));
        double border = std::min({u, 1 - u, v, 1 - v});
        // Each cell paints only its own half of this line; the neighbour supplies the other.
        col = Blend(accent.Lighter(0.15), col, LineMask(border, 0.008, px));
        // dust settles in drifts; a worn cell is threadbare in the middle
        double dust = TileFractal(u * 3, v * 3, 3, 3, std::uint32_t(seed + 5));
        col = col.Mix(Hex(0x9a8e8a), 0.18 * SmoothStep(0.45, 0.8, dust));
        if (worn > 0) {
            // The noise is added to the distance, which makes the patch's edge ragged; the factor
            // 1.3 flattens it along v. Wear is full below 0.18 and gone from 0.3.
            double patch = std::hypot(u - 0.55, (v - 0.45) * 1.3) + 0.12 * TileNoise(u * 6, v * 6, 6, 3);
            col = col.Mix(Hex(0x8a7468), worn * (1 - SmoothStep(0.18, 0.3, patch)));
        }
        return col;
    });
}

void Marble(Canvas& c, std::uint64_t seed, const Color& base, const Color& vein, int slabs, double veinStrength) {
    PaintCell(c, [&](double u, double v, double px) {
        double n = TileFractal(u * 3, v * 3, 3, 4, std::uint32_t(seed));
        // Veins follow the zeros of the sine. The whole factors on u and v matter: crossing the
        // cell adds 2 turns or 1, so the veins meet at the edges.
        double veins = std::abs(std::sin((u * 2 + v + n * 3.0) * M_PI * 2));
        Color col = Blend(vein, base, 1 - veinStrength * (1 - SmoothStep(0.0, 0.22, veins)));
        col = Shade(col, 0.93 + 0.1 * TileNoise(u * 2, v * 2, 2, std::uint32_t(seed + 9)));
        double d = std::min(GridDist(u, 1.0 / slabs), GridDist(v, 1.0 / slabs));
        return Blend(base.Darker(0.45), col, LineMask(d, 0.004, px));
    });
}

}  // namespace

// Built on the first call and kept for the rest of the run, so the reference stays valid. The map
// orders entries by name, not as listed. The number after each canvas is a fixed seed; changing it
// redraws that floor's random detail.
const std::map<std::string, FloorPainter>& FloorTable() {
    static const std::map<std::string, FloorPainter> table = {
        // Outdoors. The lawn alternates two nearly equal grasses so the
        // tiling never settles into a visible grid.
        {"Grass", [](Canvas& c) { Grass(c, 11, pal::GrassDark.Darker(0.15), pal::Grass); }},
        {"GrassDark", [](Canvas& c) { Grass(c, 14, pal::GrassDark.Darker(0.2), pal::Grass.Darker(0.05)); }},
        {"Path", [](Canvas& c) { Road(c, 12); }},
        {"Rubble", [](Canvas& c) { Rubble(c, 13); }},
        // House floors, cheapest first.
        {"BareBoards",
         [](Canvas& c) {
             Planks(c, 21, {Hex(0x6a5e58), Hex(0x8a7a6a), 3, 0.007});
         }},
        {"CreakyFloorboards",
         [](Canvas& c) {
             Planks(c, 22, {Hex(0x5e3a26), Hex(0x86583a), 4, 0.006});
         }},
        {"DustyCarpet", [](Canvas& c) { Carpet(c, 41, Hex(0x6a4a5a), Hex(0xa88a7a), Hex(0x3e2a3a), 0.0); }},
        {"DustyCarpetWorn", [](Canvas& c) { Carpet(c, 42, Hex(0x6a4a5a), Hex(0xa88a7a), Hex(0x3e2a3a), 0.55); }},
        {"ChequeredTiles",
         [](Canvas& c) { Ceramic(c, 31, 2, Hex(0xe2dccc), Hex(0x22202c), Hex(0x4a4452), true, false, 0); }},
        {"ChequeredTilesCracked",
         [](Canvas& c) { Ceramic(c, 32, 2, Hex(0xd6d0c0), Hex(0x22202c), Hex(0x4a4452), true, false, 1); }},
        {"BloodRedRug", [](Canvas& c) { Carpet(c, 43, Hex(0x7a1426), Hex(0xd0a040), Hex(0x3a0a18), 0.0); }},
        {"MarbleCrypt", [](Canvas& c) { Marble(c, 61, Hex(0xc8ccc4), Hex(0x6a7a70), 2, 0.5); }},
        {"MarbleCryptVeined", [](Canvas& c) { Marble(c, 62, Hex(0xb8bcb4), Hex(0x3e4a44), 2, 1.0); }},
        {"Parquet", [](Canvas& c) { Parquet(c, 23, Hex(0x8a5a36), Hex(0xb07c4c)); }},
        // The witches' cellar mod: old flagstones with moss creeping in the joints.
        {"MossyFlagstones",
         [](Canvas& c) {
             // The stones go first because PaintCell replaces whatever the canvas holds; the moss
             // is then drawn over them.
             Flagstones(c, 81, 2, Hex(0x5a5a62), Hex(0x7a7a80), pal::GrassDark.Darker(0.2), 0.14, 0.022);
             Rng rng(82);
             OverlayCell(c, [&](cairo_t* cr) {
                 Rng r = rng;
                 for (int i = 0; i < 14; ++i) {
                     cairo_new_path(cr);
                     cairo_arc(cr, r.Uniform(), r.Uniform(), r.Uniform(0.02, 0.06), 0, 2 * M_PI);
                     SetColor(cr, pal::GrassLight.Darker(0.15).WithAlpha(0.6));
                     cairo_fill(cr);
                 }
             });
         }},
        {"VelvetParlour", [](Canvas& c) { Carpet(c, 44, Hex(0x3e2060), Hex(0xb08ae0), Hex(0x1e0e34), 0.0); }},
    };
    return table;
}

}  // namespace assetgen::world
