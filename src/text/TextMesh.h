#pragma once
// A piece of text with its layout: the string and where and how large it
// goes, laid out into two textured triangles a character.
//
// Layout runs on the CPU, so the interface can hit-test text bounds and the
// tests can check placement without a GL context; the vertices reach GL
// when the mesh is first drawn after a layout (TextMeshDraw.h).
#include <string>
#include <vector>

#include "render/ProgramState.h"

struct TextBounds {
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
};

struct TextMesh {
    float wrapWidth = 80.0f;              // line width for the wrapping layouts, in the units of size
    float verticalScroll = 0.0f;          // DrawTextMeshScrolled lowers the text by minus this
    Rgba colour{1.0f, 1.0f, 1.0f, 1.0f};  // DrawTextMeshColored's tint
    TextBounds bounds;                    // of the laid-out text
    std::vector<float> paragraphOffsets;  // wrapping layouts: how far below the first line each paragraph break lies
    bool rebuildRequest = false;          // the owner changed a parameter: lay out again
    bool dirty = true;                    // the text changed: lay out again
    unsigned vertexArray = 0;             // GL names, made by the first draw
    unsigned vertexBuffer = 0;
    int vertexCount = 0;  // 6 a laid-out character
    float size = 0.0f;    // height and width of one character quad
    float y = 0.0f;       // baseline: bottom of the first line
    std::string text;
    float x = 0.0f;
    float lineOffset = 0.0f;  // added to y

    std::vector<float> vertices;  // (x, y, u, v) of the last layout
    bool uploadPending = false;   // vertices not yet in the GL buffer

    TextMesh() = default;
    // A copy has the text and its layout but no GL objects of its own yet.
    TextMesh(const TextMesh& other);
    TextMesh& operator=(const TextMesh& other);
    TextMesh(TextMesh&& other) noexcept;
    TextMesh& operator=(TextMesh&& other) noexcept;
    ~TextMesh();
};

// Set by the drawing side when it first gives a mesh GL objects; a mesh
// going away hands its names back through it.
extern void (*ReleaseTextMeshGl)(unsigned& vertexArray, unsigned& vertexBuffer);

// The font's codes for a text: Latin-1 bytes stay as they are; UTF-8
// sequences (texts from JSON files arrive so) become the Latin-1 character
// they spell, curly quotes, dashes and the ellipsis their plain forms, and
// anything else beyond Latin-1 a question mark.
std::string FontCodes(const std::string& text);

// Stores the string and marks the mesh dirty when it differs.
void SetText(TextMesh& mesh, const std::string& text);

// Stores the string and moves and sizes the mesh (a wrap above zero also
// sets the line width of the wrapping layouts), asking for a new layout
// only when something changed; the caller then runs its layout.
void PlaceText(TextMesh& mesh, const std::string& text, double size, double x, double y, double wrap = 0.0);

// The six layouts. Each makes sure the font is loaded, then lays the text
// out again only when it is dirty or a rebuild was requested.
void LayoutTextRightMiddle(TextMesh& mesh);     // one line ending at x, centred on y
void LayoutTextRight(TextMesh& mesh);           // one line ending at x, bottom on y
void LayoutTextWrappedCentred(TextMesh& mesh);  // wrapped block centred on x and on y; tab breaks a line
void LayoutTextWrapped(TextMesh& mesh);         // wrapped from x, first line's bottom on y
void LayoutTextLeft(TextMesh& mesh);            // one line from x, bottom on y
void LayoutTextCentred(TextMesh& mesh);         // one line centred on x, bottom on y
