/*
 * Paints simple solids and floor shadows in the isometric view, and turns a name into a repeatable
 * 64-bit number. Corners come as columns, rows and height, are projected through the IsoView and
 * go onto the cairo context at once, so callers must draw from far to near. Lower u and v lie
 * nearer the viewer, which is why a box shows just its u0, v0 and top faces.
 */
#include <algorithm>
#include <cmath>

#include "world/WorldArt.h"

namespace assetgen::world {

using namespace tk;

// Each byte is mixed in by xor and a multiplication that wraps at 64 bits, so order matters and
// equal names give equal seeds on every run.
std::uint64_t SeedOf(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : name) h = (h ^ ch) * 1099511628211ull;
    return h;
}

void IsoFace(cairo_t* cr, const IsoView& iso, const std::vector<V3>& pts, const Color& c, double outline) {
    cairo_new_path(cr);
    IsoPolygon(cr, iso, pts);
    FillOutlined(cr, Solid(c), pal::Outline, outline);
}

void IsoBox(cairo_t* cr, const IsoView& iso, V3 lo, V3 hi, const Color& base, double outline) {
    const double u0 = lo.u, v0 = lo.v, z0 = lo.z, u1 = hi.u, v1 = hi.v, z1 = hi.z;
    // Faces first without outline so the inner edges can be thin...
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto face = [&](std::vector<V3> p, const Color& c) {
        cairo_new_path(cr);
        IsoPolygon(cr, iso, p);
        SetColor(cr, c);
        cairo_fill_preserve(cr);
        SetColor(cr, pal::Outline.WithAlpha(0.55));
        cairo_set_line_width(cr, std::max(1.0, outline * 0.45));
        cairo_stroke(cr);
    };
    face({{u0, v0, z0}, {u0, v1, z0}, {u0, v1, z1}, {u0, v0, z1}}, base);               // faces lower left
    face({{u0, v0, z0}, {u1, v0, z0}, {u1, v0, z1}, {u0, v0, z1}}, base.Darker(0.28));  // faces lower right
    face({{u0, v0, z1}, {u1, v0, z1}, {u1, v1, z1}, {u0, v1, z1}}, base.Lighter(0.16));
    // ...then the silhouette in the house's thick outline.
    cairo_new_path(cr);
    IsoPolygon(cr, iso, {{u0, v1, z0}, {u0, v0, z0}, {u1, v0, z0}, {u1, v0, z1}, {u1, v1, z1}, {u0, v1, z1}});
    StrokePath(cr, pal::Outline, outline);
    cairo_restore(cr);
}

void IsoCylinder(cairo_t* cr, const IsoView& iso, double u, double v, double z0, double z1, double radius,
                 const Color& base, double outline) {
    // The ground circle of radius r (cells) is an ellipse 2r*10*sqrt2 wide.
    const double rx = iso.px(radius * kCellHalfW * std::sqrt(2.0));
    const double ry = iso.px(radius * kCellHalfH * std::sqrt(2.0));
    Pt b = iso.P(u, v, z0), t = iso.P(u, v, z1);
    cairo_new_path(cr);
    cairo_move_to(cr, b.x - rx, t.y);
    cairo_line_to(cr, b.x - rx, b.y);
    // The unit arc is stretched to rx by ry only while the path is built; restoring before the
    // stroke keeps the outline evenly thick. Both radii must be nonzero, as cairo rejects a zero
    // scale.
    cairo_save(cr);
    cairo_translate(cr, b.x, b.y);
    cairo_scale(cr, rx, ry);
    // Running from pi down to 0 passes pi/2, which points down the screen, so this traces the near
    // half of the base.
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, b.x + rx, t.y);
    cairo_close_path(cr);
    FillOutlined(cr, LinearGradient(base, base.Darker(0.35), b.x - rx, 0, b.x + rx, 0), pal::Outline, outline);
    cairo_new_path(cr);
    Ellipse(cr, t.x, t.y, rx, ry);
    FillOutlined(cr, Solid(base.Lighter(0.18)), pal::Outline, outline);
}

void IsoFloorShadow(cairo_t* cr, const IsoView& iso, double u0, double v0, double u1, double v1, double alpha) {
    Pt c = iso.P((u0 + u1) / 2, (v0 + v1) / 2, 0);
    Pt l = iso.P(u0, v1, 0), r = iso.P(u1, v0, 0), bot = iso.P(u0, v0, 0), top = iso.P(u1, v1, 0);
    GroundShadow(cr, c.x, c.y, (r.x - l.x) * 0.55, (bot.y - top.y) * 0.55, alpha);
}

}  // namespace assetgen::world
