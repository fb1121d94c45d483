// Furniture: one picture per prop, built in the isometric view on the
// prop's footprint (u along its columns, v along its rows, from the anchor
// cell's front corner). Pieces that lean on a wall put their backs to it:
// "1X1LW" and "2X1UW" against the RowWall at v = 1, "3X1LWallR" against the
// ColWalls at u = 1.
#include <algorithm>
#include <cmath>

#include "world/PersonRig.h"
#include "world/WorldArt.h"

namespace assetgen::world {

using namespace tk;

namespace {

// Carries what a piece needs while it draws. It is built afresh for each paint call in
// FurnitureTable and holds the PropCanvas by reference, so it must not be kept after that call.
// Pieces give u and v in cells and z in height units, while ow and every stroke width or radius
// handed to cairo is in pixels, hence the many factors of iso.scale.
struct Ctx {
    cairo_t* cr;
    const PropCanvas& pc;
    double ow;
    const IsoView& iso() const { return pc.iso; }
    // How tall something standing at (u, v) may be before it leaves the
    // picture: the catalogue's Height bounds what we can show.
    double Headroom(double u, double v) const {
        double topY = pc.iso.oy / pc.iso.scale;  // world y of the picture's top above the anchor
        // Points further back sit higher on screen and have less room above them: each cell of u +
        // v beyond 1 costs kCellHalfH, and the cell centre (0.5, 0.5) costs nothing. With topY at
        // 20, the point (0.7, 0.7) gets 20 - 0.4 * kCellHalfH - 0.3. The lower bound of 0.5
        // applies before callers take off their own allowances.
        return std::max(0.5, topY - kCellHalfH * (u + v - 1) - 0.3);
    }
};

// Nothing sorts by depth: a later box simply paints over an earlier one, so the order of calls
// inside each piece decides what hides what. Reordering them changes the picture even when no
// coordinate changes.
void Box(const Ctx& c, V3 lo, V3 hi, const Color& col) { IsoBox(c.cr, c.iso(), lo, hi, col, c.ow); }

// Legs under a top: four thin posts.
void Legs(const Ctx& c, double u0, double v0, double u1, double v1, double h, double inset, const Color& col) {
    // The inset is measured to the centre of a post, and a post reaches 0.05 to either side of it.
    // For a table top starting at u = 0.25 with an inset of 0.15, the first post spans 0.35 to
    // 0.45.
    for (double u : {u0 + inset, u1 - inset})
        for (double v : {v0 + inset, v1 - inset}) {
            double s = 0.05;
            Box(c, {u - s, v - s, 0}, {u + s, v + s, h}, col);
        }
}

// Here z is the surface the candle stands on and h the length of the wax alone. The flame reaches
// about 1.05 units above the wax (0.55 to its centre plus 0.5), so a caller working out its
// headroom must allow for more than h.
void Candle(const Ctx& c, double u, double v, double z, double h = 1.6) {
    const IsoView& iso = c.iso();
    Pt b = iso.P(u, v, z), t = iso.P(u, v, z + h);
    OutlinedLine(c.cr, {b, t}, pal::Moon, iso.scale * 0.5, pal::Outline, iso.scale * 0.5 + c.ow);
    // The halo goes down before the flame, otherwise it would wash over the bright core.
    Glow(c.cr, t.x, t.y - iso.scale * 0.6, iso.scale * 2.2, pal::Candle.WithAlpha(0.55));
    cairo_new_path(c.cr);
    Ellipse(c.cr, t.x, t.y - iso.scale * 0.55, iso.scale * 0.28, iso.scale * 0.5);
    SetColor(c.cr, pal::MoonGlow);
    cairo_fill(c.cr);
}

// ---------------------------------------------------------------- pieces

void FloorLamp(const Ctx& c) {
    const IsoView& iso = c.iso();
    IsoFloorShadow(c.cr, iso, 0.25, 0.25, 0.75, 0.75, 0.35);
    for (int k = 0; k < 3; ++k) {  // a tripod foot
        double a = k * 2 * M_PI / 3 + 0.5;
        OutlinedLine(c.cr, {iso.P(0.5 + 0.22 * std::cos(a), 0.5 + 0.22 * std::sin(a), 0), iso.P(0.5, 0.5, 2.5)},
                     pal::WoodDark, iso.scale * 0.35, pal::Outline, iso.scale * 0.35 + c.ow);
    }
    // The room is asked for at (0.7, 0.7) although the lamp stands at (0.5, 0.5), which yields a
    // slightly smaller height and keeps the wide shade clear of the top edge. The pole, shade and
    // glow below all hang from this h, so a low picture shortens the pole and leaves the shade its
    // full size.
    double h = std::min(20.0, c.Headroom(0.7, 0.7) - 1);
    OutlinedLine(c.cr, {iso.P(0.5, 0.5, 2.5), iso.P(0.5, 0.5, h - 3)}, pal::GoldDeep, iso.scale * 0.35, pal::Outline,
                 iso.scale * 0.35 + c.ow);
    // The shade covers h - 4.5 to h while the pole ends at h - 3, so the end of the pole is hidden
    // inside it. Drawing the shade after the pole is what makes that work.
    Pt a = iso.P(0.5, 0.5, h - 4.5), b = iso.P(0.5, 0.5, h);
    Glow(c.cr, a.x, a.y, iso.scale * 7, pal::Candle.WithAlpha(0.35));
    const double r0 = iso.scale * 3.4, r1 = iso.scale * 1.9;  // a fringed shade
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, a.x - r0, a.y);
    cairo_line_to(c.cr, b.x - r1, b.y);
    cairo_line_to(c.cr, b.x + r1, b.y);
    cairo_line_to(c.cr, a.x + r0, a.y);
    cairo_curve_to(c.cr, a.x + r0, a.y + r0 * 0.35, a.x - r0, a.y + r0 * 0.35, a.x - r0, a.y);
    FillOutlined(c.cr, LinearGradient(pal::Candle, pal::CandleDeep.Darker(0.2), a.x - r0, 0, a.x + r0, 0), pal::Outline,
                 c.ow);
    // Nine threads follow the sagging hem on a parabola. The middle one starts 0.3 * r0 below the
    // rim less 0.2 units, about 0.82 units, just above the lowest point of the curve at about
    // 0.89. At k = 4 the factor is 1 - 16/20 = 0.2, so the outer threads start almost level with
    // the rim.
    for (int k = -4; k <= 4; ++k) {
        double x = a.x + k * r0 / 4.6, y = a.y + r0 * 0.3 * (1 - (k * k) / 20.0);
        cairo_new_path(c.cr);
        cairo_move_to(c.cr, x, y - iso.scale * 0.2);
        cairo_line_to(c.cr, x, y + iso.scale * 0.7);
        StrokePath(c.cr, pal::Dusk, iso.scale * 0.25);
    }
}

// Four boxes are stacked from the floor up, each covering the top of the one below. The plinth and
// the hood have fixed heights and the trunk between them takes up whatever is left: at the full
// height of 19 it runs from 2 to 13.5, and the hood from there to 18.4.
void GrandfatherClock(const Ctx& c) {
    const IsoView& iso = c.iso();
    // back against the wall at v = 1, face looking down to the right
    const double u0 = 0.22, u1 = 0.78, v0 = 0.5, v1 = 0.92;
    // Measured at the far corner of the case, the point with the least room above it.
    double h = std::min(19.0, c.Headroom(u1, v1) - 0.8);
    IsoFloorShadow(c.cr, iso, u0, v0, u1, v1, 0.4);
    Box(c, {u0, v0, 0}, {u1, v1, 2.0}, pal::WoodDark);
    Box(c, {u0 + 0.06, v0 + 0.05, 2.0}, {u1 - 0.06, v1 - 0.02, h - 5.5}, pal::Wood);
    Box(c, {u0 - 0.02, v0 - 0.03, h - 5.5}, {u1 + 0.02, v1, h - 0.6}, pal::WoodDark.Lighter(0.1));
    Box(c, {u0 + 0.05, v0 + 0.02, h - 0.6}, {u1 - 0.05, v1, h}, pal::WoodDark);
    // the face on the front (v = v0 - 0.03)
    Pt f = iso.P((u0 + u1) / 2, v0 - 0.03, h - 3.0);
    // The dial lies in the plane of the hood, which stands out further than the trunk, and its
    // centre at h - 3 is close to the middle of the hood. If the hood's depth or height changes,
    // the dial has to move with it.
    cairo_new_path(c.cr);
    Ellipse(c.cr, f.x, f.y, iso.scale * 2.1, iso.scale * 2.3);
    FillOutlined(c.cr, Solid(pal::Paper), pal::Outline, c.ow * 0.8);
    cairo_new_path(c.cr);  // hands stopped at a quarter to midnight
    cairo_move_to(c.cr, f.x, f.y);
    cairo_line_to(c.cr, f.x - iso.scale * 1.4, f.y - iso.scale * 0.2);
    // The second move starts a separate subpath, so both hands are drawn by the one stroke below
    // without a line joining their tips.
    cairo_move_to(c.cr, f.x, f.y);
    cairo_line_to(c.cr, f.x + iso.scale * 0.1, f.y - iso.scale * 1.8);
    StrokePath(c.cr, pal::Ink, iso.scale * 0.3);
    // the pendulum window
    std::vector<V3> win = {{u0 + 0.14, v0 + 0.04, 4},
                           {u1 - 0.14, v0 + 0.04, 4},
                           {u1 - 0.14, v0 + 0.04, h - 7},
                           {u0 + 0.14, v0 + 0.04, h - 7}};
    // The window sits 0.01 cells in front of the trunk's face. Its top follows h while its bottom
    // stays at 4, so at full height it spans 4 to 12, with the pendulum hung from 11.7 down to its
    // bob at 6.
    IsoFace(c.cr, iso, win, Hex(0x1a1020), c.ow * 0.6);
    Pt pend = iso.P((u0 + u1) / 2 + 0.05, v0 + 0.04, 6.0);
    Pt top = iso.P((u0 + u1) / 2, v0 + 0.04, h - 7.3);
    // The last term is a whole pixel rather than a share of the scale, so this outline stays
    // equally thin at every picture size.
    OutlinedLine(c.cr, {top, pend}, pal::Gold, iso.scale * 0.2, pal::Outline, iso.scale * 0.2 + 1);
    cairo_new_path(c.cr);
    cairo_arc(c.cr, pend.x, pend.y, iso.scale * 0.8, 0, 2 * M_PI);
    FillOutlined(c.cr, Solid(pal::Gold), pal::Outline, c.ow * 0.5);
}

void RoundTable(const Ctx& c) {
    // a seance table: a round cloth-covered top, a crystal ball, candles
    const IsoView& iso = c.iso();
    const double cu = c.pc.foot.cols / 2.0, cv = c.pc.foot.rows / 2.0;
    // The factors come to 0.45 of the shorter side. On a 2 by 2 footprint R is 0.9, so the cloth
    // spans 0.1 to 1.9 and keeps a small border within the footprint.
    const double R = 0.72 * std::min(c.pc.foot.cols, c.pc.foot.rows) / 2.0 * 1.25;
    // The far point of the round top lies on the diagonal, at R / sqrt(2) along each axis, hence
    // the 0.7. The 2.5 is held back for what stands on the table.
    double h = std::min(6.0, c.Headroom(cu + R * 0.7, cv + R * 0.7) - 2.5);
    IsoFloorShadow(c.cr, iso, cu - R, cv - R, cu + R, cv + R, 0.45);
    IsoCylinder(c.cr, iso, cu, cv, 0, h, R, Hex(0x4a2040), c.ow);
    // scalloped hem of the cloth
    const double rx = iso.px(R * kCellHalfW * std::sqrt(2.0)), ry = iso.px(R * kCellHalfH * std::sqrt(2.0));
    Pt b = iso.P(cu, cv, 0.4);
    // A floor circle of radius R becomes an ellipse on screen with half-axes rx and ry, because u
    // - v and u + v each vary by R * sqrt(2) around it. The nine half-discs sit on its front half
    // at 10, 30 and so on up to 170 degrees; screen y grows downwards, so a positive sine means
    // nearer to the viewer.
    for (int k = 0; k < 9; ++k) {
        double a = M_PI * (k + 0.5) / 9;
        cairo_new_path(c.cr);
        cairo_arc(c.cr, b.x + rx * std::cos(a), b.y + ry * std::sin(a), iso.scale * 0.7, 0, M_PI);
        FillOutlined(c.cr, Solid(pal::Gold.Darker(0.2)), pal::Outline, c.ow * 0.4);
    }
    Pt t = iso.P(cu, cv, h);
    cairo_new_path(c.cr);
    cairo_arc(c.cr, t.x, t.y - iso.scale * 2.0, iso.scale * 2.2, 0, 2 * M_PI);
    Glow(c.cr, t.x, t.y - iso.scale * 2.0, iso.scale * 5, pal::Ecto.WithAlpha(0.45));
    cairo_new_path(c.cr);
    cairo_arc(c.cr, t.x, t.y - iso.scale * 2.0, iso.scale * 2.2, 0, 2 * M_PI);
    FillOutlined(
        c.cr,
        RadialGradient(pal::EctoGlow, pal::EctoDeep, t.x - iso.scale * 0.7, t.y - iso.scale * 2.7, iso.scale * 2.6),
        pal::Outline, c.ow);
    // The stand is painted over the bottom of the ball, so the ball seems to sit in it. The ball's
    // lowest point is 0.2 units below the stand's centre, which the stand's half-height of 0.6
    // covers.
    cairo_new_path(c.cr);
    Ellipse(c.cr, t.x, t.y, iso.scale * 1.6, iso.scale * 0.6);
    FillOutlined(c.cr, Solid(pal::GoldDeep), pal::Outline, c.ow * 0.6);
    // Both candles stand nearer to the viewer than the centre of the table, so they come after the
    // ball.
    Candle(c, cu - R * 0.5, cv + R * 0.1, h);
    Candle(c, cu + R * 0.2, cv - R * 0.5, h);
}

void FourPosterBed(const Ctx& c) {
    const IsoView& iso = c.iso();
    const double U = c.pc.foot.cols, V = c.pc.foot.rows;
    const double u0 = 0.15, v0 = 0.15, u1 = U - 0.15, v1 = V - 0.15;
    // The far corner sets the height for all four posts, so the canopy stays level and inside the
    // picture.
    double post = std::min(14.0, c.Headroom(u1, v1) - 0.6);
    IsoFloorShadow(c.cr, iso, u0, v0, u1, v1, 0.45);
    // posts at the back first, then the frame, mattress, then the front posts
    auto postAt = [&](double u, double v) {
        Box(c, {u - 0.07, v - 0.07, 0}, {u + 0.07, v + 0.07, post}, pal::WoodDark);
    };
    postAt(u1 - 0.05, v1 - 0.05);
    postAt(u0 + 0.05, v1 - 0.05);
    postAt(u1 - 0.05, v0 + 0.05);
    // headboard against the far side (v1)
    Box(c, {u0 + 0.1, v1 - 0.22, 0}, {u1 - 0.1, v1 - 0.08, 7.5}, pal::WoodDark.Lighter(0.1));
    // Bedding is layered from the bottom up: the frame to 2.8, the mattress to 4.0, then the
    // coverlet. The coverlet is 0.03 wider than the mattress on each side and 0.3 higher, so it
    // appears to wrap over the edge.
    Box(c, {u0 + 0.1, v0 + 0.1, 0.6}, {u1 - 0.1, v1 - 0.22, 2.8}, pal::Wood);
    Box(c, {u0 + 0.15, v0 + 0.15, 2.8}, {u1 - 0.15, v1 - 0.25, 4.0}, pal::Moon.Darker(0.1));
    // a deep red coverlet over the front two thirds, pillows at the head
    Box(c, {u0 + 0.12, v0 + 0.12, 3.0}, {u1 - 0.12, v0 + (v1 - v0) * 0.68, 4.3}, pal::BloodDeep.Lighter(0.1));
    // The pillows lie beyond the end of the coverlet. On a bed three cells long the coverlet ends
    // at about v = 1.99 and the pillows are centred at 2.3.
    for (double u : {u0 + (u1 - u0) * 0.28, u0 + (u1 - u0) * 0.72}) {
        Pt p = iso.P(u, v1 - 0.55, 4.6);
        cairo_new_path(c.cr);
        Ellipse(c.cr, p.x, p.y, iso.scale * 4.2, iso.scale * 1.6);
        FillOutlined(c.cr, Solid(pal::Moon), pal::Outline, c.ow);
    }
    // This is the corner nearest to the viewer. Drawn with the other posts, it would be covered by
    // the frame and the coverlet.
    postAt(u0 + 0.05, v0 + 0.05);
    // the canopy rails and drapes
    std::vector<V3> rail = {{u0, v0, post}, {u1, v0, post}, {u1, v1, post}, {u0, v1, post}, {u0, v0, post}};
    std::vector<Pt> pts;
    for (auto& p : rail) pts.push_back(iso.P(p));
    OutlinedLine(c.cr, pts, pal::WoodDark, iso.scale * 0.5, pal::Outline, iso.scale * 0.5 + c.ow);
    // Only the two ends of the front rail get a drape. The control points lie 6 units below the
    // rail, but the curve goes just three quarters of the way towards them, so the cloth hangs 4.5
    // units.
    for (auto [u, v] : {std::pair{u0, v0}, std::pair{u1, v0}}) {
        Pt top = iso.P(u, v, post), bot = iso.P(u, v, post - 6);
        cairo_new_path(c.cr);
        cairo_move_to(c.cr, top.x - iso.scale * 1.2, top.y);
        cairo_curve_to(c.cr, bot.x - iso.scale * 1.5, bot.y, bot.x + iso.scale * 1.5, bot.y, top.x + iso.scale * 1.2,
                       top.y);
        cairo_close_path(c.cr);
        FillOutlined(c.cr, Solid(pal::Plum.Lighter(0.1)), pal::Outline, c.ow * 0.8);
    }
}

void Sofa(const Ctx& c) {
    // a tufted leather sofa along the rows, sitting towards the lower left
    const IsoView& iso = c.iso();
    const double U = c.pc.foot.cols, V = c.pc.foot.rows;
    const double u0 = 0.2, u1 = U - 0.25, v0 = 0.12, v1 = V - 0.12;
    double back = std::min(8.0, c.Headroom(u1, v1) - 0.3);
    IsoFloorShadow(c.cr, iso, u0, v0, u1, v1, 0.45);
    const Color leather = Hex(0x6a2030);
    // The parts go from far to near: back rest, far arm, seat, cushions, and the near arm after
    // the loop so that it covers the cushion ends.
    Box(c, {u1 - 0.35, v0, 0.6}, {u1, v1, back}, leather.Darker(0.1));  // back rest
    Box(c, {u0, v1 - 0.3, 0.6}, {u1, v1, 5.0}, leather);                // far arm
    Box(c, {u0, v0 + 0.3, 0.6}, {u1 - 0.35, v1 - 0.3, 3.2}, leather.Lighter(0.05));
    // cushions, tufted with buttons
    int n = std::max(2, int(std::round((v1 - v0 - 0.6) / 0.8)));
    // The seat between the arms is shared out evenly with at least two cushions. A three-cell sofa
    // leaves 2.16, and 2.16 / 0.8 rounds to 3 cushions at a spacing of 0.72; two cells leave 1.16,
    // which would round to 1 and is raised to 2. The 0.03 taken off each is the visible seam.
    for (int k = 0; k < n; ++k) {
        double a = v0 + 0.3 + k * (v1 - v0 - 0.6) / n, b = a + (v1 - v0 - 0.6) / n - 0.03;
        Box(c, {u0 + 0.05, a, 3.2}, {u1 - 0.4, b, 4.1}, leather.Lighter(0.12));
        // The buttons sit 0.01 in front of the back rest. At the full height of 8 they are at 4.4
        // and 6.4, clear of the cushion tops at 4.1; a much lower back would bring them down
        // behind the seat line.
        for (double z : {back * 0.55, back * 0.8}) {
            Pt p = iso.P(u1 - 0.36, (a + b) / 2, z);
            cairo_new_path(c.cr);
            cairo_arc(c.cr, p.x, p.y, iso.scale * 0.28, 0, 2 * M_PI);
            SetColor(c.cr, leather.Darker(0.5));
            cairo_fill(c.cr);
        }
    }
    Box(c, {u0, v0, 0.6}, {u1, v0 + 0.3, 5.0}, leather);  // near arm
    for (auto [u, v] : {std::pair{u0 + 0.1, v0 + 0.1}, std::pair{u0 + 0.1, v1 - 0.1}})
        IsoCylinder(c.cr, iso, u, v, 0, 0.6, 0.06, pal::Gold, c.ow * 0.6);
}

void Coffin(const Ctx& c) {
    const IsoView& iso = c.iso();
    const double U = c.pc.foot.cols;
    const double h = std::min(2.4, c.Headroom(U - 0.2, 0.8) - 0.2);
    // a six-sided box along the columns, widest at the shoulders
    auto ring = [&](double z, double grow) {
        const double cv = 0.5;
        return std::vector<V3>{{0.15, cv - 0.18 - grow, z},     {0.65, cv - 0.33 - grow, z},
                               {U - 0.12, cv - 0.22 - grow, z}, {U - 0.12, cv + 0.22 + grow, z},
                               {0.65, cv + 0.33 + grow, z},     {0.15, cv + 0.18 + grow, z}};
    };
    IsoFloorShadow(c.cr, iso, 0.1, 0.1, U - 0.1, 0.9, 0.45);
    auto base = ring(0, 0), top = ring(h, 0.02);
    std::vector<Pt> outline;
    for (auto& p : base) outline.push_back(iso.P(p));
    for (auto& p : top) outline.push_back(iso.P(p));
    // the sides as one outlined silhouette, then the lid
    std::sort(outline.begin(), outline.end(), [](Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Pt> hull(2 * outline.size());
    size_t k = 0;
    auto cross = [](Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // The first pass builds one side of the hull from left to right. A non-positive cross product
    // means the last corner does not turn outwards, so it is dropped; the equals sign also removes
    // duplicates and points on a straight edge.
    for (size_t i = 0; i < outline.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], outline[i]) <= 0) --k;
        hull[k++] = outline[i];
    }
    // The second pass returns from right to left over the other side. The bound t keeps it from
    // removing corners of the first side. Each side adds at most one entry per point, so twice the
    // point count is enough storage.
    for (size_t i = outline.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], outline[i - 1]) <= 0) --k;
        hull[k++] = outline[i - 1];
    }
    // The return pass ends on the point it started from, so the last entry repeats the first and
    // is cut off.
    hull.resize(k - 1);
    cairo_new_path(c.cr);
    Polygon(c.cr, hull);
    FillOutlined(c.cr, Solid(pal::WoodDark), pal::Outline, c.ow);
    cairo_new_path(c.cr);
    IsoPolygon(c.cr, iso, top);
    Pt a = iso.P(0.2, 0.5, h), b = iso.P(U, 0.5, h);
    FillOutlined(c.cr, LinearGradient(pal::Wood.Lighter(0.1), pal::WoodDark, a.x, a.y, b.x, b.y), pal::Outline, c.ow);
    // a brass cross on the lid
    Pt m = iso.P(U * 0.55, 0.5, h + 0.05);
    // The cross lies along the columns in proportion to the length. On a two-cell coffin the long
    // bar runs from u = 0.7 to 1.6 and the short one crosses it at 0.9.
    OutlinedLine(c.cr, {iso.P(U * 0.35, 0.5, h), iso.P(U * 0.8, 0.5, h)}, pal::Gold, iso.scale * 0.4, pal::Outline,
                 iso.scale * 0.4 + c.ow);
    OutlinedLine(c.cr, {iso.P(U * 0.45, 0.32, h), iso.P(U * 0.45, 0.68, h)}, pal::Gold, iso.scale * 0.4, pal::Outline,
                 iso.scale * 0.4 + c.ow);
    (void)m;
}

void ChaiseLongue(const Ctx& c) {
    const IsoView& iso = c.iso();
    const double V = c.pc.foot.rows;
    const Color velvet = pal::Violet.Darker(0.2);
    IsoFloorShadow(c.cr, iso, 0.15, 0.1, 0.85, V - 0.1, 0.4);
    double back = std::min(7.5, c.Headroom(0.8, V - 0.1) - 0.3);
    // Legs come first and stop at 1.0, where the upholstery begins, so the boxes drawn next close
    // over their tops.
    for (double v : {0.25, V - 0.25})
        for (double u : {0.25, 0.75}) IsoCylinder(c.cr, iso, u, v, 0, 1.0, 0.05, pal::GoldDeep, c.ow * 0.6);
    Box(c, {0.2, V - 0.45, 1.0}, {0.8, V - 0.1, back}, velvet.Darker(0.1));  // the raised end
    Box(c, {0.2, 0.15, 1.0}, {0.8, V - 0.45, 3.0}, velvet);
    // This back stands on the seat, whose top is at 3.0, and therefore has to follow it.
    Box(c, {0.65, 0.4, 3.0}, {0.8, V - 0.45, 5.0}, velvet.Darker(0.05));  // a low back along the far side
    Pt p = iso.P(0.45, V - 0.7, 3.9);
    cairo_new_path(c.cr);
    Ellipse(c.cr, p.x, p.y, iso.scale * 2.6, iso.scale * 1.2);
    FillOutlined(c.cr, Solid(pal::Gold), pal::Outline, c.ow);  // a bolster cushion
}

void Piano(const Ctx& c) {
    const IsoView& iso = c.iso();
    const double U = c.pc.foot.cols;
    const double v0 = 0.4, v1 = 0.92;
    // The 2.5 taken off covers the lid, 0.6 thick, and the candles on it, whose wax is 1.8 long.
    double h = std::min(13.0, c.Headroom(U - 0.05, v1) - 2.5);
    IsoFloorShadow(c.cr, iso, 0.05, v0 - 0.2, U - 0.05, v1, 0.45);
    const Color lacquer = Hex(0x1e1624);
    Box(c, {0.05, v0, 0}, {U - 0.05, v1, h}, lacquer);
    Box(c, {0.0, v0 - 0.05, h}, {U, v1 + 0.02, h + 0.6}, lacquer.Lighter(0.1));
    // the keyboard shelf sticking out towards us, white keys, black keys
    Box(c, {0.12, v0 - 0.32, 6.0}, {U - 0.12, v0, 6.9}, lacquer.Lighter(0.05));
    std::vector<V3> keys = {
        {0.16, v0 - 0.3, 6.9}, {U - 0.16, v0 - 0.3, 6.9}, {U - 0.16, v0 - 0.05, 6.9}, {0.16, v0 - 0.05, 6.9}};
    IsoFace(c.cr, iso, keys, pal::Moon, c.ow * 0.5);
    // The white keys are one pale strip divided into 22 steps, and only black keys are drawn on
    // it. Skipping k = 3, 7, 10, 14 and so on leaves the familiar groups of two and three: 1 and
    // 2, then 4, 5 and 6, then 8 and 9. The loop starts at 1 so that no black key falls on the
    // left edge.
    for (int k = 1; k < 22; ++k) {
        if (k % 7 == 3 || k % 7 == 0) continue;
        double u = 0.16 + k * (U - 0.32) / 22;
        Pt a = iso.P(u, v0 - 0.05, 6.95), b = iso.P(u, v0 - 0.18, 6.95);
        cairo_new_path(c.cr);
        cairo_move_to(c.cr, a.x, a.y);
        cairo_line_to(c.cr, b.x, b.y);
        StrokePath(c.cr, pal::Outline, iso.scale * 0.35);
    }
    // music stand and a candelabra on top
    std::vector<V3> sheet = {
        {0.6, v0 - 0.01, 7.6}, {U - 0.6, v0 - 0.01, 7.6}, {U - 0.6, v0 + 0.05, 10.2}, {0.6, v0 + 0.05, 10.2}};
    IsoFace(c.cr, iso, sheet, pal::Paper, c.ow * 0.6);
    for (double u : {0.3, 0.45, 0.6}) Candle(c, u, (v0 + v1) / 2, h + 0.6, 1.8);
    // carved legs
    for (double u : {0.2, U - 0.2}) Box(c, {u - 0.08, v0 - 0.3, 0}, {u + 0.08, v0 - 0.2, 6.0}, lacquer.Lighter(0.15));
}

void Pew(const Ctx& c) {
    const IsoView& iso = c.iso();
    const double V = c.pc.foot.rows;
    const Color oak = pal::Wood.Darker(0.1);
    double back = std::min(9.0, c.Headroom(0.85, V - 0.1) - 0.3);
    IsoFloorShadow(c.cr, iso, 0.2, 0.1, 0.85, V - 0.1, 0.4);
    Box(c, {0.72, 0.12, 0}, {0.84, V - 0.12, back}, oak.Darker(0.1));  // the back, facing down-left
    Box(c, {0.25, 0.15, 2.6}, {0.72, V - 0.15, 3.2}, oak);             // the seat
    // Each v is the near edge of an end panel 0.1 thick, so the second panel finishes at V - 0.12,
    // flush with the back. Taking the smaller height keeps the ends from rising above a back that
    // was lowered to fit.
    for (double v : {0.12, V - 0.22})                                  // carved ends
        Box(c, {0.22, v, 0}, {0.84, v + 0.1, std::min(back, 5.5)}, oak.Lighter(0.08));
    // a hymn book left on the seat
    std::vector<V3> book = {
        {0.35, V * 0.4, 3.25}, {0.55, V * 0.4, 3.25}, {0.55, V * 0.4 + 0.25, 3.25}, {0.35, V * 0.4 + 0.25, 3.25}};
    IsoFace(c.cr, iso, book, pal::BloodDeep, c.ow * 0.6);
}

void Bookshelf(const Ctx& c) {
    // against the ColWalls at u = 1, shelves facing the lower left
    const IsoView& iso = c.iso();
    const double V = c.pc.foot.rows;
    const double u0 = 0.5, u1 = 0.95;
    double h = std::min(18.0, c.Headroom(u1, V - 0.05) - 0.6);
    IsoFloorShadow(c.cr, iso, u0 - 0.1, 0.05, u1, V - 0.05, 0.45);
    Box(c, {u0, 0.05, 0}, {u1, V - 0.05, h}, pal::WoodDark);
    Box(c, {u0 - 0.04, 0.02, h}, {u1, V - 0.02, h + 0.6}, pal::Wood);
    // the open front: a dark inside, then shelf by shelf from the bottom up
    // the board and the books standing on it
    const int shelves = std::max(3, int(h / 3.6));
    IsoFace(c.cr, iso, {{u0, 0.1, 0.2}, {u0, V - 0.1, 0.2}, {u0, V - 0.1, h - 0.2}, {u0, 0.1, h - 0.2}}, Hex(0x1a0e10),
            c.ow * 0.4);
    // The fixed seed gives the same books on every run. All shelves draw from this one sequence,
    // so adding, removing or moving a call to rng below changes every book after it.
    Rng rng(42);
    for (int s = 0; s < shelves; ++s) {
        // Here z0 is the top of this shelf's board and z1 the underside of the next. With h = 18
        // and 5 shelves the step is 3.36, so the first shelf has z0 = 0.8 and z1 = 3.81, and books
        // there stand 62 to 95 percent of the 3.01 between them.
        double z0 = 0.8 + s * (h - 1.2) / shelves, z1 = z0 + (h - 1.2) / shelves - 0.35;
        Box(c, {u0 - 0.05, 0.05, z0 - 0.35}, {u0 + 0.3, V - 0.05, z0}, pal::Wood);
        double v = 0.15;
        while (v < V - 0.2) {
            double w = rng.Uniform(0.06, 0.13);
            // A book that would run past the side board ends the row, leaving a small gap. Every
            // pass otherwise moves v on by at least the narrowest book, so the loop finishes.
            if (v + w > V - 0.15) break;
            double top = z0 + (z1 - z0) * rng.Uniform(0.62, 0.95);
            static const Color spines[] = {pal::BloodDeep, pal::PoliceDeep, pal::EctoDeep,
                                           pal::GoldDeep,  pal::Plum,       pal::WoodLight};
            // The range has to match the six entries of spines, indexes 0 to 5; change both
            // together.
            Color col = spines[rng.Int(0, 5)];
            bool lean = rng.Uniform() < 0.08;
            double bu = u0 + 0.04;
            // A leaning book keeps its foot in place and has only its top edge shifted by 0.1
            // along the shelf.
            std::vector<V3> book = {
                {bu, v, z0}, {bu, v + w, z0}, {bu, v + w + (lean ? 0.1 : 0), top}, {bu, v + (lean ? 0.1 : 0), top}};
            IsoFace(c.cr, iso, book, col, c.ow * 0.35);
            v += w + 0.01 + (rng.Uniform() < 0.1 ? 0.12 : 0);
        }
    }
    // The near side comes after the shelves because it hides their front ends.
    Box(c, {u0 - 0.05, 0.02, 0}, {u1, 0.12, h}, pal::Wood);  // the near side board
    Pt skull = iso.P(u0 + 0.15, V * 0.7, h + 0.6);
    cairo_new_path(c.cr);  // a skull keeps the books company
    Ellipse(c.cr, skull.x, skull.y - iso.scale * 1.3, iso.scale * 1.5, iso.scale * 1.4);
    FillOutlined(c.cr, Solid(pal::Moon), pal::Outline, c.ow * 0.8);
    for (int e = -1; e <= 1; e += 2) {
        cairo_new_path(c.cr);
        cairo_arc(c.cr, skull.x + e * iso.scale * 0.55, skull.y - iso.scale * 1.4, iso.scale * 0.4, 0, 2 * M_PI);
        SetColor(c.cr, pal::Outline);
        cairo_fill(c.cr);
    }
}

void Table(const Ctx& c, bool banquet) {
    const IsoView& iso = c.iso();
    const double U = c.pc.foot.cols, V = c.pc.foot.rows;
    const double u0 = 0.25, u1 = U - 0.25, v0 = 0.25, v1 = V - 0.25;
    // Only as tall as the picture allows at its back corner.
    double h = std::clamp(c.Headroom(u1, v1) - 2.2, 1.5, 5.5);
    IsoFloorShadow(c.cr, iso, u0, v0, u1, v1, 0.45);
    Legs(c, u0, v0, u1, v1, h - 0.5, 0.15, pal::WoodDark);
    Box(c, {u0, v0, h - 0.5}, {u1, v1, h}, pal::Wood);
    // a runner down the middle, plates and candles along it
    bool alongV = V >= U;
    std::vector<V3> runner = alongV ? std::vector<V3>{{U / 2 - 0.25, v0 + 0.1, h + 0.02},
                                                      {U / 2 + 0.25, v0 + 0.1, h + 0.02},
                                                      {U / 2 + 0.25, v1 - 0.1, h + 0.02},
                                                      {U / 2 - 0.25, v1 - 0.1, h + 0.02}}
                                    : std::vector<V3>{{u0 + 0.1, V / 2 - 0.25, h + 0.02},
                                                      {u1 - 0.1, V / 2 - 0.25, h + 0.02},
                                                      {u1 - 0.1, V / 2 + 0.25, h + 0.02},
                                                      {u0 + 0.1, V / 2 + 0.25, h + 0.02}};
    IsoFace(c.cr, iso, runner, pal::BloodDeep, c.ow * 0.5);
    const int n = int(alongV ? V : U);
    // One pair of places per cell of length, centred in the cell, with the runner between them.
    for (int k = 0; k < n; ++k) {
        double a = k + 0.5;
        for (double side : {-0.7, 0.7}) {
            double u = alongV ? U / 2 + side : a, v = alongV ? a : V / 2 + side;
            // Leaves out plates that would hang over the edge. Three cells across, the plates fall
            // at 0.8 and 2.2, within the allowed 0.4 to 2.6; two cells across they would fall at
            // 0.3 and 1.7, outside 0.4 to 1.6, so a table that narrow has only its runner and
            // candles.
            if (u < u0 + 0.15 || u > u1 - 0.15 || v < v0 + 0.15 || v > v1 - 0.15) continue;
            Pt p = iso.P(u, v, h + 0.05);
            cairo_new_path(c.cr);
            Ellipse(c.cr, p.x, p.y, iso.scale * 1.4, iso.scale * 0.7);
            FillOutlined(c.cr, Solid(pal::Moon), pal::Outline, c.ow * 0.5);
            // Adding 1 on the positive side staggers the goblets: they stand at k = 0 and 3 on one
            // side and at k = 2 and 5 on the other.
            if (banquet && (k + int(side > 0)) % 3 == 0) {  // a goblet
                cairo_new_path(c.cr);
                RoundedRect(c.cr, p.x + iso.scale * 1.2, p.y - iso.scale * 1.8, iso.scale * 0.8, iso.scale * 1.2,
                            iso.scale * 0.2);
                FillOutlined(c.cr, Solid(pal::Gold), pal::Outline, c.ow * 0.4);
            }
        }
        // Long tables get a candle at every second cell, starting with the second. With one or two
        // cells each gets one, since a single-cell table would otherwise have none.
        if (k % 2 == 1 || n <= 2) Candle(c, alongV ? U / 2 : a, alongV ? a : V / 2, h, 1.8);
    }
}

void RedCarpet(const Ctx& c) {
    // a long runner with a gold border lying flat over the footprint
    const IsoView& iso = c.iso();
    const double U = c.pc.foot.cols, V = c.pc.foot.rows;
    const double u0 = 0.2, u1 = U - 0.2, v0 = 0.1, v1 = V - 0.1;
    std::vector<V3> rug = {{u0, v0, 0.08}, {u1, v0, 0.08}, {u1, v1, 0.08}, {u0, v1, 0.08}};
    cairo_t* cr = c.cr;
    cairo_new_path(cr);
    IsoPolygon(cr, iso, rug);
    Pt a = iso.P(u0, v0, 0), b = iso.P(u1, v1, 0);
    FillOutlined(cr, LinearGradient(pal::Blood, pal::BloodDeep, a.x, a.y, b.x, b.y), pal::Outline, c.ow);
    std::vector<V3> border = {{u0 + 0.12, v0 + 0.12, 0.1},
                              {u1 - 0.12, v0 + 0.12, 0.1},
                              {u1 - 0.12, v1 - 0.12, 0.1},
                              {u0 + 0.12, v1 - 0.12, 0.1}};
    cairo_new_path(cr);
    IsoPolygon(cr, iso, border);
    StrokePath(cr, pal::Gold, iso.scale * 0.45);
    for (double v : {v0, v1})  // tassels at both ends
        for (int k = 0; k <= 8; ++k) {
            double u = u0 + (u1 - u0) * k / 8;
            // Tassels point away from the rug, and at 0.07 long they end 0.03 inside the
            // footprint. Comparing doubles for equality is sound here because v is an exact copy
            // of v0 or v1.
            Pt p = iso.P(u, v, 0.1), q = iso.P(u, v + (v == v0 ? -0.07 : 0.07), 0.1);
            cairo_new_path(cr);
            cairo_move_to(cr, p.x, p.y);
            cairo_line_to(cr, q.x, q.y);
            StrokePath(cr, pal::Gold, iso.scale * 0.3);
        }
}

void ArmourStatue(const Ctx& c) {
    const IsoView& iso = c.iso();
    IsoFloorShadow(c.cr, iso, 0.2, 0.2, 0.8, 0.8, 0.4);
    Box(c, {0.22, 0.22, 0}, {0.78, 0.78, 1.0}, pal::StoneDark);
    Pose p;
    p.armSwing[1] = 0.2;
    p.elbow[1] = 0.3;
    Pt feet = iso.P(0.5, 0.5, 1.0);
    // The figure stands on top of the plinth, whose upper face is at z = 1. Its size comes from
    // the scale alone and is not limited by Headroom, so the catalogue's Height has to leave room
    // for it.
    DrawArmour(c.cr, p, iso.scale, feet, 0.0);
}

void Fern(const Ctx& c) {
    const IsoView& iso = c.iso();
    IsoFloorShadow(c.cr, iso, 0.25, 0.25, 0.75, 0.75, 0.4);
    IsoCylinder(c.cr, iso, 0.5, 0.5, 0, 4.0, 0.2, Hex(0xa0523a), c.ow);
    // The rim overlaps the top of the pot by 0.4 and is a little wider, so it has to be drawn
    // second.
    IsoCylinder(c.cr, iso, 0.5, 0.5, 3.6, 4.4, 0.23, Hex(0xb0623e), c.ow);
    Pt base = iso.P(0.5, 0.5, 4.2);
    // Fronds start at 4.2, so taking off 4.6 leaves 0.4 spare above the tallest one.
    double room = std::min(10.0, c.Headroom(0.5, 0.5) - 4.6);
    Rng rng(7);
    for (int k = 0; k < 11; ++k) {
        // The fan opens around straight up, which is -90 degrees because screen y grows downwards,
        // and spreads 1.35 radians to either side before the random shift.
        double a = -M_PI / 2 + (k - 5) * 0.27 + rng.Uniform(-0.08, 0.08);
        double len = iso.scale * room * rng.Uniform(0.65, 1.0);
        // the widest fronds bow in just enough that their leaflets stay in the picture
        const double reach = c.pc.canvas->width() / 2.0 - iso.scale * 2.2;
        // Only the sideways reach is squeezed; the height stays as it was. With the base centred,
        // a half-width of 8 units leaves a reach of 5.8, so a frond going 10 units sideways is
        // scaled by 0.58. The tiny lower limit avoids a division by zero for an upright frond over
        // the centre line.
        const double wide = std::min(1.0, reach / std::max(1e-6, std::abs(base.x - c.pc.canvas->width() / 2.0) +
                                                                     std::abs(std::cos(a)) * len * 1.1));
        Pt tip = {base.x + std::cos(a) * len * 1.1 * wide, base.y + std::sin(a) * len};
        Pt mid = {base.x + std::cos(a) * len * 0.6 * wide, base.y + std::sin(a) * len * 0.85 - iso.scale * 0.5};
        std::vector<Pt> frond;
        // Samples a quadratic curve at eleven points, with mid as its control point. Keeping the
        // points lets the leaflets below start exactly on the stem.
        for (int j = 0; j <= 10; ++j) {
            double t = j / 10.0;
            double x = (1 - t) * (1 - t) * base.x + 2 * t * (1 - t) * mid.x + t * t * tip.x;
            double y = (1 - t) * (1 - t) * base.y + 2 * t * (1 - t) * mid.y + t * t * tip.y;
            frond.push_back({x, y});
        }
        Color col = (k % 2 ? pal::GrassLight : pal::Grass).Lighter(0.05);
        OutlinedLine(c.cr, frond, col, iso.scale * 0.9, pal::Outline, iso.scale * 0.9 + c.ow);
        // Leaflets stand at right angles to the frond's starting direction, one on each side, and
        // tilt slightly upwards. They shrink towards the tip, from 0.86 units at j = 2 to 0.44 at
        // j = 8.
        for (int j = 2; j < 10; j += 2) {  // leaflets
            Pt p = frond[j];
            double d = iso.scale * (1.0 - j * 0.07);
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(c.cr);
                cairo_move_to(c.cr, p.x, p.y);
                cairo_line_to(c.cr, p.x + s * d * std::sin(a), p.y - s * d * std::cos(a) - d * 0.3);
                StrokePath(c.cr, col, iso.scale * 0.35);
            }
        }
    }
}

void Candelabra(const Ctx& c) {
    // a tall iron candelabra with five arms
    const IsoView& iso = c.iso();
    IsoFloorShadow(c.cr, iso, 0.25, 0.25, 0.75, 0.75, 0.35);
    for (int k = 0; k < 3; ++k) {
        double a = k * 2 * M_PI / 3 + 0.3;
        OutlinedLine(c.cr, {iso.P(0.5 + 0.2 * std::cos(a), 0.5 + 0.2 * std::sin(a), 0), iso.P(0.5, 0.5, 1.5)},
                     pal::StoneDark, iso.scale * 0.4, pal::Outline, iso.scale * 0.4 + c.ow);
    }
    // The middle candle stands at h, and its wax and flame take 2.85 units, which fits in the 4
    // held back here.
    double h = std::min(17.0, c.Headroom(0.5, 0.5) - 4.0);
    OutlinedLine(c.cr, {iso.P(0.5, 0.5, 1.5), iso.P(0.5, 0.5, h)}, pal::StoneDark, iso.scale * 0.45, pal::Outline,
                 iso.scale * 0.45 + c.ow);
    Pt hub = iso.P(0.5, 0.5, h - 2.5);
    for (int k = -2; k <= 2; ++k) {
        // The middle tip comes out exactly at h, since the hub is 2.5 below it. Each step outwards
        // lowers the tip by 0.3, so the outermost candles stand 0.6 lower.
        Pt tip = {hub.x + k * iso.scale * 1.6, hub.y - iso.scale * (2.5 - 0.3 * std::abs(k))};
        cairo_new_path(c.cr);
        cairo_move_to(c.cr, hub.x, hub.y);
        cairo_curve_to(c.cr, hub.x + k * iso.scale * 1.2, hub.y + iso.scale * 1.0, tip.x, tip.y + iso.scale, tip.x,
                       tip.y);
        // The arm is stroked twice along the same curve, wide for the outline and then narrow for
        // the iron. Both sets of curve points must stay identical or the outline slips off the
        // arm.
        StrokePath(c.cr, pal::Outline, iso.scale * 0.35 + c.ow);
        cairo_new_path(c.cr);
        cairo_move_to(c.cr, hub.x, hub.y);
        cairo_curve_to(c.cr, hub.x + k * iso.scale * 1.2, hub.y + iso.scale * 1.0, tip.x, tip.y + iso.scale, tip.x,
                       tip.y);
        StrokePath(c.cr, pal::StoneDark, iso.scale * 0.35);
        // The tip is a screen position with no u and v of its own, so Candle cannot be used. The
        // sizes repeat those in Candle and should change together with them.
        Pt b = tip, t = {tip.x, tip.y - iso.scale * 1.8};
        OutlinedLine(c.cr, {b, t}, pal::Moon, iso.scale * 0.5, pal::Outline, iso.scale * 0.5 + c.ow);
        Glow(c.cr, t.x, t.y - iso.scale * 0.6, iso.scale * 2.2, pal::Candle.WithAlpha(0.55));
        cairo_new_path(c.cr);
        Ellipse(c.cr, t.x, t.y - iso.scale * 0.55, iso.scale * 0.28, iso.scale * 0.5);
        SetColor(c.cr, pal::MoonGlow);
        cairo_fill(c.cr);
    }
}

}  // namespace

// Maps catalogue names to painters; the names need not match the functions, as with
// ChesterfieldSofa and Sofa. The table is built on the first call and lasts until the program
// ends, so the returned reference stays valid. A new piece needs a function taking a Ctx and an
// entry here.
const std::map<std::string, PropPainter>& FurnitureTable() {
    // Turns a plain function into a painter that builds its own Ctx on each call. It accepts
    // function pointers only, so the lambdas used for the two tables must not capture anything.
    auto wrap = [](void (*f)(const Ctx&)) {
        return PropPainter([f](cairo_t* cr, const PropCanvas& pc) {
            f(Ctx{cr, pc, WorldOutline(pc.iso.scale) * 0.9});
        });
    };
    static const std::map<std::string, PropPainter> table = {
        {"FloorLamp", wrap(FloorLamp)},
        {"GrandfatherClock", wrap(GrandfatherClock)},
        {"RoundTable", wrap(RoundTable)},
        {"FourPosterBed", wrap(FourPosterBed)},
        {"ChesterfieldSofa", wrap(Sofa)},
        {"Coffin", wrap(Coffin)},
        {"ChaiseLongue", wrap(ChaiseLongue)},
        {"UprightPiano", wrap(Piano)},
        {"ChurchPew", wrap(Pew)},
        {"Bookshelf", wrap(Bookshelf)},
        {"DiningTable", wrap([](const Ctx& c) { Table(c, false); })},
        {"BanquetTable", wrap([](const Ctx& c) { Table(c, true); })},
        {"RedCarpet", wrap(RedCarpet)},
        {"SuitofArmour", wrap(ArmourStatue)},
        {"PottedFern", wrap(Fern)},
        {"Candelabra", wrap(Candelabra)},
    };
    return table;
}

}  // namespace assetgen::world
