// The pictures the mods panel shows for our example mods: one square
// "Thumbnail.png" in each mod's folder under Mods/. Every folder in
// content/mods gets one; a mod without a picture of its own gets the
// house ghost holding up its name.
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "core/Registry.h"
#include "toolkit/Toolkit.h"

namespace assetgen::mods {
namespace {
using namespace tk;
namespace fs = std::filesystem;

// The mods row shows squares about a quarter of the window wide.
constexpr int kSide = 512;
// Inset of the frame on all sides. Half of the 12 px rim falls outside the path, which leaves 8 px
// of the picture's edge unpainted.
constexpr double kBorder = 14;

using Painter = std::function<void(cairo_t*)>;

// A scatter of its own for every mod name.
std::uint64_t SeedOfName(const std::string& name) {
    // Each byte is xored in and the product wraps modulo 2^64, so the order of letters counts and
    // a name gives the same seed on every run. Reading bytes as unsigned char keeps non-ASCII
    // letters from being sign-extended, which would differ between platforms. An empty name simply
    // returns the starting value.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The mod's name from its "Info", or the folder name.
std::string ModName(const fs::path& folder) {
    boost::property_tree::ptree tree;
    try {
        // A missing or malformed file throws and ends in the catch below. A readable file without
        // Info.Name takes the default in the next line, so both cases give the folder name. A name
        // that is present but empty is returned empty.
        boost::property_tree::read_json((folder / "ModData.json").string(), tree);
        return tree.get<std::string>("Info.Name", folder.filename().string());
    } catch (const std::exception&) {
        return folder.filename().string();
    }
}

// The scene is painted inside a rounded frame: the sky first, then
// whatever the painter draws, clipped to the frame, then the frame's rim.
void Framed(cairo_t* cr, const Fill& sky, const std::function<void()>& scene) {
    cairo_new_path(cr);
    RoundedRect(cr, kBorder, kBorder, kSide - 2 * kBorder, kSide - 2 * kBorder, 48);
    SetFill(cr, sky);
    // The path is kept because the clip below reuses it, so sky and scene share exactly the same
    // rounded edge.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    scene();
    // Drops the clip before the rim is stroked; otherwise the rim's outer half would be cut away.
    // The clip also used up the path, so it is built again. Coming last, the rim covers the
    // scene's cut edge.
    cairo_restore(cr);
    cairo_new_path(cr);
    RoundedRect(cr, kBorder, kBorder, kSide - 2 * kBorder, kSide - 2 * kBorder, 48);
    StrokePath(cr, pal::Outline, 12);
}

// A stone-bordered ribbon across the bottom with the name on it.
void Banner(cairo_t* cr, const std::string& name) {
    // The ribbon runs from y = 374 to 470, above the frame's lower edge at 498. Painters call this
    // after Framed has returned, so it lies over the scene and is not clipped.
    const double y = kSide - 138, h = 96;
    cairo_new_path(cr);
    RoundedRect(cr, 40, y, kSide - 80, h, 22);
    FillOutlined(cr, VGradient(pal::Plum, pal::NightMid, y, y + h), pal::Outline, 8);
    cairo_new_path(cr);
    RoundedRect(cr, 52, y + 8, kSide - 104, 10, 5);
    SetColor(cr, pal::Lavender.WithAlpha(0.35));
    cairo_fill(cr);
    // The name may use 392 px of the 432 px ribbon, which leaves 20 px free at either end.
    const double size = FitSize(cr, name, Font::SerifBold, 50, kSide - 120);
    DrawTextCentered(cr, name, kSide / 2.0, y + h / 2 + 2, Font::SerifBold, size, pal::Moon, pal::Outline, 7);
}

void Stars(cairo_t* cr, std::uint64_t seed, double yMax) {
    Rng rng(seed);
    for (int i = 0; i < 40; ++i) {
        // Draws from rng come in a fixed order: x, y, then radius. Adding or swapping a draw moves
        // every star that follows, in all pictures using this function.
        const double x = rng.Uniform(50, kSide - 50), y = rng.Uniform(50, yMax);
        const double r = rng.Uniform(1.2, 3.2);
        Glow(cr, x, y, r * 4, pal::MoonGlow.WithAlpha(0.25));
        cairo_new_path(cr);
        Ellipse(cr, x, y, r, r);
        SetColor(cr, pal::MoonGlow.WithAlpha(0.9));
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------- the cellar

void Flagstones(cairo_t* cr) {
    // A floor of big stones seen at the game's angle, fading into the dark.
    const double top = 250, bottom = kSide - 40;
    // The fixed seed gives the same floor on every run.
    Rng rng(71);
    for (int row = 0; row < 7; ++row) {
        for (int col = -4; col <= 4; ++col) {
            const double w = 96, h = 48;
            // Odd rows shift left by half a stone while rows advance by half a height, so the
            // diamonds interlock. Row 0, column 0 is centred at (256, 250), and row 1, column 0 at
            // (208, 274).
            const double cx = kSide / 2.0 + (col - row % 2 * 0.5) * w;
            const double cy = top + row * h / 2;
            if (cy > bottom) continue;
            const double shade = rng.Uniform(-0.12, 0.12);
            Color stone = pal::StoneDark.Mix(pal::Stone, 0.45 + shade);
            stone = stone.Mix(pal::EctoDeep, rng.Uniform(0.0, 0.25));  // moss
            cairo_new_path(cr);
            Diamond(cr, cx - w / 2 + 3, cy - h / 2 + 2, w - 6, h - 4);
            // Darkening grows by 0.05 per row, from 0 at the back to 0.3 in the seventh row at the
            // front.
            FillOutlined(cr, Solid(stone.Darker(row * 0.05)), pal::Outline.WithAlpha(0.8), 3);
        }
    }
}

// baseY is the foot of the wax and height its length without the flame. flicker moves only the
// flame's tip: with height 40, a value of 4 puts it 78 px above baseY and -4 puts it 70 px above.
void Candle(cairo_t* cr, double x, double baseY, double height, double flicker) {
    cairo_new_path(cr);
    RoundedRect(cr, x - 9, baseY - height, 18, height, 4);
    FillOutlined(cr, LinearGradient(pal::Paper, pal::PaperDark, x - 9, 0, x + 9, 0), pal::Outline, 4);
    Glow(cr, x, baseY - height - 16, 46, pal::Candle.WithAlpha(0.55));
    cairo_new_path(cr);
    SmoothPath(cr, {{x, baseY - height - 34 - flicker},
                    {x + 8, baseY - height - 12},
                    {x, baseY - height - 2},
                    {x - 8, baseY - height - 12}});
    FillOutlined(cr, RadialGradient(pal::MoonGlow, pal::CandleDeep, x, baseY - height - 12, 20), pal::Outline, 3);
}

void Candelabra(cairo_t* cr, double x, double baseY) {
    // stem, foot and three arms, brass
    const Color brass = pal::Gold.Darker(0.15);
    OutlinedLine(cr, {{x, baseY}, {x, baseY - 150}}, brass, 10, pal::Outline, 16);
    cairo_new_path(cr);
    Ellipse(cr, x, baseY, 40, 12);
    FillOutlined(cr, Solid(brass.Darker(0.2)), pal::Outline, 5);
    OutlinedLine(
        cr,
        {{x - 52, baseY - 170}, {x - 50, baseY - 130}, {x, baseY - 110}, {x + 50, baseY - 130}, {x + 52, baseY - 170}},
        brass, 9, pal::Outline, 15);
    // k runs left, middle, right. The middle cup sits 20 px higher and holds a longer candle, and
    // 4.0 * k gives the three flames different heights. The cups come after the arms so that they
    // cover the outer arm ends.
    for (int k = -1; k <= 1; ++k) {
        const double cx = x + 52 * k, top = baseY - (k == 0 ? 190 : 170);
        cairo_new_path(cr);
        Ellipse(cr, cx, top, 16, 6);
        FillOutlined(cr, Solid(brass), pal::Outline, 4);
        Candle(cr, cx, top - 2, k == 0 ? 52 : 40, 4.0 * k);
    }
}

void Cauldron(cairo_t* cr, double cx, double baseY) {
    // legs
    for (int k = -1; k <= 1; k += 2)
        OutlinedLine(cr, {{cx + 70 * k, baseY - 30}, {cx + 86 * k, baseY + 6}}, pal::StoneDark.Darker(0.4), 12,
                     pal::Outline, 18);
    // The glow goes down before the pot, so the pot hides its middle and it shows only as a halo.
    Glow(cr, cx, baseY - 120, 190, pal::Ecto.WithAlpha(0.35));
    // the pot
    cairo_new_path(cr);
    SmoothPath(cr,
               {{cx - 118, baseY - 130},
                {cx - 112, baseY - 60},
                {cx - 60, baseY - 12},
                {cx, baseY - 4},
                {cx + 60, baseY - 12},
                {cx + 112, baseY - 60},
                {cx + 118, baseY - 130}},
               false);
    // Joins the two upper corners with a straight edge. The brew's ellipse, 122 px to each side
    // against the pot's 118, is drawn next and hides it.
    cairo_close_path(cr);
    FillOutlined(cr, RadialGradient(Hex(0x3a3450), Hex(0x120e1c), cx - 40, baseY - 90, 170), pal::Outline, 10);
    // the brew
    cairo_new_path(cr);
    Ellipse(cr, cx, baseY - 130, 122, 30);
    FillOutlined(cr, RadialGradient(pal::EctoGlow, pal::EctoDeep, cx, baseY - 132, 120), pal::Outline, 9);
    // rim
    cairo_new_path(cr);
    Ellipse(cr, cx, baseY - 130, 122, 30);
    StrokePath(cr, Hex(0x4a4462), 8);
    // bubbles rising out of it
    const double bubbles[][3] = {{-60, -150, 16}, {-20, -176, 22}, {34, -160, 13}, {70, -196, 10},
                                 {8, -226, 15},   {-46, -246, 9},  {46, -262, 7}};
    // Each row holds an x offset from cx, a y offset from baseY (negative is up) and a radius.
    // With the cauldron at (300, 350) the first bubble is centred at (240, 200). The gradient's
    // centre sits a third of the radius up and left, as a highlight.
    for (const auto& b : bubbles) {
        cairo_new_path(cr);
        Ellipse(cr, cx + b[0], baseY + b[1], b[2], b[2]);
        FillOutlined(cr,
                     RadialGradient(pal::EctoGlow.WithAlpha(0.9), pal::Ecto.WithAlpha(0.6), cx + b[0] - b[2] / 3,
                                    baseY + b[1] - b[2] / 3, b[2]),
                     pal::Outline, 3.5);
    }
    // something in the soup is looking back
    DrawEyePair(cr, cx + 6, baseY - 134, 14, pal::Eye, 0.8, 0.15);
}

// Painted back to front: wall, floor, candelabra, cauldron. Moving a call changes what hides what.
void WitchesCellar(cairo_t* cr) {
    Framed(cr, VGradient(Hex(0x1c1230), Hex(0x0c0a14), kBorder, kSide - kBorder), [cr] {
        // back wall of old stones
        Rng rng(9);
        // Columns start at -1 and overshoot on the right, so the half-stone shift of odd rows
        // leaves no gap; Framed's clip trims the excess. The last row reaches down to y = 290,
        // where the flagstones drawn next overlap it.
        for (int row = 0; row < 5; ++row)
            for (int col = -1; col < 6; ++col) {
                const double w = 104, h = 50;
                const double x = 30 + col * w + (row % 2) * w / 2, y = 40 + row * h;
                cairo_new_path(cr);
                RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, 10);
                FillOutlined(cr, Solid(pal::NightMid.Mix(pal::StoneDark, rng.Uniform(0.2, 0.6)).Darker(0.35)),
                             pal::Outline.WithAlpha(0.7), 3);
            }
        Flagstones(cr);
        Candelabra(cr, 92, 338);
        Cauldron(cr, 300, 350);
    });
    Banner(cr, "The Witch's Cellar");
}

// ---------------------------------------------------------------- gentler

void Teacup(cairo_t* cr, double cx, double cy, double s) {
    // All measures are fractions of s, including line widths. The handle is stroked twice along
    // one arc, dark at 0.12 s and then pale at 0.06 s, which leaves a 0.03 s outline on each side.
    cairo_new_path(cr);
    cairo_arc(cr, cx + s * 0.62, cy - s * 0.05, s * 0.2, -M_PI / 2, M_PI / 2);
    StrokePath(cr, pal::Outline, s * 0.12);
    cairo_new_path(cr);
    cairo_arc(cr, cx + s * 0.62, cy - s * 0.05, s * 0.2, -M_PI / 2, M_PI / 2);
    StrokePath(cr, pal::Paper, s * 0.06);
    cairo_new_path(cr);
    SmoothPath(cr,
               {{cx - s * 0.6, cy - s * 0.3},
                {cx - s * 0.5, cy + s * 0.2},
                {cx, cy + s * 0.38},
                {cx + s * 0.5, cy + s * 0.2},
                {cx + s * 0.6, cy - s * 0.3}},
               false);
    cairo_close_path(cr);
    FillOutlined(cr, LinearGradient(pal::Paper, pal::PaperDark, cx - s * 0.6, 0, cx + s * 0.6, 0), pal::Outline,
                 s * 0.08);
    // The saucer follows the cup so that it covers the cup's foot. The tea ellipse after it hides
    // the straight edge that closed the cup's top.
    cairo_new_path(cr);
    Ellipse(cr, cx, cy + s * 0.45, s * 0.8, s * 0.12);
    FillOutlined(cr, Solid(pal::Paper), pal::Outline, s * 0.07);
    cairo_new_path(cr);
    Ellipse(cr, cx, cy - s * 0.3, s * 0.6, s * 0.12);
    FillOutlined(cr, Solid(Hex(0x8a5a36)), pal::Outline, s * 0.06);
    // steam
    for (int k = -1; k <= 1; ++k) {
        cairo_new_path(cr);
        SmoothPath(cr,
                   {{cx + k * s * 0.22, cy - s * 0.45},
                    {cx + k * s * 0.22 + s * 0.12, cy - s * 0.7},
                    {cx + k * s * 0.22 - s * 0.08, cy - s * 0.95},
                    {cx + k * s * 0.22 + s * 0.06, cy - s * 1.2}},
                   false);
        StrokePath(cr, pal::GhostWhite.WithAlpha(0.55), s * 0.07);
    }
}

// One curve runs from the bottom tip up the left side to the notch, and its mirror image returns.
// The curves stay inside their control points: with s = 26 the heart is about 42 px wide, its tip
// 23 px below cy and its notch 9 px above.
void Heart(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.4, cy, cx - s * 0.7, cy - s * 1.0, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.7, cy - s * 1.0, cx + s * 1.4, cy, cx, cy + s * 0.9);
    FillOutlined(cr, Solid(c), pal::Outline, s * 0.18);
}

void GentleHaunting(cairo_t* cr) {
    Framed(cr, VGradient(pal::Dusk.Mix(pal::Plum, 0.4), pal::Night, kBorder, kSide - kBorder), [cr] {
        Stars(cr, 5, 200);
        // a low, soft hill
        cairo_new_path(cr);
        // The outline runs 20 px past the canvas at the sides and bottom, so the clip removes
        // those edges and only the crest shows a line.
        SmoothPath(
            cr, {{-20, 330}, {140, 300}, {300, 318}, {kSide + 20, 296}, {kSide + 20, kSide + 20}, {-20, kSide + 20}});
        FillOutlined(cr, VGradient(pal::GrassLight.Darker(0.25), pal::GrassDark.Darker(0.3), 296, 420), pal::Outline,
                     8);
        GhostLook look;
        look.sway = 0.35;
        look.eyeShift = 0.3;
        look.mouthOpen = false;
        look.glow = 0.8;
        // The ghost comes after the hill and before the teacup, so he stands in front of the grass
        // and the cup in front of him.
        DrawGhost(cr, 236, 70, 290, look);
        Teacup(cr, 356, 262, 62);
        Heart(cr, 120, 140, 26, pal::Blood.Lighter(0.35));
        Heart(cr, 400, 110, 18, pal::Blood.Lighter(0.45));
        DrawText(cr, "z", 320, 110, Font::SerifItalic, 40, pal::Lavender, Align::Left, pal::Outline, 4);
        DrawText(cr, "z", 346, 82, Font::SerifItalic, 30, pal::Lavender, Align::Left, pal::Outline, 3);
    });
    Banner(cr, "A Gentler Haunting");
}

// ---------------------------------------------------------------- others

Painter Generic(const std::string& name) {
    // The painter runs after Generic has returned and its argument may be a temporary, so the name
    // is captured by copy.
    return [name](cairo_t* cr) {
        // Here a reference to the name is enough, because Framed calls the scene before it
        // returns.
        Framed(cr, VGradient(pal::NightMid, pal::NightDeep, kBorder, kSide - kBorder), [cr, &name] {
            Stars(cr, SeedOfName(name), 300);
            DrawGhost(cr, kSide / 2.0, 80, 260);
        });
        Banner(cr, name);
    };
}

void GenerateModThumbnails(const Output& out) {
    // Keys are folder names, matched exactly, not names from ModData.json. Renaming a folder
    // therefore switches its mod to the generic picture. These two painters also carry their
    // banner text themselves, so a changed Info.Name does not reach it.
    const std::map<std::string, Painter> own = {{"WitchesCellar", WitchesCellar}, {"GentleHaunting", GentleHaunting}};
    std::error_code ec;
    // Without a mods folder there is nothing to do; passing ec makes a failed check read as false
    // instead of throwing.
    if (!fs::is_directory(out.content / "mods", ec)) return;
    int made = 0;
    for (const auto& entry : fs::directory_iterator(out.content / "mods", ec)) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        auto it = own.find(folder);
        // ModName runs only when no painter is found, so ModData.json is not read for mods with a
        // picture of their own.
        const Painter paint = it != own.end() ? it->second : Generic(ModName(entry.path()));
        Canvas canvas(kSide, kSide);
        paint(canvas.cr());
        // Content is read from out.content but the picture goes to out.mods, under the same folder
        // name.
        canvas.Save(out.mods / folder / "Thumbnail.png");
        ++made;
    }
    std::printf("assetgen: mod thumbnails: %d\n", made);
}

}  // namespace

REGISTER_ASSET_GENERATOR("modthumbs", GenerateModThumbnails);

}  // namespace assetgen::mods
