// The two scrolling pages: the credits (a night sky) and the help scroll
// (parchment). Both are shown across the full window width and scroll up as
// the mouse moves, so the top of each must make sense on its own.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Registry.h"
#include "interface/Scenery.h"
#include "interface/Widgets.h"

namespace assetgen::ui {
namespace {
using namespace tk;

// The credits page is 1 : 2.9345703125 and the help page 1 : 2.
constexpr int kPageW = 1024;
// Follows from the width and the ratio above: 1024 * 2.9345703125 = 3005. A change to kPageW has
// to carry over to both heights.
constexpr int kCreditsH = 3005;
constexpr int kHelpH = 2048;

// Layout state handed from block to block. y is where the next block starts, in page pixels
// growing downwards, and Heading and Para move it past what they draw. left and right bound the
// paragraphs, while headings centre on the page width instead. cr is borrowed from the page's
// Canvas, so the cursor must not outlive it.
struct Cursor {
    cairo_t* cr;
    double y;
    double left, right;
    Color text, heading, accent;
    // The credits keep this default, so a heading of 54 gets an outline of 4.32; the help page
    // sets it to 0.
    double headingOutline = 0.08;  // of the heading size
};

// Leaves 0.45 of the size as a gap, then steps 1.2 sizes down to the flourish and 26 more past it.
// At the default 54 that moves y by 24.3 + 64.8 + 26 = 115.1, whatever the text, so a heading has
// to fit on one line.
void Heading(Cursor& c, const std::string& text, double size = 54) {
    c.y += size * 0.45;
    DrawText(c.cr, text, kPageW / 2.0, c.y + size, Font::SerifBold, size, c.heading, Align::Center, pal::Outline,
             size * c.headingOutline);
    c.y += size * 1.2;
    // a flourish under the heading
    const double mid = kPageW / 2.0, half = Measure(c.cr, text, Font::SerifBold, size).width / 2 + 20;
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, mid - half, c.y);
    // The two curves mirror each other about mid and meet at (mid, y + 2), which is also the
    // centre of the diamond drawn below, so the diamond hides the join.
    cairo_curve_to(c.cr, mid - half / 2, c.y + 10, mid - 20, c.y - 8, mid, c.y + 2);
    cairo_curve_to(c.cr, mid + 20, c.y - 8, mid + half / 2, c.y + 10, mid + half, c.y);
    StrokePath(c.cr, c.accent, 4);
    cairo_new_path(c.cr);
    Diamond(c.cr, mid - 8, c.y - 6, 16, 16);
    FillOutlined(c.cr, Solid(c.accent), pal::Outline, 2.5);
    c.y += 26;
}

// Relies on DrawParagraph returning where the wrapped text ends, so y follows the real number of
// lines. The gap after it is 0.7 of the size, or 21 pixels at 30.
void Para(Cursor& c, const std::string& text, double size = 30, Font font = Font::Serif, Align align = Align::Left) {
    c.y = DrawParagraph(c.cr, text, c.left, c.y, c.right - c.left, font, size, c.text, 1.35, align) + size * 0.7;
}

// ---------------------------------------------------------------- credits

void CreditsPage(const Output& out) {
    // The page is painted back to front: sky and moon, then text from the top down through the
    // cursor, then the sign-off measured from the bottom edge.
    Canvas page(kPageW, kCreditsH);
    cairo_t* cr = page.cr();
    const double w = kPageW, h = kCreditsH;
    // The fixed seed gives the same stars on each run. At density 0.7 this page gets 1024 * 3005 /
    // 2600 * 0.7, cut down to 828 stars.
    DrawNightSky(cr, 0, 0, w, h, 101, 0.7);
    // the sky deepens again towards the bottom of the long page
    cairo_new_path(cr);
    // Needed because DrawNightSky grows lighter towards its lower end. The overlay starts fully
    // transparent at 0.3 of the height, about 901, so its upper edge leaves no seam.
    cairo_rectangle(cr, 0, h * 0.3, w, h * 0.7);
    SetFill(cr, VGradient(pal::NightDeep.WithAlpha(0), pal::NightDeep.WithAlpha(0.85), h * 0.3, h));
    cairo_fill(cr);
    // The moon goes before the bat, whose centre lies inside the disc, so that the bat shows as a
    // silhouette against it.
    DrawMoon(cr, 820, 170, 80);
    DrawBat(cr, 800, 190, 80, 0.3);

    // Filled in declaration order, so a new field in the middle of Cursor would shift these
    // values. The text column runs from 110 to 914.
    Cursor c{cr, 60, 110, w - 110, pal::Moon, pal::Moon, pal::Violet};
    GhostLook ghost;
    ghost.glow = 1;
    ghost.sway = 0.4;
    DrawGhost(cr, w / 2, c.y, 160, ghost);
    // The title block steps by fixed amounts: y goes from 60 to 240, 400, 480 and then 550, where
    // the first heading starts.
    c.y += 180;
    DrawText(cr, "Wraithly", w / 2, c.y + 120, Font::SerifBold, 150, pal::MoonGlow, Align::Center, pal::Outline, 12);
    c.y += 160;
    DrawText(cr, "a haunted house management game", w / 2, c.y + 40, Font::SerifItalic, 38, pal::Lavender,
             Align::Center);
    c.y += 80;
    DrawText(cr, "Move the mouse up to read on, click to return", w / 2, c.y + 30, Font::Sans, 24,
             pal::Lavender.WithAlpha(0.8), Align::Center);
    c.y += 70;

    Heading(c, "Made by");
    DrawText(cr, "The Wraithly team", w / 2, c.y + 56, Font::SerifBold, 62, pal::EctoGlow, Align::Center,
             pal::Outline, 5);
    c.y += 100;
    const char* roles[][2] = {
        {"Design and code", "The Wraithly team"},
        {"Pictures, sound and music", "The Wraithly team"},
        {"Words and jokes", "The Wraithly team"},
        {"Bob's suit", "Mildly haunted, dry-clean only"},
    };
    for (auto& r : roles) {
        // Both halves of a row hang on the page centre: the left text ends at 492 and the right
        // one starts at 532, leaving a gutter of 40 whatever their lengths.
        DrawText(cr, r[0], w / 2 - 20, c.y + 34, Font::SerifItalic, 30, pal::Lavender, Align::Right);
        DrawText(cr, r[1], w / 2 + 20, c.y + 34, Font::Serif, 30, pal::Moon, Align::Left);
        c.y += 48;
    }
    c.y += 20;

    Heading(c, "Built with");
    Para(c, "Wraithly stands on the shoulders of these free libraries. Our thanks to everyone who builds them.", 28,
         Font::Serif, Align::Center);
    struct Lib {
        const char* name;
        const char* what;
        const char* licence;
    };
    const Lib libs[] = {
        {"SDL2", "window, input and events", "zlib licence"},
        {"SDL2_image", "loading the pictures", "zlib licence"},
        {"GLEW", "OpenGL extensions", "modified BSD and MIT licences"},
        {"OpenAL Soft", "sound", "GNU LGPL"},
        {"FFmpeg", "the intro movie", "GNU LGPL"},
        {"Boost", "data files and path finding", "Boost Software License 1.0"},
        {"cairo", "drawing our art", "GNU LGPL or MPL 1.1"},
        {"FreeType", "reading the fonts", "FreeType License (FTL)"},
        {"DejaVu Sans, Serif", "every letter you read", "DejaVu Fonts licence"},
        {"GoogleTest", "keeping the ghosts in line", "BSD 3-clause licence"},
    };
    // two cards to a row
    const double cardW = 408, cardH = 132, gap = 24;
    for (size_t i = 0; i < std::size(libs); ++i) {
        const Lib& l = libs[i];
        // Even entries go left at 92 and odd ones right at 524, so the pair spans 92 to 932 and is
        // centred on the page, a little wider than the text column.
        const double x = (i % 2) ? w / 2 + gap / 2 : w / 2 - gap / 2 - cardW;
        // Integer division gives both cards of a pair the same row, with rows 150 apart. c.y stays
        // put during the loop and is moved once afterwards.
        const double y = c.y + (i / 2) * (cardH + 18);
        cairo_new_path(cr);
        RoundedRect(cr, x, y, cardW, cardH, 22);
        SetFill(cr, VGradient(pal::NightMid.WithAlpha(0.85), pal::Night.WithAlpha(0.85), y, y + cardH));
        // The path is kept so that the stroke below can outline the same card.
        cairo_fill_preserve(cr);
        StrokePath(cr, pal::Outline, 5);
        DrawText(cr, l.name, x + 26, y + 46, Font::SerifBold, 34, pal::MoonGlow, Align::Left, pal::Outline, 3);
        DrawText(cr, l.what, x + 26, y + 82, Font::SerifItalic, 23, pal::Lavender, Align::Left);
        DrawText(cr, l.licence, x + 26, y + 114, Font::Sans, 22, pal::EctoGlow, Align::Left);
    }
    // Adding one before halving counts a half-filled last row as a full one. Ten entries make 5
    // rows, so y moves by 5 * 150 + 10 = 760; eleven would make 6.
    c.y += ((std::size(libs) + 1) / 2) * (cardH + 18) + 10;

    Heading(c, "Art and sound");
    Para(c, "Every picture, sound, tune and the intro movie were drawn and synthesised by our own tools, from "
            "source, each time the game is built.",
         30, Font::Serif, Align::Center);

    Heading(c, "Special thanks");
    Para(c, "To every visitor who screamed for science, to the bulldozer driver for his patience, and to you for "
            "playing.",
         30, Font::Serif, Align::Center);

    // sign-off at the bottom of the page
    if (c.y > h - 540)
        throw std::runtime_error("credits run into the sign-off (" + std::to_string(static_cast<int>(c.y)) + ")");
    // The sign-off hangs from the page bottom, not from the cursor, which is why the text has to
    // end by 2465 first. base is 2945 and the thank-you line sits at 2555. Text that is too long
    // throws before Save, so no credits picture is written in that run.
    const double base = h - 60;
    // At 1.4 page widths and with its foot 40 below the page, the hill has its corners and lower
    // outline off the picture. It must come before the house, tree and ghost that stand in front
    // of it.
    DrawHill(cr, w / 2, base - 150, w * 1.4, h + 40, Hex(0x2c4a36), Hex(0x101a14));
    DrawHouse(cr, w * 0.7, base - 130, 0.55, HouseLook{});
    DrawDeadTree(cr, 120, base - 40, 240, 12, Hex(0x140d1e));
    GhostLook wave;
    wave.sway = -0.4;
    wave.glow = 1;
    DrawGhost(cr, 330, base - 320, 150, wave);
    DrawText(cr, "Thank you for playing!", w / 2, base - 390, Font::SerifBold, 56, pal::MoonGlow, Align::Center,
             pal::Outline, 5);
    page.Save(out.assets / "CreditScreen.png");
}

// ---------------------------------------------------------------- help

void Parchment(Canvas& page) {
    // the paper's mottling is soft, so it is worked out at a quarter of the
    // page's resolution and smoothed up
    const int w = page.width(), h = page.height();
    // A quarter each way means 256 by 512 noise samples, a sixteenth of the page's pixels.
    const int qw = w / 4, qh = h / 4;
    Canvas low(qw, qh);
    // The pixels are written straight into the surface's memory, past cairo, which is why cairo
    // must be told about it after the loops.
    unsigned char* px = const_cast<unsigned char*>(low.Pixels());
    const int stride = low.Stride();
    for (int y = 0; y < qh; ++y) {
        for (int x = 0; x < qw; ++x) {
            double n = TileFractal(x / 24.0, y / 24.0, 64, 3, 5);
            double stain = TileFractal(x / 65.0, y / 65.0, 32, 2, 9);
            // The stain counts only above 0.55, so it forms separate patches over the finer grain.
            // With n at 0.5 and stain at 0.75 the mix is 0.275 + 0.28 = 0.555.
            Color col = pal::Paper.Mix(pal::PaperDark, std::clamp(n * 0.55 + std::max(0.0, stain - 0.55) * 1.4, 0.0, 1.0));
            // darker towards the long edges like old paper
            double edge = std::min(x, qw - 1 - x) / 22.5;
            // The darkening is 0.6 at the very edge and fades to nothing 22.5 samples in, which is
            // 90 pixels on the page. Only x counts, so the top and bottom ends stay unshaded.
            col = col.Mix(pal::PaperDark.Darker(0.25), std::clamp(1 - edge, 0.0, 1.0) * 0.6);
            // Rows are stride bytes apart, which may be more than qw * 4. Each pixel is one native
            // 32-bit value with alpha on top, then red, green and blue. Alpha is full, so
            // premultiplying would change nothing, and the 0.5 rounds to the nearest step.
            auto* p = reinterpret_cast<std::uint32_t*>(px + y * stride + x * 4);
            *p = 0xff000000u | (static_cast<std::uint32_t>(col.r * 255 + 0.5) << 16) |
                 (static_cast<std::uint32_t>(col.g * 255 + 0.5) << 8) | static_cast<std::uint32_t>(col.b * 255 + 0.5);
        }
    }
    // Without this cairo may go on using what it knew of the surface before the direct writes.
    cairo_surface_mark_dirty(low.surface());
    cairo_t* cr = page.cr();
    cairo_save(cr);
    cairo_scale(cr, static_cast<double>(w) / qw, static_cast<double>(h) / qh);
    cairo_set_source_surface(cr, low.surface(), 0, 0);
    // Filter and extend belong to the current source pattern, so they have to be set after the
    // source. Padding repeats the border samples; otherwise the smoothing would blend the page's
    // rim with transparency.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Draws a cap at least minW wide, or the label plus 30, and reports its right edge through right,
// which must not be null. HelpPage repeats this width formula to measure without drawing, so the
// font, the size 28 and the 30 must change in both places.
void KeyCap(cairo_t* cr, const std::string& key, double x, double y, double minW, double* right) {
    const double size = 28;
    double tw = Measure(cr, key, Font::SansBold, size).width;
    double kw = std::max(minW, tw + 30), kh = 44;
    cairo_new_path(cr);
    // The same shape 4 pixels lower in the outline colour; the face painted over it leaves a dark
    // lip that gives the key its depth.
    RoundedRect(cr, x, y + 4, kw, kh, 10);
    SetColor(cr, pal::Outline);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, x, y, kw, kh, 10);
    SetFill(cr, VGradient(pal::Lavender.Lighter(0.4), pal::Lavender.Darker(0.15), y, y + kh));
    cairo_fill_preserve(cr);
    StrokePath(cr, pal::Outline, 3.5);
    DrawTextCentered(cr, key, x + kw / 2, y + kh / 2, Font::SansBold, size, pal::Ink);
    *right = x + kw;
}

// Lays the scroll out from top to bottom with one cursor. The parchment covers the whole page, so
// it has to be painted before anything else.
void HelpPage(const Output& out) {
    Canvas page(kPageW, kHelpH);
    cairo_t* cr = page.cr();
    const double w = kPageW;
    Parchment(page);
    Cursor c{cr, 26, 90, w - 90, pal::Ink, pal::Plum, pal::Blood, 0.0};

    DrawText(cr, "How to Haunt", w / 2, c.y + 92, Font::SerifBold, 88, pal::Plum, Align::Center, pal::Outline, 4);
    GhostLook g;
    g.glow = 0;
    g.sway = 0.4;
    DrawGhost(cr, 86, c.y + 10, 100, g);
    // The same look is reused for the right-hand ghost, with the sway reversed so that the pair
    // mirror each other.
    g.sway = -0.4;
    g.eyeShift = -1;
    DrawGhost(cr, w - 86, c.y + 10, 100, g);
    c.y += 124;
    DrawText(cr, "F1 opens this page; any key takes you back.", w / 2, c.y + 28, Font::SerifItalic, 27, pal::Ink,
             Align::Center);
    c.y += 40;

    Heading(c, "The goal", 46);
    Para(c, "Build a house, fill its rooms with scare traps and props, and frighten the visitors who wander in "
            "from the woods. Every scare feeds your house Energy. Climb the reputation levels, and never let "
            "Energy fall below zero: then the haunting is over.",
         28);

    Heading(c, "The modes", 46);
    struct Mode {
        const char* key;
        const char* name;
        const char* text;
        IconFn icon;
    };
    const Mode modes[] = {
        {"1", "Ghost", "Steer your ghost and scare. The clock runs only here.", IconGhost},
        {"2", "Scare traps", "Set traps in rooms; they spring when visitors come near.", IconTrap},
        {"3", "Props", "Furnish the house so it can hide more awareness.", IconChair},
        {"4", "Tiles", "Drag out floors; walls rise around each room.", IconFloorTile},
        {"5", "Doors", "Click a wall to set a door in it.", IconDoor},
    };
    for (const Mode& m : modes) {
        cairo_new_path(cr);
        RoundedRect(cr, c.left, c.y, 84, 84, 16);
        SetFill(cr, VGradient(pal::Plum, pal::NightMid, c.y, c.y + 84));
        cairo_fill_preserve(cr);
        StrokePath(cr, pal::Outline, 4);
        m.icon(cr, c.left + 42, c.y + 42, 64);
        double kr;
        // Has to come before the name is drawn, because it sets kr, from which the name's position
        // is taken.
        KeyCap(cr, m.key, c.left + 104, c.y, 50, &kr);
        DrawText(cr, m.name, kr + 16, c.y + 35, Font::SerifBold, 32, pal::Plum);
        DrawText(cr, m.text, c.left + 104, c.y + 80, Font::Serif, 25, pal::Ink);
        // The 84 pixel tile plus a gap of 14.
        c.y += 98;
    }

    Heading(c, "Keys and mouse", 46);
    // caps is read left to right. An entry "-" is not a key but stands for the word "to" between
    // two caps, and an empty list marks a filler slot.
    struct Key {
        std::vector<std::string> caps;
        const char* text;
    };
    // two columns of key caps, each column's texts lined up after its widest caps
    const Key columns[2][6] = {
        {{{"1", "-", "5"}, "switch mode"},
         {{"Q", "-", "T"}, "your ghost's scares"},
         {{"Space"}, "centre on the house"},
         {{"Tab"}, "pause, resume"},
         {{"[", "]"}, "slower, faster"},
         {{"F1"}, "this help"}},
        {{{"Esc"}, "skip the tutorial"},
         {{"Delete"}, "sell a prop"},
         {{"Wheel"}, "zoom"},
         {{"Right drag"}, "move the view"},
         {{"Right click"}, "ask Bob who it is"},
         {{}, ""}},
    };
    const double colLeft[2] = {c.left - 20, 512};
    double rowsBottom = c.y;
    for (int col = 0; col < 2; ++col) {
        double y = c.y, textX = 0;
        // The first pass only measures and the second draws, since the texts' common left edge is
        // known only once all rows of the column are measured. If the caps 1 and 5 were both 46
        // wide, the first row would go 70, 122, 160, 212 and ask for a textX of 222.
        for (int pass = 0; pass < 2; ++pass) {
            y = c.y;
            for (const Key& k : columns[col]) {
                // The filler that evens out the shorter column takes no height.
                if (k.caps.empty()) continue;
                double x = colLeft[col];
                for (const std::string& cap : k.caps) {
                    if (cap == "-") {
                        if (pass) DrawText(cr, "to", x + 6, y + 31, Font::SerifItalic, 25, pal::Ink);
                        // Advances by the same 38 in both passes, so measured and drawn positions
                        // agree.
                        x += 38;
                        continue;
                    }
                    double r;
                    if (pass) {
                        KeyCap(cr, cap, x, y, 46, &r);
                    } else {
                        // Must give the same right edge as KeyCap would, or the texts would no
                        // longer clear the caps.
                        r = x + std::max(46.0, Measure(cr, cap, Font::SansBold, 28).width + 30);
                    }
                    x = r + 6;
                }
                if (pass) DrawText(cr, k.text, textX, y + 31, Font::Serif, 25, pal::Ink);
                else textX = std::max(textX, x + 10);
                y += 54;
            }
        }
        // The taller column decides where the next section starts: six rows of 54 against five, so
        // y moves by 324.
        rowsBottom = std::max(rowsBottom, y);
    }
    c.y = rowsBottom;

    Heading(c, "The rules", 46);
    struct Rule {
        const char* name;
        const char* text;
        IconFn icon;
    };
    const Rule rules[] = {
        {"Energy", "Scares earn it; floors, traps, props and your ghost's scares spend it, and the house costs "
                   "more to run at every level. Below zero, you lose.",
         IconEnergy},
        {"Awareness", "Every scare makes the town talk. It fades with time, but above what your props can hide "
                      "the police and worse come calling; at twice that, a bulldozer.",
         IconEye},
        {"Reputation", "Enough traps and enough floor value raise your level: new visitors, new things to "
                       "build, and bigger bills.",
         IconHouse},
    };
    for (const Rule& r : rules) {
        r.icon(cr, c.left + 40, c.y + 44, 78);
        DrawText(cr, r.name, c.left + 100, c.y + 30, Font::SerifBold, 30, pal::Plum);
        double bottom = DrawParagraph(cr, r.text, c.left + 100, c.y + 40, c.right - c.left - 100, Font::Serif, 25,
                                      pal::Ink, 1.22);
        // A short text still takes 88 pixels, so that the next rule does not run into this one's
        // icon; 16 more separate the two.
        c.y = std::max(bottom, c.y + 88) + 16;
    }
    page.Save(out.assets / "HelpScreenScroll.png");
    // The limit is 2028. The picture has already been saved at this point, so a throw here leaves
    // the file on disk.
    if (c.y > kHelpH - 20)
        throw std::runtime_error("help text runs off the scroll (" + std::to_string(static_cast<int>(c.y)) + ")");
}

// An exception from the credits page also keeps the help page from being made.
void Generate(const Output& out) {
    CreditsPage(out);
    HelpPage(out);
}

// Generate has no linkage outside this file, so it is reached through this registration and not by
// name.
REGISTER_ASSET_GENERATOR("interface-pages", Generate);

}  // namespace
}  // namespace assetgen::ui
