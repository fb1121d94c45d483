/*
 * Builds cairo paths for basic shapes, then paints them as fills, outlines, soft light and
 * finished widgets. The shape functions only add to the context's current path, so a caller
 * wanting a fresh shape clears the path first. A Fill is plain data until SetFill turns it into
 * the context's source. FillOutlined and StrokePath consume the path, while ShadeInside puts it
 * back for further painting. The path is not covered by cairo_save and cairo_restore, so the order
 * of building, preserving and consuming it matters throughout.
 */
#include <algorithm>
#include <cmath>

#include "toolkit/Toolkit.h"

namespace assetgen::tk {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the short side so opposite corners can't overlap: a 100 x 40 box
    // asked for r = 30 gets 20. Negative radii become square corners.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Without a new sub-path, cairo_arc would draw a line from the previous current point to the
    // first corner. The straight edges come from the same habit: each arc is joined to the one
    // before, and closing adds the top edge.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would put the cairo context into an error state that stops all later drawing
    // on it.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Undoes the scaling but keeps the path, so a later stroke has an even width instead of one
    // stretched by rx and ry.
    cairo_restore(cr);
}

void Polygon(cairo_t* cr, const std::vector<Pt>& pts) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void SmoothPath(cairo_t* cr, const std::vector<Pt>& p, bool closed) {
    const size_t n = p.size();
    // One point has no segment to draw; the current path is left as it was.
    if (n < 2) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    // Looks up a neighbour that may lie past either end. Closed curves wrap, with n added because
    // % keeps the sign: for n = 5, index -1 becomes 4. Open curves repeat their end point instead.
    auto at = [&](long i) -> const Pt& {
        if (closed) return p[((i % static_cast<long>(n)) + n) % n];
        return p[std::clamp<long>(i, 0, static_cast<long>(n) - 1)];
    };
    // Five points make five segments when closed, the last returning to the start, but four when
    // open.
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const Pt &p0 = at(i - 1), &p1 = at(i), &p2 = at(i + 1), &p3 = at(i + 2);
        // The Catmull-Rom tangent at p1 is (p2 - p0) / 2 and a Bézier handle is a third of the
        // tangent, hence the 6. With x values 0, 10, 20, 30 the handles fall at 13.33 and 16.67.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<Pt> pts;
    // Alternates outer and inner vertices half a point apart: 5 points give 10 vertices at 36
    // degree steps. Since y grows downwards, -M_PI / 2 puts the first tip straight up. A count of
    // zero or less yields no vertices, and Polygon then adds nothing.
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2) ? inner : outer;
        double a = rotation - M_PI / 2 + i * M_PI / points;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Polygon(cr, pts);
}

void Diamond(cairo_t* cr, double x, double y, double w, double h) {
    Polygon(cr, {{x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}});
}

void GhostPath(cairo_t* cr, double cx, double top, double width, double height, int waves, double sway) {
    const double r = width / 2;
    const double hy = top + r;
    const double bottom = top + height;
    // The hem is 1.18 times as wide as the head, so the drawn figure is wider than `width`, and
    // sway moves it further sideways.
    const double flare = r * 1.18;
    const double shift = sway * r * 0.45;
    // Keeps the division by waves below from hitting zero.
    waves = std::max(1, waves);
    cairo_new_sub_path(cr);
    // Runs from the left side over the top to the right side, so the flank that follows starts at
    // (cx + r, hy).
    cairo_arc(cr, cx, hy, r, M_PI, 2 * M_PI);
    // right flank down to the hem
    cairo_curve_to(cr, cx + r, hy + (bottom - hy) * 0.45, cx + flare + shift * 0.6, bottom - (bottom - hy) * 0.25,
                   cx + flare + shift, bottom);
    // scalloped hem, right to left: tips on the bottom line, arcs up between
    const double span = 2 * flare;
    const double step = span / waves;
    // Caps the scallop height by both wave width and body height. For width 100, height 120 and 4
    // waves, step is 29.5, so the choice is between 16.2 and 14.4, and lift is 14.4.
    const double lift = std::min(step * 0.55, height * 0.12);
    for (int i = 0; i < waves; ++i) {
        double xa = cx + flare + shift - i * step;
        double xb = xa - step;
        // Every second tip sits slightly higher so the hem looks less regular. After the last wave
        // xb equals cx - flare + shift, which is where the left flank begins.
        double tipY = bottom - ((i % 2) ? lift * 0.15 : 0.0);
        cairo_curve_to(cr, xa - step * 0.15, bottom - lift * 1.2, xb + step * 0.15, bottom - lift * 1.2, xb, tipY);
    }
    // left flank back up to the head
    cairo_curve_to(cr, cx - flare + shift * 0.6, bottom - (bottom - hy) * 0.25, cx - r, hy + (bottom - hy) * 0.45,
                   cx - r, hy);
    cairo_close_path(cr);
}

// ---------------------------------------------------------------- painting

Fill Solid(const Color& c) {
    Fill f;
    f.kind = Fill::Kind::Solid;
    f.a = f.b = c;
    return f;
}

Fill VGradient(const Color& top, const Color& bottom, double y0, double y1) {
    return LinearGradient(top, bottom, 0, y0, 0, y1);
}

Fill LinearGradient(const Color& a, const Color& b, double x0, double y0, double x1, double y1) {
    Fill f;
    f.kind = Fill::Kind::Linear;
    f.a = a;
    f.b = b;
    f.x0 = x0;
    f.y0 = y0;
    f.x1 = x1;
    f.y1 = y1;
    return f;
}

// The outer radius r1 comes before the inner r0 in the arguments, so that r0 can default to zero.
Fill RadialGradient(const Color& inner, const Color& outer, double cx, double cy, double r1, double r0) {
    Fill f;
    f.kind = Fill::Kind::Radial;
    f.a = inner;
    f.b = outer;
    f.x0 = cx;
    f.y0 = cy;
    f.r0 = r0;
    f.r1 = r1;
    return f;
}

void SetFill(cairo_t* cr, const Fill& f) {
    if (f.kind == Fill::Kind::Solid) {
        SetColor(cr, f.a);
        return;
    }
    // Gradient coordinates are in the context's user space, not relative to the shape. For radial
    // fills the outer radius is kept just above the inner one, so the two circles never coincide.
    cairo_pattern_t* pat = f.kind == Fill::Kind::Linear
                               ? cairo_pattern_create_linear(f.x0, f.y0, f.x1, f.y1)
                               : cairo_pattern_create_radial(f.x0, f.y0, f.r0, f.x0, f.y0, std::max(f.r1, f.r0 + 1e-3));
    cairo_pattern_add_color_stop_rgba(pat, 0, f.a.r, f.a.g, f.a.b, f.a.a);
    cairo_pattern_add_color_stop_rgba(pat, 1, f.b.r, f.b.g, f.b.b, f.b.a);
    cairo_set_source(cr, pat);
    // The context holds its own reference to the pattern, so this releases only ours.
    cairo_pattern_destroy(pat);
}

// A size of 256 gives 7.68; 40 would give 1.2 and is raised to 2, while 512 would give 15.36 and
// is held at 14.
double OutlineWidth(double size) { return std::clamp(size * 0.03, 2.0, 14.0); }

void FillOutlined(cairo_t* cr, const Fill& fill, const Color& outline, double width) {
    SetFill(cr, fill);
    if (width > 0) {
        // The stroke still needs the path, so it must survive the fill. The stroke is centred on
        // the edge, so half its width covers the fill.
        cairo_fill_preserve(cr);
        StrokePath(cr, outline, width);
    } else {
        cairo_fill(cr);
    }
}

void StrokePath(cairo_t* cr, const Color& c, double width) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    SetColor(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void OutlinedLine(cairo_t* cr, const std::vector<Pt>& pts, const Color& c, double width, const Color& outline,
                  double outlineWidth) {
    if (pts.size() < 2) return;
    // StrokePath clears the path, so each of the two strokes needs it traced again.
    auto trace = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    };
    if (outlineWidth > 0) {
        trace();
        // With width 10 and outlineWidth 6 the dark stroke is 16 wide, leaving 3 showing on either
        // side.
        StrokePath(cr, outline, width + outlineWidth);
    }
    trace();
    StrokePath(cr, c, width);
}

void ShadeInside(cairo_t* cr, double depth, double light, double dark) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // Empty or flat paths have no inside to shade and are left in place.
    if (x1 <= x0 || y1 <= y0) return;
    // The ring loop replaces the current path, so a copy is kept to redraw from and to hand back
    // at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // broad body shading: lit from the upper left
    cairo_pattern_t* pat = cairo_pattern_create_linear(x0, y0, x0 + (x1 - x0) * 0.35, y1);
    cairo_pattern_add_color_stop_rgba(pat, 0.0, 1, 1, 1, light * 0.6);
    cairo_pattern_add_color_stop_rgba(pat, 0.45, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(pat, 0.7, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(pat, 1.0, 0.05, 0.0, 0.1, dark);
    cairo_set_source(cr, pat);
    cairo_paint(cr);
    cairo_pattern_destroy(pat);
    // a soft inner rim of shadow, stronger at the bottom right
    if (depth > 0) {
        const int rings = 6;
        for (int i = 0; i < rings; ++i) {
            // Strokes are centred on the edge and the clip hides their outer half, so each reaches
            // depth * t inwards. At depth 12 they reach 2, 4, up to 12, and their overlap makes
            // the shade densest at the edge.
            double t = (i + 1.0) / rings;
            cairo_new_path(cr);
            cairo_append_path(cr, path);
            cairo_set_line_width(cr, depth * 2 * t);
            cairo_set_source_rgba(cr, 0.08, 0.02, 0.14, dark * 0.12);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, const Color& c) {
    if (radius <= 0) return;
    cairo_save(cr);
    cairo_pattern_t* pat = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    const int stops = 8;
    for (int i = 0; i <= stops; ++i) {
        double t = static_cast<double>(i) / stops;
        // Squared falloff: halfway out only a quarter of the alpha is left, so 0.8 becomes 0.2.
        double a = c.a * (1 - t) * (1 - t);
        cairo_pattern_add_color_stop_rgba(pat, t, c.r, c.g, c.b, a);
    }
    cairo_set_source(cr, pat);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    cairo_restore(cr);
}

void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling a unit circle stretches its radial gradient too, which gives the oval fade.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* pat = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(pat, 0, 0.05, 0.02, 0.1, alpha);
    cairo_pattern_add_color_stop_rgba(pat, 0.6, 0.05, 0.02, 0.1, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(pat, 1, 0.05, 0.02, 0.1, 0);
    cairo_set_source(cr, pat);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- widgets

void ButtonFrame(cairo_t* cr, double x, double y, double w, double h, const ButtonStyle& s) {
    const double shortSide = std::min(w, h);
    const double ow = s.outlineWidth >= 0 ? s.outlineWidth : OutlineWidth(shortSide);
    const double r = s.radius >= 0 ? s.radius : shortSide * 0.22;
    // Half the outline lies outside the plate's edge; the extra unit leaves a margin. With ow = 6
    // the inset is 4.
    const double in = ow / 2 + 1;
    const double bx = x + in, by = y + in, bw = w - 2 * in, bh = h - 2 * in;
    cairo_new_path(cr);
    RoundedRect(cr, bx, by, bw, bh, r);
    SetFill(cr, VGradient(s.face, s.faceBottom, by, by + bh));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // darker lip along the bottom so the plate reads as raised
    cairo_new_path(cr);
    // Extends r below the plate so the lip's own lower corners are clipped away and the plate's
    // curve shows.
    RoundedRect(cr, bx, by + bh * 0.78, bw, bh * 0.22 + r, r);
    SetColor(cr, s.faceBottom.Darker(0.35).WithAlpha(0.55));
    cairo_fill(cr);
    // gloss on the upper half
    cairo_new_path(cr);
    RoundedRect(cr, bx + ow * 0.8, by + ow * 0.6, bw - ow * 1.6, bh * 0.46, std::max(0.0, r - ow * 0.7));
    SetFill(cr, VGradient(s.rim.WithAlpha(0.45), s.rim.WithAlpha(0.0), by, by + bh * 0.5));
    cairo_fill(cr);
    cairo_restore(cr);
    // thin light bevel just inside the outline
    cairo_new_path(cr);
    RoundedRect(cr, bx + ow * 0.9, by + ow * 0.9, bw - ow * 1.8, bh - ow * 1.8, std::max(0.0, r - ow * 0.9));
    cairo_save(cr);
    cairo_set_line_width(cr, std::max(1.0, ow * 0.35));
    SetFill(cr, VGradient(s.rim.WithAlpha(0.7), s.rim.WithAlpha(0.05), by, by + bh));
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Outlined last, so the stroke covers the edges of the face, lip and gloss.
    RoundedRect(cr, bx, by, bw, bh, r);
    StrokePath(cr, s.outline, ow);
}

void Panel(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& face, const Color& edge,
           double outlineWidth) {
    const double in = outlineWidth / 2 + 1;
    cairo_new_path(cr);
    RoundedRect(cr, x + in, y + in, w - 2 * in, h - 2 * in, radius);
    SetFill(cr, VGradient(face.Lighter(0.06), face.Darker(0.15), y, y + h));
    cairo_fill_preserve(cr);
    StrokePath(cr, edge, outlineWidth);
    cairo_new_path(cr);
    RoundedRect(cr, x + in + outlineWidth, y + in + outlineWidth, w - 2 * (in + outlineWidth),
                h - 2 * (in + outlineWidth), std::max(0.0, radius - outlineWidth));
    // The inner line fades with the face: a face alpha of 0.8 gives 0.2.
    StrokePath(cr, pal::Lavender.WithAlpha(0.25 * face.a), std::max(1.0, outlineWidth * 0.3));
}

}  // namespace assetgen::tk
