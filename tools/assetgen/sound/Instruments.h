#pragma once
// Pitched instruments shared by the effects and the music.
#include "sound/Synth.h"

namespace sound {

// A clear bell or music-box tine.
Signal Tine(double hz, double seconds, double brightness = 0.5);

// A brass-like note: saws opening up through a filter; `seconds` is the held
// part, a short release follows.
Signal Brass(double hz, double seconds, double bite);

}  // namespace sound
