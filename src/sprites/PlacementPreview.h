#pragma once
// The object that hangs under the pointer while the player chooses where
// to put it, and the few cells the world drawing needs to know about while
// it walks the grid: where the preview and the ghost stand.
#include <memory>

#include "sprites/Sprite.h"

struct SpriteType;

// The type chosen for placing (none after a cleared choice).
extern SpriteType* PlacementChoice;
// A sprite of the chosen type in no registry; it takes no part in the game.
extern std::unique_ptr<Sprite> PlacementPreview;
// The cells under the preview and under the ghost, as of the last frame.
extern int PreviewCell;
extern int GhostDrawCell;
// An animation index the developer keys step through.
extern int DebugAnimation;

// Picks the type to place (-1: none): the object selection is dropped and
// a fresh preview of the type appears under the pointer, a person in its
// idle pose.
void ChoosePlacement(int typeIndex);

// Lets the world's prop selection choose through ChoosePlacement.
void InstallPlacementPreview();

// The name of DebugAnimation as a message at the top of the screen.
void ShowAnimationName();
