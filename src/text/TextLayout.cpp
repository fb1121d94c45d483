#include <algorithm>
#include <cstdint>
#include <utility>

#include "text/BitmapFont.h"
#include "text/TextMesh.h"

void (*ReleaseTextMeshGl)(unsigned& vertexArray, unsigned& vertexBuffer) = nullptr;

namespace {

void ReleaseGl(TextMesh& mesh) {
    if ((mesh.vertexArray || mesh.vertexBuffer) && ReleaseTextMeshGl)
        ReleaseTextMeshGl(mesh.vertexArray, mesh.vertexBuffer);
    mesh.vertexArray = 0;
    mesh.vertexBuffer = 0;
}

void CopyContents(TextMesh& to, const TextMesh& from) {
    to.wrapWidth = from.wrapWidth;
    to.verticalScroll = from.verticalScroll;
    to.colour = from.colour;
    to.bounds = from.bounds;
    to.paragraphOffsets = from.paragraphOffsets;
    to.rebuildRequest = from.rebuildRequest;
    to.dirty = from.dirty;
    to.vertexCount = from.vertexCount;
    to.size = from.size;
    to.y = from.y;
    to.text = from.text;
    to.x = from.x;
    to.lineOffset = from.lineOffset;
    to.vertices = from.vertices;
    to.uploadPending = !to.vertices.empty();
}

// Sequences of UTF-8 continuation bytes following a lead byte.
int ContinuationBytes(const std::string& s, size_t at, int wanted) {
    for (int k = 1; k <= wanted; ++k) {
        if (at + size_t(k) >= s.size()) return 0;
        unsigned char c = (unsigned char)s[at + size_t(k)];
        if ((c & 0xC0) != 0x80) return 0;
    }
    return wanted;
}

// Typographic marks writers like to use, in the font's plain forms.
void PlainForm(uint32_t code, std::string& out) {
    switch (code) {
        case 0x2018:
        case 0x2019:
        case 0x201A:
        case 0x2032:
            out += '\'';
            return;
        case 0x201C:
        case 0x201D:
        case 0x201E:
        case 0x2033:
            out += '"';
            return;
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
        case 0x2212:
            out += '-';
            return;
        case 0x2026:
            out += "...";
            return;
        case 0x20AC:
            out += 'E';
            return;
        default:
            out += '?';
            return;
    }
}

}  // namespace

std::string FontCodes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = (unsigned char)text[i];
        int extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
        if (extra == 0 || ContinuationBytes(text, i, extra) != extra) {
            out += char(c);  // ASCII, or a Latin-1 byte on its own
            continue;
        }
        uint32_t code = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) code = (code << 6) | ((unsigned char)text[i + size_t(k)] & 0x3F);
        if (code <= 0xFF)
            out += char(code);
        else
            PlainForm(code, out);
        i += size_t(extra);
    }
    return out;
}

namespace {

float Advance(unsigned char c, float size) { return float(Font.widths[c]) / float(Font.cellWidth) * size; }

// One character quad at pen (px, py): square whatever the cell's shape,
// sampling 99 % of the cell's width so the neighbour never bleeds in.
void EmitGlyph(std::vector<float>& v, unsigned char c, float px, float py, float size) {
    int code = int(c) - Font.baseCharacter;
    int columns = Font.columns;
    // Integer division rounds toward zero; a code below the base character
    // lands in a cell outside the picture and samples its clamped edge.
    int row = code / columns;
    int col = code - row * columns;
    float uL = float(col) * Font.uPerCell;
    float uR = uL + 0.99f * Font.uPerCell;
    float vT = float(row) * Font.vPerCell;
    float vB = vT + Font.vPerCell;
    float xL = px, xR = px + size, yB = py, yT = py + size;
    const float quad[24] = {xL, yB, uL, vB, xR, yB, uR, vB, xR, yT, uR, vT,
                            xL, yT, uL, vT, xL, yB, uL, vB, xR, yT, uR, vT};
    v.insert(v.end(), quad, quad + 24);
}

void Shift(std::vector<float>& v, float dx, float dy) {
    for (size_t i = 0; i + 1 < v.size(); i += 4) {
        v[i] += dx;
        v[i + 1] += dy;
    }
}

// Bounds from the first vertex (left, bottom) and the last one (right, top).
void EndPointBounds(TextMesh& mesh, const std::vector<float>& v, float anchorX, float anchorY) {
    if (v.empty()) {
        // Nothing laid out: the bounds shrink to the anchor point.
        mesh.bounds = {anchorX, anchorX, anchorY, anchorY};
        return;
    }
    mesh.bounds = {v[0], v[v.size() - 4], v[1], v[v.size() - 3]};
}

void Finish(TextMesh& mesh, std::vector<float>&& v) {
    mesh.vertices = std::move(v);
    mesh.vertexCount = int(mesh.vertices.size() / 4);
    mesh.uploadPending = true;
    mesh.dirty = false;
    mesh.rebuildRequest = false;
}

bool ReadyToLayOut(const TextMesh& mesh) {
    // Without a font there is nothing to measure by; the mesh stays dirty
    // and is laid out once a font arrives.
    if (!EnsureFontLoaded()) return false;
    return mesh.dirty || mesh.rebuildRequest;
}

enum class Align { Left, Right, Centre };

void LayoutLine(TextMesh& mesh, Align align, bool centredOnY) {
    if (!ReadyToLayOut(mesh)) return;
    const float s = mesh.size;
    std::vector<float> v;
    v.reserve(mesh.text.size() * 24);
    float px = mesh.x;
    const float py = mesh.y + mesh.lineOffset;
    for (unsigned char c : FontCodes(mesh.text)) {
        EmitGlyph(v, c, px, py, s);
        px += Advance(c, s);
    }
    float width = px - mesh.x;
    float dx = align == Align::Right ? -width : align == Align::Centre ? -width / 2.0f : 0.0f;
    float dy = centredOnY ? -s / 2.0f : 0.0f;
    Shift(v, dx, dy);
    EndPointBounds(mesh, v, mesh.x + dx, py + dy);
    Finish(mesh, std::move(v));
}

// Word wrap. A word that would cross the wrap width moves to the next line
// with the space left at the end of the previous one; a word that begins a
// line stays there even when it is longer than the line, and overflows.
// A newline starts a paragraph one empty line further down; in the centred
// layout a tab starts a new line.
void LayoutWrapped(TextMesh& mesh, bool centred) {
    if (!ReadyToLayOut(mesh)) return;
    const float s = mesh.size;
    const std::string text = FontCodes(mesh.text);
    const int n = int(text.size());
    std::vector<float> v;
    v.reserve(text.size() * 24);
    std::vector<size_t> glyphStart(text.size() + 1, 0);
    mesh.paragraphOffsets.clear();

    float px = mesh.x;
    float lineOffset = mesh.lineOffset;
    const float firstLineOffset = lineOffset;
    int lastSpace = -1;  // index of the last space seen on the current line
    int lineStart = 0;   // index of the first character of the current line
    // The centred block is measured over every glyph corner laid out, those
    // a wrap later moves down included, so it centres as it was measured.
    TextBounds b{9999999.0, -9999999.0, 9999999.0, -9999999.0};
    bool anyGlyph = false;
    for (int i = 0; i < n; ++i) {
        unsigned char c = (unsigned char)text[i];
        glyphStart[i] = v.size();
        bool overflows = px + s > mesh.x + mesh.wrapWidth;
        if (overflows && lastSpace >= lineStart && i - lastSpace - 1 != 0) {
            v.resize(glyphStart[lastSpace + 1]);
            px = mesh.x;
            lineOffset -= s;
            lineStart = lastSpace + 1;
            i = lastSpace;  // continue with the word's first character
            continue;
        }
        if (c == '\n') {
            px = mesh.x;
            lineOffset -= 2.0f * s;
            mesh.paragraphOffsets.push_back(firstLineOffset - lineOffset);
            lineStart = i + 1;
            continue;
        }
        if (centred && c == '\t') {
            px = mesh.x;
            lineOffset -= s;
            lineStart = i + 1;
            continue;
        }
        if (c == ' ') lastSpace = i;
        const size_t first = v.size();
        EmitGlyph(v, c, px, mesh.y + lineOffset, s);
        px += Advance(c, s);
        for (size_t k = first; k + 1 < v.size(); k += 4) {
            b.left = std::min<double>(b.left, v[k]);
            b.right = std::max<double>(b.right, v[k]);
            b.bottom = std::min<double>(b.bottom, v[k + 1]);
            b.top = std::max<double>(b.top, v[k + 1]);
            anyGlyph = true;
        }
    }

    if (!centred) {
        EndPointBounds(mesh, v, mesh.x, mesh.y + mesh.lineOffset);
        Finish(mesh, std::move(v));
        return;
    }
    if (!anyGlyph) b = {mesh.x, mesh.x, mesh.y + mesh.lineOffset, mesh.y + mesh.lineOffset};
    float dx = -float(b.right - mesh.x) / 2.0f;
    float dy = -s / 2.0f;
    Shift(v, dx, dy);
    mesh.bounds = {b.left + dx, b.right + dx, b.bottom + dy, b.top + dy};
    Finish(mesh, std::move(v));
}

}  // namespace

TextMesh::TextMesh(const TextMesh& other) { CopyContents(*this, other); }

TextMesh& TextMesh::operator=(const TextMesh& other) {
    if (this != &other) CopyContents(*this, other);
    return *this;
}

TextMesh::TextMesh(TextMesh&& other) noexcept { *this = std::move(other); }

TextMesh& TextMesh::operator=(TextMesh&& other) noexcept {
    if (this == &other) return *this;
    ReleaseGl(*this);
    CopyContents(*this, other);
    vertexArray = std::exchange(other.vertexArray, 0u);
    vertexBuffer = std::exchange(other.vertexBuffer, 0u);
    uploadPending = other.uploadPending;
    return *this;
}

TextMesh::~TextMesh() { ReleaseGl(*this); }

void SetText(TextMesh& mesh, const std::string& text) {
    if (mesh.text == text) return;
    mesh.text = text;
    mesh.dirty = true;
}

void PlaceText(TextMesh& mesh, const std::string& text, double size, double x, double y, double wrap) {
    SetText(mesh, text);
    const bool rewrap = wrap > 0.0 && mesh.wrapWidth != float(wrap);
    if (!rewrap && mesh.size == float(size) && mesh.x == float(x) && mesh.y == float(y)) return;
    mesh.size = float(size);
    if (wrap > 0.0) mesh.wrapWidth = float(wrap);
    mesh.x = float(x);
    mesh.y = float(y);
    mesh.rebuildRequest = true;
}

void LayoutTextRightMiddle(TextMesh& mesh) { LayoutLine(mesh, Align::Right, true); }
void LayoutTextRight(TextMesh& mesh) { LayoutLine(mesh, Align::Right, false); }
void LayoutTextWrappedCentred(TextMesh& mesh) { LayoutWrapped(mesh, true); }
void LayoutTextWrapped(TextMesh& mesh) { LayoutWrapped(mesh, false); }
void LayoutTextLeft(TextMesh& mesh) { LayoutLine(mesh, Align::Left, false); }
void LayoutTextCentred(TextMesh& mesh) { LayoutLine(mesh, Align::Centre, false); }
