#pragma once
// Every vertex upload of the game, whoever makes it, passes through here:
// the buffer upload entry points are reached through GLEW's function
// pointers, which are routed through a watcher once GLEW is up. It counts
// the bytes for the frame statistics (FrameUploadedBytes), and notes what
// was uploaded for the picture kept under the guide, which needs to know
// whether a frame was prepared with the same vertex data as the last.
#include <cstdint>

// Call once GLEW is initialised (again is harmless).
void InstallUploadWatch();

// While noting, each upload's target, offset, size and bytes are folded
// into a running digest; starting the notes sets it back to its seed.
void StartNotingUploads();
void PauseNotingUploads();
void ResumeNotingUploads();
void StopNotingUploads();
// The digest of the uploads noted since StartNotingUploads.
uint64_t NotedUploadDigest();

// Folds bytes into a 64-bit digest (FNV-1a); other code describing its
// data the same way uses it too.
uint64_t DigestBytes(uint64_t digest, const void* bytes, uint64_t count);
constexpr uint64_t DigestSeed = 14695981039346656037ull;
