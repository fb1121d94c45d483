/*
 * Draws the backdrop as one textured quad. Its GL objects are built once, by PrepareBackground or
 * DrawBackground, whichever runs first, and then stay in the file's globals; both need a current
 * GL context.
 */
#include <GL/glew.h>

#include "app/Files.h"
#include "render/Matrices.h"
#include "render/Shaders.h"
#include "render/Texture.h"

namespace {
GLuint BackgroundTexture = 0;
GLuint BackgroundArray = 0;
GLuint BackgroundBuffer = 0;

// Larger than any window's view, the picture repeated five times across and
// six times down; v runs downwards so the picture stands upright.
constexpr float BackgroundQuad[16] = {
    -300.0f, -300.0f, 0.0f, 6.0f,  //
    -300.0f, 300.0f,  0.0f, 0.0f,  //
    300.0f,  -300.0f, 5.0f, 6.0f,  //
    300.0f,  300.0f,  5.0f, 0.0f,
};

void BuildBackground() {
    // The texture must repeat because the coordinates run up to 5 and 6: each copy covers 600 / 5
    // = 120 units across and 600 / 6 = 100 up.
    BackgroundTexture = LoadTextureRepeat(AssetPath("BackgroundGame.png"));
    glGenVertexArrays(1, &BackgroundArray);
    glBindVertexArray(BackgroundArray);
    glGenBuffers(1, &BackgroundBuffer);
    // Must be bound before the attribute pointers are set, as each pointer records the buffer
    // bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, BackgroundBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof BackgroundQuad, BackgroundQuad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(PositionAttribute);
    glVertexAttribPointer(PositionAttribute, 2, GL_FLOAT, GL_FALSE, TexturedVertexStride, nullptr);
    glEnableVertexAttribArray(TexCoordAttribute);
    glVertexAttribPointer(TexCoordAttribute, 2, GL_FLOAT, GL_FALSE, TexturedVertexStride,
                          reinterpret_cast<const void*>(TexCoordOffset));
}
}  // namespace

void PrepareBackground() {
    // GL never hands out the name 0, so 0 means not built yet.
    if (!BackgroundArray) BuildBackground();
}

void DrawBackground() {
    if (!BackgroundArray) BuildBackground();
    UseNormalFastScreen();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, BackgroundTexture);
    glBindVertexArray(BackgroundArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
