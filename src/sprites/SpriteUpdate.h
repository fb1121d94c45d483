#pragma once
// The per-sub-step life of every sprite: the spawn schedule, then each
// sprite in id order (traps fire and reset, people act on their trait,
// step through their animation frames, walk, scream, die), then the
// sprites that asked to leave are removed.
#include "sprites/Sprite.h"

// Once per simulation sub-step, right after SimClock advanced.
void SpriteStep();

void UpdateSprite(Sprite& s);

// A person at the end of its path: leaves the world on the map's edge,
// otherwise stands idle, may wander to another room, and after idling
// long enough heads for the road or, unseen, simply goes.
void ArrivedNowhere(Sprite& s);
