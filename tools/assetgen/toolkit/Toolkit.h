#pragma once
// Wraithly's drawing toolkit: the one place our cartoon look is defined, so
// the interface, the guide, the movie and the world pictures all come out of
// the same hand.
//
// How to use it:
//
//   #include "toolkit/Toolkit.h"
//   using namespace assetgen::tk;
//
//   Canvas c(512, 512);                       // transparent ARGB, 1 unit = 1 px
//   cairo_t* cr = c.cr();
//   RoundedRect(cr, 40, 40, 432, 432, 60);    // shapes only build a path...
//   FillOutlined(cr, VGradient(pal::Plum, pal::NightDeep, 40, 472));  // ...this paints it
//   Glow(cr, 256, 200, 120, pal::EctoGlow);   // soft additive-looking light
//   DrawGhost(cr, 256, 260, 180);             // the house spirit, our mascot shape
//   DrawText(cr, "Wraithly", 256, 440, Font::SerifBold, 64, pal::Moon,
//            Align::Center, pal::Outline, 10);
//   c.Save(out.assets / "Example.png");      // writes a PNG, creates folders
//
// The look: a dark-purple night palette (pal::), every shape filled with a soft
// gradient and ringed by a thick near-black outline (OutlineWidth(size) gives
// the house thickness for a picture of a given size), light that pools softly
// (Glow, ShadeInside), and text set in DejaVu through cairo with a dark outline
// so it reads on any background.
//
// Everything here is deterministic: no clocks, no system randomness, fonts
// loaded from fixed files with hinting off. Use Rng with a fixed seed for any
// scatter; TileNoise for seamless textures.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen::tk {

// ---------------------------------------------------------------- colours

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    Color WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    // t = 0 gives *this, t = 1 gives other.
    Color Mix(const Color& other, double t) const;
    Color Lighter(double t) const;  // towards white
    Color Darker(double t) const;   // towards black
};

// 0xRRGGBB, the way the palette is written down.
constexpr Color Hex(std::uint32_t rgb, double a = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

void SetColor(cairo_t* cr, const Color& c);

// The night palette. Pick from here rather than inventing colours, so every
// picture sits in the same world.
namespace pal {
// Outlines and the deep sky
constexpr Color Outline = Hex(0x1a0f24);     // thick outlines, text rims
constexpr Color NightDeep = Hex(0x140c22);   // darkest background
constexpr Color Night = Hex(0x24163a);       // sky
constexpr Color NightMid = Hex(0x3a2557);    // sky near the horizon, panels
constexpr Color Plum = Hex(0x55337a);        // raised panels, button faces
constexpr Color Violet = Hex(0x7a4fb0);      // highlights on purple
constexpr Color Lavender = Hex(0xb79ee0);    // light rims, dim text
constexpr Color Dusk = Hex(0x8a3f6e);        // warm horizon glow
// Light
constexpr Color Moon = Hex(0xf4ecd0);        // moonlight, title text
constexpr Color MoonGlow = Hex(0xfff3b8);
constexpr Color Candle = Hex(0xffb84a);      // warm windows, candles
constexpr Color CandleDeep = Hex(0xe0701c);
// Spirits
constexpr Color GhostWhite = Hex(0xe8f4ff);
constexpr Color GhostShade = Hex(0x9fb8e0);
constexpr Color Ecto = Hex(0x6ff0b0);        // ectoplasm green: energy, good news
constexpr Color EctoGlow = Hex(0x9affd0);
constexpr Color EctoDeep = Hex(0x1f9a6a);
constexpr Color Eye = Hex(0xffe860);         // glowing eyes
// Warnings and accents
constexpr Color Blood = Hex(0xc8283c);       // danger, delete, awareness
constexpr Color BloodDeep = Hex(0x7a1426);
constexpr Color Pumpkin = Hex(0xf08a24);
constexpr Color Gold = Hex(0xf2c443);        // reputation, stars
constexpr Color GoldDeep = Hex(0xb07a1a);
constexpr Color Police = Hex(0x3a6ad8);
constexpr Color PoliceDeep = Hex(0x1d3a88);
// Materials
constexpr Color Wood = Hex(0x7a4e32);
constexpr Color WoodDark = Hex(0x4a2c1c);
constexpr Color WoodLight = Hex(0xa8744c);
constexpr Color Stone = Hex(0x6e6a80);
constexpr Color StoneDark = Hex(0x46425a);
constexpr Color StoneLight = Hex(0x9a96ac);
constexpr Color Grass = Hex(0x3f6e4a);
constexpr Color GrassDark = Hex(0x274a34);
constexpr Color GrassLight = Hex(0x5f9464);
constexpr Color Dirt = Hex(0x6a5040);
constexpr Color Paper = Hex(0xeadcb8);       // scrolls, notes
constexpr Color PaperDark = Hex(0xc2a878);
constexpr Color Ink = Hex(0x2a1a30);         // text on paper
// Skin tones for people and the guide
constexpr Color SkinLight = Hex(0xf2c8a0);
constexpr Color SkinMid = Hex(0xc98e64);
constexpr Color SkinDark = Hex(0x8a5a3c);
constexpr Color SkinPale = Hex(0xb8d4c0);    // the guide's ghostly green-grey
}  // namespace pal

// ---------------------------------------------------------------- canvas

// A cairo ARGB32 image surface with its context. Starts fully transparent.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Clear(const Color& c);
    // Writes the picture as PNG, creating parent folders; throws on failure.
    void Save(const std::filesystem::path& file) const;
    // Premultiplied BGRA rows as cairo stores them (flushes first).
    const unsigned char* Pixels() const;
    int Stride() const;
    // Straight (non-premultiplied) RGBA of one pixel, for tests and checks.
    Color PixelAt(int x, int y) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Pastes another canvas with its top-left at (x, y), scaled by `scale`.
void Paste(cairo_t* cr, const Canvas& src, double x, double y, double scale = 1.0, double alpha = 1.0);

// ---------------------------------------------------------------- shapes
// Each builds a new sub-path on cr (call cairo_new_path first when needed);
// nothing is painted until you fill or stroke.

struct Pt {
    double x = 0, y = 0;
};

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Polygon(cairo_t* cr, const std::vector<Pt>& pts);
// A smooth closed (or open) curve through every point (Catmull-Rom as Béziers).
void SmoothPath(cairo_t* cr, const std::vector<Pt>& pts, bool closed = true);
// Five-pointed star (or any count), outer and inner radius.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5, double rotation = 0);
// An isometric diamond whose bounding box is (x, y, w, h).
void Diamond(cairo_t* cr, double x, double y, double w, double h);
// The ghost silhouette: round head, body widening to a wavy hem. (cx, top) is
// the top of the head; `waves` bumps along the hem; `sway` leans the tail.
void GhostPath(cairo_t* cr, double cx, double top, double width, double height, int waves = 4,
               double sway = 0);

// ---------------------------------------------------------------- painting

// How to fill a shape: flat colour, linear or radial gradient.
struct Fill {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    Color a, b;                   // start / end colours
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // linear: from (x0,y0) to (x1,y1)
    double r0 = 0, r1 = 0;        // radial: centre (x0,y0) radii r0..r1
};
Fill Solid(const Color& c);
Fill VGradient(const Color& top, const Color& bottom, double y0, double y1);
Fill LinearGradient(const Color& a, const Color& b, double x0, double y0, double x1, double y1);
Fill RadialGradient(const Color& inner, const Color& outer, double cx, double cy, double r1, double r0 = 0);

// Sets the fill as cairo's source.
void SetFill(cairo_t* cr, const Fill& fill);

// The house outline thickness for a picture whose short side is `size` px:
// thick enough to read when the picture is shown small.
double OutlineWidth(double size);

// Fills the current path and rings it with a dark outline; clears the path.
// width <= 0 means no outline.
void FillOutlined(cairo_t* cr, const Fill& fill, const Color& outline = pal::Outline, double width = 6);
// Strokes the current path with round joins and caps; clears the path.
void StrokePath(cairo_t* cr, const Color& c, double width);
// An outlined line: a thick dark stroke under a thinner coloured one.
void OutlinedLine(cairo_t* cr, const std::vector<Pt>& pts, const Color& c, double width,
                  const Color& outline = pal::Outline, double outlineWidth = 6);

// Soft shading inside the current path (keeps the path): a light rim from the
// top-left and a shadow towards the bottom-right. `depth` in px.
void ShadeInside(cairo_t* cr, double depth, double light = 0.35, double dark = 0.35);
// A soft round light (radial fade to transparent).
void Glow(cairo_t* cr, double cx, double cy, double radius, const Color& c);
// A soft oval shadow on the ground.
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);

// ---------------------------------------------------------------- widgets

struct ButtonStyle {
    Color face = pal::Plum;        // main colour of the plate
    Color faceBottom = pal::NightMid;
    Color rim = pal::Lavender;     // inner bevel highlight
    Color outline = pal::Outline;
    double radius = -1;            // < 0: a fraction of the short side
    double outlineWidth = -1;      // < 0: OutlineWidth(short side)
};
// The house button plate: thick outline, gradient face, bevel highlight along
// the top, darker lip at the bottom. Fills (x, y, w, h) with a small inset so
// the outline is never clipped.
void ButtonFrame(cairo_t* cr, double x, double y, double w, double h, const ButtonStyle& style = {});
// A dark framed panel for message boxes and bars.
void Panel(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& face,
           const Color& edge, double outlineWidth);

// ---------------------------------------------------------------- text

enum class Font { Sans, SansBold, SansCondensedBold, Serif, SerifBold, SerifItalic, Mono };
enum class Align { Left, Center, Right };

// Selects the DejaVu face at the size (pixels per em).
void SetFont(cairo_t* cr, Font font, double size);
// Width of the text and its ink extents (for centring vertically).
struct TextBox {
    double width = 0, ascent = 0, descent = 0;  // ascent/descent of the font at that size
    double inkTop = 0, inkBottom = 0;            // relative to the baseline
};
TextBox Measure(cairo_t* cr, const std::string& text, Font font, double size);
// Largest size <= maxSize at which text fits in maxWidth.
double FitSize(cairo_t* cr, const std::string& text, Font font, double maxSize, double maxWidth);
// Draws text with its baseline at y; with an outline when outlineWidth > 0
// (the outline is stroked first so the letters keep their full weight).
void DrawText(cairo_t* cr, const std::string& text, double x, double y, Font font, double size,
              const Color& fill, Align align = Align::Left, const Color& outline = pal::Outline,
              double outlineWidth = 0);
// Same, but centred on (cx, cy) by the ink box, which looks right on buttons.
void DrawTextCentered(cairo_t* cr, const std::string& text, double cx, double cy, Font font, double size,
                      const Color& fill, const Color& outline = pal::Outline, double outlineWidth = 0);
// Splits text into lines no wider than maxWidth (at word gaps; '\n' forces a break).
std::vector<std::string> WrapText(cairo_t* cr, const std::string& text, Font font, double size, double maxWidth);
// Draws wrapped text from (x, top); returns the y below the last line.
double DrawParagraph(cairo_t* cr, const std::string& text, double x, double top, double maxWidth, Font font,
                     double size, const Color& fill, double lineSpacing = 1.3, Align align = Align::Left);

// ---------------------------------------------------------------- figures

// The ghost as the game draws him everywhere: white sheet body with a cool
// shade, dark eye holes and an open mouth. (cx, top) is the top of the head.
struct GhostLook {
    double sway = 0;        // lean of the tail, -1..1
    double eyeShift = 0;    // pupils look left (<0) or right (>0), -1..1
    bool mouthOpen = true;
    Color body = pal::GhostWhite;
    Color shade = pal::GhostShade;
    double glow = 0.5;      // strength of the halo, 0 = none
};
void DrawGhost(cairo_t* cr, double cx, double top, double height, const GhostLook& look = {});
// A pair of glowing eyes centred on (cx, cy); `open` 0..1 squints them.
// The halo reaches 1.6 x size x glowScale from the centre.
void DrawEyePair(cairo_t* cr, double cx, double cy, double size, const Color& iris, double open = 1.0,
                 double slant = 0.0, double glowScale = 1.0);

// ---------------------------------------------------------------- randomness

// Small deterministic generator (SplitMix64); same seed, same pictures.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    double Uniform(double lo = 0.0, double hi = 1.0);
    int Int(int lo, int hiInclusive);

private:
    std::uint64_t state_;
};

// Smooth value noise in [0, 1] that repeats every `period` units in x and y,
// so textures drawn with it tile seamlessly.
double TileNoise(double x, double y, int period, std::uint32_t seed);
// Several octaves of TileNoise (period doubles each octave), in [0, 1].
double TileFractal(double x, double y, int period, int octaves, std::uint32_t seed);
// The same for tiles that are not square: x repeats every periodX units, y
// every periodY (a 768 x 640 tile sampled at 6 x 5 cells uses 6 and 5).
double TileNoise(double x, double y, int periodX, int periodY, std::uint32_t seed);
double TileFractal(double x, double y, int periodX, int periodY, int octaves, std::uint32_t seed);

// Linear interpolation and smoothstep, used all over the drawing code.
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }
double SmoothStep(double e0, double e1, double x);

}  // namespace assetgen::tk
