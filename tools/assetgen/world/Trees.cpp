// The woods round the house: each tree grows from a fixed seed by
// recursive branching, so every build grows the same trees.
#include <algorithm>
#include <cmath>

#include "world/WorldArt.h"

namespace assetgen::world {

using namespace tk;

namespace {

// Paints four trees with cairo and offers their painters by name through one table. Three of them
// collect Branch segments with Grow, pull them into the picture with FitBranches and then stroke
// them with DrawBranches; the pine is laid out directly as a trunk and needle tiers. Each painter
// begins with MakeCtx, which also paints the ground shadow, so it has to run before the rest of
// the tree. Each seeds its own Rng from a fixed name, and adding, dropping or reordering a draw
// changes the random shapes that follow it.
struct Branch {
    Pt a, b;
    double width;
    int depth;
};

// Grows branches from (x, y) in direction `angle` (radians, 0 = up).
void Grow(std::vector<Branch>& out, Rng& rng, Pt from, double angle, double length, double width, int depth,
          int maxDepth, double spread, double droop, double curl) {
    // a branch is a few crooked segments
    Pt p = from;
    const int segs = 3;
    for (int s = 0; s < segs; ++s) {
        // The turn carries over from segment to segment. Droop is scaled by depth, so a trunk at
        // depth 0 gets none and the outermost branches get all of it; a positive value turns
        // clockwise. maxDepth must not be 0.
        angle += rng.Uniform(-curl, curl) + droop * (depth / double(maxDepth));
        Pt q = {p.x + std::sin(angle) * length / segs, p.y - std::cos(angle) * length / segs};
        // Tapers to 11/12, 10/12 and 9/12 of the starting width over the three segments.
        double w = width * (1 - 0.25 * (s + 1) / segs);
        out.push_back({p, q, w, depth});
        p = q;
    }
    // Tested after the segments are stored, so branches at maxDepth are still drawn and merely
    // have no children.
    if (depth >= maxDepth) return;
    int kids = depth == 0 ? 3 : rng.Int(2, 3);
    for (int k = 0; k < kids; ++k) {
        // Fans the children evenly about the parent's final direction: with spread 0.5, three get
        // -0.5, 0 and +0.5, two get -0.25 and +0.25, each before the jitter.
        double a = angle + (k - (kids - 1) / 2.0) * spread + rng.Uniform(-0.2, 0.2);
        Grow(out, rng, p, a, length * rng.Uniform(0.6, 0.78), width * 0.62, depth + 1, maxDepth, spread, droop, curl);
    }
}

// Squeezes a crown sideways so every branch (and the leaves round its tip,
// `margin` px) stays inside the picture.
void FitBranches(std::vector<Branch>& br, double baseX, double halfWidth, double margin) {
    // Starting at 1 rather than 0 keeps the division below valid when no branch leaves the centre
    // line.
    double reach = 1;
    for (auto& b : br) reach = std::max({reach, std::abs(b.a.x - baseX), std::abs(b.b.x - baseX)});
    // The cap at 1 means a narrow crown is never stretched. With halfWidth 100, margin 20 and
    // reach 160, k is 0.5 and the farthest point lands 80 px from the centre. halfWidth must
    // exceed margin, or the crown collapses or flips over.
    const double k = std::min(1.0, (halfWidth - margin) / reach);
    for (auto& b : br) {
        // Both ends get the same mapping, so joined segments stay joined; heights and stroke
        // widths are untouched.
        b.a.x = baseX + (b.a.x - baseX) * k;
        b.b.x = baseX + (b.b.x - baseX) * k;
    }
}

// Squeezes a crown down towards the base so no branch tip (with `margin`
// px for the leaves on it) rises above `topY`.
void FitBranchesBelow(std::vector<Branch>& br, double baseY, double topY, double margin) {
    double reach = 1;
    for (auto& b : br) reach = std::max({reach, baseY - b.a.y, baseY - b.b.y});
    const double k = std::min(1.0, (baseY - topY - margin) / reach);
    for (auto& b : br) {
        b.a.y = baseY - (baseY - b.a.y) * k;
        b.b.y = baseY - (baseY - b.b.y) * k;
    }
}

void DrawBranches(cairo_t* cr, const std::vector<Branch>& br, const Color& bark, double ow) {
    for (auto& b : br) {  // outlines first so joints stay clean
        cairo_new_path(cr);
        cairo_move_to(cr, b.a.x, b.a.y);
        cairo_line_to(cr, b.b.x, b.b.y);
        StrokePath(cr, pal::Outline, b.width + 2 * ow);
    }
    for (auto& b : br) {
        cairo_new_path(cr);
        cairo_move_to(cr, b.a.x, b.a.y);
        cairo_line_to(cr, b.b.x, b.b.y);
        // Grow stores a parent before its children, so the lighter child strokes lie over the
        // parent at a fork.
        StrokePath(cr, bark.Lighter(0.05 * b.depth), b.width);
    }
}

void Roots(cairo_t* cr, Pt base, double w, const Color& bark, double ow) {
    for (int k = -2; k <= 2; ++k) {
        if (k == 0) continue;
        // Outer roots reach farther and lower: k = 2 ends 1.8 w to the side and 0.24 w below the
        // base, k = 1 half of that. The painters call this before drawing the trunk, which then
        // covers the upper ends.
        Pt tip = {base.x + k * w * 0.9, base.y + std::abs(k) * w * 0.12};
        OutlinedLine(cr, {{base.x, base.y - w * 0.4}, tip}, bark, w * 0.35, pal::Outline, w * 0.35 + 2 * ow);
    }
}

struct TreeCtx {
    cairo_t* cr;
    // Held by reference, so a TreeCtx must not outlive the canvas it was made from.
    const PropCanvas& pc;
    Pt base;     // where the trunk meets the ground (the cell's centre)
    double s;    // pixels per world unit
    double top;  // pixel y the crown may reach
    double ow;
};

TreeCtx MakeCtx(cairo_t* cr, const PropCanvas& pc) {
    // Filled by position: s, top and ow are all doubles, so reordering the fields would still
    // compile but mix up their values.
    TreeCtx t{cr, pc, pc.iso.P(0.5, 0.5, 0), pc.iso.scale, pc.iso.scale * 1.2, WorldOutline(pc.iso.scale)};
    GroundShadow(cr, t.base.x, t.base.y, t.s * 9, t.s * 4, 0.45);
    return t;
}

void DeadOak(cairo_t* cr, const PropCanvas& pc) {
    TreeCtx t = MakeCtx(cr, pc);
    Rng rng(SeedOf("DeadOak"));
    std::vector<Branch> br;
    const double height = t.base.y - t.top;
    Grow(br, rng, t.base, -0.05, height * 0.38, t.s * 3.0, 0, 4, 0.5, -0.05, 0.2);
    FitBranches(br, t.base.x, pc.canvas->width() / 2.0, t.s * 1.5);
    FitBranchesBelow(br, t.base.y, 0.0, t.s * 1.5);
    const Color bark = Hex(0x4a3a3e);
    Roots(cr, t.base, t.s * 3.0, bark, t.ow);
    DrawBranches(cr, br, bark, t.ow);
    // a hollow with two eyes watching from the trunk
    Pt h = {t.base.x + t.s * 0.2, t.base.y - height * 0.22};
    cairo_new_path(cr);
    Ellipse(cr, h.x, h.y, t.s * 0.9, t.s * 1.3);
    FillOutlined(cr, Solid(Hex(0x120a14)), pal::Outline, t.ow * 0.5);
    for (int e = -1; e <= 1; e += 2) {
        cairo_new_path(cr);
        Ellipse(cr, h.x + e * t.s * 0.35, h.y - t.s * 0.2, t.s * 0.2, t.s * 0.13);
        SetColor(cr, pal::Eye);
        cairo_fill(cr);
    }
    // a few last leaves clinging on
    for (auto& b : br)
        if (b.depth >= 3 && rng.Uniform() < 0.25) {
            cairo_new_path(cr);
            Ellipse(cr, b.b.x, b.b.y + t.s * 0.4, t.s * 0.45, t.s * 0.3);
            FillOutlined(cr, Solid(pal::Pumpkin.Darker(0.25)), pal::Outline, t.ow * 0.5);
        }
}

void GnarledPine(cairo_t* cr, const PropCanvas& pc) {
    TreeCtx t = MakeCtx(cr, pc);
    Rng rng(SeedOf("GnarledPine"));
    const double height = t.base.y - t.top;
    const Color bark = Hex(0x3e2c26);
    Roots(cr, t.base, t.s * 2.2, bark, t.ow);
    // tiers of ragged needles, widest at the bottom, the top one's point at
    // the crown's limit
    const int tiers = 5;
    const double rise = 0.22, step = 0.13, tierH = 0.24;  // the top point at 0.98 of the height
    // a leaning trunk that stops inside the top tier, where the needles are
    // still wider than the trunk, so none of it shows beside the point
    const Pt lean = {t.base.x + t.s * 2.0, t.top};
    const double topTierY = t.base.y - height * (rise + step * (tiers - 1));
    const Pt tip = {Lerp(t.base.x + t.s * 0.6, lean.x, 0.9), topTierY - height * tierH * 0.45};
    OutlinedLine(cr, {t.base, {t.base.x + t.s * 0.8, t.base.y - height * 0.5}, tip}, bark, t.s * 2.0, pal::Outline,
                 t.s * 2.0 + 2 * t.ow);
    for (int k = 0; k < tiers; ++k) {
        double f = double(k) / tiers;
        double y = t.base.y - height * (rise + step * k);
        double x = Lerp(t.base.x + t.s * 0.6, lean.x, f + 0.1);
        double w = t.s * (12.5 - 8.5 * f), h = height * tierH;
        std::vector<Pt> tier;
        tier.push_back({x, y - h});
        const int teeth = 7;
        for (int j = 0; j <= teeth; ++j) {
            double u = double(j) / teeth;
            double jag = (j % 2) ? -t.s * 1.2 : 0;
            tier.push_back({x + w * (u - 0.5) * 2 * 1.0, y + jag + rng.Uniform(-0.3, 0.3) * t.s});
        }
        std::vector<Pt> shape = {tier[0]};
        for (int j = teeth + 1; j >= 1; --j) shape.push_back(tier[j]);
        cairo_new_path(cr);
        Polygon(cr, shape);
        Color needles = Hex(0x1e4a3a).Mix(Hex(0x2e6a4a), f);
        FillOutlined(cr, LinearGradient(needles.Lighter(0.1), needles.Darker(0.25), x - w, y - h, x + w, y),
                     pal::Outline, t.ow);
    }
}

void CrookedBirch(cairo_t* cr, const PropCanvas& pc) {
    TreeCtx t = MakeCtx(cr, pc);
    Rng rng(SeedOf("CrookedBirch"));
    const double height = t.base.y - t.top;
    const Color bark = Hex(0xe4e0d8);
    // a crooked white trunk to two thirds of the height
    std::vector<Pt> trunk;
    for (int j = 0; j <= 8; ++j) {
        double f = j / 8.0;
        // The sway is multiplied by f, so the foot stays exactly on the base. It leans about 0.7
        // units right at half height and 1.4 units left at the top.
        trunk.push_back({t.base.x + std::sin(f * 4.2) * t.s * 1.6 * f, t.base.y - height * 0.7 * f});
    }
    // short branches off the upper trunk, left and right in turn
    std::vector<Branch> br;
    for (int k = 0; k < 6; ++k) {
        // Uses trunk points 3 to 7, then 3 again for k = 5, which gives that point a branch on
        // each side.
        Pt from = trunk[3 + k % 5];
        double a = (k % 2 ? 1 : -1) * rng.Uniform(0.7, 1.1);
        // Starting at depth 2 of 3 yields one branch and a single generation of children, with
        // droop already at two thirds.
        Grow(br, rng, from, a, height * rng.Uniform(0.14, 0.2), t.s * 0.7, 2, 3, 0.5, 0.1, 0.2);
    }
    FitBranches(br, t.base.x, pc.canvas->width() / 2.0, t.s * 3.0);
    DrawBranches(cr, br, bark, t.ow);
    // Drawn after the branches so that the trunk hides where they start.
    OutlinedLine(cr, trunk, bark, t.s * 1.9, pal::Outline, t.s * 1.9 + 2 * t.ow);
    for (int k = 1; k < 8; ++k) {  // the birch's black bands
        Pt p = trunk[k];
        cairo_new_path(cr);
        cairo_move_to(cr, p.x - t.s * 0.9, p.y + rng.Uniform(-0.3, 0.3) * t.s);
        cairo_line_to(cr, p.x + t.s * rng.Uniform(-0.2, 0.5), p.y + t.s * 0.15);
        StrokePath(cr, pal::Outline, t.s * 0.35);
    }
    // an oval crown of yellowing leaf clumps
    const Pt crown = {t.base.x + t.s * 0.8, t.base.y - height * 0.72};
    const double rx = pc.canvas->width() / 2.0 - t.s * 3.0, ry = height * 0.26;
    for (int k = 0; k < 34; ++k) {
        // The square root spreads clumps evenly over the oval's area instead of crowding the
        // middle; the lower bound 0.05 keeps them at least 0.22 of the radius from the centre.
        double a = rng.Uniform(0, 2 * M_PI), d = std::sqrt(rng.Uniform(0.05, 1.0));
        Pt p = {crown.x + std::cos(a) * rx * d, crown.y + std::sin(a) * ry * d};
        double r = t.s * rng.Uniform(1.6, 2.5);
        // The comparison counts as 0 or 1, so clumps below the crown's centre are darkened by 0.45
        // and the others by 0.2.
        Color leaf = pal::Gold.Mix(pal::Pumpkin, rng.Uniform(0, 0.6)).Darker(0.2 + 0.25 * (p.y > crown.y));
        cairo_new_path(cr);
        Ellipse(cr, p.x, p.y, r, r * 0.8);
        FillOutlined(cr, RadialGradient(leaf.Lighter(0.15), leaf.Darker(0.2), p.x - r * 0.3, p.y - r * 0.3, r * 1.3),
                     pal::Outline, t.ow * 0.8);
    }
}

void WeepingWillow(cairo_t* cr, const PropCanvas& pc) {
    TreeCtx t = MakeCtx(cr, pc);
    Rng rng(SeedOf("WeepingWillow"));
    const double height = t.base.y - t.top;
    const Color bark = Hex(0x4a3a30);
    Roots(cr, t.base, t.s * 2.6, bark, t.ow);
    std::vector<Branch> br;
    Grow(br, rng, t.base, 0.0, height * 0.45, t.s * 2.6, 0, 2, 0.7, 0.0, 0.15);
    FitBranches(br, t.base.x, pc.canvas->width() / 2.0, t.s * 2.0);
    DrawBranches(cr, br, bark, t.ow);
    // the crown: a dome of hanging strands, back ones darker
    Pt crown = {t.base.x, t.base.y - height * 0.7};
    const double R = t.s * 12.0;
    cairo_new_path(cr);
    Ellipse(cr, crown.x, crown.y, R, height * 0.3);
    FillOutlined(cr, RadialGradient(Hex(0x4a7a5a), Hex(0x1e3a2e), crown.x - R * 0.3, crown.y - R * 0.3, R * 1.3),
                 pal::Outline, t.ow);
    for (int k = 0; k < 26; ++k) {
        double x = crown.x + R * (-0.95 + 1.9 * k / 25.0) + rng.Uniform(-0.5, 0.5) * t.s;
        double dx = (x - crown.x) / R;
        // Roots the strands at 0.6 of the dome's height above its centre line, following its
        // curve. Jitter takes dx to about 0.99 at most; the max keeps the root real if R or the
        // jitter changes.
        double y0 = crown.y - height * 0.3 * std::sqrt(std::max(0.0, 1 - dx * dx)) * 0.6;
        double y1 = t.base.y - height * rng.Uniform(0.12, 0.3);
        std::vector<Pt> strand;
        for (int j = 0; j <= 8; ++j) {
            double f = j / 8.0;
            // Using k as the phase keeps neighbours from swaying in step, and the dx term flares
            // strands outwards as they fall, by up to about 2.5 units at the edges.
            strand.push_back({x + std::sin(f * 3 + k) * t.s * 0.6 + dx * f * t.s * 2.5, Lerp(y0, y1, f)});
        }
        Color col = (k % 3 == 0 ? Hex(0x6a9a6a) : Hex(0x3e6a4e));
        OutlinedLine(cr, strand, col, t.s * 0.9, pal::Outline, t.s * 0.9 + t.ow);
    }
}

}  // namespace

const std::map<std::string, PropPainter>& TreeTable() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The keys are separate from the SeedOf names: renaming a key leaves the tree's shape alone.
    static const std::map<std::string, PropPainter> table = {
        {"DeadOak", DeadOak},
        {"GnarledPine", GnarledPine},
        {"CrookedBirch", CrookedBirch},
        {"WeepingWillow", WeepingWillow},
    };
    return table;
}

}  // namespace assetgen::world
