#include "save/SavePictureGl.h"

#include <GL/glew.h>

#include "data/DataCatalogue.h"
#include "render/Matrices.h"
#include "render/Shaders.h"
#include "render/Texture.h"
#include "save/SaveGame.h"
#include "save/SaveRecord.h"
#include "world/QuadStreamDraw.h"
#include "world/WorldDraw.h"
#include "world/WorldDrawState.h"

namespace {

constexpr int LargeSide = 2048;

void ClearOpaqueBlack(int side) {
    glViewport(0, 0, side, side);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

unsigned WallPicture(int16_t tileIndex, bool rowWall) {
    const TileType* tile = FindTileType(tileIndex);
    if (tile == nullptr) return 0;
    return rowWall ? tile->LeftWallTexture : tile->RightWallTexture;
}

// The whole grid with the world's own buffers: every floor in row-major
// order, then the walls from the last row to the first and, in each row,
// from the last column to the first, so nearer walls cover farther ones.
void DrawProperty() {
    UseNormalFastOverlayA();
    ForgetDrawBindings();
    const int W = GameWorld.Width, H = GameWorld.Height;
    if (WorldDrawing.floorArray)
        for (int i = 0; i < W * H; ++i) DrawCellFloor(i);
    if (!WorldDrawing.wallArray) return;
    for (int row = H - 1; row >= 0; --row) {
        for (int col = W - 1; col >= 0; --col) {
            const int i = row * W + col;
            const Cell& c = CellRef(i);
            if (c.RowWall)
                if (unsigned t = WallPicture(c.RowWallTexture, true))
                    DrawStaticTriangles(t, WorldDrawing.wallArray, i * WallVerticesPerCell, WallVerticesPerWall);
            if (c.ColWall)
                if (unsigned t = WallPicture(c.ColWallTexture, false))
                    DrawStaticTriangles(t, WorldDrawing.wallArray, i * WallVerticesPerCell + ColWallVertexOffset,
                                        WallVerticesPerWall);
        }
    }
}

// The large picture as one quad over -100 ... 100 both ways.
void DrawShrunk(unsigned texture) {
    const float quad[6][4] = {{-100, -100, 0, 0}, {-100, 100, 0, 1}, {100, -100, 1, 0},
                              {-100, 100, 0, 1},  {100, 100, 1, 1},  {100, -100, 1, 0}};
    GLuint array = 0, buffer = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(PositionAttribute);
    glVertexAttribPointer(PositionAttribute, 2, GL_FLOAT, GL_FALSE, TexturedVertexStride, nullptr);
    glEnableVertexAttribArray(TexCoordAttribute);
    glVertexAttribPointer(TexCoordAttribute, 2, GL_FLOAT, GL_FALSE, TexturedVertexStride,
                          reinterpret_cast<const void*>(static_cast<size_t>(TexCoordOffset)));
    UseNormalFastOverlayB();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &array);
}

}  // namespace

bool DrawSavePicture(std::vector<unsigned char>& rgba) {
    if (!WorldDrawing.floorArray && !WorldDrawing.wallArray) return false;
    if (GameWorld.Cells.empty()) return false;

    RenderTarget large;
    RenderTarget small;
    CreateRenderTarget(large, LargeSide, LargeSide);
    ClearOpaqueBlack(LargeSide);
    DrawProperty();
    // Shrinking eight times over: let the smaller copies of the picture do
    // the averaging, or thin walls would flicker in and out of the slot.
    glBindTexture(GL_TEXTURE_2D, large.texture);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);

    CreateRenderTarget(small, SavePictureSide, SavePictureSide);
    ClearOpaqueBlack(SavePictureSide);
    DrawShrunk(large.texture);
    rgba = ReadRenderTarget(small);

    DestroyRenderTarget(small);
    DestroyRenderTarget(large);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, GLsizei(ViewportWidth), GLsizei(ViewportHeight));
    ForgetDrawBindings();
    return rgba.size() == SavePictureBytes;
}

void InstallSavePictureDrawing() { SetSavePictureDrawer(DrawSavePicture); }
