#pragma once
// A stand-in for a player at the controls while a scenario runs. It keeps
// the camera and the ghost where visitors are about to meet a trap, goes
// after the visitors who spread the word or drain the house, and uses a
// scare trait when the fright is worth the energy and the house can absorb
// the talk. A wild player scares whenever a trait is ready and someone is
// in reach, heedless of both (it still keeps a little energy in hand).

// -1 switches the player off; otherwise traits 0 ... highestTrait are used.
void SetAutoPlay(int highestTrait, bool wild = false);

// After every tick of a scenario run.
void AutoPlayTick();
