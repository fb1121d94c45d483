#pragma once
// One table from member name to a small code, shared by the atlas
// description reader and the player-trait reader. A name the table does not
// know is entered with the code of "Name", so an unexpected key in a player
// trait is taken as its name.
#include <string>

enum PropertyCode : int {
    PropName = 0,
    PropIndex,
    PropEnergyReq,
    PropRadius,
    PropRepRequired,
    PropIconOffset,
    PropAudio,
    PropScareModifiers,
    PropDamage,
    PropAwareness,
    PropScare,
    PropReload,
    PropSpecialFactor,
    PropFrame,
    PropSpriteSourceSize,
    PropSourceSize,
    PropTrimmed,
    PropRotated,
    PropX,
    PropY,
    PropW,
    PropH,
    PropBobText,
};

// Builds the table once; later calls do nothing.
void EnsurePropertyNames();

// The code of a name (entering unknown names as PropName).
PropertyCode LookupPropertyName(const std::string& name);

// How many names the table holds (it grows with unknown names).
size_t PropertyNameCount();
