/*
 * Wraps a cairo image surface and its context for drawing, saving and reading back pixels, and
 * supplies the repeatable randomness and tiling noise for textures. Drawing goes through the
 * context, while pixel reads flush the surface first. The noise functions keep no state: the same
 * coordinates, periods and seed give the same value, whereas Rng advances with each draw.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "toolkit/Toolkit.h"

namespace assetgen::tk {

Color Color::Mix(const Color& o, double t) const {
    return {Lerp(r, o.r, t), Lerp(g, o.g, t), Lerp(b, o.b, t), Lerp(a, o.a, t)};
}
// The target carries this colour's own alpha, so only the colour channels move and the opacity
// stays.
Color Color::Lighter(double t) const { return Mix({1, 1, 1, a}, t); }
Color Color::Darker(double t) const { return Mix({0, 0, 0, a}, t); }

void SetColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("canvas size must be positive");
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through a status on the returned surface rather than a null pointer,
    // so the status has to be checked.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot allocate a canvas");
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::Clear(const Color& c) {
    cairo_save(cr_);
    // SOURCE replaces pixels, alpha included; the default operator would leave old drawing visible
    // beneath a translucent colour. The save and restore keep this setting from reaching later
    // drawing.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    SetColor(cr_, c);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::Save(const std::filesystem::path& file) const {
    // A bare file name has no parent, so there is no directory to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    cairo_surface_flush(surface_);
    cairo_status_t st = cairo_surface_write_to_png(surface_, file.string().c_str());
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(st));
}

// The pointer belongs to the surface and is valid only while the canvas lives. Step between rows
// with Stride(), which may exceed four bytes per pixel times the width.
const unsigned char* Canvas::Pixels() const {
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

int Canvas::Stride() const { return cairo_image_surface_get_stride(surface_); }

Color Canvas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const unsigned char* p = Pixels() + y * Stride() + x * 4;
    // Cairo stores ARGB32 as a native-endian word with alpha in the top byte, so shifting works on
    // either byte order.
    std::uint32_t v = *reinterpret_cast<const std::uint32_t*>(p);
    double a = ((v >> 24) & 0xff) / 255.0;
    if (a <= 0) return {0, 0, 0, 0};
    // Stored channels are premultiplied, so alpha is divided out: red 64 with alpha 128 reads back
    // as 0.5. The zero-alpha return above prevents a division by zero.
    return {((v >> 16) & 0xff) / 255.0 / a, ((v >> 8) & 0xff) / 255.0 / a, (v & 0xff) / 255.0 / a, a};
}

void Paste(cairo_t* cr, const Canvas& src, double x, double y, double scale, double alpha) {
    cairo_save(cr);
    // Translating before scaling keeps x and y in the caller's units, unaffected by scale.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, src.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- randomness

std::uint64_t Rng::Next() {
    // SplitMix64: the state is a plain counter and only a copy is scrambled, so a zero seed works
    // too.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * ((Next() >> 11) * (1.0 / 9007199254740992.0)); }

int Rng::Int(int lo, int hiInclusive) {
    // An empty or single-value range returns without drawing, so the sequence does not advance.
    if (hiInclusive <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hiInclusive - lo + 1));
}

// Hashes a grid point to a value from 0 to 1 inclusive. Unsigned arithmetic makes the overflow
// well defined, also for negative coordinates.
static double LatticeValue(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / static_cast<double>(0xffffff);
}

double TileNoise(double x, double y, int period, std::uint32_t seed) { return TileNoise(x, y, period, period, seed); }

double TileNoise(double x, double y, int periodX, int periodY, std::uint32_t seed) {
    periodX = std::max(1, periodX);
    periodY = std::max(1, periodY);
    double fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = x - fx, ty = y - fy;
    // The remainder of a negative number is negative in C++, so the period is added back: -1 with
    // period 4 becomes 3.
    auto wrap = [](int v, int period) { return ((v % period) + period) % period; };
    // Slope and curvature are zero at both ends, which hides creases between cells.
    auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    // Wrapping the corners makes the noise tile: with period 4, cell 3 blends corners 3 and 0.
    int x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX), y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    double a = LatticeValue(x0, y0, seed), b = LatticeValue(x1, y0, seed);
    double c = LatticeValue(x0, y1, seed), d = LatticeValue(x1, y1, seed);
    double u = fade(tx), v = fade(ty);
    return Lerp(Lerp(a, b, u), Lerp(c, d, u), v);
}

double TileFractal(double x, double y, int period, int octaves, std::uint32_t seed) {
    return TileFractal(x, y, period, period, octaves, seed);
}

double TileFractal(double x, double y, int periodX, int periodY, int octaves, std::uint32_t seed) {
    double sum = 0, amp = 1, norm = 0, scale = 1;
    for (int o = 0; o < octaves; ++o) {
        const int k = static_cast<int>(scale);
        // Periods grow with the coordinates, so each octave still repeats over the caller's
        // period: a width of 4 becomes 8 cells with period 8.
        sum += amp * TileNoise(x * scale, y * scale, periodX * k, periodY * k, seed + o * 101u);
        norm += amp;
        amp *= 0.5;
        scale *= 2;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps the result between 0 and 1. No
    // octaves gives 0.
    return norm > 0 ? sum / norm : 0;
}

double SmoothStep(double e0, double e1, double x) {
    // Equal edges become a hard step instead of a division by zero. Edges in descending order give
    // a falling ramp.
    if (e1 == e0) return x < e0 ? 0.0 : 1.0;
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}  // namespace assetgen::tk
