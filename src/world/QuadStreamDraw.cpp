#include "world/QuadStreamDraw.h"

#include <GL/glew.h>

#include <vector>

#include "app/FrameStats.h"
#include "render/Matrices.h"

namespace {
std::vector<float> Stream;
uint32_t Generation = 0;
bool UploadPending = false;
GLuint StreamArray = 0;
GLuint StreamBuffer = 0;
size_t StreamCapacity = 0;  // bytes the GL buffer holds

GLuint BoundTexture = 0;
GLuint BoundArray = 0;
bool BindingsKnown = false;

void Bind(GLuint texture, GLuint vertexArray) {
    if (!BindingsKnown || texture != BoundTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        BoundTexture = texture;
    }
    if (!BindingsKnown || vertexArray != BoundArray) {
        glBindVertexArray(vertexArray);
        BoundArray = vertexArray;
    }
    BindingsKnown = true;
}

void UploadStream() {
    UploadPending = false;
    if (!StreamArray) {
        glGenVertexArrays(1, &StreamArray);
        glBindVertexArray(StreamArray);
        glGenBuffers(1, &StreamBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, StreamBuffer);
        glEnableVertexAttribArray(PositionAttribute);
        glVertexAttribPointer(PositionAttribute, 2, GL_FLOAT, GL_FALSE, TexturedVertexStride, nullptr);
        glEnableVertexAttribArray(TexCoordAttribute);
        glVertexAttribPointer(TexCoordAttribute, 2, GL_FLOAT, GL_FALSE, TexturedVertexStride,
                              reinterpret_cast<const void*>(TexCoordOffset));
        BindingsKnown = false;
    }
    if (Stream.empty()) return;
    const size_t bytes = Stream.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, StreamBuffer);
    // Grow with room to spare, so a crowd walking into view does not
    // reallocate every frame; a fresh store each frame, because the driver
    // may still be drawing from the last one.
    if (bytes > StreamCapacity) StreamCapacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(StreamCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), Stream.data());
}
}  // namespace

void BeginFrameQuads() {
    Stream.clear();
    ++Generation;
    UploadPending = true;
}

int AddFrameQuad(const float* xyuv, int vertexCount) {
    const int first = int(Stream.size() / 4);
    Stream.insert(Stream.end(), xyuv, xyuv + vertexCount * 4);
    UploadPending = true;
    return first;
}

uint32_t FrameQuadGeneration() { return Generation; }

// Nothing is drawn without a picture: an unbound texture samples as
// solid black in a core context.
void DrawFrameQuad(unsigned texture, int first, int count) {
    if (texture == 0) return;
    if (UploadPending) UploadStream();
    if (!StreamArray || first < 0 || size_t(first + count) * 4 > Stream.size()) return;
    Bind(texture, StreamArray);
    glDrawArrays(GL_TRIANGLE_STRIP, first, count);
    CountDrawCall();
}

void DrawStaticTriangles(unsigned texture, unsigned vertexArray, int first, int count) {
    if (!vertexArray || count <= 0 || texture == 0) return;
    Bind(texture, vertexArray);
    glDrawArrays(GL_TRIANGLES, first, count);
    CountDrawCall();
}

void ForgetDrawBindings() { BindingsKnown = false; }

int FrameQuadBytes() { return int(Stream.size() * sizeof(float)); }
