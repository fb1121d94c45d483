#pragma once
// A stand-in for a sensible player at the controls while a scenario runs:
// it keeps the camera and the ghost where visitors are about to meet a
// trap, and uses a scare trait when the fright it would cause is worth
// the energy and the house can absorb the talk.

// -1 switches the player off; otherwise traits 0 ... highestTrait are used.
void SetAutoPlay(int highestTrait);

// After every tick of a scenario run.
void AutoPlayTick();
