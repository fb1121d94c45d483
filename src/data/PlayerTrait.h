#pragma once
// A scare ability the player buys for the ghost (bound to the keys
// Q W E R T by position).
#include <set>
#include <string>

#include "data/ScareModifier.h"

struct PlayerTrait {
    std::string Name;  // also the sound event name of the trait
    int Index = 0;     // position in the catalogue's table
    int EnergyReq = 0;
    int Radius = 2;
    int RepRequired = 0;
    int IconOffset = 0;
    int Reload = 0;  // sub-steps between uses
    // 1 when the ghost needs a 2 x 2 space ("2X2"), 2 for any other text,
    // 0 when the data says nothing.
    int SpecialFactor = 0;
    std::string BobText = "This ability does not have text";
    ScareModifierMap ScareModifiers;
    ScareModifiersOrdered ScareModifiersByScare;
    std::set<std::string> Audio;  // sound files, each once

    int LastUse = -999999;  // SimClock of the last use; never read from the file
};
