#pragma once
// The drawing conventions every drawable follows: its own vertex array and
// buffer, created on first use and refilled by re-uploading; texture unit 0;
// quads as 4-vertex strips, batches as 6-vertex triangle lists; shapes
// clipped through the 8-bit stencil buffer.
#include <cstddef>

// Creates the vertex array and buffer on first use (names 0) and uploads
// (x, y, u, v) floats as static data: position at attribute 0, texture
// coordinates at attribute 3, stride 16.
void UploadTexturedVertices(unsigned& vertexArray, unsigned& vertexBuffer, const float* xyuv, size_t floatCount);

// The same for untextured (x, y) geometry, stride 8.
void UploadPlainVertices(unsigned& vertexArray, unsigned& vertexBuffer, const float* xy, size_t floatCount);

// Deletes both names and sets them to 0.
void DeleteVertices(unsigned& vertexArray, unsigned& vertexBuffer);

// Binds texture on unit 0 and the vertex array, then draws.
void DrawTexturedStrip(unsigned texture, unsigned vertexArray, int vertexCount);
void DrawTexturedTriangles(unsigned texture, unsigned vertexArray, int vertexCount);

// Stencil clipping: StencilMaskStart turns colour writes off so the shapes
// drawn next only write `reference` into the stencil buffer where the
// stored value is not above it (transparent texels are discarded by the
// shaders and leave no mark); StencilContentStart turns colour on again and
// lets through only pixels whose stored value is at most `reference`, so
// shapes marked with a higher value hide what is drawn behind them;
// StencilEnd switches the test off. The caller clears the stencil buffer
// when a fresh mask is needed.
void StencilMaskStart(int reference);
void StencilContentStart(int reference);
void StencilEnd();
