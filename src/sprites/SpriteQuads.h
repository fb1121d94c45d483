#pragma once
// The four-vertex quads a sprite is drawn with, worked out from its record:
// its picture, the shadow it casts on the ground and the status icon that
// floats over it. Plain arithmetic, shared by the frame preparation and
// its tests; how the vertices reach the GPU is the drawing code's affair.
#include "data/PictureOutline.h"
#include "sprites/Sprite.h"

struct SpriteType;

// Four (x, y, u, v) vertices drawn as one triangle strip.
struct StripQuad {
    float v[16];
};

// The picture from the sprite's screen rectangle and texture corners:
// (left, bottom), (left, top), (right, bottom), (right, top).
StripQuad SpritePictureQuad(const Sprite& s);

// The picture laid flat and slanted to the left: the bottom corners stay
// where the sprite's are, the top corners drop to a hundredth of their
// height and move left by most of the picture's width.
StripQuad SpriteShadowQuad(const SpriteType& type, int frame, double x, double y);

// The outline of the frame the type shows as frame (numbered as
// SpriteFrameQuad numbers them), or null when it is not known.
const Outline* FrameOutline(const SpriteType& type, int frame);

// The most corners an outline has: the square's four sides and eight
// more (see VisibleOutline).
inline constexpr int MaxOutlineCorners = 12;

// A quad cut down to an outline, as a triangle strip of count vertices.
struct CutQuad {
    float v[MaxOutlineCorners * 4];
    int count = 0;
};

// The part of the quad inside the outline, which is given in the unit
// square of the texture rectangle the quad shows (mirrored or not). The
// quad must be a parallelogram with its texture laid on evenly, as every
// sprite's picture and shadow are. False when the quad shows no area of
// the texture or the outline has more corners than a cut quad holds; true with no
// vertices when the outline is empty.
bool CutStripQuad(const StripQuad& q, const Outline& outline, CutQuad& cut);

// The half-size of a status icon: it grows from 3.3 to 3.825 and back
// once every 120 sub-steps.
float StatusIconHalfSize(int simClock);

// The whole icon texture on a square of half-size e around (cx, cy).
StripQuad StatusIconQuad(double cx, double cy, float e);

// Which icon floats over the sprite: EventDisabled within 300 sub-steps,
// else EventHunted within the ghost hunter's kill time, else EventHealed
// within 900; -1 for none.
int StatusIconSlot(const Sprite& s);
