// Counting every vertex upload of the game, whoever makes it: the buffer
// upload entry points are reached through GLEW's function pointers, so
// with the frame statistics on they are routed through a counter first.
#include <GL/glew.h>

#include "app/FrameStats.h"

namespace {
PFNGLBUFFERDATAPROC RealBufferData = nullptr;
PFNGLBUFFERSUBDATAPROC RealBufferSubData = nullptr;

void GLAPIENTRY CountingBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    if (data != nullptr && size > 0) FrameUploadedBytes += uint64_t(size);
    RealBufferData(target, size, data, usage);
}

void GLAPIENTRY CountingBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    if (data != nullptr && size > 0) FrameUploadedBytes += uint64_t(size);
    RealBufferSubData(target, offset, size, data);
}
}  // namespace

// Call once GLEW is initialised.
void InstallUploadCounter() {
    if (!FrameStatsEnabled() || RealBufferData != nullptr) return;
    RealBufferData = glBufferData;
    RealBufferSubData = glBufferSubData;
    if (RealBufferData) __glewBufferData = CountingBufferData;
    if (RealBufferSubData) __glewBufferSubData = CountingBufferSubData;
}
