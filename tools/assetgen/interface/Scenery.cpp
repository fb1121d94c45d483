/*
 * Draws the spooky outdoor scenery with cairo: sky, moon, clouds, hills, trees, bats, tombstones
 * and the haunted house. Each piece paints straight onto the caller's context at a given place and
 * size, so the order of calls decides what lies in front. Shapes with random detail make their own
 * generator from a seed or from their size, so equal arguments give equal pictures. The house is
 * built in its own units around the middle of its foot, with helpers for walls, roofs and windows
 * that DrawHouse calls from back to front. DrawGhostInWindow repaints one of its windows with a
 * passing ghost, and both take that window's place from GhostWindow.
 */
#include "interface/Scenery.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace assetgen::ui {
using namespace tk;

namespace {

const Color kWallTop = Hex(0x54426f);
const Color kWallBottom = Hex(0x2a1f40);
const Color kTowerTop = Hex(0x5e4a7a);
const Color kRoof = Hex(0x2b1d40);
const Color kRoofLight = Hex(0x45325e);
const Color kTrim = Hex(0x8a78a8);
// Line width in the house's own units, like the shapes around it, because the strokes are made
// under DrawHouse's scaling.
constexpr double kLine = 4.0;

void Walls(cairo_t* cr, const HouseLook& look, double y0, double y1, const Color& top) {
    Color t = top.Mix(pal::Lavender, look.flash * 0.6), b = kWallBottom.Mix(pal::Lavender, look.flash * 0.5);
    SetFill(cr, VGradient(t, b, y0, y1));
    cairo_fill_preserve(cr);
    // clapboard lines
    cairo_save(cr);
    // The boards below are drawn from -400 to 400, wider than any part of the house, and this clip
    // cuts them to the wall. The save and restore around it lift the clip again.
    cairo_clip_preserve(cr);
    // Counts up from the foot, so the boards keep their 14 spacing from the ground and any
    // narrower strip ends up at the top.
    for (double y = y1 - 14; y > y0; y -= 14) {
        cairo_new_path(cr);
        cairo_move_to(cr, -400, y);
        cairo_line_to(cr, 400, y + 1.5);
        cairo_set_line_width(cr, 1.6);
        SetColor(cr, pal::Outline.WithAlpha(0.35));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    ShadeInside(cr, 8, 0.25, 0.4);
    StrokePath(cr, pal::Outline, kLine);
}

// Like Walls, works on the path the caller has just built, with y0 and y1 as the top and bottom of
// that path.
void Roof(cairo_t* cr, double y0, double y1) {
    SetFill(cr, VGradient(kRoofLight, kRoof, y0, y1));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // shingle rows
    for (double y = y1 - 12; y > y0; y -= 12) {
        for (double x = -400; x < 400; x += 16) {
            // Shifts every other row by 8, half the spacing of 16, so the shingles overlap like
            // bricks: the lowest row is shifted, the next is not.
            double off = (static_cast<int>((y1 - y) / 12) % 2) * 8;
            cairo_new_path(cr);
            // With y growing downwards, 0 to pi is the lower half of the circle, so the shingles
            // hang as scallops. A radius of 8 at a spacing of 16 makes neighbours just touch.
            cairo_arc(cr, x + off, y, 8, 0, M_PI);
            cairo_set_line_width(cr, 1.5);
            SetColor(cr, pal::Outline.WithAlpha(0.4));
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    ShadeInside(cr, 6, 0.2, 0.35);
    StrokePath(cr, pal::Outline, kLine);
}

// x and y are the top left corner. lit runs from 0, a dark pane without any glow, to 1 for full
// candlelight. An arch takes the upper w / 2 of the height, so an arched window should be taller
// than that.
void Window(cairo_t* cr, double x, double y, double w, double h, double lit, bool arch, bool boarded = false) {
    // Builds the pane's outline afresh as the current path; the sill drawn first uses the path for
    // itself.
    auto shape = [&] {
        cairo_new_path(cr);
        if (arch) {
            cairo_move_to(cr, x, y + h);
            cairo_line_to(cr, x, y + w / 2);
            cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
            cairo_line_to(cr, x + w, y + h);
            cairo_close_path(cr);
        } else {
            cairo_rectangle(cr, x, y, w, h);
        }
    };
    // trim
    cairo_new_path(cr);
    // The sill overlaps the pane by 2 and is drawn first, so the pane covers its upper edge.
    RoundedRect(cr, x - 6, y + h - 2, w + 12, 9, 2);
    FillOutlined(cr, Solid(kTrim), pal::Outline, kLine * 0.8);
    shape();
    if (lit > 0) {
        // The less light, the further the rim sinks into the night colour: at lit 0.8 it is mixed
        // by 0.2, at 1 not at all. The centre sits a little low, at 0.6 of the height, as if a
        // candle stood inside.
        SetFill(cr, RadialGradient(pal::MoonGlow.Mix(pal::Candle, 1 - lit * 0.6), pal::CandleDeep.Mix(pal::NightDeep, 1 - lit),
                                   x + w / 2, y + h * 0.6, std::max(w, h) * 0.8));
    } else {
        SetFill(cr, VGradient(pal::NightDeep, pal::Night, y, y + h));
    }
    cairo_fill_preserve(cr);
    StrokePath(cr, pal::Outline, kLine);
    // Painted over pane and frame so that the light spills onto the wall; the mullions come later
    // and stay dark.
    if (lit > 0) Glow(cr, x + w / 2, y + h / 2, std::max(w, h) * 1.1, pal::Candle.WithAlpha(0.35 * lit));
    // mullions
    cairo_new_path(cr);
    cairo_move_to(cr, x + w / 2, y + (arch ? 2 : 0));
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h * 0.55);
    cairo_line_to(cr, x + w, y + h * 0.55);
    StrokePath(cr, pal::Outline, kLine * 0.8);
    if (boarded) {
        for (int i = 0; i < 2; ++i) {
            cairo_save(cr);
            // Two boards at 0.35 and 0.7 of the height, tilted opposite ways and 1.4 times the
            // window's width so that they reach over the frame.
            cairo_translate(cr, x + w / 2, y + h * (0.35 + 0.35 * i));
            cairo_rotate(cr, i ? 0.35 : -0.3);
            cairo_new_path(cr);
            RoundedRect(cr, -w * 0.7, -5, w * 1.4, 10, 2);
            FillOutlined(cr, VGradient(pal::WoodLight, pal::Wood, -5, 5), pal::Outline, kLine * 0.7);
            cairo_restore(cr);
        }
    }
}

}  // namespace

// Fills the rectangle with a gradient that turns lighter towards the horizon and scatters stars
// over it. The star positions depend on w and h as well as on the seed, so resizing the sky
// rearranges it.
void DrawNightSky(cairo_t* cr, double x, double y, double w, double h, std::uint64_t seed, double starDensity) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    auto stop = [&](double t, const Color& c) { cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, c.a); };
    stop(0.0, pal::NightDeep);
    stop(0.55, pal::Night);
    stop(0.85, pal::NightMid);
    stop(1.0, pal::Dusk.Mix(pal::NightMid, 0.4));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo_set_source holds its own reference, so this gives up ours without pulling the pattern
    // from under the context.
    cairo_pattern_destroy(p);
    Rng rng(seed);
    // One star per 2600 units of area at density 1, so the look stays the same at different sizes:
    // 1300 by 1000 gives 500.
    int stars = static_cast<int>(w * h / 2600.0 * starDensity);
    for (int i = 0; i < stars; ++i) {
        // Stars stay in the upper 80 percent, clear of the bright horizon. The random draws are
        // made in a fixed order, so one more draw in this loop would change the stars that follow.
        double sx = x + rng.Uniform(0, w), sy = y + rng.Uniform(0, h * 0.8);
        // Above a width of 1200 the stars grow with the picture; at 2400 they are twice as large.
        // Narrower pictures keep the basic size.
        double r = rng.Uniform(0.6, 1.8) * std::max(1.0, w / 1200.0);
        // Fades the stars as they near the horizon: the factor is 1 at the top and 1 - 0.8 * 0.8 =
        // 0.36 for the lowest.
        double a = rng.Uniform(0.25, 0.9) * (1 - (sy - y) / h * 0.8);
        cairo_new_path(cr);
        Ellipse(cr, sx, sy, r, r);
        SetColor(cr, pal::Moon.WithAlpha(a));
        cairo_fill(cr);
        // About one star in twenty gets a cross of rays, five radii long each way.
        if (rng.Uniform() < 0.05) {
            double l = r * 5;
            cairo_new_path(cr);
            cairo_move_to(cr, sx - l, sy);
            cairo_line_to(cr, sx + l, sy);
            cairo_move_to(cr, sx, sy - l);
            cairo_line_to(cr, sx, sy + l);
            StrokePath(cr, pal::Moon.WithAlpha(a * 0.6), r * 0.6);
        }
    }
    cairo_restore(cr);
}

void DrawMoon(cairo_t* cr, double cx, double cy, double r) {
    // Two halos, a wide faint one and a tighter stronger one, go down before the disc so that they
    // show only around it.
    Glow(cr, cx, cy, r * 3.2, pal::MoonGlow.WithAlpha(0.28));
    Glow(cr, cx, cy, r * 1.6, pal::MoonGlow.WithAlpha(0.4));
    cairo_new_path(cr);
    Ellipse(cr, cx, cy, r, r);
    // The bright spot is moved up and left by 0.3 of the radius, which makes the flat disc look
    // round.
    SetFill(cr, RadialGradient(Hex(0xfffbe6), pal::Moon.Mix(pal::GhostShade, 0.25), cx - r * 0.3, cy - r * 0.3, r * 1.3));
    cairo_fill(cr);
    // Offset x, offset y and radius, all as fractions of the moon's radius, so the craters scale
    // with it. For a moon at (820, 170) with radius 80 the first lies at (796, 154) and is 14.4
    // wide from its centre.
    const double craters[][3] = {{-0.3, -0.2, 0.18}, {0.25, 0.15, 0.24}, {-0.1, 0.45, 0.12}, {0.4, -0.35, 0.1}};
    for (auto& k : craters) {
        cairo_new_path(cr);
        Ellipse(cr, cx + k[0] * r, cy + k[1] * r, k[2] * r, k[2] * r * 0.85);
        SetColor(cr, pal::GhostShade.WithAlpha(0.35));
        cairo_fill(cr);
    }
}

// Piles up nine soft, flat blobs. w sets the scale and is no hard limit: a centre may lie 0.42 w
// off and its blob reach 0.24 w further, so the cloud can extend 0.66 w to either side of cx.
void DrawCloud(cairo_t* cr, double cx, double cy, double w, const Color& color, std::uint64_t seed) {
    Rng rng(seed);
    cairo_save(cr);
    for (int i = 0; i < 9; ++i) {
        double px = cx + rng.Uniform(-0.42, 0.42) * w;
        double py = cy + rng.Uniform(-0.08, 0.08) * w;
        // The height is taken from the blob's own width, so each stays flat. For w = 500, rx lies
        // between 70 and 120 and ry between 24.5 and 66.
        double rx = rng.Uniform(0.14, 0.24) * w, ry = rx * rng.Uniform(0.35, 0.55);
        cairo_save(cr);
        cairo_translate(cr, px, py);
        // Stretches the unit circle below into the ellipse, and the gradient with it, which a
        // radial pattern alone could not do. The inner restore undoes it before the next blob.
        cairo_scale(cr, rx, ry);
        // The focus sits above the centre, so the densest part is near the top of the blob. The
        // colour stays the same while alpha falls to 0, so the blobs merge without rims.
        cairo_pattern_t* p = cairo_pattern_create_radial(0, -0.2, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(p, 0, color.r, color.g, color.b, color.a);
        cairo_pattern_add_color_stop_rgba(p, 0.6, color.r, color.g, color.b, color.a * 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, color.r, color.g, color.b, 0);
        cairo_set_source(cr, p);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// top is the height of the crest at cx, and bottom that of the feet at cx - w / 2 and cx + w / 2.
void DrawHill(cairo_t* cr, double cx, double top, double w, double bottom, const Color& topColor,
              const Color& bottomColor) {
    // The outline grows with the hill but does not go below 2: a hill 1500 wide gets 5.
    const double ow = std::max(2.0, w / 300);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, bottom);
    // Both halves have their inner handle level with the crest, so they join at cx without a kink.
    cairo_curve_to(cr, cx - w * 0.35, top + (bottom - top) * 0.25, cx - w * 0.2, top, cx, top);
    cairo_curve_to(cr, cx + w * 0.2, top, cx + w * 0.35, top + (bottom - top) * 0.25, cx + w / 2, bottom);
    cairo_close_path(cr);
    SetFill(cr, VGradient(topColor, bottomColor, top, bottom));
    cairo_fill_preserve(cr);
    ShadeInside(cr, ow * 3, 0.25, 0.3);
    StrokePath(cr, pal::Outline, ow);
    // grass tufts along the crest
    Rng rng(static_cast<std::uint64_t>(w * 13 + top));
    // The generator above is seeded from the hill's width and top, so the same hill gets the same
    // grass on each call.
    for (int i = 0; i < 60; ++i) {
        double t = rng.Uniform(0.08, 0.92);
        // crest height at t from the same cubic as the outline
        double u = t < 0.5 ? t * 2 : (1 - t) * 2;
        // u is 0 at either foot and 1 in the middle. The height comes from a power curve that runs
        // close to the outline: halfway in, at u = 0.5, it gives 1 - 0.5^2.2, or 0.78 of the full
        // height.
        double yCrest = bottom + (top - bottom) * (1 - std::pow(1 - u, 2.2));
        double x = cx - w / 2 + t * w;
        double h = rng.Uniform(0.006, 0.014) * w;
        cairo_new_path(cr);
        // The blades start 2 below the computed crest, so that they look rooted in the hill.
        cairo_move_to(cr, x - h * 0.4, yCrest + 2);
        cairo_line_to(cr, x + rng.Uniform(-0.3, 0.3) * h, yCrest - h);
        cairo_line_to(cr, x + h * 0.4, yCrest + 2);
        SetColor(cr, topColor.Lighter(0.1));
        cairo_fill_preserve(cr);
        StrokePath(cr, pal::Outline, ow * 0.5);
    }
}

// x and baseY mark the foot of the trunk. The trunk is one filled shape, and two recursive limbs
// grow from its top.
void DrawDeadTree(cairo_t* cr, double x, double baseY, double height, std::uint64_t seed, const Color& color) {
    Rng rng(seed);
    // A std::function, because the lambda has to call itself by name. All limbs draw from the one
    // rng, depth first, so a changed draw in one twig alters everything grown after it.
    std::function<void(double, double, double, double, double, int)> branch =
        [&](double bx, double by, double angle, double len, double width, int depth) {
            // Angles are in radians with y growing downwards, so -pi / 2 points straight up.
            double ex = bx + std::cos(angle) * len, ey = by + std::sin(angle) * len;
            double mx = (bx + ex) / 2 + rng.Uniform(-0.15, 0.15) * len, my = (by + ey) / 2;
            cairo_new_path(cr);
            cairo_move_to(cr, bx, by);
            // Both handles share one point that is pushed sideways by up to 0.15 of the length,
            // which gives the limb a slight bend.
            cairo_curve_to(cr, mx, my, mx, my, ex, ey);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, width);
            SetColor(cr, color);
            cairo_stroke(cr);
            // Checked after the limb is drawn, so the last twig still appears. Either limit ends
            // the recursion: the depth, or a length below 4 percent of the tree's height.
            if (depth <= 0 || len < height * 0.04) return;
            int kids = depth > 2 ? 2 : rng.Int(2, 3);
            for (int k = 0; k < kids; ++k) {
                // Even children turn one way and odd ones the other, so a fork opens to both
                // sides.
                double spread = rng.Uniform(0.25, 0.7) * (k % 2 ? 1 : -1);
                branch(ex, ey, angle + spread, len * rng.Uniform(0.58, 0.78), width * 0.62, depth - 1);
            }
        };
    // roots and trunk as one tapered shape
    const double tw = height * 0.09;
    cairo_new_path(cr);
    cairo_move_to(cr, x - tw * 1.6, baseY);
    cairo_curve_to(cr, x - tw * 0.6, baseY - tw * 0.3, x - tw * 0.5, baseY - height * 0.2, x - tw * 0.35,
                   baseY - height * 0.42);
    cairo_line_to(cr, x + tw * 0.35, baseY - height * 0.42);
    cairo_curve_to(cr, x + tw * 0.5, baseY - height * 0.2, x + tw * 0.6, baseY - tw * 0.3, x + tw * 1.7, baseY);
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_fill(cr);
    // Both limbs start at 0.40 and 0.38 of the height, just below the trunk's flat top at 0.42, so
    // the trunk covers their roots. The first leans left, the second further to the right.
    branch(x, baseY - height * 0.4, -M_PI / 2 - 0.2, height * 0.32, tw * 0.75, 5);
    branch(x, baseY - height * 0.38, -M_PI / 2 + 0.45, height * 0.26, tw * 0.6, 4);
}

// flap counts wing beats, so whole numbers look alike and an animation can loop from 0 to 1. The
// wings are level at 0 and 0.5, highest at 0.25 and lowest at 0.75.
void DrawBat(cairo_t* cr, double cx, double cy, double size, double flap) {
    const double beat = std::sin(flap * 2 * M_PI);
    // Negative because up is towards smaller y. For size 80 and flap 0.3 the sine is 0.95, which
    // lifts the tip by about 34.
    const double tipY = -size * 0.45 * beat;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * size * 0.08, -size * 0.05);
        // One wing, mirrored by side: out along the upper edge to the tip, then back in scallops.
        // The points towards the tip follow tipY while those near the body stay fixed, so the wing
        // bends as it beats.
        cairo_curve_to(cr, side * size * 0.3, tipY - size * 0.25, side * size * 0.45, tipY - size * 0.2,
                       side * size * 0.55, tipY);
        cairo_curve_to(cr, side * size * 0.45, tipY + size * 0.05, side * size * 0.42, tipY + size * 0.12,
                       side * size * 0.36, tipY + size * 0.16);
        cairo_curve_to(cr, side * size * 0.3, size * 0.02, side * size * 0.22, size * 0.08, side * size * 0.16,
                       size * 0.1);
        cairo_curve_to(cr, side * size * 0.12, size * 0.04, side * size * 0.08, size * 0.06, side * size * 0.05,
                       size * 0.08);
        cairo_close_path(cr);
        SetColor(cr, pal::Outline);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    Ellipse(cr, 0, 0, size * 0.09, size * 0.13);
    SetColor(cr, pal::Outline);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        Polygon(cr, {{side * size * 0.02, -size * 0.1}, {side * size * 0.08, -size * 0.2}, {side * size * 0.09, -size * 0.06}});
        SetColor(cr, pal::Outline);
        cairo_fill(cr);
        cairo_new_path(cr);
        Ellipse(cr, side * size * 0.035, -size * 0.04, size * 0.018, size * 0.018);
        SetColor(cr, pal::Eye);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// baseY is the ground line, and tilt turns the stone about the middle of its foot, in radians,
// clockwise on screen when positive.
void DrawTombstone(cairo_t* cr, double cx, double baseY, double w, double h, double tilt, bool cross) {
    cairo_save(cr);
    cairo_translate(cr, cx, baseY);
    cairo_rotate(cr, tilt);
    const double ow = std::max(2.0, w * 0.06);
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, 0);
    // The rounded top is a half circle of radius w / 2 inside the height h. With w = 60 and h = 90
    // the sides are 60 tall and the arch adds 30, so h must be larger than w / 2.
    cairo_line_to(cr, -w / 2, -h + w / 2);
    cairo_arc(cr, 0, -h + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, w / 2, 0);
    cairo_close_path(cr);
    SetFill(cr, VGradient(pal::StoneLight, pal::StoneDark, -h, 0));
    cairo_fill_preserve(cr);
    ShadeInside(cr, ow * 1.5, 0.3, 0.35);
    StrokePath(cr, pal::Outline, ow);
    if (!cross) {
        // This early exit needs its own restore, or the caller would keep the stone's shift and
        // tilt.
        cairo_restore(cr);
        return;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -h * 0.78);
    cairo_line_to(cr, 0, -h * 0.42);
    cairo_move_to(cr, -w * 0.18, -h * 0.66);
    cairo_line_to(cr, w * 0.18, -h * 0.66);
    StrokePath(cr, pal::StoneDark.Darker(0.3), ow * 0.9);
    cairo_restore(cr);
}

// In house units: the origin is the middle of the house's foot and up is negative, so the window
// spans -52 to 8 across and -212 to -136 in height. DrawHouse and DrawGhostInWindow both read it,
// which keeps the moving ghost inside the painted window.
WindowRect GhostWindow() { return {-52, -212, 60, 76}; }

// cx and baseY place the middle of the foot. At scale 1 the house reaches from -236 to 200 across
// and up to -500 at the weathervane, so at 0.55 it is about 240 wide and 275 high. Parts are
// painted back to front, so moving a block changes what it hides.
void DrawHouse(cairo_t* cr, double cx, double baseY, double scale, const HouseLook& look) {
    cairo_save(cr);
    cairo_translate(cr, cx, baseY);
    cairo_scale(cr, scale, scale);
    const double g = look.windowGlow;

    // tower (behind the main roof's right eave)
    cairo_new_path(cr);
    // The tower and the left wing reach a little way under the main block, which is painted later
    // and covers the seams.
    cairo_rectangle(cr, 95, -330, 92, 330);
    Walls(cr, look, -330, 0, kTowerTop);
    // left wing
    cairo_new_path(cr);
    cairo_rectangle(cr, -222, -150, 92, 150);
    Walls(cr, look, -150, 0, kWallTop);
    cairo_new_path(cr);
    Polygon(cr, {{-236, -140}, {-126, -196}, {-126, -172}, {-236, -124}});
    Roof(cr, -196, -124);
    // main block
    cairo_new_path(cr);
    cairo_rectangle(cr, -140, -236, 240, 236);
    Walls(cr, look, -236, 0, kWallTop);
    // chimney, leaning
    cairo_new_path(cr);
    // Comes before the main roof, so the roof's slope hides the chimney's slanted foot.
    Polygon(cr, {{-108, -260}, {-112, -340}, {-80, -344}, {-78, -290}});
    Walls(cr, look, -344, -260, Hex(0x6e3a52));
    cairo_new_path(cr);
    RoundedRect(cr, -118, -352, 44, 12, 3);
    FillOutlined(cr, Solid(Hex(0x5a3044)), pal::Outline, kLine);
    // main gable roof, sagging a little
    cairo_new_path(cr);
    cairo_move_to(cr, -164, -226);
    cairo_curve_to(cr, -110, -270, -60, -318, -18, -356);
    cairo_curve_to(cr, 30, -316, 80, -270, 126, -228);
    cairo_line_to(cr, 112, -218);
    cairo_line_to(cr, -150, -216);
    cairo_close_path(cr);
    Roof(cr, -356, -216);
    // gable trim
    cairo_new_path(cr);
    // The same line is stroked twice, 12 wide in dark and then 5.6 wide in the trim colour, which
    // leaves a dark rim of 3.2 on either side. Both copies must match the upper edge of the roof
    // above.
    cairo_move_to(cr, -164, -226);
    cairo_curve_to(cr, -110, -270, -60, -318, -18, -356);
    cairo_curve_to(cr, 30, -316, 80, -270, 126, -228);
    StrokePath(cr, pal::Outline, kLine * 3);
    cairo_new_path(cr);
    cairo_move_to(cr, -164, -226);
    cairo_curve_to(cr, -110, -270, -60, -318, -18, -356);
    cairo_curve_to(cr, 30, -316, 80, -270, 126, -228);
    StrokePath(cr, kTrim, kLine * 1.4);
    // attic window
    cairo_new_path(cr);
    Ellipse(cr, -18, -282, 17, 17);
    SetFill(cr, RadialGradient(pal::MoonGlow, pal::CandleDeep.Mix(pal::NightDeep, 1 - g * 0.6), -18, -282, 22));
    cairo_fill_preserve(cr);
    StrokePath(cr, pal::Outline, kLine);
    Glow(cr, -18, -282, 34, pal::Candle.WithAlpha(0.3 * g));
    cairo_new_path(cr);
    cairo_move_to(cr, -35, -282);
    cairo_line_to(cr, -1, -282);
    cairo_move_to(cr, -18, -299);
    cairo_line_to(cr, -18, -265);
    StrokePath(cr, pal::Outline, kLine * 0.8);

    // tower roof: a tall witch's hat with a weathervane
    cairo_new_path(cr);
    cairo_move_to(cr, 82, -322);
    cairo_curve_to(cr, 110, -360, 126, -410, 144, -470);
    cairo_curve_to(cr, 152, -420, 170, -360, 200, -322);
    cairo_close_path(cr);
    Roof(cr, -470, -322);
    cairo_new_path(cr);
    cairo_move_to(cr, 144, -470);
    cairo_line_to(cr, 146, -500);
    StrokePath(cr, pal::Outline, kLine);
    cairo_new_path(cr);
    Polygon(cr, {{146, -498}, {170, -492}, {146, -484}});
    FillOutlined(cr, Solid(pal::Blood), pal::Outline, kLine * 0.7);
    // tower windows
    cairo_new_path(cr);
    Ellipse(cr, 141, -262, 22, 22);
    SetFill(cr, RadialGradient(pal::EctoGlow, pal::EctoDeep.Mix(pal::NightDeep, 0.5), 141, -262, 26));
    cairo_fill_preserve(cr);
    StrokePath(cr, pal::Outline, kLine);
    // Only this halo follows windowGlow; the green pane itself keeps its colours when the other
    // lights go down.
    Glow(cr, 141, -262, 44, pal::EctoGlow.WithAlpha(0.35 * g));
    Window(cr, 122, -150, 38, 64, g, true);

    // upper row
    Window(cr, -126, -208, 44, 66, 0, true);
    {
        WindowRect r = GhostWindow();
        // Stays dark unless ghostWindowLit is set, and then shares the brightness of the other lit
        // windows.
        Window(cr, r.x, r.y, r.w, r.h, look.ghostWindowLit ? g : 0, true);
    }
    Window(cr, 34, -208, 44, 66, g * 0.8, true);
    // ground floor
    Window(cr, -126, -112, 48, 62, 0, false, true);
    Window(cr, 34, -112, 48, 62, g, false);
    Window(cr, -200, -106, 38, 54, 0, false);

    // porch roof and posts
    for (double x : {-64.0, 16.0}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x - 4, -100, 8, 100);
        FillOutlined(cr, VGradient(kTrim, kTrim.Darker(0.4), -100, 0), pal::Outline, kLine * 0.8);
    }
    cairo_new_path(cr);
    Polygon(cr, {{-80, -102}, {32, -102}, {22, -122}, {-70, -122}});
    Roof(cr, -122, -102);
    // door
    cairo_new_path(cr);
    // The arch has a radius of 20 around y = -62, so the door ends at -82, where its gradient
    // starts.
    cairo_move_to(cr, -44, 0);
    cairo_line_to(cr, -44, -62);
    cairo_arc(cr, -24, -62, 20, M_PI, 2 * M_PI);
    cairo_line_to(cr, -4, 0);
    cairo_close_path(cr);
    SetFill(cr, VGradient(pal::WoodLight.Darker(0.2), pal::WoodDark, -82, 0));
    cairo_fill_preserve(cr);
    StrokePath(cr, pal::Outline, kLine);
    cairo_new_path(cr);
    Ellipse(cr, -12, -38, 3.5, 3.5);
    SetColor(cr, pal::Gold);
    cairo_fill(cr);
    // steps
    cairo_new_path(cr);
    // Drawn last, so the steps cover the feet of the door and the porch posts.
    RoundedRect(cr, -78, -6, 108, 10, 2);
    FillOutlined(cr, VGradient(pal::StoneLight, pal::StoneDark, -6, 4), pal::Outline, kLine * 0.8);
    cairo_restore(cr);
}

// Meant to go over a house drawn with the same cx, baseY and scale, since it paints over that
// house's window. progress moves the ghost from left to right: it is outside the frame at 0 and at
// 1.
void DrawGhostInWindow(cairo_t* cr, double cx, double baseY, double scale, double progress, double glow) {
    WindowRect r = GhostWindow();
    cairo_save(cr);
    cairo_translate(cr, cx, baseY);
    cairo_scale(cr, scale, scale);
    auto shape = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, r.x, r.y + r.h);
        cairo_line_to(cr, r.x, r.y + r.w / 2);
        cairo_arc(cr, r.x + r.w / 2, r.y + r.w / 2, r.w / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, r.x + r.w, r.y + r.h);
        cairo_close_path(cr);
    };
    shape();
    cairo_save(cr);
    // The clip holds both the light and the ghost inside the pane. Clipping also uses up the path,
    // so the shape has to be built again for the frame.
    cairo_clip(cr);
    shape();
    // The same colours and radius as a lit pane in Window, so a change there belongs here too, or
    // the light would jump when the ghost appears.
    SetFill(cr, RadialGradient(pal::MoonGlow.Mix(pal::Candle, 1 - glow * 0.6), pal::CandleDeep.Mix(pal::NightDeep, 1 - glow),
                               r.x + r.w / 2, r.y + r.h * 0.6, r.h * 0.8));
    // Fills the whole clip and so wipes out the mullions DrawHouse painted, which are drawn again
    // at the end.
    cairo_paint(cr);
    const double gh = r.h * 0.95;
    // Starts and ends half the ghost's height beyond the window. That height is 72.2, so gx runs
    // from -88.1 to 44.1 and passes the window's middle, -22, at 0.5.
    const double gx = Lerp(r.x - gh * 0.5, r.x + r.w + gh * 0.5, progress);
    GhostLook look;
    look.sway = -0.6;
    look.eyeShift = 1;
    look.glow = 0;
    look.body = pal::GhostWhite.WithAlpha(0.95);
    // The sine lets the ghost bob by up to 3 units as it crosses.
    DrawGhost(cr, gx, r.y + r.h * 0.18 + std::sin(progress * 9) * 3, gh, look);
    // Ends the clip before the frame is stroked, as otherwise the outer half of that line would be
    // cut away.
    cairo_restore(cr);
    // frame and mullions over the ghost
    shape();
    StrokePath(cr, pal::Outline, kLine);
    cairo_new_path(cr);
    cairo_move_to(cr, r.x + r.w / 2, r.y + 2);
    cairo_line_to(cr, r.x + r.w / 2, r.y + r.h);
    cairo_move_to(cr, r.x, r.y + r.h * 0.55);
    cairo_line_to(cr, r.x + r.w, r.y + r.h * 0.55);
    StrokePath(cr, pal::Outline, kLine * 0.8);
    cairo_restore(cr);
}

}  // namespace assetgen::ui
