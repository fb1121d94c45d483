#pragma once
// The part of each frame's sprite preparation that the simulation relies
// on, free of any drawing: where each sprite's picture lies on screen,
// when it was last seen, which cell it stands in, and the per-cell lists
// of the sprites on screen that traps, traits and the ghost look through.
// The drawing code builds its quads for the sprites found on screen here.
#include <vector>

#include "data/Atlas.h"
#include "sprites/Sprite.h"

struct SpriteType;

// Cells whose sprite lists were filled this frame, each listed when its
// list gained its first sprite (a list emptied and filled again within
// the frame lists its cell twice). Kept as a plain list: a set asked for
// memory for each of them every frame.
extern std::vector<int> OccupiedCells;

// The quad of a frame relative to the sprite's position; frame -1 is the
// third entry of the type's Frames list. A plain picture spans half its
// Width and Height each way, an untrimmed atlas frame the whole of them.
FrameQuadResult SpriteFrameQuad(const SpriteType& type, int frame);

// Anchor, texture corners and screen rectangle of the sprite's current
// frame at its position.
void UpdateSpriteRect(Sprite& s);

// Empties the cell lists of the last frame.
void ClearSpriteCells();

// One sprite's share of the frame: its rectangle; when on screen its
// lastSeenClock; its tile; and, when seen this sub-step, its place in its
// cell's list. Answers whether it is on screen.
bool RefreshSprite(Sprite& s);

// Sorts every filled cell list by y, lowest in the world first.
void SortSpriteCells();

// The whole preparation for every sprite of AllSprites in id order; the
// drawing code passes what it does for each sprite on screen.
void RefreshAllSprites(void (*onScreen)(Sprite&) = nullptr);
