#pragma once
// What every sprite does between its creation and its removal: entering
// the world at a cell, its animations, its remembered events, the numbers
// that rise over it, and the mood a person shows. The registries that own
// sprites are in sprites/Registries.h.
#include <string>

#include "sprites/Sprite.h"

// ---- entering the world ----

// A registered sprite at the centre of the cell, entered into AllSprites.
// A person whose type has all twelve frame ranges starts idle. Null for an
// unknown type.
Sprite* SpawnAtCell(int cell, int typeIndex);

// A scare trap put back where a saved game had it.
Sprite* PlaceAnimatedProp(int typeIndex, double x, double y);

// ---- animation ----

// An animation is available when the type's Frames list has an entry past
// its range. Switching keeps the frame when it already lies in the new
// range, so a walker turning on the spot does not stutter.
bool AnimationAvailable(const Sprite& s, int animation);
void SetAnimation(Sprite& s, int animation);
void SetIdle(Sprite& s);

// The atlas name of an animation, "No Animation" outside 0 ... 10.
const char* AnimationName(int animation);

// ---- remembered events (EventSlot) ----

void RecordEvent(Sprite& s, int slot);
bool EventWithin(const Sprite& s, int slot, int span);
int TimeSinceEvent(const Sprite& s, int slot);

// ---- numbers over a sprite and a person's mood ----

void AddFloatingText(Sprite& s, const std::string& text, float red, float green, float blue);
// Rises every text by a thirtieth of its size and drops those that rose
// more than twice their size.
void AdvanceFloatingTexts(Sprite& s);

// "Fine" above three quarters of the type's health, "Feared" above a
// quarter, "Scared" below; the type's own line for the state or the
// house default.
std::string MoodText(const Sprite& s);

// ---- cells ----

// The grid cell under a world point, -1 off the grid.
int CellIndexAt(WorldPoint p);
