#pragma once
// The pieces the trait behaviours share; one file per group of traits.
#include "sprites/Sprite.h"
#include "sprites/TraitBehaviour.h"

namespace traits {

// Not dying and not fleeing.
bool Active(const Sprite& p);
// The person stands on a house floor.
bool InHouse(const Sprite& p);
// The cell under the person.
int CellOf(const Sprite& p);
// Every n sub-steps, at phase k: (SimClock + k) mod n = 0.
bool Every(int n, int phase = 0);
// The in-house message, shown for as long as the behaviour runs.
void Say(const char* phraseKey);

// Authorities: energy drained at a rate proportional to what is left, but
// at least a quarter a sub-step, shown once a second.
void DrainEnergy(Sprite& p, double rate);
// Visitors who spread the word: awareness raised by a share of the prop
// value, shown once a second.
void RaiseAwareness(Sprite& p, double share);

void Police(Sprite& p);
void Doctor(Sprite& p);
void Exorcist(Sprite& p);
void Reporter(Sprite& p);
void Gilda(Sprite& p);
void Investigator(Sprite& p);
void Skeptic(Sprite& p);
void GhostHunter(Sprite& p);
void Zombie(Sprite& p);
void Vivian(Sprite& p);
void Gamer(Sprite& p);
void Ninja(Sprite& p);
void Renovator(Sprite& p);

}  // namespace traits
