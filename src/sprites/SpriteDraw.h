#pragma once
// Preparing and drawing sprites (needs the GL context). Once a frame the
// preparation rebuilds the quads of every sprite on screen and sorts the
// sprites into the cell lists the world drawing walks back to front; the
// world drawing then draws each sprite, its shadow and, in Ghost mode, the
// hostile visitors seen through the walls.
#include <vector>

#include "sprites/Sprite.h"

struct SpriteType;

// The drawing fields of Sprite::drawBuffers: where the sprite's quads sit
// in the frame's vertex stream (first vertex + 1, 0 for none), the frame
// that wrote them, and the status icon shown (EventSlot + 1, 0 for none).
// The picture is there twice: whole, for the programs that light up a rim
// around it, and cut to what it can show, for all others. The shadow is
// only there cut. Cut quads are strips of the vertex counts noted.
enum SpriteDrawSlot : int {
    DrawSlotPicture = 0,
    DrawSlotShadow = 1,
    DrawSlotIcon = 2,
    DrawSlotGeneration = 3,
    DrawSlotIconKind = 4,
    DrawSlotCutPicture = 5,
    DrawSlotCutPictureCount = 6,
    DrawSlotShadowCount = 7,
};

// Whether pictures and shadows are cut to what they can show (on unless
// a test or a measurement turns it off; from the next preparation on).
void SetPictureCutting(bool on);

// Frame preparation steps.
void PrepareSprites();
void PrepareGhostCell();
void FollowPointer();
void PrepareBulldozers();

// The sprite's picture quad, shadow, floating texts and status icon for
// this frame (the rectangle comes from UpdateSpriteRect).
void UpdateSpriteBuffers(Sprite& s);
void BuildShadow(Sprite& s, double x, double y);
void BuildStatusIcon(Sprite& s);
// Where the sprite's floating texts are laid out: over its anchor, rising.
void PlaceFloatingTexts(Sprite& s);
// Puts a laid-out text's triangles among this frame's rising numbers, which
// reach the GPU together in one upload at the frame's first draw.
void AddFloatingTextTriangles(FloatingText& text, const std::vector<float>& xyuv);

// Whether the sprite got a picture quad in the frame being drawn.
bool HasPictureQuad(const Sprite& s);
// Where its shadow is in the frame's stream (first -1 for none).
struct StreamRange {
    int first = -1, count = 0;
};
StreamRange ShadowQuadRange(const Sprite& s);

// Whether DrawSprite draws the sprite's status icon in the frame being
// drawn (the ghost and the placement preview never show one).
bool DrawsStatusIcon(const Sprite& s);

// Drawing, with the program the world drawing selected.
void DrawSprite(Sprite& s);
void DrawShadow(Sprite& s);
void DrawHostileOverlay();

// The icon pictures by EventSlot, loaded on first use.
unsigned StatusIconTexture(int slot);
