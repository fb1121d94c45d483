// The bulldozer the town sends when the house gets too famous: it crawls
// towards column 0 (down and to the left on screen), blade first, tracks
// turning, exhaust puffing; its loop is the catalogue's frame count.
#include <algorithm>
#include <cmath>

#include "world/WorldArt.h"

namespace assetgen::world {

using namespace tk;

std::unique_ptr<AtlasBuilder> BuildBulldozerAtlas(const SpriteEntry& e) {
    const double scale = 8.0;
    SpriteFrameGeometry geo = FrameGeometryFor(e, scale);
    auto atlas = std::make_unique<AtlasBuilder>(geo.frameW, geo.frameH);
    const int total = std::max(1, e.frames.empty() ? 1 : int(e.frames.size()));
    const Color yellow = Hex(0xe0a82a), dark = Hex(0x2a2430);
    const double ow = WorldOutline(scale);
    // The machine sits on the ground in front of its position so its blade
    // stays inside the frame; it is about two cells long and wide.
    const double u0 = 0.05, u1 = 1.85, v0 = 0.2, v1 = 1.6;
    for (int n = 0; n < total; ++n) {
        const double ph = double(n) / total;
        auto frame = atlas->NewFrame();
        cairo_t* cr = frame->cr();
        IsoView iso = geo.Iso();
        IsoFloorShadow(cr, iso, u0 - 0.3, v0, u1, v1, 0.5);
        iso.oy -= std::abs(std::sin(ph * 2 * M_PI * 2)) * scale * 0.25;  // the engine shakes it
        // tracks: dark belts with lugs that crawl backwards as it drives
        for (double tv : {v1 - 0.32, v0}) IsoBox(cr, iso, {u0 + 0.1, tv, 0}, {u1, tv + 0.32, 2.4}, dark, ow);
        for (double tv : {v0})
            for (int k = 0; k < 9; ++k) {
                double u = u0 + 0.15 + std::fmod(k / 9.0 + ph / 9.0 * 2, 1.0) * (u1 - u0 - 0.2);
                Pt a = iso.P(u, tv, 0.2), b = iso.P(u, tv, 2.2);
                cairo_new_path(cr);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
                StrokePath(cr, pal::StoneLight.WithAlpha(0.7), scale * 0.25);
            }
        for (int k = 0; k < 4; ++k) {  // road wheels
            Pt w = iso.P(u0 + 0.3 + k * (u1 - u0 - 0.45) / 3, v0 - 0.01, 1.2);
            cairo_new_path(cr);
            Ellipse(cr, w.x, w.y, scale * 1.1, scale * 1.2);
            FillOutlined(cr, Solid(pal::Stone), pal::Outline, ow * 0.6);
            double a = -ph * 2 * M_PI * 2;
            cairo_new_path(cr);
            cairo_move_to(cr, w.x, w.y);
            cairo_line_to(cr, w.x + std::cos(a) * scale, w.y + std::sin(a) * scale);
            StrokePath(cr, dark, scale * 0.2);
        }
        // the body and the engine hood
        IsoBox(cr, iso, {u0 + 0.35, v0 + 0.28, 2.0}, {u1 - 0.05, v1 - 0.28, 6.5}, yellow, ow);
        // a skull-and-crossbones warning on the side
        Pt sk = iso.P(0.9, v0 + 0.27, 4.3);
        cairo_new_path(cr);
        Ellipse(cr, sk.x, sk.y, scale * 1.0, scale * 0.9);
        FillOutlined(cr, Solid(pal::Moon), pal::Outline, ow * 0.5);
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            cairo_arc(cr, sk.x + s * scale * 0.35, sk.y - scale * 0.1, scale * 0.22, 0, 2 * M_PI);
            SetColor(cr, pal::Outline);
            cairo_fill(cr);
        }
        // black and yellow hazard stripes along the bottom of the body
        for (int k = 0; k < 7; ++k) {
            double a = u0 + 0.4 + k * 0.2;
            if (a + 0.1 > u1 - 0.05) break;
            IsoFace(cr, iso,
                    {{a, v0 + 0.27, 2.0},
                     {a + 0.1, v0 + 0.27, 2.0},
                     {a + 0.16, v0 + 0.27, 2.9},
                     {a + 0.06, v0 + 0.27, 2.9}},
                    dark, 0);
        }
        // the cab at the back with glowing headlamps and a grim driver
        IsoBox(cr, iso, {1.0, v0 + 0.35, 6.5}, {u1 - 0.1, v1 - 0.35, 13.0}, yellow.Lighter(0.05), ow);
        IsoFace(cr, iso, {{1.0, v0 + 0.5, 8.0}, {1.0, v1 - 0.5, 8.0}, {1.0, v1 - 0.5, 12.0}, {1.0, v0 + 0.5, 12.0}},
                Hex(0x6a8ab0).Darker(0.3), ow * 0.6);
        IsoFace(
            cr, iso,
            {{1.1, v0 + 0.34, 8.0}, {u1 - 0.2, v0 + 0.34, 8.0}, {u1 - 0.2, v0 + 0.34, 12.0}, {1.1, v0 + 0.34, 12.0}},
            Hex(0x6a8ab0).Darker(0.15), ow * 0.6);
        Pt head = iso.P(1.45, (v0 + v1) / 2, 10.2);
        cairo_new_path(cr);
        cairo_arc(cr, head.x, head.y, scale * 1.2, 0, 2 * M_PI);
        FillOutlined(cr, Solid(pal::SkinMid), pal::Outline, ow * 0.5);
        cairo_new_path(cr);  // hard hat
        cairo_arc(cr, head.x, head.y - scale * 0.3, scale * 1.3, M_PI, 2 * M_PI);
        FillOutlined(cr, Solid(pal::Pumpkin), pal::Outline, ow * 0.5);
        IsoBox(cr, iso, {0.9, v0 + 0.3, 13.0}, {u1 - 0.05, v1 - 0.3, 13.7}, dark, ow);
        // exhaust stack and puffs of smoke drifting up and back
        Pt ex = iso.P(0.7, v1 - 0.5, 6.5), top = iso.P(0.7, v1 - 0.5, 11.0);
        OutlinedLine(cr, {ex, top}, dark, scale * 0.7, pal::Outline, scale * 0.7 + 2 * ow);
        for (int k = 0; k < 3; ++k) {
            double f = std::fmod(ph + k / 3.0, 1.0);
            double r = scale * (0.8 + 1.6 * f);
            cairo_new_path(cr);
            cairo_arc(cr, top.x + f * scale * 5, top.y - f * scale * 9, r, 0, 2 * M_PI);
            SetColor(cr, pal::StoneLight.WithAlpha(0.75 * (1 - f)));
            cairo_fill(cr);
        }
        // the blade in front, on two arms
        for (double av : {v0 + 0.35, v1 - 0.35}) {
            Pt a = iso.P(u0 + 0.45, av, 3.0), b = iso.P(u0 - 0.05, av, 2.0);
            OutlinedLine(cr, {a, b}, dark, scale * 0.6, pal::Outline, scale * 0.6 + 2 * ow);
        }
        const double bu = u0 - 0.2;
        IsoBox(cr, iso, {bu, v0 - 0.15, 0.2}, {bu + 0.18, v1 + 0.15, 5.5}, yellow.Darker(0.15), ow);
        // headlamps
        for (double lv : {v0 + 0.55, v1 - 0.55}) {
            Pt l = iso.P(1.0, lv, 13.2);
            Glow(cr, l.x, l.y, scale * 2.5, pal::MoonGlow.WithAlpha(0.6));
            cairo_new_path(cr);
            cairo_arc(cr, l.x, l.y, scale * 0.45, 0, 2 * M_PI);
            FillOutlined(cr, Solid(pal::MoonGlow), pal::Outline, ow * 0.5);
        }
        // dust kicked up at the blade
        for (int k = 0; k < 3; ++k) {
            double f = std::fmod(ph * 2 + k / 3.0, 1.0);
            Pt d = iso.P(bu - 0.1 - 0.3 * f, v0 + (v1 - v0) * (0.2 + 0.3 * k), 0.5 + 2 * f);
            cairo_new_path(cr);
            cairo_arc(cr, d.x, d.y, scale * (0.6 + 1.2 * f), 0, 2 * M_PI);
            SetColor(cr, pal::Dirt.Lighter(0.2).WithAlpha(0.6 * (1 - f)));
            cairo_fill(cr);
        }
        atlas->Add("Bulldozer_Drive_" + std::to_string(n), std::move(frame));
    }
    return atlas;
}

}  // namespace assetgen::world
