#pragma once
// Developer arrow keys that nudge where door and prop pictures are drawn,
// so a new picture can be lined up with its cell by eye.

struct SpriteType;

enum OffsetArrow : int { ArrowLeft = 0, ArrowRight = 1, ArrowDown = 2, ArrowUp = 3 };

// The selected door type; leftOffsets picks the ColWall-edge pair
// (SludgeX_L, SludgeY_L), otherwise the RowWall-edge pair.
void AdjustDoorOffsets(int arrow, bool leftOffsets);

// The sprite type chosen for placement.
void AdjustPropOffsets(int arrow, SpriteType* chosen);
