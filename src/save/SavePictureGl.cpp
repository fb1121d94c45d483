#include "save/SavePictureGl.h"

#include <GL/glew.h>

#include <algorithm>
#include <vector>

#include "data/DataCatalogue.h"
#include "render/DrawHelpers.h"
#include "render/Matrices.h"
#include "render/Shaders.h"
#include "render/Texture.h"
#include "save/SaveGame.h"
#include "save/SaveRecord.h"
#include "world/QuadStreamDraw.h"
#include "world/WorldDraw.h"
#include "world/WorldDrawState.h"
#include "world/WorldGeometry.h"

namespace {

constexpr int LargeSide = 2048;

// The two pictures, made on the first save and kept for the next ones:
// making a 2048 x 2048 target afresh cost a save more than drawing on it.
// Nothing here tests depth, so they have colour only.
struct KeptTarget {
    GLuint framebuffer = 0;
    GLuint texture = 0;
    int side = 0;

    bool Ready(int wanted) {
        if (framebuffer != 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            return true;
        }
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, wanted, wanted, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Free();
            return false;
        }
        side = wanted;
        return true;
    }

    void Free() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (texture) glDeleteTextures(1, &texture);
        framebuffer = texture = 0;
        side = 0;
    }

    std::vector<unsigned char> Read() const {
        std::vector<unsigned char> bytes(size_t(side) * size_t(side) * 4, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        return bytes;
    }
};
KeptTarget Large, Small;

void ClearOpaqueBlack(int side) {
    glViewport(0, 0, side, side);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

unsigned WallPicture(int16_t tileIndex, bool rowWall) {
    const TileType* tile = FindTileType(tileIndex);
    if (tile == nullptr) return 0;
    return rowWall ? tile->LeftWallTexture : tile->RightWallTexture;
}

// Ranges of one vertex array gathered by picture, in the order the
// pictures first came, each picture's ranges in the order they came.
struct PictureRanges {
    std::vector<unsigned> pictures;
    std::vector<std::vector<int>> firsts, counts;

    void Add(unsigned picture, int first, int count) {
        if (picture == 0) return;
        size_t k = 0;
        while (k < pictures.size() && pictures[k] != picture) ++k;
        if (k == pictures.size()) {
            pictures.push_back(picture);
            firsts.emplace_back();
            counts.emplace_back();
        }
        std::vector<int>& f = firsts[k];
        std::vector<int>& c = counts[k];
        if (!f.empty() && f.back() + c.back() == first) {
            c.back() += count;
        } else {
            f.push_back(first);
            c.push_back(count);
        }
    }

    void Draw(unsigned vertexArray) {
        for (size_t k = 0; k < pictures.size(); ++k)
            DrawStaticTriangleRanges(pictures[k], vertexArray, firsts[k].data(), counts[k].data(),
                                     int(firsts[k].size()));
        pictures.clear();
        firsts.clear();
        counts.clear();
    }
};

// The whole grid with the world's own buffers, as if every floor were
// drawn in row-major order and then every wall from the last row to the
// first and, in each row, from the last column to the first, so that
// nearer walls cover farther ones.
//
// The same picture comes out of far fewer draws, taken a diagonal of the
// grid (column + row) at a time. A floor rectangle is two steps wide and a
// wall one; two cells whose order the diagonals change stand at least
// three steps apart across the screen, so their pictures never meet. The
// cells of one diagonal stand side by side, two steps apart, and only
// touch: within it each picture's floors (a checkered ground shows one of
// its two pictures along a whole diagonal) and each wall picture go in one
// draw.
void DrawProperty() {
    UseNormalFastOverlayA();
    BeginCollectingDraws();
    const int W = GameWorld.Width, H = GameWorld.Height;
    PictureRanges batch;
    if (WorldDrawing.floorArray) {
        for (int d = 0; d <= W + H - 2; ++d) {
            for (int row = std::max(0, d - (W - 1)); row <= std::min(H - 1, d); ++row) {
                const int i = row * W + (d - row);
                if (const TileType* tile = FindTileType(CellRef(i).Tile))
                    batch.Add(FloorPicture(*tile, i, W), i * FloorVerticesPerCell, FloorVerticesPerCell);
            }
            batch.Draw(WorldDrawing.floorArray);
        }
    }
    if (WorldDrawing.wallArray) {
        for (int d = W + H - 2; d >= 0; --d) {
            for (int row = std::min(H - 1, d); row >= std::max(0, d - (W - 1)); --row) {
                const int i = row * W + (d - row);
                const Cell& c = CellRef(i);
                if (c.RowWall)
                    batch.Add(WallPicture(c.RowWallTexture, true), i * WallVerticesPerCell, WallVerticesPerWall);
                if (c.ColWall)
                    batch.Add(WallPicture(c.ColWallTexture, false), i * WallVerticesPerCell + ColWallVertexOffset,
                              WallVerticesPerWall);
            }
            batch.Draw(WorldDrawing.wallArray);
        }
    }
    EndCollectingDraws();
}

// The large picture as one quad over -100 ... 100 both ways.
void DrawShrunk(unsigned texture) {
    const float quad[6][4] = {{-100, -100, 0, 0}, {-100, 100, 0, 1}, {100, -100, 1, 0},
                              {-100, 100, 0, 1},  {100, 100, 1, 1},  {100, -100, 1, 0}};
    static unsigned array = 0, buffer = 0;
    if (array == 0) UploadTexturedVertices(array, buffer, &quad[0][0], 24);
    UseNormalFastOverlayB();
    DrawTexturedTriangles(texture, array, 6);
    glBindVertexArray(0);
}

}  // namespace

bool DrawSavePicture(std::vector<unsigned char>& rgba) {
    if (!WorldDrawing.floorArray && !WorldDrawing.wallArray) return false;
    if (GameWorld.Cells.empty()) return false;

    bool drawn = false;
    if (Large.Ready(LargeSide)) {
        ClearOpaqueBlack(LargeSide);
        DrawProperty();
        // Shrinking eight times over: let the smaller copies of the picture
        // do the averaging, or thin walls would flicker in and out of the
        // slot.
        glBindTexture(GL_TEXTURE_2D, Large.texture);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        if (Small.Ready(SavePictureSide)) {
            ClearOpaqueBlack(SavePictureSide);
            DrawShrunk(Large.texture);
            rgba = Small.Read();
            drawn = rgba.size() == SavePictureBytes;
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, GLsizei(ViewportWidth), GLsizei(ViewportHeight));
    ForgetDrawBindings();
    return drawn;
}

bool PrepareSavePictureTargets() {
    static int step = 0;
    switch (step) {
        case 0:
            if (Large.Ready(LargeSide)) ClearOpaqueBlack(LargeSide);
            break;
        case 1:
            // The smaller copies get their storage the first time they are
            // made.
            if (Large.texture) {
                glBindTexture(GL_TEXTURE_2D, Large.texture);
                glGenerateMipmap(GL_TEXTURE_2D);
            }
            break;
        case 2:
            if (Small.Ready(SavePictureSide)) ClearOpaqueBlack(SavePictureSide);
            break;
        default:
            return true;
    }
    ++step;
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, GLsizei(ViewportWidth), GLsizei(ViewportHeight));
    ForgetDrawBindings();
    return step > 2;
}

std::vector<unsigned char> ReadFullSizeSavePicture() {
    if (Large.framebuffer == 0) return {};
    std::vector<unsigned char> bytes = Large.Read();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return bytes;
}

void InstallSavePictureDrawing() { SetSavePictureDrawer(DrawSavePicture); }
