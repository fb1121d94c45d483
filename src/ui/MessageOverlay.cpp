#include "ui/MessageOverlay.h"

#include <algorithm>
#include <cmath>

#include "app/ScreenMode.h"
#include "app/View.h"
#include "data/SpriteType.h"
#include "sprites/SpriteCells.h"
#include "ui/HudCounters.h"
#include "ui/Menu.h"
#include "ui/TextSizes.h"

bool MessagesVisible = true;

namespace {

void PutQuad(float* v, const UiRect& r) {
    const float q[16] = {float(r.left),  float(r.top), 0.0f, 0.0f, float(r.left),  float(r.bottom), 0.0f, 1.0f,
                         float(r.right), float(r.top), 1.0f, 0.0f, float(r.right), float(r.bottom), 1.0f, 1.0f};
    std::copy(q, q + 16, v);
}

// The picture's frame quad shrunk or grown evenly until its farthest
// corner lies `reach` from the middle, around (cx, cy).
void PutPicture(float* v, const FrameQuadResult& q, double cx, double cy, double reach) {
    // Measures the largest single coordinate, not the diagonal: corners at (±10, ±20) with reach
    // 72 give scale 3.6 and end at (±36, ±72). If all corners are zero the scale is 0, which
    // avoids the division.
    double largest = 0.0;
    for (const QuadCorner& c : q.corners) largest = std::max({largest, std::fabs(double(c.x)), std::fabs(double(c.y))});
    const double scale = largest > 0.0 ? reach / largest : 0.0;
    for (int i = 0; i < 4; ++i) {
        v[4 * i] = float(cx + q.corners[i].x * scale);
        v[4 * i + 1] = float(cy + q.corners[i].y * scale);
        v[4 * i + 2] = q.corners[i].u;
        v[4 * i + 3] = q.corners[i].v;
    }
}

}  // namespace

UiRect MessageBoxRect(bool atBottom) {
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    const double c = 0.18 * W, d = c / 5.0;
    const double left = -W + c + d;
    double right = W - c - d;
    if (atBottom) return {left, -H + d, right, -H + d + c};
    // In a game the box at the top stops short of the counters' plates, so
    // it never hides a number (nor they its close square).
    const UiRect& counters = CounterArea;
    if (IsInGameMode() && counters.right > counters.left && counters.bottom < H - d)
        right = std::min(right, counters.left - 0.5 * d);
    return {left, H - d - c, right, H - d};
}

namespace {

// A sprite with a type wins over a bare spriteType and supplies its current frame; otherwise frame
// is -1.
const SpriteType* PictureType(const OverlayMessage& m, int& frame) {
    frame = -1;
    if (m.picture == nullptr) return nullptr;
    if (m.picture->sprite != nullptr && m.picture->sprite->type != nullptr) {
        frame = int(m.picture->sprite->frame);
        return m.picture->sprite->type;
    }
    return m.picture->spriteType;
}

UiRect CloseSquareOf(const UiRect& box, bool atBottom) {
    const double d = 0.036 * ViewHalfWidth;
    return atBottom ? UiRect{box.right - d, box.bottom, box.right, box.bottom + d}
                    : UiRect{box.right - d, box.top - d, box.right, box.top};
}

}  // namespace

UiRect MessageCloseSquare(const OverlayMessage& m) {
    int frame = -1;
    // Repeats LayOutMessage's rule that a picture forces the box to the top.
    const bool atBottom = m.atBottom && PictureType(m, frame) == nullptr;
    return CloseSquareOf(MessageBoxRect(atBottom), atBottom);
}

double MessageTextSize() {
    // The lesson gives its orders here while the player is busy.
    return ReadableSize(0.033, 18.0);
}

void LayOutMessage(OverlayMessage& m) {
    const double W = ViewHalfWidth;
    const double c = 0.18 * W, d = c / 5.0;

    int frame = -1;
    const SpriteType* pictureType = PictureType(m, frame);
    const bool atBottom = m.atBottom && pictureType == nullptr;
    const UiRect box = MessageBoxRect(atBottom);

    // A long text wraps inside the box rather than running off the screen;
    // it keeps clear of the close square and of the picture. Three lines
    // share the box's height evenly with the space above and below them;
    // a longer text makes the box taller, away from its screen edge, so
    // the close square stays where it is.
    SetText(m.textMesh, m.text);
    const double size = MessageTextSize();
    const double above = std::max(0.1 * d, (c - 3.0 * size) / 2.0);
    const float x = float(box.left + 2.0 * d);
    const float wrap = float(box.right - 2.0 * d - (pictureType != nullptr ? c : 0.0) - x);
    auto place = [&](double top) {
        const float y = float(top - above - size);
        if (m.textMesh.size != float(size) || m.textMesh.x != x || m.textMesh.y != y || m.textMesh.wrapWidth != wrap) {
            m.textMesh.size = float(size);
            m.textMesh.x = x;
            m.textMesh.y = y;
            m.textMesh.wrapWidth = wrap;
            m.textMesh.rebuildRequest = true;
        }
        LayoutTextWrapped(m.textMesh);
    };
    place(box.top);
    double lowest = m.textMesh.y;
    for (size_t i = 1; i < m.textMesh.vertices.size(); i += 4)
        lowest = std::min(lowest, double(m.textMesh.vertices[i]));
    const double overflow = (box.bottom + above) - lowest;
    UiRect drawn = box;
    if (overflow > 1e-6) {
        if (atBottom) {
            drawn.top += overflow;
            place(drawn.top);
        } else {
            drawn.bottom -= overflow;
        }
    }

    PutQuad(m.vertices, drawn);
    std::fill(m.vertices + 16, m.vertices + 32, 0.0f);
    m.pictureTexture = 0;
    if (pictureType != nullptr) {
        PutPicture(m.vertices + 16, SpriteFrameQuad(*pictureType, frame), box.right - c / 2.0, drawn.CentreY(),
                   0.4 * c);
        m.pictureTexture = pictureType->Texture;
    }
    PutQuad(m.vertices + 32, CloseSquareOf(box, atBottom));
}

bool ShownMessageBox(UiRect& box) {
    const OverlayMessage* m = CurrentMessage();
    if (m == nullptr || !MessagesVisible || !IsInGameMode() || MenuPanel == PanelOptions) return false;
    // The box as last laid out: its left top and left bottom corners, then
    // its right top one.
    box = {m->vertices[0], m->vertices[5], m->vertices[8], m->vertices[1]};
    return box.right > box.left && box.top > box.bottom;
}

bool MessageOverlayHit(double x, double y) {
    const OverlayMessage* m = CurrentMessage();
    // Under the open options the box is not drawn, so it takes no clicks.
    if (m == nullptr || !MessagesVisible || !IsInGameMode() || MenuPanel == PanelOptions) return false;
    return MessageCloseSquare(*m).Contains(x, y);
}
