#pragma once
// Which visitor traits the guide has already introduced, by trait code. The
// list travels with a saved game (packed into 32 bits), so a player is not
// told about the police twice in the same house. It grows with false
// entries as new codes are met.
#include <cstdint>
#include <vector>

extern std::vector<bool> IntroducedTraits;

// Tests and sets the flag of a trait code; answers whether it was set
// before. Negative codes are never recorded and answer true, so nobody is
// introduced for them.
bool MarkTraitIntroduced(int code);

// Flag t becomes bit t; only the first 32 codes fit a save.
uint32_t PackIntroducedTraits();

// Bit t becomes flag t: the list is exactly 32 entries long afterwards.
void UnpackIntroducedTraits(uint32_t bits);
