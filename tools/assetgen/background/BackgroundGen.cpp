// BackgroundGame.png: the ground around the house at night, a tile that
// repeats without seams (the game lays it five across and six down, so each
// copy fills a 6 : 5 area of the screen).
//
// Everything is drawn with wrap-around: each mark is painted at its place
// and at the eight places one tile away, so whatever crosses an edge comes
// back in on the opposite one.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "core/Registry.h"

namespace {

// 768 : 640 reduces to 6 : 5. Wrapped steps by these same two numbers, so they must stay the full
// size of the picture.
constexpr int Width = 768;
constexpr int Height = 640;
constexpr double Pi = 3.14159265358979323846;

// A small fixed-seed generator of our own, so the picture is the same on
// every machine and library.
struct Random {
    // This is a xorshift generator: a state of zero would stay zero for good, so the seed must not
    // be zero.
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return uint32_t(state >> 16);
    }
    // Next() / 2^32 runs from 0 up to just below 1. With Next() at 2^31, Uniform(9, 22) gives 9 +
    // 13 * 0.5 = 15.5.
    double Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }
};

struct Rgb {
    double r, g, b;
};

// t = 0 gives a and t = 1 gives b, with no clamping. Mix(Stone, DeepShade, 0.35) has red 0.19 -
// 0.135 * 0.35 = 0.143.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Night palette: moonlit moss over dark earth, all pulled toward purple.
constexpr Rgb Earth{0.105, 0.09, 0.14};
constexpr Rgb Moss{0.13, 0.175, 0.155};
constexpr Rgb DeepShade{0.055, 0.045, 0.09};
constexpr Rgb BladeDark{0.10, 0.15, 0.14};
constexpr Rgb BladeLight{0.24, 0.32, 0.30};
constexpr Rgb Petal{0.62, 0.66, 0.92};
constexpr Rgb Cap{0.78, 0.72, 0.86};
constexpr Rgb Moonlit{0.30, 0.30, 0.42};
constexpr Rgb Stone{0.19, 0.18, 0.24};
constexpr Rgb Outline{0.025, 0.02, 0.045};
constexpr Rgb Leaf{0.30, 0.17, 0.12};

// Calls draw once for each copy that can touch the picture. reach must cover the mark's furthest
// extent from (x, y), or a copy that still shows is skipped and leaves a seam. With x = 760 and
// reach 24, the copy at -8 is kept because -8 + 24 is not below 0, while the one at 1528 is
// dropped. Pick random values before the call: drawn inside, they would differ between copies, and
// the two sides of an edge would not match.
template <typename Draw>
void Wrapped(cairo_t* cr, double x, double y, double reach, Draw draw) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            double px = x + dx * Width, py = y + dy * Height;
            if (px + reach < 0 || px - reach > Width || py + reach < 0 || py - reach > Height) continue;
            draw(px, py);
        }
}

void SoftPatch(cairo_t* cr, double x, double y, double radius, Rgb colour, double alpha) {
    Wrapped(cr, x, y, radius, [&](double px, double py) {
        cairo_pattern_t* p = cairo_pattern_create_radial(px, py, 0, px, py, radius);
        // Both stops share one colour, so only the opacity falls, from alpha at the centre to
        // nothing at the radius.
        cairo_pattern_add_color_stop_rgba(p, 0.0, colour.r, colour.g, colour.b, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1.0, colour.r, colour.g, colour.b, 0.0);
        cairo_set_source(cr, p);
        cairo_arc(cr, px, py, radius, 0, 2 * Pi);
        cairo_fill(cr);
        // The context holds its own reference to the source, so ours can be released here.
        cairo_pattern_destroy(p);
    });
}

void GrassTuft(cairo_t* cr, Random& rnd, double x, double y) {
    // Gives 4 to 8 blades, which fits the array of 9.
    int blades = 4 + int(rnd.Next() % 5);
    double height = rnd.Uniform(9, 22);
    double light = rnd.Uniform(0.0, 1.0);
    struct Blade {
        double dx, lean, h, w;
    } set[9];
    for (int i = 0; i < blades; ++i)
        set[i] = {rnd.Uniform(-4, 4), rnd.Uniform(-6, 6), height * rnd.Uniform(0.6, 1.1), rnd.Uniform(1.2, 2.2)};
    Wrapped(cr, x, y, 24, [&](double px, double py) {
        for (int i = 0; i < blades; ++i) {
            const Blade& b = set[i];
            double bx = px + b.dx;
            // A blade: a thin curved wedge from the ground up.
            cairo_move_to(cr, bx - b.w, py);
            // The first curve climbs from the left foot to the tip and the second returns to the
            // right foot, so w is half the width at the ground.
            cairo_curve_to(cr, bx - b.w * 0.5, py - b.h * 0.5, bx + b.lean * 0.5, py - b.h * 0.8, bx + b.lean,
                           py - b.h);
            cairo_curve_to(cr, bx + b.lean * 0.4, py - b.h * 0.7, bx + b.w * 0.4, py - b.h * 0.4, bx + b.w, py);
            cairo_close_path(cr);
            // Later blades are lighter and cover earlier ones. With light at 1 and 5 blades, the
            // mix runs from 0.4 for the first to 0.4 + 0.6 * 4 / 5 = 0.88 for the last.
            Rgb c = Mix(BladeDark, BladeLight, light * (0.4 + 0.6 * i / double(blades)));
            cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.9);
            cairo_fill(cr);
        }
    });
}

void Pebble(cairo_t* cr, Random& rnd, double x, double y) {
    double rx = rnd.Uniform(2.5, 6.5), ry = rx * rnd.Uniform(0.55, 0.8);
    double angle = rnd.Uniform(-0.4, 0.4);
    double shade = rnd.Uniform(0.0, 0.35);
    Wrapped(cr, x, y, 10, [&](double px, double py) {
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, angle);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
        // Cairo keeps the path across a restore. Dropping the scale before stroking gives the
        // outline an even width; otherwise the pen would be stretched by rx and ry.
        cairo_restore(cr);
        Rgb c = Mix(Stone, DeepShade, shade);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, Outline.r, Outline.g, Outline.b);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // moonlight on the upper edge
        cairo_save(cr);
        // Cairo's y grows downward, so the negative offset puts the highlight above the centre.
        cairo_translate(cr, px - rx * 0.2, py - ry * 0.35);
        cairo_scale(cr, rx * 0.5, ry * 0.3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, Moonlit.r, Moonlit.g, Moonlit.b, 0.55);
        cairo_fill(cr);
    });
}

void FallenLeaf(cairo_t* cr, Random& rnd, double x, double y) {
    double size = rnd.Uniform(3.5, 6.0);
    double angle = rnd.Uniform(0, 2 * Pi);
    Rgb c = Mix(Leaf, DeepShade, rnd.Uniform(0.1, 0.5));
    Wrapped(cr, x, y, 10, [&](double px, double py) {
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, angle);
        // Two curves joined at the pointed ends, (-size, 0) and (size, 0), make the leaf.
        cairo_move_to(cr, -size, 0);
        cairo_curve_to(cr, -size * 0.3, -size * 0.7, size * 0.4, -size * 0.6, size, 0);
        cairo_curve_to(cr, size * 0.4, size * 0.6, -size * 0.3, size * 0.7, -size, 0);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, Outline.r, Outline.g, Outline.b, 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    });
}

// A few pale night flowers: five dots around a lighter centre.
void Flower(cairo_t* cr, Random& rnd, double x, double y) {
    double r = rnd.Uniform(1.6, 2.6);
    double turn = rnd.Uniform(0, 2 * Pi);
    Rgb c = Mix(Petal, Moonlit, rnd.Uniform(0, 0.5));
    Wrapped(cr, x, y, 10, [&](double px, double py) {
        for (int i = 0; i < 5; ++i) {
            // Petals sit 72 degrees apart, on a ring slightly wider than it is high. Each is
            // filled on its own, so overlaps show through a little.
            double a = turn + i * 2 * Pi / 5;
            cairo_arc(cr, px + std::cos(a) * r * 1.3, py + std::sin(a) * r * 1.1, r, 0, 2 * Pi);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.85);
            cairo_fill(cr);
        }
        cairo_arc(cr, px, py, r * 0.8, 0, 2 * Pi);
        cairo_set_source_rgb(cr, 0.92, 0.86, 0.55);
        cairo_fill(cr);
    });
}

// A small toadstool with a faintly glowing cap.
void Toadstool(cairo_t* cr, Random& rnd, double x, double y) {
    // w is half the cap's width; the stem is half of w across.
    double w = rnd.Uniform(5, 8), h = w * rnd.Uniform(1.0, 1.4);
    Wrapped(cr, x, y, 30, [&](double px, double py) {
        SoftPatch(cr, px, py - h, w * 3.0, Cap, 0.10);
        // stem
        cairo_rectangle(cr, px - w * 0.25, py - h, w * 0.5, h);
        cairo_set_source_rgb(cr, 0.62, 0.58, 0.66);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, Outline.r, Outline.g, Outline.b);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // cap
        cairo_move_to(cr, px - w, py - h);
        // With both control points 1.1 w up, the dome peaks at three quarters of that: 6.6 pixels
        // for w = 8.
        cairo_curve_to(cr, px - w, py - h - w * 1.1, px + w, py - h - w * 1.1, px + w, py - h);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, Cap.r, Cap.g, Cap.b);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, Outline.r, Outline.g, Outline.b);
        cairo_stroke(cr);
        cairo_arc(cr, px - w * 0.35, py - h - w * 0.45, w * 0.16, 0, 2 * Pi);
        // Both spots share one path. The line cairo adds between the arcs is retraced when the
        // fill closes the path, so it encloses nothing.
        cairo_arc(cr, px + w * 0.3, py - h - w * 0.3, w * 0.12, 0, 2 * Pi);
        cairo_set_source_rgb(cr, 0.95, 0.93, 0.98);
        cairo_fill(cr);
    });
}

// Fine grit in the soil, to keep flat areas from looking painted.
void Grit(cairo_t* cr, Random& rnd) {
    for (int i = 0; i < 9000; ++i) {
        double x = rnd.Uniform(0, Width), y = rnd.Uniform(0, Height);
        double light = rnd.Uniform(0, 1);
        Rgb c = light > 0.5 ? Moss : DeepShade;
        cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.5);
        // Snapped to whole pixels, a 1.5 square covers one pixel fully and the neighbours to the
        // right and below in part.
        cairo_rectangle(cr, std::floor(x), std::floor(y), 1.5, 1.5);
        cairo_fill(cr);
    }
}

// Paints from the ground up, so the order of the calls is the order of the layers. All marks share
// one random sequence: adding or removing a draw changes everything painted after it.
void GenerateBackground(const assetgen::Output& out) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    Random rnd(0x5EED6A3D17ull);

    cairo_set_source_rgb(cr, Earth.r, Earth.g, Earth.b);
    cairo_paint(cr);

    // Broad moss and shade, so the ground varies over a few hundred pixels.
    for (int i = 0; i < 26; ++i)
        SoftPatch(cr, rnd.Uniform(0, Width), rnd.Uniform(0, Height), rnd.Uniform(90, 220), Moss,
                  rnd.Uniform(0.35, 0.6));
    for (int i = 0; i < 14; ++i)
        SoftPatch(cr, rnd.Uniform(0, Width), rnd.Uniform(0, Height), rnd.Uniform(70, 160), DeepShade,
                  rnd.Uniform(0.3, 0.55));
    Grit(cr, rnd);

    for (int i = 0; i < 36; ++i) FallenLeaf(cr, rnd, rnd.Uniform(0, Width), rnd.Uniform(0, Height));
    for (int i = 0; i < 55; ++i) Pebble(cr, rnd, rnd.Uniform(0, Width), rnd.Uniform(0, Height));
    // Tufts last, in rows from the top down, so nearer ones overlap farther.
    for (int i = 0; i < 14; ++i) Flower(cr, rnd, rnd.Uniform(0, Width), rnd.Uniform(0, Height));
    // Each row is 640 / 20 = 32 pixels high, and its 40 tufts fall at random heights within it.
    for (int row = 0; row < 20; ++row) {
        for (int i = 0; i < 40; ++i)
            GrassTuft(cr, rnd, rnd.Uniform(0, Width), (row + rnd.Uniform(0, 1)) * Height / 20.0);
        // True for rows 3, 10 and 17. The toadstool stands mid-row, at y = 112 for row 3, over its
        // own row's tufts and under those of later rows.
        if (row % 7 == 3) Toadstool(cr, rnd, rnd.Uniform(0, Width), (row + 0.5) * Height / 20.0);
    }

    // A faint cold moonlight wash over everything.
    for (int i = 0; i < 6; ++i)
        SoftPatch(cr, rnd.Uniform(0, Width), rnd.Uniform(0, Height), rnd.Uniform(150, 260), Moonlit, 0.05);

    // Our own reference keeps the surface alive after the context goes, so it can still be written
    // out.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::string path = (out.assets / "BackgroundGame.png").string();
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    // Thrown only after the surface is released, so a failed write leaks nothing; main catches it
    // and counts the failure.
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write BackgroundGame.png");
}

}  // namespace

// The name is what --only matches and what sets this generator's place in the run.
REGISTER_ASSET_GENERATOR("background", GenerateBackground);
