#include "sprites/SpriteQuads.h"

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
    const double d = float((f.right - f.left) * k);
    const double ox = type.SludgeX, oy = type.SludgeY;
    StripQuad q;
    Put(q, 0, f.left + x + ox - d, 0.01 * f.top + y + oy, f.uLeft, f.vTop);
    Put(q, 1, f.left + x + ox, f.bottom + y + oy, f.uLeft, f.vBottom);
    Put(q, 2, f.right + x + ox - d, 0.01 * f.top + y + oy, f.uRight, f.vTop);
    Put(q, 3, f.right + x + ox, f.bottom + y + oy, f.uRight, f.vBottom);
    return q;
}

float StatusIconHalfSize(int simClock) {
    const int phase = ((simClock % 120) + 120) % 120;
    const int t = phase < 60 ? phase : 60 - (phase - 60);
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

int StatusIconSlot(const Sprite& s) {
    if (EventWithin(s, EventDisabled, 300)) return EventDisabled;
    if (EventWithin(s, EventHunted, Catalogue.Constants.GhostHunterKillTime)) return EventHunted;
    if (EventWithin(s, EventHealed, 900)) return EventHealed;
    return -1;
}
