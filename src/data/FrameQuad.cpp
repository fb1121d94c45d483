#include "data/Atlas.h"
#include "data/DoorType.h"

namespace {
void FillCorners(FrameQuadResult& q) {
    q.corners[0] = {q.left, q.top, q.uLeft, q.vTop};
    q.corners[1] = {q.left, q.bottom, q.uLeft, q.vBottom};
    q.corners[2] = {q.right, q.top, q.uRight, q.vTop};
    q.corners[3] = {q.right, q.bottom, q.uRight, q.vBottom};
}
}  // namespace

FrameQuadResult AtlasFrameQuad(const AtlasFrames& atlas, int n, double halfWidth, double halfHeight) {
    AtlasFrame f = FrameAt(atlas, n);
    double x = f.FrameX, y = f.FrameY, w = f.FrameW, h = f.FrameH;
    double sx = f.SourceX, sy = f.SourceY;
    // An atlas without a size or an untrimmed size (a broken description)
    // must not divide by zero; the frame then stands for the whole picture.
    double aw = atlas.AtlasWidth > 0 ? atlas.AtlasWidth : 1.0;
    double ah = atlas.AtlasHeight > 0 ? atlas.AtlasHeight : 1.0;
    double uw = atlas.UntrimmedWidth > 0 ? atlas.UntrimmedWidth : w;
    double uh = atlas.UntrimmedHeight > 0 ? atlas.UntrimmedHeight : h;

    FrameQuadResult q;
    q.uLeft = float(x / aw);
    q.uRight = float((x + w) / aw);
    q.vTop = float(y / ah);
    q.vBottom = float((y + h) / ah);

    // Where the trimmed pixels sit inside the untrimmed picture, as an
    // offset of their centre from its centre, in doubled pixels.
    double ox = -2.0 * (uw / 2.0 - (w / 2.0 + sx));
    double oy = -2.0 * (uh / 2.0 - (h / 2.0 + sy));
    q.left = float(-(w - ox) / uw * halfWidth);
    q.right = float((ox + w) / uw * halfWidth);
    q.top = float((h - oy) / uh * halfHeight);
    q.bottom = float(-(oy + h) / uh * halfHeight);
    FillCorners(q);
    return q;
}

FrameQuadResult FrameQuad(const DoorType& door, int n) {
    if (n == -1) n = door.RowClosedFrame();
    if (!door.Animates) {
        FrameQuadResult whole;
        FillCorners(whole);
        return whole;
    }
    return AtlasFrameQuad(door.Atlas, n, door.Width, door.Height);
}
