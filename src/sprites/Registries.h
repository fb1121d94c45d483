#pragma once
// Where the live sprites are kept. AllSprites owns every sprite in the
// world; the other registries are views by category, all ordered by id.
// The player's ghost, the bulldozers and the placement preview are sprites
// kept outside these registries by their own owners.
#include <map>
#include <memory>

#include "sprites/Sprite.h"

extern std::map<int, std::unique_ptr<Sprite>> AllSprites;
extern std::map<int, Sprite*> People;
extern std::map<int, Sprite*> AnimatedProps;   // the scare traps
extern std::map<int, Sprite*> StaticProps;     // furniture; trees are in none
extern std::map<int, Sprite*> HostileSprites;  // hostile when they arrived

// Builds the record with its initial values and a fresh id. With
// registerIt the sprite joins the category registry of its type and, when
// the type is hostile, HostileSprites; joining AllSprites is the caller's
// step (EnterSprite). Null, after a console line, for an unknown type.
std::unique_ptr<Sprite> CreateSprite(int typeIndex, double x, double y, bool registerIt);

// Hands a created sprite to AllSprites and answers it.
Sprite* EnterSprite(std::unique_ptr<Sprite> sprite);

// Takes a sprite out of the world: drops the prop selection, leaves its
// cell's list, frees the cells its footprint occupied and leaves every
// registry. The sprite is freed unless it was not in AllSprites, in which
// case its owner keeps it (the ghost, a bulldozer, the preview).
void RemoveSprite(Sprite* sprite);

// Every sprite of AllSprites removed, and the per-cell sprite lists and
// prop marks of the grid emptied.
void RemoveAllSprites();

// Index in the current level's hostile spawn tables (bad guys, authorities).
bool IsHostile(const SpriteType* type);

// Clears the cells' occupancy marks of a prop and forgets its footprint.
void ReleaseFootprint(Sprite* sprite);

// Other parts of the game that keep references to sprites hear about every
// removal here (the announcements of the HUD, for instance).
using SpriteRemovedListener = void (*)(Sprite* sprite);
void AddSpriteRemovedListener(SpriteRemovedListener listener);
