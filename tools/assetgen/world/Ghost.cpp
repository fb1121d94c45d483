// The player's ghost in the world: the house spirit's sheet silhouette (the
// toolkit's GhostPath, so he matches the menus and the guide), floating and
// swaying in four facings, one animation per scare trait, and a round icon
// per trait for the item bar.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "world/WorldArt.h"

namespace assetgen::world {

using namespace tk;

namespace {

// Draws the ghost's frames and packs them into a sprite atlas. BuildGhostAtlas finds the animation
// a frame number falls in and how far through it is, then hands a GhostStage to a trait effect,
// which fills a GhostPose and calls DrawGhostBody; floating frames set their pose directly, and
// icons run the same effects on a smaller stage. Effects paint straight onto the frame, so the
// order of their calls decides what lies in front. DrawGhostBody does not read stretch: a caller
// works it into the height it passes.
struct GhostPose {
    double bob = 0;      // world units up
    double sway = 0;     // hem lean, -1..1
    double look = 0;     // face turned left (<0) or right (>0), -1..1
    bool back = false;   // seen from behind: no face
    int mouth = 0;       // 0 smile, 1 "oh", 2 wide scream, 3 grin
    double arms = 0;     // 0 at the sides .. 1 flung up
    double stretch = 1;  // height scale
    double squeeze = 1;  // width scale
    double alpha = 1;    // fades while possessing
    Color tint = pal::GhostWhite;
    double glow = 0.5;
    double eyeGlow = 0;  // red-hot eyes for the nastier scares
};

// The ghost's body: top of the head at `top`, `h` pixels tall, centred on cx.
void DrawGhostBody(cairo_t* cr, double cx, double top, double h, const GhostPose& g) {
    // Widths hang on h, so a taller ghost is also a wider one unless squeeze works against it. At
    // h = 112 and squeeze 1 the body is 80.6 pixels wide, r is 40.3 and the outline 3.9; the floor
    // of 1.5 keeps a line visible on small ghosts.
    const double w = h * 0.72 * g.squeeze;
    const double ow = std::max(1.5, h * 0.035);
    const double r = w / 2;
    // Everything up to the pop is collected in a group, so the fade at the end acts on the
    // finished figure. Fading each part by itself would let the arms show through the body.
    cairo_push_group(cr);
    // the halo fades out before it reaches the frame's edges
    if (g.glow > 0) Glow(cr, cx, top + h * 0.45, h * 0.58, pal::EctoGlow.WithAlpha(0.3 * g.glow));
    // little arms behind the body when lowered, in front when raised
    auto arm = [&](int side) {
        // The arm starts at the body's side, 1.5 r below the top. Its tip goes from 0.55 r below
        // that point at arms = 0 to 0.8 r above it at arms = 1; at 0.5 it is about level.
        double ax = cx + side * r * 0.95, ay = top + r * 1.5;
        double tx = ax + side * r * (0.45 + 0.1 * g.arms), ty = ay + r * (0.55 - 1.35 * g.arms);
        cairo_new_path(cr);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, tx, ty);
        // The wide dark stroke goes first and the tinted one on top along the same line, which
        // leaves a rim of ow on each side.
        StrokePath(cr, pal::Outline, r * 0.42 + 2 * ow);
        cairo_new_path(cr);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, tx, ty);
        StrokePath(cr, g.tint.Mix(pal::GhostShade, 0.35), r * 0.42);
    };
    // Lowered arms are painted before the body, which then covers their roots; raised ones come
    // after it so they cross in front. The switch at 0.5 falls where the arm is nearly level.
    if (g.arms < 0.5) {
        arm(-1);
        arm(1);
    }
    cairo_new_path(cr);
    GhostPath(cr, cx, top, w, h, 4, g.sway);
    SetFill(cr,
            RadialGradient(g.tint, g.tint.Mix(pal::GhostShade, 0.85), cx - r * 0.35, top + r * 0.7, h * 1.05, r * 0.1));
    // The path has to survive the fill, because the shading and the outline below work on the same
    // shape.
    cairo_fill_preserve(cr);
    ShadeInside(cr, ow * 1.4, 0.5, 0.3);
    StrokePath(cr, pal::Outline, ow);
    if (g.arms >= 0.5) {
        arm(-1);
        arm(1);
    }
    if (!g.back) {
        // Turning the face slides the features sideways and draws the eyes closer together. With
        // look = 0.8 the shift is 0.256 r and the half distance 0.288 r, so the eyes land at -0.03
        // r and 0.54 r from the middle.
        const double ey = top + r * 0.95, dx = r * 0.36, shift = g.look * r * 0.32;
        for (int side = -1; side <= 1; side += 2) {
            double ex = cx + side * dx * (1 - 0.25 * std::abs(g.look)) + shift;
            cairo_new_path(cr);
            Ellipse(cr, ex, ey, r * 0.17, r * (g.mouth == 2 ? 0.3 : 0.25));
            SetColor(cr, pal::Outline);
            cairo_fill(cr);
            // Glowing eyes take the place of the white highlight, so a pose gets one or the other.
            if (g.eyeGlow > 0) {
                Glow(cr, ex, ey, r * 0.45, pal::Blood.WithAlpha(0.8 * g.eyeGlow));
                cairo_new_path(cr);
                Ellipse(cr, ex, ey, r * 0.08, r * 0.12);
                SetColor(cr, pal::Eye.Mix(pal::Blood, 0.4).WithAlpha(g.eyeGlow));
                cairo_fill(cr);
            } else {
                cairo_new_path(cr);
                Ellipse(cr, ex - r * 0.05 + shift * 0.2, ey - r * 0.09, r * 0.06, r * 0.07);
                SetColor(cr, pal::GhostWhite);
                cairo_fill(cr);
            }
        }
        const double mx = cx + shift, my = ey + r * 0.55;
        cairo_new_path(cr);
        // Mouths 1 to 3 only lay down a path that the fill after the switch paints. The smile is
        // an open arc, so it is stroked here and kept out of that fill.
        switch (g.mouth) {
            case 1:
                Ellipse(cr, mx, my, r * 0.14, r * 0.18);
                break;
            case 2:
                Ellipse(cr, mx, my + r * 0.1, r * 0.3, r * 0.42);
                break;
            case 3:
                cairo_move_to(cr, mx - r * 0.35, my - r * 0.1);
                cairo_curve_to(cr, mx - r * 0.2, my + r * 0.3, mx + r * 0.2, my + r * 0.3, mx + r * 0.35, my - r * 0.1);
                cairo_close_path(cr);
                break;
            default:
                // Cairo's angles grow towards +y, which is down in the image, so this stretch is
                // the underside of the circle and curves like a smile. Its lowest point lies
                // exactly at my.
                cairo_arc(cr, mx, my - r * 0.2, r * 0.2, M_PI * 0.15, M_PI * 0.85);
                StrokePath(cr, pal::Outline, ow * 0.7);
                break;
        }
        if (g.mouth != 0) {
            SetColor(cr, pal::Outline);
            cairo_fill(cr);
        }
    }
    // The pop must match the push above, or later drawing would land in a group that never reaches
    // the frame.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, g.alpha);
}

// ---------------------------------------------------------------- effects

// Each trait's animation draws the ghost and its scare around him; t runs
// through the animation from 0 to 1 (the last frame reaches 1).
struct GhostStage {
    // The effects draw on this context directly. Its place already includes the slow hover that
    // BuildGhostAtlas adds, so an effect only adds its own movement.
    cairo_t* cr;
    double cx, top, h;  // the ghost's place at rest, in pixels
    double scale;       // pixels per world unit
};
using TraitEffect = std::function<void(const GhostStage&, double t, int frame)>;

// Strokes n rays evenly round a circle, from radius r0 out to r1, with rot in radians. Ten rays
// stand 36 degrees apart, and passing t as rot turns the whole burst by about 57 degrees over an
// animation. The outline shows 1.25 pixels on either side of each ray.
void Burst(cairo_t* cr, double cx, double cy, double r0, double r1, int n, const Color& c, double width, double rot) {
    for (int i = 0; i < n; ++i) {
        double a = rot + i * 2 * M_PI / n;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        StrokePath(cr, pal::Outline, width + 2.5);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        StrokePath(cr, c, width);
    }
}

// The swell k follows half a sine wave sped up by 1.25: it peaks at t = 0.4 and is over at t =
// 0.8, leaving the last fifth for him to settle. The rays need k above 0.2 and the word k above
// 0.3, so the word appears a little later and goes a little sooner.
void Boo(const GhostStage& s, double t, int) {
    // he swells up, throws his arms high and shouts; rays burst round him
    double k = std::sin(std::min(1.0, t * 1.25) * M_PI);
    GhostPose g;
    g.stretch = 1 + 0.22 * k;
    g.squeeze = 1 + 0.12 * k;
    g.arms = std::min(1.0, t * 3);
    g.mouth = t < 0.15 ? 1 : 2;
    g.glow = 0.5 + 0.5 * k;
    g.eyeGlow = k;
    double h = s.h * g.stretch;
    if (k > 0.2)
        Burst(s.cr, s.cx, s.top + s.h * 0.35, s.h * 0.5, s.h * (0.55 + 0.2 * k), 10, pal::Eye, s.scale * 0.4, t);
    // Four fifths of the extra height goes up and the rest down. At the peak he is 1.22 times as
    // tall, so his top rises by 0.176 of his height and his hem drops by 0.044.
    DrawGhostBody(s.cr, s.cx, s.top - (h - s.h) * 0.8, h, g);
    if (k > 0.3) {
        double size = s.scale * (2.2 + 1.4 * k);
        DrawTextCentered(s.cr, "BOO!", s.cx, s.top - size * 0.3, Font::SansBold, size, pal::Eye, pal::Outline,
                         size * 0.18);
    }
}

// Sway and side step make one full turn over t and the arms two, so the last frame matches the
// first. The arms range from 0.3 to 0.9 and so pass between behind and in front of the body.
void Chains(const GhostStage& s, double t, int) {
    // heavy chains swing round him, links clanking
    GhostPose g;
    g.sway = std::sin(t * 2 * M_PI) * 0.6;
    g.mouth = 3;
    g.arms = 0.6 + 0.3 * std::sin(t * 4 * M_PI);
    g.eyeGlow = 0.5;
    DrawGhostBody(s.cr, s.cx + s.scale * 0.6 * std::sin(t * 2 * M_PI), s.top, s.h, g);
    const int links = 9;
    for (int c = 0; c < 2; ++c) {
        // Half a turn separates the two chains. Nine links 0.42 radians apart span 3.36 radians,
        // slightly more than half the ellipse, so together they close the ring round him.
        double phase = t * 2 * M_PI + c * M_PI;
        for (int i = 0; i < links; ++i) {
            double a = phase + i * 0.42;
            double rx = s.h * 0.52, ry = s.h * 0.16;
            double x = s.cx + rx * std::cos(a), y = s.top + s.h * (0.55 + 0.12 * c) + ry * std::sin(a);
            bool front = std::sin(a) > 0;
            if (!front && i % 2) continue;  // the back half thins out behind him
            cairo_new_path(s.cr);
            Ellipse(s.cr, x, y, s.scale * 0.55, s.scale * 0.38);
            StrokePath(s.cr, pal::Outline, s.scale * 0.5);
            cairo_new_path(s.cr);
            Ellipse(s.cr, x, y, s.scale * 0.55, s.scale * 0.38);
            StrokePath(s.cr, front ? pal::StoneLight : pal::Stone, s.scale * 0.25);
        }
    }
}

// Four things share one orbit a quarter turn apart and go round once as t runs from 0 to 1.
// Numbers 0 and 2 are plates, 1 is the book and 3 the candlestick.
void Poltergeist(const GhostStage& s, double t, int) {
    // plates, a book and a candlestick fly in circles round him
    GhostPose g;
    g.arms = 0.8;
    g.mouth = 3;
    g.eyeGlow = 0.7;
    g.sway = 0.3 * std::sin(t * 4 * M_PI);
    DrawGhostBody(s.cr, s.cx, s.top, s.h, g);
    for (int i = 0; i < 4; ++i) {
        double a = t * 2 * M_PI + i * M_PI / 2;
        double x = s.cx + s.h * 0.55 * std::cos(a),
               y = s.top + s.h * 0.4 + s.h * 0.22 * std::sin(a) - s.h * 0.1 * std::sin(t * 6 + i);
        // Each thing is drawn about its own origin, after moving and turning the context. The
        // restore at the end of the pass undoes both; without it the turns would pile up from one
        // thing to the next.
        cairo_save(s.cr);
        cairo_translate(s.cr, x, y);
        cairo_rotate(s.cr, a * 2 + i);
        cairo_new_path(s.cr);
        if (i % 2 == 0) {  // a plate
            Ellipse(s.cr, 0, 0, s.scale * 1.3, s.scale * 0.55);
            FillOutlined(s.cr, Solid(pal::Moon), pal::Outline, s.scale * 0.25);
            cairo_new_path(s.cr);
            Ellipse(s.cr, 0, 0, s.scale * 0.75, s.scale * 0.3);
            StrokePath(s.cr, pal::Police.Lighter(0.3), s.scale * 0.15);
        } else if (i == 1) {  // a book
            RoundedRect(s.cr, -s.scale * 0.9, -s.scale * 0.6, s.scale * 1.8, s.scale * 1.2, s.scale * 0.15);
            FillOutlined(s.cr, Solid(pal::BloodDeep), pal::Outline, s.scale * 0.25);
        } else {  // a candlestick
            RoundedRect(s.cr, -s.scale * 0.2, -s.scale * 1.1, s.scale * 0.4, s.scale * 2.0, s.scale * 0.1);
            FillOutlined(s.cr, Solid(pal::Gold), pal::Outline, s.scale * 0.2);
            Glow(s.cr, 0, -s.scale * 1.4, s.scale * 0.9, pal::Candle.WithAlpha(0.8));
        }
        cairo_restore(s.cr);
    }
}

// His top goes up by the whole extra height, so the hem stays put while he stretches. The body is
// painted last and covers the middle of the rings.
void Wail(const GhostStage& s, double t, int) {
    // a piercing wail: the mouth stretches, rings of sound roll out
    GhostPose g;
    g.mouth = 2;
    g.stretch = 1.1 + 0.06 * std::sin(t * 6 * M_PI);
    g.squeeze = 0.92;
    g.tint = pal::GhostWhite.Mix(pal::Lavender, 0.35);
    g.eyeGlow = 0.3;
    g.sway = -0.5;
    double h = s.h * g.stretch;
    for (int i = 0; i < 3; ++i) {
        // The rings run a third of a cycle apart and wrap at 1: at t = 0.5 they stand at 0.5, 0.83
        // and 0.17. Each one fades to nothing as it reaches full size, which hides its jump back
        // to the start.
        double ring = std::fmod(t + i / 3.0, 1.0);
        cairo_new_path(s.cr);
        Ellipse(s.cr, s.cx, s.top + s.h * 0.55, s.h * (0.3 + 0.5 * ring), s.h * (0.12 + 0.22 * ring));
        StrokePath(s.cr, pal::Lavender.WithAlpha(0.85 * (1 - ring)), s.scale * 0.45);
    }
    DrawGhostBody(s.cr, s.cx, s.top - (h - s.h), h, g);
}

// At t = 1 he is squeezed to a quarter of his width, has sunk by a quarter of his height and keeps
// 0.3 of his opacity. The height passed on shrinks by a further 0.3 t, so it ends at 1.3 * 0.7 =
// 0.91 of the normal one.
void Possess(const GhostStage& s, double t, int) {
    // he spins into a thin swirl and sinks out of sight
    GhostPose g;
    g.squeeze = 1 - 0.75 * t;
    g.stretch = 1 + 0.3 * t;
    g.alpha = 1 - 0.7 * t;
    g.mouth = 3;
    g.eyeGlow = 1;
    g.tint = pal::GhostWhite.Mix(pal::Violet, 0.5 * t);
    double h = s.h * g.stretch;
    for (int i = 0; i < 3; ++i) {
        double a = t * 6 + i * 2.1;
        cairo_new_path(s.cr);
        cairo_arc(s.cr, s.cx, s.top + s.h * 0.6, s.h * (0.25 + 0.15 * i) * (1 - 0.4 * t), a, a + 2.2);
        StrokePath(s.cr, pal::Violet.Lighter(0.3).WithAlpha(0.9), s.scale * 0.5);
    }
    DrawGhostBody(s.cr, s.cx, s.top + s.h * 0.25 * t, h * (1 - 0.3 * t), g);
}

// Runs the other way from Possess: width, opacity and colour are back to normal at about t = 0.71.
// The arms start flung up and drop behind the body once t passes 0.5.
void Emerge(const GhostStage& s, double t, int f) {
    // the encore: he bursts back out of his victim, grinning
    GhostPose g;
    double k = std::min(1.0, t * 1.4);
    g.squeeze = 0.3 + 0.7 * k;
    g.alpha = 0.35 + 0.65 * k;
    g.mouth = 3;
    g.arms = 1 - t;
    g.eyeGlow = 1 - t;
    g.tint = pal::GhostWhite.Mix(pal::Violet, 0.5 * (1 - k));
    Burst(s.cr, s.cx, s.top + s.h * 0.6, s.h * 0.35, s.h * (0.4 + 0.25 * (1 - t)), 8, pal::Violet.Lighter(0.4),
          s.scale * 0.35, t);
    DrawGhostBody(s.cr, s.cx, s.top + s.h * 0.2 * (1 - k), s.h, g);
}

// Fallback for a trait we have no scene for: a glowing menace.
void Menace(const GhostStage& s, double t, int) {
    GhostPose g;
    g.mouth = 2;
    g.arms = std::sin(t * M_PI);
    g.glow = 1;
    g.eyeGlow = std::sin(t * M_PI);
    DrawGhostBody(s.cr, s.cx, s.top, s.h, g);
}

// The keys must equal the catalogue's trait names letter for letter, since lookups compare whole
// strings and a miss falls through to Menace. Emerge is not listed because it is chosen by its
// animation number. The table is built on the first call and shared from then on.
const std::map<std::string, TraitEffect>& TraitEffects() {
    static const std::map<std::string, TraitEffect> table = {
        {"Boo", Boo},           {"Rattle Chains", Chains}, {"Poltergeist", Poltergeist},
        {"Banshee Wail", Wail}, {"Possession", Possess},
    };
    return table;
}

// The symbol in a trait's item-bar icon.
void DrawTraitIcon(cairo_t* cr, double cx, double cy, double R, const std::string& trait, int k) {
    // The rim colours repeat after five traits. k indexes the array through a remainder, so it
    // must not be negative.
    static const Color rims[] = {pal::Eye, pal::StoneLight, pal::Pumpkin, pal::Lavender, pal::Violet.Lighter(0.3)};
    const Color rim = rims[k % 5];
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    SetFill(cr, RadialGradient(pal::NightMid, pal::NightDeep, cx, cy - R * 0.3, R));
    cairo_fill_preserve(cr);
    StrokePath(cr, pal::Outline, R * 0.16);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R * 0.9, 0, 2 * M_PI);
    StrokePath(cr, rim, R * 0.08);
    // This stage sits in the middle of the disc, 0.55 R above and below its centre, and a world
    // unit becomes R / 10 so that strokes and props shrink with the ghost.
    GhostStage s{cr, cx, cy - R * 0.55, R * 1.1, R / 10};
    cairo_save(cr);
    cairo_new_path(cr);
    // The clip ends at the rim's inner edge: the rim is 0.08 R wide around 0.9 R, so it begins at
    // 0.86 R. Rays and flying things stop there, and the restore lifts the clip again.
    cairo_arc(cr, cx, cy, R * 0.86, 0, 2 * M_PI);
    cairo_clip(cr);
    auto it = TraitEffects().find(trait);
    // Possession is caught earlier than the rest, at 0.35, while he still has about three quarters
    // of his width and opacity.
    if (trait == "Possession")
        Possess(s, 0.35, 0);
    else if (it != TraitEffects().end())
        it->second(s, 0.45, 0);
    else
        Menace(s, 0.5, 0);
    cairo_restore(cr);
}

}  // namespace

// Frames are made in rising order of n, from 0 to the last icon. e.frames holds the first frame of
// each animation, and its last entry is where the animations end.
std::unique_ptr<AtlasBuilder> BuildGhostAtlas(const SpriteEntry& e, const WorldCatalogue& c) {
    const double scale = 8.0;
    SpriteFrameGeometry geo = FrameGeometryFor(e, scale);
    auto atlas = std::make_unique<AtlasBuilder>(geo.frameW, geo.frameH);
    // The ghost hovers: his hem floats about 3 units over his cell.
    const double h = 14.0 * scale;
    // At 8 pixels per unit he is 112 pixels tall, and his top rests 136 pixels above the anchor.
    const double restTop = geo.anchorY - (3.0 + 14.0) * scale;
    const double cx = geo.anchorX;
    std::vector<int> lengths = AnimationLengths(e.frames);
    const int animated = e.frames.empty() ? 0 : e.frames.back();
    // Icon frames: Frames[4 + k] + IconOffset of each trait, past the animations.
    std::map<int, const TraitEntry*> icons;
    for (const TraitEntry& t : c.traits) {
        int slot = 4 + t.index;
        // Keyed by frame number, so if two traits claim the same frame the later one wins. The
        // pointers lead into c.traits, which must stay unchanged while the atlas is built.
        if (slot < int(e.frames.size())) icons[e.frames[slot] + t.iconOffset] = &t;
    }
    int total = animated;
    // The atlas reaches as far as the highest icon. A frame past the animations that no trait
    // claims still gets an icon, with an empty name and so the plain scene.
    for (auto& [n, t] : icons) total = std::max(total, n + 1);
    for (int n = 0; n < total; ++n) {
        auto frame = atlas->NewFrame();
        cairo_t* cr = frame->cr();
        std::string name;
        if (n >= animated) {
            auto it = icons.find(n);
            std::string trait = it != icons.end() ? it->second->name : "";
            DrawTraitIcon(cr, geo.frameW / 2.0, geo.frameH / 2.0, geo.frameW * 0.46, trait,
                          it != icons.end() ? it->second->index : 0);
            name = "Ghost_Icon_" + std::to_string(n);
        } else {
            int anim = 0, i = 0, len = 1;
            for (size_t a = 0; a < lengths.size(); ++a)
                if (n >= e.frames[a] && n < e.frames[a + 1]) {
                    anim = int(a);
                    i = n - e.frames[a];
                    len = std::max(1, lengths[a]);
                }
            // t reaches 1 on the last frame, for scenes that end; cycle stops one step short, for
            // movements that loop. With 8 frames, frame 7 has t = 1 but cycle = 0.875, so the
            // hover does not show the same position twice in a row.
            const double t = len > 1 ? double(i) / (len - 1) : 0.0;
            const double cycle = double(i) / len;
            GhostStage stage{cr, cx, restTop - std::sin(cycle * 2 * M_PI) * 0.5 * scale, h, scale};
            if (anim < 4) {
                // Facings as the visitors' walks: 0 up-left, 1 up-right, 2 down-right, 3 down-left.
                GhostPose g;
                g.back = anim < 2;
                g.look = (anim == 1 || anim == 2) ? 0.8 : -0.8;
                g.sway = (anim == 1 || anim == 2 ? -0.55 : 0.55) + 0.25 * std::sin(cycle * 2 * M_PI);
                g.arms = 0.15 + 0.1 * std::sin(cycle * 2 * M_PI + 1);
                DrawGhostBody(cr, stage.cx, stage.top, stage.h, g);
                name = std::string("Ghost_Float_") + "0123"[anim] + "_" + std::to_string(i);
            } else {
                int k = anim - 4;  // the trait whose animation this is
                std::string trait;
                for (const TraitEntry& tr : c.traits)
                    if (tr.index == k) trait = tr.name;
                // Animation 9 would belong to trait 5. It becomes the encore only while the
                // catalogue holds five traits or fewer; a sixth trait takes the slot for its own
                // scene.
                if (anim == 9 && k >= int(c.traits.size())) {
                    Emerge(stage, t, i);
                    name = "Ghost_Encore_" + std::to_string(i);
                } else {
                    auto it = TraitEffects().find(trait);
                    if (it != TraitEffects().end())
                        it->second(stage, t, i);
                    else {
                        // Reported on the first frame only, which gives one message per animation
                        // instead of one per frame.
                        if (i == 0)
                            std::fprintf(stderr,
                                         "assetgen: world: no scare scene for trait \"%s\", using a plain one\n",
                                         trait.c_str());
                        Menace(stage, t, i);
                    }
                    name = "Ghost_Trait" + std::to_string(k) + "_" + std::to_string(i);
                }
            }
        }
        atlas->Add(name, std::move(frame));
    }
    return atlas;
}

}  // namespace assetgen::world
