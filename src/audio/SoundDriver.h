#pragma once
// The few things the sound rules need from a sound library, as a plain record
// of operations. The OpenAL device installs one when it opens; with none
// installed (no sound card, simrun, unit tests) every sound operation is
// silent and the game plays on.
#include <cstddef>

#include "audio/WaveFile.h"

struct SoundDriver {
    // Names are never 0; 0 means "could not make one".
    unsigned (*newBuffer)();
    void (*fillBuffer)(unsigned buffer, WaveFormat format, const void* samples, size_t byteCount, int sampleRate);
    void (*deleteBuffer)(unsigned buffer);
    // A new source at the origin, not moving, looping.
    unsigned (*newSource)();
    void (*deleteSource)(unsigned source);
    void (*attachBuffer)(unsigned source, unsigned buffer);  // buffer 0 detaches
    void (*setLooping)(unsigned source, bool looping);
    void (*setGain)(unsigned source, float gain);
    void (*play)(unsigned source);
    void (*stop)(unsigned source);
    bool (*isPlaying)(unsigned source);
    // Reports a pending library error under `label` with one line; false then.
    bool (*checkErrors)(const char* label);
};

// nullptr silences the game.
void InstallSoundDriver(const SoundDriver* driver);
const SoundDriver* InstalledSoundDriver();
