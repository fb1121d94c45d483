#pragma once
// What one interface screen draws this frame, in drawing order: textured
// quads, flat-coloured shapes and text meshes. The frame preparation fills
// a list from the game's state without touching GL, so the layout can be
// checked without a window; the drawing side uploads the vertices once and
// walks the items.
#include <string>
#include <vector>

#include "render/ProgramState.h"

struct TextMesh;

// A rectangle in screen units; hit tests include the edges.
struct UiRect {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;

    bool Contains(double x, double y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    double CentreX() const { return (left + right) / 2.0; }
    double CentreY() const { return (bottom + top) / 2.0; }
    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
};

inline UiRect RectAround(double cx, double cy, double halfWidth, double halfHeight) {
    return {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
}

// How an item is drawn: the screen programs of the rendering side.
enum class UiShade : unsigned char {
    Normal,     // UseNormalFastScreen
    HalfAlpha,  // UseHalfAlphaScreen
    Highlight,  // UseHighlightScreen(param)
    Deselect,   // UseDeselectScreen
    Select,     // UseSelectScreen (glowing)
    Alpha,      // UseAlphaScreen(param)
    Colour,     // UseDrawColor(colour), no texture
};

enum class UiKind : unsigned char { Quad, Fan, Text };

struct UiItem {
    UiKind kind = UiKind::Quad;
    UiShade shade = UiShade::Normal;
    std::string file;     // an asset picture, loaded on first use; empty: `texture`
    bool repeat = false;  // the picture repeats instead of clamping
    unsigned texture = 0;
    unsigned picture = 0;  // the drawing side's texture for `file`, found at the item's first draw
    Rgba colour;
    float param = 0.0f;  // alpha, or the picture's width for the highlight
    int first = 0;       // first vertex in the list's vertex array
    int count = 0;
    TextMesh* text = nullptr;
    bool tinted = false;  // text drawn in `colour` rather than as the font is
};

struct UiDrawList {
    std::vector<UiItem> items;
    std::vector<float> vertices;  // (x, y, u, v)
    unsigned vertexArray = 0;     // the drawing side's names
    unsigned vertexBuffer = 0;

    void Clear() {
        items.clear();
        vertices.clear();
    }

    // A picture stretched over the rectangle; u and v span the whole
    // picture unless given (v = 0 is the picture's top row).
    UiItem& Quad(const UiRect& r, const std::string& file, UiShade shade = UiShade::Normal, float u0 = 0.0f,
                 float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f);
    // The same with a texture the game already holds.
    UiItem& QuadTexture(const UiRect& r, unsigned texture, UiShade shade = UiShade::Normal);
    // A flat colour over the rectangle.
    UiItem& Fill(const UiRect& r, const Rgba& colour);
    // Four ready-made corners (x, y, u, v) in strip order: (left, top),
    // (left, bottom), (right, top), (right, bottom).
    UiItem& Corners(const float* xyuv16, unsigned texture, UiShade shade = UiShade::Normal);
    // A triangle fan of (x, y) points in a flat colour.
    UiItem& Fan(const std::vector<float>& xy, const Rgba& colour);
    UiItem& Text(TextMesh& mesh);
    UiItem& Text(TextMesh& mesh, const Rgba& colour);

    // The first item drawn with the picture, or null.
    const UiItem* Find(const std::string& file) const;
    // The rectangle an item's quad covers.
    UiRect Bounds(const UiItem& item) const;
};
