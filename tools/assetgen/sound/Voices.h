#pragma once
// The vocal engine shared by screams, death cries and the ghost's voice: a
// glottal source with vibrato, jitter and roughness, breath noise, and a
// formant bank gliding between vowels.
#include <string>
#include <utility>
#include <vector>

#include "sound/Synth.h"

namespace sound {

struct VoiceProfile {
    double pitch = 400.0;        // the scream's fundamental, Hz
    double formantScale = 1.0;   // 1 a grown man, about 1.17 a woman, 1.3 a child
    double breath = 0.15;        // share of aspiration noise
    double rough = 0.2;          // fast amplitude flutter that makes a scream harsh
    double jitter = 0.01;        // random pitch wander, as a fraction
    double vibratoHz = 6.0;
    double vibratoDepth = 0.25;  // semitones
    double tremolo = 0.0;        // slow amplitude wobble of a frail voice
    double nasal = 0.0;          // dB of a nasal resonance near 1.1 kHz
    double growl = 0.0;          // subharmonic (half the pitch) of a rotten throat
    double sharpness = 6.0;      // formant Q
    double voicing = 1.0;        // 0 for a whisper: breath without a voice
};

VoiceProfile ProfileFor(const std::string& voice);

struct VocalLine {
    double seconds = 1.0;
    Curve pitch{{0.0, 1.0}};      // multiples of the profile pitch over time
    Curve loudness{{0.0, 1.0}};
    Curve breathiness{{0.0, 1.0}};  // multiples of the profile's breath
    std::vector<std::pair<double, char>> vowels{{0.0, 'a'}};
};

Signal Sing(const VoiceProfile& voice, const VocalLine& line, Rng& rng);

}  // namespace sound
