#pragma once
// The sound device: OpenAL's default output, opened once at start-up and
// kept for the whole run. Everything here lives in the game library.

// Prints "using default device: ..." and opens it; 0 on success, -1 (after
// "failed to open sound device" on stderr) when there is none. Without a
// device the game runs silently.
int OpenSoundDevice();

// The same with a named device (nullptr: the default one).
int OpenNamedSoundDevice(const char* deviceName);

// A device that mixes into memory instead of a sound card (OpenAL Soft's
// loopback), for tests and tools: stereo float samples at `sampleRate`.
int OpenLoopbackSoundDevice(int sampleRate);

// Mixes the next `frames` stereo frames of the loopback device into
// `interleaved` (2 floats a frame). False when no loopback device is open.
bool RenderLoopbackSound(float* interleaved, int frames);

// Releases every sound and closes the device; the game is silent afterwards.
void CloseSoundDevice();
