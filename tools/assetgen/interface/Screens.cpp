// Full-screen pictures: the window icon, the menu wallpaper and borders, the
// menu picture with its glowing eyes, the game-over card and the empty save
// slot. (The in-game ground, BackgroundGame.png, has a generator of its own.)
#include <cmath>

#include "core/Registry.h"
#include "interface/Scenery.h"
#include "interface/Widgets.h"

namespace assetgen::ui {
namespace {
using namespace tk;

void WindowIcon(const Output& out) {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    RoundedRect(cr, 2, 2, 60, 60, 14);
    SetFill(cr, RadialGradient(pal::Violet, pal::Night, 26, 20, 52));
    cairo_fill_preserve(cr);
    StrokePath(cr, pal::Outline, 3);
    GhostLook look;
    look.glow = 0.8;
    look.sway = 0.3;
    DrawGhost(cr, 32, 10, 42, look);
    c.Save(out.assets / "Icon.png");
}

// Haunted wallpaper behind the menus, one repeat per 16 units.
void Pattern(const Output& out) {
    const int s = 256;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    c.Clear(Hex(0x21142f));
    // The menu shows this with texture rows running up the screen, so it
    // is upside down there: every motif reads the same either way up.
    auto motif = [&](double cx, double cy, double scale, bool moon) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                cairo_save(cr);
                cairo_translate(cr, cx + dx * s, cy + dy * s);
                cairo_scale(cr, scale, scale);
                if (moon) {
                    // a crescent moon, horns to the side, with two sparkles
                    cairo_new_path(cr);
                    cairo_arc(cr, 0, 0, 20, 0, 2 * M_PI);
                    cairo_new_sub_path(cr);
                    cairo_arc_negative(cr, 9, 0, 17, 2 * M_PI, 0);
                    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                    SetColor(cr, Hex(0x33204a));
                    cairo_fill(cr);
                    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                    for (int k = -1; k <= 1; k += 2) {
                        cairo_new_path(cr);
                        Star(cr, 18, k * 20, 7, 2, 4);
                        SetColor(cr, Hex(0x33204a));
                        cairo_fill(cr);
                    }
                } else {
                    // a damask flourish: four curled leaves round a diamond
                    for (int q = 0; q < 4; ++q) {
                        cairo_save(cr);
                        cairo_rotate(cr, q * M_PI / 2);
                        cairo_new_path(cr);
                        cairo_move_to(cr, 0, -6);
                        cairo_curve_to(cr, 10, -14, 6, -30, 0, -34);
                        cairo_curve_to(cr, -8, -26, -10, -14, 0, -6);
                        SetColor(cr, Hex(0x2b1a3f));
                        cairo_fill(cr);
                        cairo_new_path(cr);
                        cairo_arc(cr, 9, -30, 5, M_PI, 2.5 * M_PI);
                        cairo_set_line_width(cr, 2.5);
                        SetColor(cr, Hex(0x2b1a3f));
                        cairo_stroke(cr);
                        cairo_restore(cr);
                    }
                    cairo_new_path(cr);
                    Diamond(cr, -6, -6, 12, 12);
                    SetColor(cr, Hex(0x36224e));
                    cairo_fill(cr);
                }
                cairo_restore(cr);
            }
    };
    motif(64, 64, 1.3, false);
    motif(192, 192, 1.3, false);
    motif(192, 64, 1.1, true);
    motif(64, 192, 1.1, true);
    // fine pinstripes, kept off the tile's edges
    for (int i = 0; i < 8; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, i * 32 + 16.5, 0);
        cairo_line_to(cr, i * 32 + 16.5, s);
        cairo_set_line_width(cr, 1);
        SetColor(cr, Hex(0x281837));
        cairo_stroke(cr);
    }
    c.Save(out.assets / "BackgroundPattern.png");
}

// The menu picture, 523:592: the ghost in front of his house on the hill,
// framed as an arched portrait so the wallpaper shows around it.
constexpr int kPicW = 1046, kPicH = 1184;

void ArchPath(cairo_t* cr, double inset) {
    const double w = kPicW, h = kPicH;
    const double r = w / 2 - inset;
    cairo_new_path(cr);
    cairo_move_to(cr, inset, h - inset - 40);
    cairo_line_to(cr, inset, r + inset + 60);
    cairo_arc(cr, w / 2, r + inset + 60, r, M_PI, 2 * M_PI);
    cairo_line_to(cr, w - inset, h - inset - 40);
    cairo_arc(cr, w - inset - 40, h - inset - 40, 40, 0, M_PI / 2);
    cairo_line_to(cr, inset + 40, h - inset);
    cairo_arc(cr, inset + 40, h - inset - 40, 40, M_PI / 2, M_PI);
    cairo_close_path(cr);
}

void MenuPicture(const Output& out) {
    const double w = kPicW, h = kPicH;
    Canvas c(kPicW, kPicH);
    cairo_t* cr = c.cr();
    const double frame = 34;
    // scene clipped to the arch
    cairo_save(cr);
    ArchPath(cr, frame);
    cairo_clip(cr);
    DrawNightSky(cr, 0, 0, w, h, 9, 1.2);
    DrawMoon(cr, w * 0.7, h * 0.25, 110);
    DrawCloud(cr, w * 0.35, h * 0.3, 520, pal::NightMid.WithAlpha(0.85), 3);
    DrawCloud(cr, w * 0.85, h * 0.36, 380, pal::Plum.WithAlpha(0.45), 4);
    // far hills
    DrawHill(cr, w * 0.15, h * 0.56, w * 1.2, h * 1.1, Hex(0x2a2a4a), Hex(0x1a1830));
    DrawDeadTree(cr, w * 0.12, h * 0.62, 300, 5, Hex(0x1a1228));
    DrawDeadTree(cr, w * 0.93, h * 0.66, 260, 8, Hex(0x1a1228));
    // the house hill
    DrawHill(cr, w * 0.56, h * 0.66, w * 1.5, h * 1.2, Hex(0x35543f), Hex(0x18261e));
    HouseLook look;
    DrawHouse(cr, w * 0.6, h * 0.685, 1.02, look);
    DrawTombstone(cr, w * 0.22, h * 0.8, 70, 100, -0.12);
    DrawTombstone(cr, w * 0.33, h * 0.83, 56, 80, 0.08);
    DrawTombstone(cr, w * 0.9, h * 0.82, 60, 88, 0.1);
    // low mist over the grass
    for (int i = 0; i < 5; ++i)
        DrawCloud(cr, w * (0.1 + i * 0.22), h * (0.86 + (i % 2) * 0.03), 420, pal::Lavender.WithAlpha(0.16), 30 + i);
    // bats show as silhouettes against the moon and the clouds
    DrawBat(cr, w * 0.64, h * 0.22, 120, 0.2);
    DrawBat(cr, w * 0.8, h * 0.3, 70, 0.65);
    DrawBat(cr, w * 0.42, h * 0.27, 80, 0.45);
    // the ghost himself, big and friendly in the foreground
    GhostLook ghost;
    ghost.sway = 0.45;
    ghost.eyeShift = -0.4;
    ghost.glow = 1.0;
    DrawGhost(cr, w * 0.3, h * 0.48, 470, ghost);
    // vignette
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    SetFill(cr, RadialGradient(pal::NightDeep.WithAlpha(0), pal::NightDeep.WithAlpha(0.75), w / 2, h * 0.55, h * 0.8,
                               h * 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    // carved wooden frame
    ArchPath(cr, frame / 2);
    cairo_set_line_width(cr, frame + 14);
    SetColor(cr, pal::Outline);
    cairo_stroke(cr);
    ArchPath(cr, frame / 2);
    cairo_set_line_width(cr, frame);
    SetFill(cr, VGradient(pal::WoodLight, pal::WoodDark, 0, h));
    cairo_stroke(cr);
    ArchPath(cr, frame / 2 - 8);
    cairo_set_line_width(cr, 4);
    SetColor(cr, pal::WoodLight.Lighter(0.3).WithAlpha(0.6));
    cairo_stroke(cr);
    ArchPath(cr, frame);
    StrokePath(cr, pal::Outline, 6);
    c.Save(out.assets / "GHOSTLoadScreen.png");

    // Its companion shape: a soft beam of moonlight through the same arch.
    Canvas t(kPicW, kPicH);
    cairo_t* tr = t.cr();
    cairo_save(tr);
    ArchPath(tr, frame);
    cairo_clip(tr);
    cairo_new_path(tr);
    Polygon(tr, {{w * 0.5, 0}, {w * 0.98, h}, {w * 0.02, h}});
    SetFill(tr, VGradient(pal::MoonGlow.WithAlpha(0.7), pal::MoonGlow.WithAlpha(0.0), 0, h));
    cairo_fill(tr);
    cairo_restore(tr);
    t.Save(out.assets / "Triangle.png");
}

void Eyes(const Output& out) {
    struct Pair {
        const char* file;
        Color iris;
        double open, slant;
    };
    const Pair pairs[] = {
        {"EYES-01.png", pal::Eye, 1.0, 0.0},
        {"EYES-02.png", pal::EctoGlow, 0.7, 0.18},
        {"EYES-03.png", Hex(0xff4a5a), 0.55, 0.32},
        {"EYES-04.png", Hex(0xd08aff), 0.85, -0.12},
    };
    for (const Pair& p : pairs) {
        Canvas c(256, 256);
        DrawEyePair(c.cr(), 128, 128, 86, p.iris, p.open, p.slant, 0.85);
        c.Save(out.assets / p.file);
    }
}

// The top and bottom bands of the menu, repeated once every 16 units along
// the screen in a band a tenth of the screen high (about 2.8 : 1 in a 16:9
// window): each picture joins its own right edge seamlessly.
void Borders(const Output& out) {
    const int w = 720, h = 256;
    {
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        // ectoplasm dripping from a carved lintel
        const double drips[][3] = {{60, 70, 20}, {170, 120, 16}, {290, 46, 24}, {410, 104, 18},
                                   {520, 60, 15}, {640, 128, 19}};
        const double lip = 110;
        cairo_new_path(cr);
        cairo_move_to(cr, -10, 0);
        cairo_line_to(cr, w + 10, 0);
        cairo_line_to(cr, w + 10, lip);
        for (int i = 5; i >= 0; --i) {
            double dx = drips[i][0], len = drips[i][1], r = drips[i][2];
            cairo_line_to(cr, dx + r * 2.2, lip);
            cairo_curve_to(cr, dx + r * 1.2, lip, dx + r, lip + len * 0.3, dx + r, lip + len * 0.55);
            cairo_curve_to(cr, dx + r, lip + len + r * 0.6, dx - r, lip + len + r * 0.6, dx - r, lip + len * 0.55);
            cairo_curve_to(cr, dx - r, lip + len * 0.3, dx - r * 1.2, lip, dx - r * 2.2, lip);
        }
        cairo_line_to(cr, -10, lip);
        cairo_close_path(cr);
        SetFill(cr, VGradient(pal::EctoGlow, pal::EctoDeep, lip - 20, h));
        cairo_fill_preserve(cr);
        StrokePath(cr, pal::Outline, 7);
        for (auto& d : drips) {
            cairo_new_path(cr);
            Ellipse(cr, d[0] - d[2] * 0.4, lip + d[1] * 0.62, d[2] * 0.22, d[2] * 0.4);
            SetColor(cr, pal::GhostWhite.WithAlpha(0.6));
            cairo_fill(cr);
        }
        // the lintel: blocks with a star on each joint (the one on the seam
        // is drawn at both edges so the repeat closes)
        cairo_new_path(cr);
        cairo_rectangle(cr, -10, -10, w + 20, 104);
        SetFill(cr, VGradient(pal::NightMid.Darker(0.3), pal::Plum.Mix(pal::Stone, 0.5), 0, 94));
        cairo_fill_preserve(cr);
        StrokePath(cr, pal::Outline, 9);
        for (int i = 0; i <= 4; ++i) {
            const double bx = i * 180;
            cairo_new_path(cr);
            cairo_move_to(cr, bx + 90, 4);
            cairo_line_to(cr, bx + 90, 88);
            StrokePath(cr, pal::Outline.WithAlpha(0.8), 5);
            cairo_new_path(cr);
            Star(cr, bx, 48, 20, 8, 5);
            FillOutlined(cr, VGradient(pal::Lavender, pal::Violet, 28, 68), pal::Outline, 4);
        }
        cairo_new_path(cr);
        cairo_rectangle(cr, -10, 8, w + 20, 5);
        SetColor(cr, pal::StoneLight.WithAlpha(0.5));
        cairo_fill(cr);
        c.Save(out.assets / "WindowBorder.png");
    }
    {
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        // an iron cemetery fence in the grass
        for (double y : {112.0, 170.0}) {
            cairo_new_path(cr);
            cairo_rectangle(cr, -10, y, w + 20, 12);
            FillOutlined(cr, VGradient(pal::StoneLight, pal::StoneDark, y, y + 12), pal::Outline, 5);
        }
        for (int i = 0; i < 8; ++i) {
            double x = i * 90 + 45;
            cairo_new_path(cr);
            Polygon(cr, {{x - 8, 240}, {x - 8, 66}, {x, 36}, {x + 8, 66}, {x + 8, 240}});
            FillOutlined(cr, VGradient(pal::StoneLight, pal::StoneDark, 36, 240), pal::Outline, 5);
            cairo_new_path(cr);
            Ellipse(cr, x, 66, 12, 6);
            FillOutlined(cr, Solid(pal::StoneDark), pal::Outline, 4);
        }
        // turf; the first and last blades meet at the seam
        cairo_new_path(cr);
        cairo_move_to(cr, -10, h + 10);
        cairo_line_to(cr, -10, 200);
        Rng rng(41);
        const int blades = 40;
        for (int i = 0; i <= blades; ++i) {
            double x = i * w / static_cast<double>(blades);
            double tip = (i % blades == 0) ? 170 : 172 + rng.Uniform(-24, 10);
            cairo_line_to(cr, x - 5, 206);
            cairo_line_to(cr, x, tip);
            cairo_line_to(cr, x + 5, 206);
        }
        cairo_line_to(cr, w + 10, 200);
        cairo_line_to(cr, w + 10, h + 10);
        cairo_close_path(cr);
        SetFill(cr, VGradient(pal::GrassLight, pal::GrassDark.Darker(0.4), 160, h));
        cairo_fill_preserve(cr);
        StrokePath(cr, pal::Outline, 6);
        c.Save(out.assets / "BottomBorder.png");
    }
}

void GameOver(const Output& out) {
    const int s = 1024;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    // dark round vignette so the card reads over any house
    cairo_new_path(cr);
    cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0, 0, 2 * M_PI);
    SetFill(cr, RadialGradient(pal::NightDeep.WithAlpha(0.92), pal::NightDeep.WithAlpha(0), s / 2.0, s / 2.0, s / 2.0,
                               s * 0.3));
    cairo_fill(cr);
    // the tombstone
    DrawTombstone(cr, s / 2.0, 900, 600, 700, 0, false);
    // a grassy mound at its foot
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0 - 4, 0, 2 * M_PI);
    cairo_clip(cr);
    DrawHill(cr, s / 2.0, 860, 900, 1010, pal::GrassLight, pal::GrassDark.Darker(0.4));
    cairo_restore(cr);
    DrawTextCentered(cr, "R.I.P.", s / 2.0, 380, Font::SerifBold, 64, pal::StoneDark.Darker(0.4));
    DrawTextCentered(cr, "GAME", s / 2.0, 510, Font::SerifBold, 120, pal::Moon, pal::Outline, 9);
    DrawTextCentered(cr, "OVER", s / 2.0, 640, Font::SerifBold, 120, pal::Moon, pal::Outline, 9);
    DrawTextCentered(cr, "The house ran out of energy", s / 2.0, 740, Font::SerifItalic, 34, pal::Outline);
    DrawTextCentered(cr, "Click to return to the menu", s / 2.0, 988, Font::SansBold, 34, pal::Moon, pal::Outline, 4);
    // the ghost, drooping, fading at the hem
    GhostLook ghost;
    ghost.sway = -0.5;
    ghost.mouthOpen = true;
    ghost.eyeShift = -0.6;
    ghost.glow = 0.9;
    cairo_push_group(cr);
    DrawGhost(cr, 820, 110, 260, ghost);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.92);
    // a tear
    cairo_new_path(cr);
    cairo_move_to(cr, 785, 230);
    cairo_curve_to(cr, 775, 250, 778, 262, 786, 262);
    cairo_curve_to(cr, 794, 262, 796, 250, 785, 230);
    FillOutlined(cr, Solid(pal::GhostShade.Lighter(0.3)), pal::Outline, 3);
    c.Save(out.assets / "Gameover.png");
}

void NewGameCard(const Output& out) {
    const int s = 512;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    RoundedRect(cr, 8, 8, s - 16, s - 16, 40);
    SetFill(cr, RadialGradient(pal::Plum, pal::NightDeep, s / 2.0, s * 0.4, s * 0.7));
    cairo_fill_preserve(cr);
    ShadeInside(cr, 14, 0.3, 0.3);
    StrokePath(cr, pal::Outline, 14);
    // an empty plot waiting for a house: dashed outline of a house shape
    cairo_new_path(cr);
    Polygon(cr, {{136, 330}, {136, 220}, {256, 120}, {376, 220}, {376, 330}});
    double dash[] = {22, 14};
    cairo_set_dash(cr, dash, 2, 0);
    StrokePath(cr, pal::Lavender.WithAlpha(0.55), 8);
    cairo_set_dash(cr, nullptr, 0, 0);
    IconPlus(cr, 256, 250, 120);
    DrawTextCentered(cr, "New Game", 256, 420, Font::SerifBold, 62, pal::Moon, pal::Outline, 6);
    c.Save(out.assets / "NewGame.png");
}

void Generate(const Output& out) {
    WindowIcon(out);
    Pattern(out);
    MenuPicture(out);
    Eyes(out);
    Borders(out);
    GameOver(out);
    NewGameCard(out);
}

REGISTER_ASSET_GENERATOR("interface-screens", Generate);

}  // namespace
}  // namespace assetgen::ui
