/*
 * Uploads vertex data into arrays the caller owns, draws them with a texture, and switches the
 * stencil states used for clipping. An upload must come before a draw, because a name of 0 draws
 * nothing. The stencil calls go in the order mask, content, end, with the matching shapes drawn in
 * between.
 */
#include "render/DrawHelpers.h"

#include <GL/glew.h>

#include "render/Matrices.h"

namespace {
void Upload(unsigned& vertexArray, unsigned& vertexBuffer, const float* data, size_t floatCount, bool textured) {
    if (!vertexArray) glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    if (!vertexBuffer) glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Replaces the buffer's whole storage, so a new upload may be larger or smaller. The count is
    // in floats: a textured quad of 4 vertices has 16, a plain one 8.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(floatCount * sizeof(float)), data, GL_STATIC_DRAW);
    GLsizei stride = textured ? TexturedVertexStride : PlainVertexStride;
    glEnableVertexAttribArray(PositionAttribute);
    glVertexAttribPointer(PositionAttribute, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    if (textured) {
        glEnableVertexAttribArray(TexCoordAttribute);
        glVertexAttribPointer(TexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(TexCoordOffset));
    } else {
        // The same array may have held textured data before; left on, the attribute would still
        // use the old layout.
        glDisableVertexAttribArray(TexCoordAttribute);
    }
}

void Draw(GLenum mode, unsigned texture, unsigned vertexArray, int vertexCount) {
    // Lets callers draw something never uploaded, or empty, without a check of their own.
    if (!vertexArray || vertexCount <= 0) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vertexArray);
    glDrawArrays(mode, 0, vertexCount);
}
}  // namespace

void UploadTexturedVertices(unsigned& vertexArray, unsigned& vertexBuffer, const float* xyuv, size_t floatCount) {
    Upload(vertexArray, vertexBuffer, xyuv, floatCount, true);
}

void UploadPlainVertices(unsigned& vertexArray, unsigned& vertexBuffer, const float* xy, size_t floatCount) {
    Upload(vertexArray, vertexBuffer, xy, floatCount, false);
}

void DeleteVertices(unsigned& vertexArray, unsigned& vertexBuffer) {
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    // Zeroed names make a second delete harmless and let the next upload create new ones.
    vertexArray = 0;
    vertexBuffer = 0;
}

void DrawTexturedStrip(unsigned texture, unsigned vertexArray, int vertexCount) {
    Draw(GL_TRIANGLE_STRIP, texture, vertexArray, vertexCount);
}

void DrawTexturedTriangles(unsigned texture, unsigned vertexArray, int vertexCount) {
    Draw(GL_TRIANGLES, texture, vertexArray, vertexCount);
}

void StencilMaskStart(int reference) {
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The test compares the reference with the stored value: reference 2 passes over 0, 1 and 2
    // but not over 3. Where it passes, GL_REPLACE writes the 2.
    glStencilFunc(GL_GEQUAL, reference, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void StencilContentStart(int reference) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_GEQUAL, reference, 0xFF);
    // Keeps the marks unchanged, so several shapes can be drawn against one mask.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Leaves the colour mask alone, so StencilContentStart must have turned colour on again before
// this.
void StencilEnd() { glDisable(GL_STENCIL_TEST); }
