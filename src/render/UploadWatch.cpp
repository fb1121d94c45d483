/*
 * Swaps GLEW's pointers for glBufferData and glBufferSubData with wrappers that pass each call to
 * Note and then on to the real entry point. Note counts the uploaded bytes at any time, but folds
 * an upload into Digest only while noting is on and not paused. Those flags and the digest are
 * globals shared with the control functions below.
 */
#include "render/UploadWatch.h"

#include <GL/glew.h>

#include "app/FrameStats.h"

namespace {
PFNGLBUFFERDATAPROC RealBufferData = nullptr;
PFNGLBUFFERSUBDATAPROC RealBufferSubData = nullptr;

bool Noting = false;
bool Paused = false;
uint64_t Digest = DigestSeed;

void Note(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    if (data != nullptr && size > 0) FrameUploadedBytes += uint64_t(size);
    if (!Noting || Paused) return;
    // The buffer the upload goes to: the same bytes in another buffer are
    // another picture.
    GLint bound = 0;
    glGetIntegerv(target == GL_ELEMENT_ARRAY_BUFFER ? GL_ELEMENT_ARRAY_BUFFER_BINDING : GL_ARRAY_BUFFER_BINDING,
                  &bound);
    // The header goes in before the bytes, so equal data at another offset gives another digest.
    const int64_t head[4] = {int64_t(target), int64_t(bound), int64_t(offset), int64_t(size)};
    Digest = DigestBytes(Digest, head, sizeof head);
    // A store made without data (a fresh buffer to fill) counts by its size.
    if (data != nullptr && size > 0) Digest = DigestBytes(Digest, data, uint64_t(size));
}

void GLAPIENTRY WatchedBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    // Offset -1 tells a whole new store from a partial upload at offset 0.
    Note(target, -1, size, data);
    RealBufferData(target, size, data, usage);
}

void GLAPIENTRY WatchedBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    Note(target, offset, size, data);
    RealBufferSubData(target, offset, size, data);
}
}  // namespace

void InstallUploadWatch() {
    // A second run would save the wrapper as the real function, and it would then call itself
    // without end.
    if (RealBufferData != nullptr) return;
    RealBufferData = glBufferData;
    RealBufferSubData = glBufferSubData;
    if (RealBufferData) __glewBufferData = WatchedBufferData;
    if (RealBufferSubData) __glewBufferSubData = WatchedBufferSubData;
}

void StartNotingUploads() {
    Noting = true;
    Paused = false;
    Digest = DigestSeed;
}
void PauseNotingUploads() { Paused = true; }
// Unlike a new start, resuming keeps the digest gathered so far.
void ResumeNotingUploads() { Paused = false; }
void StopNotingUploads() { Noting = false; }
uint64_t NotedUploadDigest() { return Digest; }

uint64_t DigestBytes(uint64_t digest, const void* bytes, uint64_t count) {
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    for (uint64_t i = 0; i < count; ++i) {
        digest ^= p[i];
        digest *= 1099511628211ull;
    }
    return digest;
}
