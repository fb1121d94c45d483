/*
 * Computes the vertices of a sprite's picture, shadow and status icon, and trims a quad to the
 * visible outline of its frame. The builders return whole quads as strips of four vertices;
 * CutStripQuad then maps the outline's corners from texture space onto such a quad and orders them
 * as a strip again. Nothing is kept between calls, and the icon's size and choice follow from the
 * simulation clock and the sprite's recorded events.
 */
#include "sprites/SpriteQuads.h"

#include <algorithm>
#include <cmath>

#include "data/DataCatalogue.h"
#include "data/SpriteType.h"
#include "sprites/SpriteCells.h"
#include "sprites/SpriteLife.h"

namespace {
void Put(StripQuad& q, int i, double x, double y, double u, double v) {
    q.v[i * 4 + 0] = float(x);
    q.v[i * 4 + 1] = float(y);
    q.v[i * 4 + 2] = float(u);
    q.v[i * 4 + 3] = float(v);
}
}  // namespace

StripQuad SpritePictureQuad(const Sprite& s) {
    const double* r = s.screenRect;      // left, bottom, right, top
    const double* t = s.textureCorners;  // uLeft, vBottom, uRight, vTop
    StripQuad q;
    Put(q, 0, r[0], r[1], t[0], t[1]);
    Put(q, 1, r[0], r[3], t[0], t[3]);
    Put(q, 2, r[2], r[1], t[2], t[1]);
    Put(q, 3, r[2], r[3], t[2], t[3]);
    return q;
}

StripQuad SpriteShadowQuad(const SpriteType& type, int frame, double x, double y) {
    const FrameQuadResult f = SpriteFrameQuad(type, frame);
    const double k = type.Animates ? 0.9 : 0.33333333;
    // The leftward shift of the top edge. An animated frame from -10 to 10 gives 20 * 0.9 = 18, so
    // its top corners land at -28 and -8 while the bottom ones stay at -10 and 10.
    const double d = float((f.right - f.left) * k);
    const double ox = type.SludgeX, oy = type.SludgeY;
    StripQuad q;
    Put(q, 0, f.left + x + ox - d, 0.01 * f.top + y + oy, f.uLeft, f.vTop);
    Put(q, 1, f.left + x + ox, f.bottom + y + oy, f.uLeft, f.vBottom);
    Put(q, 2, f.right + x + ox - d, 0.01 * f.top + y + oy, f.uRight, f.vTop);
    Put(q, 3, f.right + x + ox, f.bottom + y + oy, f.uRight, f.vBottom);
    return q;
}

const Outline* FrameOutline(const SpriteType& type, int frame) {
    // Frame -1 stands for the first frame of animation 2. A type that does not animate has its
    // outline at index 0, whatever frame was asked for.
    if (frame == -1) frame = type.Frame(2);
    if (!type.Animates) frame = 0;
    if (frame < 0 || size_t(frame) >= type.Outlines.size()) return nullptr;
    return &type.Outlines[size_t(frame)];
}

bool CutStripQuad(const StripQuad& q, const Outline& outline, CutQuad& cut) {
    cut.count = 0;
    if (outline.size() > size_t(MaxOutlineCorners)) return false;
    // The texture rectangle the quad shows.
    float uMin = q.v[2], uMax = q.v[2], vMin = q.v[3], vMax = q.v[3];
    // Smallest and largest are searched over all corners because a mirrored picture runs from high
    // u to low u, and the shadow starts at its top corners.
    for (int i = 1; i < 4; ++i) {
        uMin = std::min(uMin, q.v[i * 4 + 2]);
        uMax = std::max(uMax, q.v[i * 4 + 2]);
        vMin = std::min(vMin, q.v[i * 4 + 3]);
        vMax = std::max(vMax, q.v[i * 4 + 3]);
    }
    // Where a texture point lies on screen: the affine map through the
    // first three corners, which a parallelogram's fourth obeys too.
    const double x0 = q.v[0], y0 = q.v[1], u0 = q.v[2], v0 = q.v[3];
    const double du1 = q.v[6] - u0, dv1 = q.v[7] - v0, dx1 = q.v[4] - x0, dy1 = q.v[5] - y0;
    const double du2 = q.v[10] - u0, dv2 = q.v[11] - v0, dx2 = q.v[8] - x0, dy2 = q.v[9] - y0;
    // Zero when the two texture edges are parallel or empty; the mapping below divides by it.
    const double det = du1 * dv2 - du2 * dv1;
    if (uMax <= uMin || vMax <= vMin || std::abs(det) < 1e-12) return false;
    // Solves for the shares a and b of the two edges, then applies them on screen. For a picture
    // with texture corners (0, 1, 1, 0), the point (0.5, 0.25) gives a = 0.75 and b = 0.5: three
    // quarters up, halfway across.
    auto place = [&](const OutlinePoint& p, float* out) {
        const double u = uMin + p.u * (uMax - uMin), v = vMin + p.v * (vMax - vMin);
        // (u, v) - corner 0 = a * edge 1 + b * edge 2, in the texture.
        const double a = ((u - u0) * dv2 - du2 * (v - v0)) / det;
        const double b = (du1 * (v - v0) - (u - u0) * dv1) / det;
        out[0] = float(x0 + a * dx1 + b * dx2);
        out[1] = float(y0 + a * dy1 + b * dy2);
        out[2] = float(u);
        out[3] = float(v);
    };
    // A convex polygon as a strip: zigzag from the first corner, taking
    // one from each end in turn.
    const int n = int(outline.size());
    // Five corners come out as 0, 4, 1, 3, 2, so each new vertex closes a triangle inside the
    // polygon. With no corners the loop does not run.
    for (int k = 0, front = 0, back = n - 1; k < n; ++k) {
        const int corner = (k % 2 == 0) ? front++ : back--;
        place(outline[size_t(corner)], cut.v + k * 4);
    }
    cut.count = n;
    return true;
}

float StatusIconHalfSize(int simClock) {
    // The second remainder keeps the phase in 0 ... 119 for a negative clock as well: -1 becomes
    // 119.
    const int phase = ((simClock % 120) + 120) % 120;
    const int t = phase < 60 ? phase : 60 - (phase - 60);
    // Runs from -1 to -0.5, so the cubic below grows quickly at first and then slows: 3.3 at t =
    // 0, about 3.65 at t = 30 and 3.825 at t = 60.
    const double d = t / 60.0 * 0.5 - 1.0;
    return float(0.6 * (d * d * d + 1.0) + 3.3);
}

StripQuad StatusIconQuad(double cx, double cy, float e) {
    StripQuad q;
    Put(q, 0, cx - e, cy - e, 0.0, 1.0);
    Put(q, 1, cx - e, cy + e, 0.0, 0.0);
    Put(q, 2, cx + e, cy - e, 1.0, 1.0);
    Put(q, 3, cx + e, cy + e, 1.0, 0.0);
    return q;
}

// The order of the tests sets the priority, not the age of the events: a recent healing stays
// hidden while an older disabling still counts.
int StatusIconSlot(const Sprite& s) {
    if (EventWithin(s, EventDisabled, 300)) return EventDisabled;
    if (EventWithin(s, EventHunted, Catalogue.Constants.GhostHunterKillTime)) return EventHunted;
    if (EventWithin(s, EventHealed, 900)) return EventHealed;
    return -1;
}
