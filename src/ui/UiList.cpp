/*
 * Builds up the items and the shared vertex array of a draw list. Each adding method first creates
 * its item, which records where its vertices will begin, and then appends any vertices, four
 * floats to each. The returned reference lets the caller set further fields, such as repeat or
 * param, but it points into the items vector and may dangle once another item is added.
 */
#include "ui/UiList.h"

#include <algorithm>

namespace {

void PushVertex(std::vector<float>& v, double x, double y, float u, float w) {
    v.push_back(float(x));
    v.push_back(float(y));
    v.push_back(u);
    v.push_back(w);
}

UiItem& NewItem(UiDrawList& list, UiKind kind, int count) {
    UiItem item;
    item.kind = kind;
    // Read before the item's own vertices are appended, so callers must create the item first.
    // After one quad's 16 floats the next item starts at vertex 4.
    item.first = int(list.vertices.size() / 4);
    item.count = count;
    list.items.push_back(item);
    return list.items.back();
}

void PushRect(std::vector<float>& v, const UiRect& r, float u0, float v0, float u1, float v1) {
    // Top and bottom alternate, left before right, as a four-vertex triangle strip needs; v0
    // belongs to the top edge.
    PushVertex(v, r.left, r.top, u0, v0);
    PushVertex(v, r.left, r.bottom, u0, v1);
    PushVertex(v, r.right, r.top, u1, v0);
    PushVertex(v, r.right, r.bottom, u1, v1);
}

}  // namespace

UiItem& UiDrawList::Quad(const UiRect& r, const std::string& file, UiShade shade, float u0, float v0, float u1,
                         float v1) {
    UiItem& item = NewItem(*this, UiKind::Quad, 4);
    item.file = file;
    item.shade = shade;
    PushRect(vertices, r, u0, v0, u1, v1);
    return item;
}

UiItem& UiDrawList::QuadTexture(const UiRect& r, unsigned texture, UiShade shade) {
    UiItem& item = NewItem(*this, UiKind::Quad, 4);
    item.texture = texture;
    item.shade = shade;
    PushRect(vertices, r, 0.0f, 0.0f, 1.0f, 1.0f);
    return item;
}

UiItem& UiDrawList::Fill(const UiRect& r, const Rgba& colour) {
    UiItem& item = NewItem(*this, UiKind::Quad, 4);
    item.shade = UiShade::Colour;
    item.colour = colour;
    PushRect(vertices, r, 0.0f, 0.0f, 1.0f, 1.0f);
    return item;
}

UiItem& UiDrawList::Corners(const float* xyuv16, unsigned texture, UiShade shade) {
    UiItem& item = NewItem(*this, UiKind::Quad, 4);
    item.texture = texture;
    item.shade = shade;
    vertices.insert(vertices.end(), xyuv16, xyuv16 + 16);
    return item;
}

UiItem& UiDrawList::Fan(const std::vector<float>& xy, const Rgba& colour) {
    UiItem& item = NewItem(*this, UiKind::Fan, int(xy.size() / 2));
    item.shade = UiShade::Colour;
    item.colour = colour;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) PushVertex(vertices, xy[i], xy[i + 1], 0.0f, 0.0f);
    return item;
}

UiItem& UiDrawList::Text(TextMesh& mesh) {
    UiItem& item = NewItem(*this, UiKind::Text, 0);
    // Only the address is kept, so the mesh has to outlive its use through the list.
    item.text = &mesh;
    return item;
}

UiItem& UiDrawList::Text(TextMesh& mesh, const Rgba& colour) {
    UiItem& item = Text(mesh);
    item.tinted = true;
    item.colour = colour;
    return item;
}

const UiItem* UiDrawList::Find(const std::string& file) const {
    for (const UiItem& item : items)
        if (item.file == file) return &item;
    return nullptr;
}

UiRect UiDrawList::Bounds(const UiItem& item) const {
    // Starts inside out so that the first vertex replaces all four edges. A text item has no
    // vertices and comes back like this, so Contains is false for it.
    UiRect r{1e300, 1e300, -1e300, -1e300};
    for (int i = item.first; i < item.first + item.count; ++i) {
        const size_t at = size_t(i) * 4;
        if (at + 1 >= vertices.size()) break;
        r.left = std::min(r.left, double(vertices[at]));
        r.right = std::max(r.right, double(vertices[at]));
        r.bottom = std::min(r.bottom, double(vertices[at + 1]));
        r.top = std::max(r.top, double(vertices[at + 1]));
    }
    return r;
}
