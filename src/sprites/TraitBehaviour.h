#pragma once
// What each visitor's trait does to the house on every sub-step: the
// authorities drain energy and send people out, the press and the
// investigators raise awareness, a doctor shields the frightened from
// dying, a ninja kills, renovators and ghost hunters go after the traps,
// and zombies and two celebrities frighten everyone near them away.
#include "sprites/Sprite.h"

// UpdateSprite's trait step, once a sub-step for every person.
void TraitBehaviour(Sprite& person);

// Makes the people standing within radius of (x, y), reachable without
// crossing walls, flee from it: each person once per source, and never the
// zombies, Vivian or gamers themselves.
void FearAura(int sourceId, double x, double y, int radius);

// A dangerous visitor makes itself known: the HUD's finder of the sprite
// glows. The HUD installs the operation; until then nothing glows.
using AnnounceHook = void (*)(const Sprite& sprite);
void SetAnnounceHook(AnnounceHook hook);
void Announce(const Sprite& sprite);
