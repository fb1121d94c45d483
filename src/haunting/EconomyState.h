#pragma once
// The three numbers that run the game: the house's ghost energy, the
// public's awareness and the reputation level. The upkeep that moves them
// lives with the economy; these are the values everyone reads.

extern double Energy;        // building costs it; below zero the game is lost
extern double Awareness;     // never below zero after the upkeep
extern int ReputationLevel;  // the current RepLevel number
