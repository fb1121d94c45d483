// Scare traps: haunted furniture that idles with a small restless loop
// (the first animation) and goes off in a burst (the second). Each is built
// in the isometric view on its footprint, fitted into the frame the
// catalogue gives the trap.
#include <algorithm>
#include <cmath>

#include "world/PersonRig.h"
#include "world/WorldArt.h"

namespace assetgen::world {

using namespace tk;

namespace {

// All a painter knows about the frame it draws. BuildTrapAtlas fills a new one per frame, and
// painters keep no state between calls, so motion must be worked out from t and i alone. The cairo
// context is borrowed from the frame being painted.
struct TrapFrame {
    cairo_t* cr;
    IsoView iso;
    Footprint foot;
    // Counted in cells and at least 1; the bathtub alone reads it, to end its tub where the
    // picture ends.
    double uMax;  // how far along the columns the frame lets us draw
    bool firing;
    double t;   // 0..1 through the animation (the loop for resting)
    // The index starts again from 0 when the firing animation begins.
    int i, n;   // frame within its animation and the animation's length
    double ow;  // outline width in px
};
using TrapPainter = std::function<void(const TrapFrame&)>;

double Wobble(const TrapFrame& f, double amount) {
    // the firing shake: strong early, settling at the end
    if (!f.firing) return 0;
    return amount * std::sin(f.i * 2.7) * (1 - f.t);
}

// Draws a glowing pair, each eye one size away from c. An openness of 1 gives round eyes and
// smaller values flatten them.
void Eyes(cairo_t* cr, Pt c, double size, double open, const Color& col) {
    for (int s = -1; s <= 1; s += 2) {
        Glow(cr, c.x + s * size, c.y, size * 1.6, col.WithAlpha(0.55));
        cairo_new_path(cr);
        // The floor of 0.08 keeps a thin slit, so a closed eye never becomes an ellipse without
        // height.
        Ellipse(cr, c.x + s * size, c.y, size * 0.45, size * 0.45 * std::max(0.08, open));
        SetColor(cr, col.Lighter(0.5));
        cairo_fill(cr);
    }
}

// Eight rays an eighth of a turn apart, flattened to 0.8 in height, fly outwards from c. Resting
// frames return at once, so painters may call this without a check.
void ScareLines(const TrapFrame& f, Pt c, double r) {
    if (!f.firing) return;
    // Length and opacity share this pulse: it peaks near t = 0.38 and is back at 0 from about t =
    // 0.77, so the rays are gone before the burst ends.
    double k = std::sin(std::min(1.0, f.t * 1.3) * M_PI);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + 0.3;
        double r0 = r * (0.9 + 0.3 * f.t), r1 = r0 + r * 0.35 * k;
        cairo_new_path(f.cr);
        cairo_move_to(f.cr, c.x + r0 * std::cos(a), c.y + r0 * std::sin(a) * 0.8);
        cairo_line_to(f.cr, c.x + r1 * std::cos(a), c.y + r1 * std::sin(a) * 0.8);
        StrokePath(f.cr, pal::Eye.WithAlpha(k), f.ow * 1.2);
    }
}

// ---------------------------------------------------------------- the traps

void Wardrobe(const TrapFrame& f) {
    cairo_t* cr = f.cr;
    const IsoView& iso = f.iso;
    const double u0 = 0.18, u1 = 0.78, v0 = 0.22, v1 = 0.82, top = 15.0;
    IsoFloorShadow(cr, iso, u0, v0, u1, v1, 0.4);
    // Three whole swings fit into one resting loop, so its end runs smoothly into its start.
    double shake = f.firing ? Wobble(f, 0.05) : 0.012 * std::sin(f.t * 2 * M_PI * 3);
    IsoView s = iso;
    // Only the copied view is moved, so the floor shadow drawn above stays still while the body
    // shakes. At rest the shift is at most 0.012 * 6 = 0.072 units.
    s.ox += shake * iso.scale * 6;
    IsoBox(cr, s, {u0, v0, 0}, {u1, v1, top}, pal::WoodDark.Lighter(0.05), f.ow);
    IsoBox(cr, s, {u0 - 0.03, v0 - 0.03, top}, {u1 + 0.03, v1 + 0.03, top + 0.8}, pal::Wood, f.ow);
    // The doors on the face that looks down to the left (u = u0), hinged at
    // both sides; they open towards us when the trap goes off.
    double open = f.firing ? std::sin(std::min(1.0, f.t * 1.6) * M_PI * 0.5) * (f.t > 0.8 ? (1 - f.t) * 5 : 1) : 0;
    // The doors are fully open from t = 0.625 (0.625 * 1.6 = 1) until 0.8, then close along (1 -
    // t) * 5, which is 0.5 at t = 0.9 and 0 at t = 1.
    open = std::clamp(open, 0.0, 1.0);
    const double w = (v1 - v0) / 2, z0 = 1.0, z1 = top - 1.0;
    // the dark inside first, with eyes
    IsoFace(cr, s, {{u0, v0 + 0.03, z0}, {u0, v1 - 0.03, z0}, {u0, v1 - 0.03, z1}, {u0, v0 + 0.03, z1}}, Hex(0x0e0814),
            f.ow * 0.5);
    Pt eyes = s.P(u0, (v0 + v1) / 2, top * 0.68);
    // At rest the eyes narrow and widen between 0.10 and 0.60, once per loop.
    double rattleGap = f.firing ? 1.0 : 0.35 + 0.25 * std::sin(f.t * 2 * M_PI);
    // The eyes, and the hand below, are painted before the door leaves, so they show only where
    // the leaves do not cover them.
    Eyes(cr, eyes, iso.scale * 0.9, f.firing ? 1.0 : rattleGap, f.firing ? pal::Blood : pal::Eye);
    if (f.firing && f.t > 0.15 && f.t < 0.9) {
        // a bony hand reaches out at whoever stands there
        double reach = std::sin((f.t - 0.15) / 0.75 * M_PI);
        // The reach is half a sine wave over t = 0.15 to 0.9, greatest at 0.525, where the hand
        // stands 0.55 cells out from the door face. Lower u is towards the viewer.
        Pt a = s.P(u0, (v0 + v1) / 2, top * 0.45), b = s.P(u0 - 0.55 * reach, (v0 + v1) / 2 - 0.15, top * 0.5);
        OutlinedLine(cr, {a, b}, pal::Moon, iso.scale * 0.6, pal::Outline, iso.scale * 0.6 + 2 * f.ow);
        for (int k = -1; k <= 1; ++k)
            OutlinedLine(cr, {b, {b.x - iso.scale * 1.2, b.y + k * iso.scale * 0.6 - iso.scale * 0.3}}, pal::Moon,
                         iso.scale * 0.25, pal::Outline, iso.scale * 0.25 + 2 * f.ow * 0.6);
    }
    // Both leaves use the same formulas; dir mirrors them, so one runs from v0 upwards and the
    // other from v1 downwards, and closed they meet in the middle.
    for (int side = 0; side < 2; ++side) {
        double hv = side == 0 ? v0 : v1;  // hinge
        double dir = side == 0 ? 1 : -1;  // towards the middle
        // Fully open is 1.9 radians, about 109 degrees, so the leaves swing a little past square
        // to the front.
        double a = open * 1.9;            // swing angle
        // Closed, the free edge lies at u0 and half way across. Fully open with w = 0.3, the leaf
        // hinged at v0 has its edge near u = 0.18 - 0.28 = -0.10 and v = 0.22 - 0.10 = 0.12.
        double eu = u0 - w * std::sin(a), ev = hv + dir * w * std::cos(a);
        // when nearly closed a crack shows between the leaves (the rattle)
        double crack = f.firing ? 0 : 0.012 * (0.5 + 0.5 * std::sin(f.t * 2 * M_PI * 2 + side));
        // Each leaf is shortened towards its own hinge by up to 0.012 cells. Adding side to the
        // phase keeps the two from rattling in step.
        ev -= dir * crack;
        IsoFace(cr, s, {{u0, hv, z0}, {eu, ev, z0}, {eu, ev, z1}, {u0, hv, z1}}, pal::Wood.Lighter(0.05), f.ow);
        // a carved panel and the knob
        double mu = (u0 + eu) / 2, mv = (hv + ev) / 2;
        // The knob sits 12 percent of the way from the free edge to the hinge, so it travels with
        // the leaf.
        Pt k = s.P(eu + (u0 - eu) * 0.12, ev + (hv - ev) * 0.12, top * 0.5);
        cairo_new_path(cr);
        cairo_arc(cr, k.x, k.y, iso.scale * 0.35, 0, 2 * M_PI);
        FillOutlined(cr, Solid(pal::Gold), pal::Outline, f.ow * 0.5);
        (void)mu;
        (void)mv;
    }
    ScareLines(f, s.P(0.5, 0.5, top * 0.6), iso.scale * 10);
}

void Portrait(const TrapFrame& f) {
    cairo_t* cr = f.cr;
    const IsoView& iso = f.iso;
    IsoFloorShadow(cr, iso, 0.25, 0.25, 0.75, 0.75, 0.35);
    // an easel: two front legs and one behind
    Pt top = iso.P(0.55, 0.55, 15);
    // All the legs meet at one point near the top; the picture is painted later and hides the part
    // behind it.
    for (auto [u, v] : {std::pair{0.25, 0.45}, std::pair{0.45, 0.25}, std::pair{0.75, 0.75}})
        OutlinedLine(cr, {iso.P(u, v, 0), top}, pal::WoodLight, iso.scale * 0.45, pal::Outline,
                     iso.scale * 0.45 + 2 * f.ow);
    double shake = Wobble(f, 0.6) * iso.scale;
    // the canvas stands in the plane facing down-left and down-right both:
    // a flat rectangle turned towards us, tilted back on the easel
    Pt c = iso.P(0.45, 0.45, 9.5);
    // The easel is already drawn, so the shake moves the picture alone.
    c.x += shake;
    const double W = iso.scale * 9, H = iso.scale * 11;
    cairo_save(cr);
    // From here to the matching restore the origin is the picture's centre with y downwards, so
    // gradients and shapes below are given relative to it.
    cairo_translate(cr, c.x, c.y);
    cairo_new_path(cr);
    RoundedRect(cr, -W / 2, -H / 2, W, H, iso.scale * 0.6);
    FillOutlined(cr, LinearGradient(pal::Gold.Lighter(0.2), pal::GoldDeep, -W / 2, -H / 2, W / 2, H / 2), pal::Outline,
                 f.ow);
    const double m = iso.scale * 1.1;
    cairo_new_path(cr);
    cairo_rectangle(cr, -W / 2 + m, -H / 2 + m, W - 2 * m, H - 2 * m);
    SetFill(cr, VGradient(Hex(0x2a1e30), Hex(0x140c18), -H / 2, H / 2));
    cairo_fill_preserve(cr);
    StrokePath(cr, pal::Outline, f.ow * 0.6);
    // the sitter: a pale lady whose eyes follow you
    cairo_save(cr);
    // The clip keeps dress, hair, glow and tears inside the gilt frame, though their shapes reach
    // beyond the canvas.
    cairo_rectangle(cr, -W / 2 + m, -H / 2 + m, W - 2 * m, H - 2 * m);
    cairo_clip(cr);
    const double s = iso.scale;
    // This drives the whole face: it peaks at t = 0.36 and returns to 0 at about 0.71. It stays
    // above 0.3, where eyes and mouth change, from roughly t = 0.07 to 0.65.
    double scream = f.firing ? std::sin(std::min(1.0, f.t * 1.4) * M_PI) : 0;
    cairo_new_path(cr);
    Ellipse(cr, 0, H * 0.42, W * 0.42, H * 0.3);  // shoulders in a dark dress
    SetColor(cr, Hex(0x3a1430));
    cairo_fill(cr);
    cairo_new_path(cr);
    // The face grows up to 15 percent longer as the mouth opens.
    Ellipse(cr, 0, -H * 0.05, W * 0.22, H * 0.2 * (1 + 0.15 * scream));
    SetColor(cr, scream > 0.4 ? Hex(0xd8d0c0) : Hex(0xe0c8b0));
    cairo_fill_preserve(cr);
    StrokePath(cr, pal::Outline, f.ow * 0.5);
    cairo_new_path(cr);  // hair
    Ellipse(cr, 0, -H * 0.2, W * 0.26, H * 0.12);
    SetColor(cr, Hex(0x2a1a14));
    cairo_fill(cr);
    // One full glance to each side per loop, by up to 0.35 units, so the last frame leads back to
    // the first. When firing, the pupils stay centred until the scream takes over.
    double look = f.firing ? 0 : std::sin(f.t * 2 * M_PI) * s * 0.35;
    for (int k = -1; k <= 1; k += 2) {
        Pt e = {k * W * 0.09, -H * 0.07};
        cairo_new_path(cr);
        Ellipse(cr, e.x, e.y, s * 0.55, s * 0.42 * (1 + scream));
        SetColor(cr, scream > 0.3 ? Hex(0x100408) : pal::Moon);
        cairo_fill(cr);
        if (scream > 0.3) {
            Glow(cr, e.x, e.y, s * 1.2, pal::Blood.WithAlpha(0.9 * scream));
            cairo_new_path(cr);
            cairo_arc(cr, e.x, e.y, s * 0.22, 0, 2 * M_PI);
            SetColor(cr, pal::Blood.Lighter(0.3));
            cairo_fill(cr);
            // tears of blood running down the canvas
            double run = std::min(1.0, f.t * 1.6) * H * 0.5;
            // The tears lengthen with time rather than with the scream, reaching half the
            // picture's height at t = 0.625, and vanish once the scream sinks to 0.3.
            cairo_new_path(cr);
            cairo_move_to(cr, e.x, e.y + s * 0.4);
            cairo_line_to(cr, e.x + k * s * 0.1, e.y + s * 0.4 + run);
            StrokePath(cr, pal::Blood, s * 0.35);
        } else {
            cairo_new_path(cr);
            cairo_arc(cr, e.x + look, e.y, s * 0.22, 0, 2 * M_PI);
            SetColor(cr, pal::Ink);
            cairo_fill(cr);
        }
    }
    cairo_new_path(cr);
    // The path chosen here must match the test further down: the open mouth is an ellipse to fill,
    // while the closed one is a bare line, which has no area and has to be stroked.
    if (scream > 0.3)
        Ellipse(cr, 0, H * 0.06, W * 0.07, H * 0.08 * scream);
    else {
        cairo_move_to(cr, -W * 0.05, H * 0.06);
        cairo_line_to(cr, W * 0.05, H * 0.06);
    }
    SetColor(cr, Hex(0x3a0a14));
    if (scream > 0.3)
        cairo_fill(cr);
    else
        StrokePath(cr, Hex(0x6a2a3a), s * 0.2);
    // The first restore drops the clip and the second the shift of origin. The scare lines must
    // come after both, because c is in the coordinates of the whole frame and the rays reach
    // outside the picture.
    cairo_restore(cr);
    cairo_restore(cr);
    ScareLines(f, c, iso.scale * 8);
}

void MusicBox(const TrapFrame& f) {
    cairo_t* cr = f.cr;
    const IsoView& iso = f.iso;
    IsoFloorShadow(cr, iso, 0.2, 0.2, 0.8, 0.8, 0.35);
    IsoCylinder(cr, iso, 0.5, 0.5, 0, 5.5, 0.1, pal::WoodDark, f.ow);  // pedestal
    IsoCylinder(cr, iso, 0.5, 0.5, 5.5, 6.2, 0.32, pal::Wood, f.ow);
    double jump = Wobble(f, 0.4);
    IsoView s = iso;
    // A smaller oy moves things up the screen, and the absolute value makes each shake a hop, so
    // the box never sinks into the stand. The stand uses the unmoved view.
    s.oy -= std::abs(jump) * iso.scale;
    const double b0 = 0.3, b1 = 0.7, z0 = 6.2, z1 = 8.6;
    IsoBox(cr, s, {b0, b0, z0}, {b1, b1, z1}, Hex(0x6a2a4a), f.ow);
    // gold bands and a crank
    Pt crank = s.P(b1, 0.5, 7.4);
    OutlinedLine(cr, {crank, {crank.x + iso.scale * 1.2, crank.y - iso.scale * 0.4}}, pal::Gold, iso.scale * 0.3,
                 pal::Outline, iso.scale * 0.3 + 2 * f.ow * 0.6);
    // the lid stands open at the back; a tiny dancer turns on top...
    double lid = f.firing ? 1.9 : 1.2;
    // The lid is hinged on the back edge at b1. Its far edge lies 0.4 * cos(lid) cells behind and
    // 2.4 * sin(lid) units above that edge; at rest, with 1.2 radians, this gives about 0.14 cells
    // and 2.2 units.
    IsoFace(cr, s,
            {{b0, b1, z1},
             {b1, b1, z1},
             {b1, b1 + 0.4 * std::cos(lid), z1 + 4 * std::sin(lid) * 0.6},
             {b0, b1 + 0.4 * std::cos(lid), z1 + 4 * std::sin(lid) * 0.6}},
            Hex(0x7a3a5a), f.ow);
    // Taken from the shifted view, so dancer, coil, skull and notes all hop along with the box.
    Pt top = s.P(0.5, 0.5, z1);
    if (!f.firing) {
        // One turn per loop. The dancer is flat, so the turn is suggested by width: the skirt
        // varies between 0.7 and 1.1 units.
        double spin = f.t * 2 * M_PI;
        Pt body = {top.x, top.y - iso.scale * 1.6};
        cairo_new_path(cr);  // her tutu
        Ellipse(cr, body.x, body.y + iso.scale * 0.2, iso.scale * (0.9 + 0.2 * std::cos(spin)), iso.scale * 0.35);
        FillOutlined(cr, Solid(Hex(0xf0a0c0)), pal::Outline, f.ow * 0.6);
        OutlinedLine(cr, {{body.x, body.y}, {body.x, body.y - iso.scale * 1.2}}, pal::Moon, iso.scale * 0.35,
                     pal::Outline, iso.scale * 0.35 + f.ow);
        // The arms' span follows the cosine, shrinking to nothing at a quarter turn and opening
        // again mirrored, as if seen from the side.
        OutlinedLine(cr,
                     {{body.x - iso.scale * 0.9 * std::cos(spin), body.y - iso.scale * 1.5},
                      {body.x + iso.scale * 0.9 * std::cos(spin), body.y - iso.scale * 1.5}},
                     pal::Moon, iso.scale * 0.2, pal::Outline, iso.scale * 0.2 + f.ow);
        cairo_new_path(cr);
        cairo_arc(cr, body.x, body.y - iso.scale * 1.5, iso.scale * 0.4, 0, 2 * M_PI);
        FillOutlined(cr, Solid(pal::Moon), pal::Outline, f.ow * 0.6);
    } else {
        // ...until a grinning skull springs out on a coil
        double k = std::sin(std::min(1.0, f.t * 1.5) * M_PI * 0.5);
        // The spring stretches from 1 unit to 7, reached at t = 2/3, and drops to 4.9 units after
        // t = 0.85, as if sagging back.
        double rise = iso.scale * (1 + 6 * k) * (f.t > 0.85 ? 0.7 : 1.0);
        std::vector<Pt> coil;
        for (int j = 0; j <= 24; ++j) {
            // With 0.9 radians per step the 24 steps make about 3.4 turns; the height grows
            // evenly, so the last point lies exactly at the full rise.
            double a = j * 0.9;
            coil.push_back({top.x + std::sin(a) * iso.scale * 0.7, top.y - rise * j / 24.0});
        }
        OutlinedLine(cr, coil, pal::StoneLight, iso.scale * 0.22, pal::Outline, iso.scale * 0.22 + f.ow);
        // The skull gets a shake of its own on top of the box's hop. Eyes, teeth and scare lines
        // are all placed from this point and follow it.
        Pt head = {top.x + Wobble(f, 1.0) * iso.scale, top.y - rise - iso.scale * 1.4};
        cairo_new_path(cr);
        Ellipse(cr, head.x, head.y, iso.scale * 1.6, iso.scale * 1.5);
        FillOutlined(cr,
                     RadialGradient(pal::Moon, pal::PaperDark, head.x - iso.scale * 0.5, head.y - iso.scale * 0.5,
                                    iso.scale * 2),
                     pal::Outline, f.ow);
        Eyes(cr, {head.x, head.y - iso.scale * 0.2}, iso.scale * 0.55, 1.0, pal::Blood);
        cairo_new_path(cr);
        cairo_move_to(cr, head.x - iso.scale * 0.8, head.y + iso.scale * 0.6);
        cairo_line_to(cr, head.x + iso.scale * 0.8, head.y + iso.scale * 0.6);
        StrokePath(cr, pal::Outline, f.ow * 0.7);
        // Five short strokes across the mouth line mark the teeth.
        for (int k2 = -2; k2 <= 2; ++k2) {
            cairo_new_path(cr);
            cairo_move_to(cr, head.x + k2 * iso.scale * 0.3, head.y + iso.scale * 0.4);
            cairo_line_to(cr, head.x + k2 * iso.scale * 0.3, head.y + iso.scale * 0.85);
            StrokePath(cr, pal::Outline, f.ow * 0.5);
        }
        ScareLines(f, head, iso.scale * 4);
    }
    // notes drift up from the box, faster when it goes off
    for (int j = 0; j < 3; ++j) {
        // The notes run a third of a cycle apart. At rest with t = 0.8, the second has 0.8 + 0.333
        // = 1.133, which wraps to 0.133. The speed factors are whole numbers, so the resting loop
        // closes.
        double ph = std::fmod(f.t * (f.firing ? 2 : 1) + j / 3.0, 1.0);
        Pt n = {top.x + iso.scale * (2 + j) * std::sin(ph * 4 + j), top.y - iso.scale * (2 + 8 * ph)};
        cairo_new_path(cr);
        Ellipse(cr, n.x, n.y, iso.scale * 0.45, iso.scale * 0.35);
        // Opacity falls to 0 as the phase nears 1, which hides the jump back down to the box.
        SetColor(cr, (f.firing ? pal::Blood : pal::Lavender).WithAlpha(1 - ph));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, n.x + iso.scale * 0.4, n.y);
        cairo_line_to(cr, n.x + iso.scale * 0.4, n.y - iso.scale * 1.4);
        StrokePath(cr, (f.firing ? pal::Blood : pal::Lavender).WithAlpha(1 - ph), iso.scale * 0.18);
    }
}

void Armour(const TrapFrame& f) {
    cairo_t* cr = f.cr;
    const IsoView& iso = f.iso;
    IsoFloorShadow(cr, iso, 0.2, 0.2, 0.8, 0.8, 0.4);
    IsoBox(cr, iso, {0.22, 0.22, 0}, {0.78, 0.78, 1.0}, pal::StoneDark, f.ow);  // plinth
    Pose p;
    // The resting glow breathes between 0.10 and 0.40; the burst holds it at 1.
    double glow = 0.25 + 0.15 * std::sin(f.t * 2 * M_PI);
    if (f.firing) {
        // it raises the axe and brings it down, then settles back
        double k = f.t < 0.45 ? f.t / 0.45 : std::max(0.0, 1 - (f.t - 0.45) / 0.35);
        // The stroke factor k climbs evenly to 1 at t = 0.45, falls back to 0 at 0.8 and stays
        // there. At its height the right arm is 2.9 radians from hanging down, almost straight
        // overhead; at k = 0 shoulder and elbow equal the resting values, so the two animations
        // join.
        p.armSwing[1] = 0.2 + 2.7 * k;
        p.elbow[1] = 0.3 + 0.4 * k;
        p.armOut[1] = 0.15;
        p.armSwing[0] = 0.9 * k;
        p.lean = -0.1 * k;
        p.legSwing[0] = 0.25 * k;
        p.knee[0] = 0.2 * k;
        glow = 1.0;
    } else {
        p.armSwing[1] = 0.2;
        p.elbow[1] = 0.3;
        p.headTurn = 0.25 * std::sin(f.t * 2 * M_PI);
    }
    // The height of 1.0 is the top of the plinth and has to change together with it.
    Pt feet = iso.P(0.5, 0.5, 1.0);
    DrawArmour(cr, p, iso.scale, {feet.x, feet.y}, glow);
    if (f.firing) ScareLines(f, iso.P(0.5, 0.5, 9), iso.scale * 8);
}

void Bathtub(const TrapFrame& f) {
    cairo_t* cr = f.cr;
    const IsoView& iso = f.iso;
    // The tub runs along the columns but stops where the frame does: with two columns and a uMax
    // of 1.6 it ends at 1.6 instead of 1.9.
    const double u0 = 0.1, u1 = std::min(f.foot.cols - 0.1, f.uMax), v0 = 0.18, v1 = 0.82, h = 5.0;
    IsoFloorShadow(cr, iso, u0, v0, u1, v1, 0.4);
    // claw feet
    for (auto [u, v] : {std::pair{u0 + 0.1, v0 + 0.08}, std::pair{u1 - 0.1, v0 + 0.08}, std::pair{u0 + 0.1, v1 - 0.08}})
        IsoCylinder(cr, iso, u, v, 0, 1.2, 0.05, pal::Gold, f.ow * 0.7);
    // the tub: an enamel trough with rounded ends
    std::vector<V3> rim, bottom;
    const int n = 24;
    const double cu = (u0 + u1) / 2, cv = (v0 + v1) / 2, ru = (u1 - u0) / 2, rv = (v1 - v0) / 2;
    for (int k = 0; k < n; ++k) {
        double a = k * 2 * M_PI / n;
        double c = std::cos(a), s = std::sin(a);
        // a squarish superellipse
        double sx = (c < 0 ? -1 : 1) * std::pow(std::abs(c), 0.45), sy = (s < 0 ? -1 : 1) * std::pow(std::abs(s), 0.45);
        // The power of 0.45 pushes the outline towards its corners: at 45 degrees 0.707 becomes
        // about 0.86. The sign is put back separately, since a fractional power of a negative
        // number is not a real number.
        rim.push_back({cu + ru * sx, cv + rv * sy, h});
        // The bottom is narrower than the rim and starts at 1.2, the height of the claw feet.
        bottom.push_back({cu + ru * 0.9 * sx, cv + rv * 0.85 * sy, 1.2});
    }
    std::vector<Pt> hull;
    for (auto& p : rim) hull.push_back(iso.P(p));
    for (auto& p : bottom) hull.push_back(iso.P(p));
    // outer body: the convex outline of rim and bottom
    std::sort(hull.begin(), hull.end(), [](Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // This is the monotone chain method and relies on the sort by x, then y. The hull is built in
    // two chains, and twice the number of points is enough room for both.
    std::vector<Pt> H(2 * hull.size());
    size_t k = 0;
    auto cross = [](Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    for (size_t i = 0; i < hull.size(); ++i) {
        while (k >= 2 && cross(H[k - 2], H[k - 1], hull[i]) <= 0) --k;
        // The loop above has dropped earlier points that would make the outline turn the wrong way
        // or run straight on, so repeated and collinear points vanish too.
        H[k++] = hull[i];
    }
    // The second chain walks back from the point before the last. The limit t = k + 1 protects the
    // finished first chain from being popped.
    for (size_t i = hull.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(H[k - 2], H[k - 1], hull[i - 1]) <= 0) --k;
        H[k++] = hull[i - 1];
    }
    // The second chain ends on the very point the first began with, so that duplicate is cut off.
    H.resize(k - 1);
    cairo_new_path(cr);
    Polygon(cr, H);
    Pt l = iso.P(u0, v1, 0), r = iso.P(u1, v0, 0);
    FillOutlined(cr, LinearGradient(pal::Moon, pal::StoneLight, l.x, 0, r.x, 0), pal::Outline, f.ow);
    cairo_new_path(cr);
    IsoPolygon(cr, iso, rim);
    FillOutlined(cr, Solid(pal::Moon.Lighter(0.2)), pal::Outline, f.ow * 0.8);
    // the water, dark red and stirring
    std::vector<V3> water;
    // The surface is the rim pulled in towards the centre and sunk by 0.3 units, which leaves a
    // band of enamel visible around it.
    for (auto& p : rim) water.push_back({cu + (p.u - cu) * 0.85, cv + (p.v - cv) * 0.8, h - 0.3});
    cairo_new_path(cr);
    IsoPolygon(cr, iso, water);
    Pt wc = iso.P(cu, cv, h - 0.3);
    SetFill(cr, RadialGradient(pal::Blood, pal::BloodDeep.Darker(0.3), wc.x, wc.y, iso.scale * 8));
    cairo_fill(cr);
    for (int b = 0; b < 3; ++b) {  // bubbles
        // Each bubble is a ring that widens from nothing and fades out, twice per animation; the
        // offset of 0.37 keeps them from popping together.
        double ph = std::fmod(f.t * 2 + b * 0.37, 1.0);
        Pt p = iso.P(cu + ru * 0.5 * std::sin(b * 2.1), cv + rv * 0.4 * std::cos(b * 1.3), h - 0.3);
        cairo_new_path(cr);
        cairo_arc(cr, p.x, p.y, iso.scale * 0.4 * ph, 0, 2 * M_PI);
        StrokePath(cr, pal::Blood.Lighter(0.4).WithAlpha(1 - ph), iso.scale * 0.15);
    }
    if (f.firing) {
        // a geyser of blood and a hand clawing at the rim
        double g = std::sin(std::min(1.0, f.t * 1.3) * M_PI);
        // The jet follows g, which peaks near t = 0.38 and is 0 again from about 0.77, so it sinks
        // back before the burst ends.
        Pt base = iso.P(cu, cv, h);
        cairo_new_path(cr);
        cairo_move_to(cr, base.x - iso.scale * 1.5, base.y);
        // Two mirrored curves meet at the tip, 11 units up when g is 1. The foot stays 3 units
        // wide throughout.
        cairo_curve_to(cr, base.x - iso.scale * 0.8, base.y - iso.scale * 6 * g, base.x - iso.scale * 2,
                       base.y - iso.scale * 10 * g, base.x, base.y - iso.scale * 11 * g);
        cairo_curve_to(cr, base.x + iso.scale * 2, base.y - iso.scale * 10 * g, base.x + iso.scale * 0.8,
                       base.y - iso.scale * 6 * g, base.x + iso.scale * 1.5, base.y);
        cairo_close_path(cr);
        // The gradient spans the full height of 11 units whatever g is, so the colours stay put
        // while the jet rises through them.
        FillOutlined(cr, VGradient(pal::Blood.Lighter(0.2), pal::BloodDeep, base.y - iso.scale * 11, base.y),
                     pal::Outline, f.ow);
        for (int d = 0; d < 5; ++d) {
            double a = d * 1.3 + f.t * 3;
            // The drops circle as time passes, and their distance shrinks with g, drawing them
            // back to the surface along with the jet.
            Pt p = {base.x + std::cos(a) * iso.scale * 4 * g, base.y - iso.scale * (6 + 4 * std::sin(a)) * g};
            cairo_new_path(cr);
            cairo_arc(cr, p.x, p.y, iso.scale * 0.5, 0, 2 * M_PI);
            FillOutlined(cr, Solid(pal::Blood), pal::Outline, f.ow * 0.5);
        }
        // The hand rises up to 1.5 units above the rim, while the arm starts 1 unit below it so as
        // to seem to come out of the water.
        Pt hand = iso.P(u1 - 0.15, cv, h + 1.5 * g);
        OutlinedLine(cr, {iso.P(u1 - 0.3, cv, h - 1), hand}, Hex(0x8ab080), iso.scale * 0.7, pal::Outline,
                     iso.scale * 0.7 + 2 * f.ow);
        for (int fgr = -1; fgr <= 1; ++fgr)
            OutlinedLine(cr, {hand, {hand.x + iso.scale * 0.9, hand.y + fgr * iso.scale * 0.5 - iso.scale * 0.6}},
                         Hex(0x8ab080), iso.scale * 0.28, pal::Outline, iso.scale * 0.28 + f.ow);
    }
}

void Chandelier(const TrapFrame& f) {
    cairo_t* cr = f.cr;
    const IsoView& iso = f.iso;
    IsoFloorShadow(cr, iso, 0.2, 0.2, 0.8, 0.8, 0.25);
    // The resting swing is one full period, so it loops. The burst makes one and a half swings
    // with half the strength left at the end, where the sine is 0 and the chain hangs straight.
    double swing = f.firing ? std::sin(f.t * 2 * M_PI * 1.5) * 0.5 * (1 - f.t * 0.5) : 0.06 * std::sin(f.t * 2 * M_PI);
    // it hangs on a chain from the dark above
    Pt hook = iso.P(0.5, 0.5, 19.5);
    const double len = iso.scale * 6.5;
    // Sine sideways and cosine downwards keep the chain's length constant; with no swing the hub
    // is directly below the hook.
    Pt hub = {hook.x + std::sin(swing) * len, hook.y + std::cos(swing) * len};
    OutlinedLine(cr, {hook, hub}, pal::StoneDark, iso.scale * 0.25, pal::Outline, iso.scale * 0.25 + f.ow);
    const int arms = 6;
    const double R = iso.scale * 4.0;
    double spin = f.firing ? f.t * 4.0 : f.t * 0.5;
    // The index is kept with each arm because sorting changes the order, and the flames need it
    // for their own flicker.
    struct Arm {
        double depth;
        Pt tip;
        int k;
    };
    std::vector<Arm> order;
    for (int k = 0; k < arms; ++k) {
        double a = spin + k * 2 * M_PI / arms;
        double wr = f.firing ? std::sin(f.t * 10 + k) * iso.scale * 1.2 : 0;  // the arms writhe
        // The ring of arms is a circle flattened to 0.45. A positive sine puts a tip lower on the
        // screen, which is nearer the viewer, so the sine also serves as depth.
        Pt tip = {hub.x + R * std::cos(a), hub.y + iso.scale * 2.5 + R * 0.45 * std::sin(a) + wr};
        order.push_back({std::sin(a), tip, k});
    }
    // Far arms come first, so nearer candles are painted over them.
    std::sort(order.begin(), order.end(), [](const Arm& a, const Arm& b) { return a.depth < b.depth; });
    auto drawArm = [&](const Arm& a) {
        Pt mid = {(hub.x + a.tip.x) / 2, hub.y + iso.scale * 3.5};
        cairo_new_path(cr);
        cairo_move_to(cr, hub.x, hub.y + iso.scale * 1.5);
        cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, a.tip.x, a.tip.y);
        // A wide dark stroke goes under a narrower gold one along the same curve, leaving half the
        // outline width showing on either side.
        StrokePath(cr, pal::Outline, iso.scale * 0.55 + f.ow);
        cairo_new_path(cr);
        cairo_move_to(cr, hub.x, hub.y + iso.scale * 1.5);
        cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, a.tip.x, a.tip.y);
        StrokePath(cr, pal::Gold.Darker(0.1), iso.scale * 0.55);
        // the candle and its flame
        OutlinedLine(cr, {a.tip, {a.tip.x, a.tip.y - iso.scale * 1.5}}, pal::Moon, iso.scale * 0.45, pal::Outline,
                     iso.scale * 0.45 + f.ow * 0.8);
        // The flame varies between 0.8 and 1.2 at rest and 1.7 and 2.1 when firing. The arm's
        // index shifts the phase so the candles do not flicker as one.
        double flick = 1 + 0.2 * std::sin(f.t * 2 * M_PI * 2 + a.k * 1.7) + (f.firing ? 0.9 : 0);
        Pt fl = {a.tip.x, a.tip.y - iso.scale * (2.0 + 0.4 * flick)};
        Glow(cr, fl.x, fl.y, iso.scale * 1.6 * flick, (f.firing ? pal::Ecto : pal::Candle).WithAlpha(0.6));
        cairo_new_path(cr);
        Ellipse(cr, fl.x, fl.y, iso.scale * 0.3 * flick, iso.scale * 0.55 * flick);
        SetColor(cr, f.firing ? pal::EctoGlow : pal::MoonGlow);
        cairo_fill(cr);
    };
    // Arms behind the hub are drawn before it and the others after it; the two tests, below 0 and
    // from 0 up, give each arm exactly one turn.
    for (auto& a : order)
        if (a.depth < 0) drawArm(a);
    cairo_new_path(cr);  // the hub, a tarnished bowl
    Ellipse(cr, hub.x, hub.y + iso.scale * 1.6, iso.scale * 1.5, iso.scale * 1.2);
    FillOutlined(cr,
                 RadialGradient(pal::Gold.Lighter(0.2), pal::GoldDeep, hub.x - iso.scale * 0.5, hub.y + iso.scale,
                                iso.scale * 2),
                 pal::Outline, f.ow);
    if (f.firing) Eyes(cr, {hub.x, hub.y + iso.scale * 1.5}, iso.scale * 0.5, 1.0, pal::Blood);
    for (auto& a : order)
        if (a.depth >= 0) drawArm(a);
    if (f.firing) {
        for (int d = 0; d < 3; ++d) {  // hot wax falling
            // Each drop falls from 3 to 15 units below the hub twice during the burst, the three
            // staggered by about a third.
            double ph = std::fmod(f.t * 2 + d * 0.33, 1.0);
            Pt p = {hub.x + (d - 1) * R * 0.6, hub.y + iso.scale * (3 + 12 * ph)};
            cairo_new_path(cr);
            Ellipse(cr, p.x, p.y, iso.scale * 0.3, iso.scale * 0.5);
            SetColor(cr, pal::Moon);
            cairo_fill(cr);
        }
        ScareLines(f, {hub.x, hub.y + iso.scale * 2}, R * 1.3);
    }
}

void Cauldron(const TrapFrame& f) {
    // a witch's cauldron over embers; when it goes off a slimy head rises
    cairo_t* cr = f.cr;
    const IsoView& iso = f.iso;
    IsoFloorShadow(cr, iso, 0.15, 0.15, 0.85, 0.85, 0.4);
    for (int k = 0; k < 5; ++k) {  // the fire
        // Five steps of 1.25 radians add up to almost a full circle, so the flames are spread
        // nearly evenly under the pot.
        double a = k * 1.25;
        double flick = 0.8 + 0.3 * std::sin(f.t * 2 * M_PI * 2 + k) + (f.firing ? 0.5 : 0);
        Pt p = iso.P(0.5 + 0.22 * std::cos(a), 0.5 + 0.22 * std::sin(a), 0.3);
        Glow(cr, p.x, p.y - iso.scale, iso.scale * 2.5 * flick, pal::CandleDeep.WithAlpha(0.6));
        cairo_new_path(cr);
        // The centre rises with the flicker and so does the height, so a flame grows mostly
        // upwards and its foot hardly moves.
        Ellipse(cr, p.x, p.y - iso.scale * flick, iso.scale * 0.6, iso.scale * 1.3 * flick);
        SetColor(cr, pal::Candle);
        cairo_fill(cr);
    }
    const double r = 0.36, z0 = 1.0, z1 = 6.5;
    IsoCylinder(cr, iso, 0.5, 0.5, z0 + 0.6, z1, r, Hex(0x2a2a32), f.ow);
    Pt top = iso.P(0.5, 0.5, z1);
    // These are IsoCylinder's radii reduced to 0.86, so the brew lies inside the pot's top. The
    // rim below divides by the same 0.86 to get the full ellipse back; change all of them
    // together.
    const double rx = iso.px(r * kCellHalfW * std::sqrt(2.0)) * 0.86,
                 ry = iso.px(r * kCellHalfH * std::sqrt(2.0)) * 0.86;
    cairo_new_path(cr);
    Ellipse(cr, top.x, top.y, rx, ry);
    SetFill(cr, RadialGradient(pal::EctoGlow, pal::EctoDeep, top.x, top.y, rx));
    cairo_fill(cr);
    Glow(cr, top.x, top.y - iso.scale * 2, iso.scale * 6, pal::Ecto.WithAlpha(f.firing ? 0.6 : 0.3));
    for (int b = 0; b < 4; ++b) {  // bubbles
        double ph = std::fmod(f.t * (f.firing ? 2 : 1) + b * 0.27, 1.0);
        // A bubble climbs 3 units while it grows and fades, so it is invisible by the time its
        // phase wraps.
        Pt p = {top.x + rx * 0.6 * std::sin(b * 2.3), top.y + ry * 0.4 * std::cos(b * 1.7) - iso.scale * 3 * ph};
        cairo_new_path(cr);
        cairo_arc(cr, p.x, p.y, iso.scale * (0.3 + 0.5 * ph), 0, 2 * M_PI);
        FillOutlined(cr, Solid(pal::EctoGlow.WithAlpha(1 - ph)), pal::Outline.WithAlpha(1 - ph), f.ow * 0.4);
    }
    if (f.firing) {
        double k = std::sin(std::min(1.0, f.t * 1.3) * M_PI);
        // The head's centre moves from 2 units above the brew to 8 and back. The 2 remaining at k
        // = 0 keep the shape from collapsing.
        Pt h = {top.x, top.y - iso.scale * (2 + 6 * k)};
        cairo_new_path(cr);
        // The neck begins and ends on the surface at 0.6 of its half width, which stays fixed
        // while the head moves.
        cairo_move_to(cr, top.x - rx * 0.6, top.y);
        cairo_curve_to(cr, h.x - rx * 0.5, h.y + iso.scale * 2, h.x - rx * 0.7, h.y - iso.scale * 2, h.x,
                       h.y - iso.scale * 2.5);
        cairo_curve_to(cr, h.x + rx * 0.7, h.y - iso.scale * 2, h.x + rx * 0.5, h.y + iso.scale * 2, top.x + rx * 0.6,
                       top.y);
        cairo_close_path(cr);
        FillOutlined(cr, VGradient(pal::EctoGlow, pal::EctoDeep, h.y - iso.scale * 2.5, top.y), pal::Outline, f.ow);
        Eyes(cr, {h.x, h.y - iso.scale * 0.6}, iso.scale * 0.6, 1.0, pal::Blood);
        cairo_new_path(cr);
        Ellipse(cr, h.x, h.y + iso.scale * 0.9, iso.scale * 0.8, iso.scale * 0.6 * k);
        SetColor(cr, pal::Outline);
        cairo_fill(cr);
        ScareLines(f, h, iso.scale * 6);
    }
    // the rim and two little handles
    cairo_new_path(cr);
    // The rim comes after the head, so it is painted over the foot of the neck. The wide dark
    // stroke and the narrower grey one make an outlined band.
    Ellipse(cr, top.x, top.y, rx / 0.86, ry / 0.86);
    StrokePath(cr, pal::Outline, iso.scale * 0.9);
    cairo_new_path(cr);
    Ellipse(cr, top.x, top.y, rx / 0.86, ry / 0.86);
    StrokePath(cr, Hex(0x4a4a56), iso.scale * 0.45);
}

// The one list that ties catalogue names to painters; HasTrap and BuildTrapAtlas both look here,
// so a new trap needs a painter and an entry. It is built on first use and constant afterwards.
const std::map<std::string, TrapPainter>& TrapTable() {
    static const std::map<std::string, TrapPainter> table = {
        {"CreakyWardrobe", Wardrobe},   {"HauntedPortrait", Portrait}, {"CursedMusicBox", MusicBox},
        {"PossessedArmour", Armour},    {"BloodyBathtub", Bathtub},    {"WrithingChandelier", Chandelier},
        {"BubblingCauldron", Cauldron},
    };
    return table;
}

}  // namespace

// True for exactly those names for which BuildTrapAtlas returns an atlas.
bool HasTrap(const std::string& name) { return TrapTable().count(name) > 0; }

// Renders each frame of a trap into an atlas, or returns null for a name not in the table. The
// entry's frame list holds boundaries: {0, 8, 20} means frames 0 to 7 rest and 8 to 19 fire. An
// empty list gives an atlas without frames.
std::unique_ptr<AtlasBuilder> BuildTrapAtlas(const SpriteEntry& e, const std::string& name) {
    auto it = TrapTable().find(name);
    if (it == TrapTable().end()) return nullptr;
    const double scale = 8.0;
    SpriteFrameGeometry geo = FrameGeometryFor(e, scale);
    auto atlas = std::make_unique<AtlasBuilder>(geo.frameW, geo.frameH);
    const int total = e.frames.empty() ? 0 : e.frames.back();
    // With fewer than two boundaries there is no burst, and all frames count as resting.
    const int restEnd = e.frames.size() > 1 ? e.frames[1] : total;
    const int rest0 = e.frames.empty() ? 0 : e.frames[0];
    Footprint foot = FootprintOf(e.placement);
    // The frame reaches e.width units right of the sprite's x + sludge: the
    // footprint may be cut short there.
    const double rightEdge = e.sludgeX + e.width;  // world x of the frame's right side
    // Dividing by kCellHalfW turns world units into columns. The 0.1 lets a drawing run slightly
    // past the edge, and the minimum of 1 always leaves a whole cell.
    const double uMax = std::max(1.0, rightEdge / kCellHalfW + 0.1);
    for (int n = 0; n < total; ++n) {
        auto frame = atlas->NewFrame();
        TrapFrame f;
        f.cr = frame->cr();
        f.iso = geo.Iso();
        f.foot = foot;
        f.uMax = uMax;
        f.firing = n >= restEnd;
        // The minimum of 1 keeps the division for t below valid.
        f.n = f.firing ? std::max(1, total - restEnd) : std::max(1, restEnd - rest0);
        f.i = f.firing ? n - restEnd : n - rest0;
        // Resting time stops short of 1, since the next frame is the loop's first: 8 frames give 0
        // to 0.875. Firing time reaches 1 exactly, 12 frames being divided by 11, so painters can
        // finish their motion. A burst of one frame uses 1.0, avoiding 0 / 0.
        f.t = f.firing ? (f.n > 1 ? double(f.i) / (f.n - 1) : 1.0) : double(f.i) / f.n;
        f.ow = WorldOutline(scale) * 1.1;
        it->second(f);
        // The frame is handed over only after painting, because the painter still uses its
        // context. The number in the name counts through both animations, so the first firing
        // frame in the example ends in _Fire_8.
        atlas->Add(name + (f.firing ? "_Fire_" : "_Rest_") + std::to_string(n), std::move(frame));
    }
    return atlas;
}

}  // namespace assetgen::world
