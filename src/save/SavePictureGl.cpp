#include "save/SavePictureGl.h"

#include <GL/glew.h>

#include <algorithm>
#include <vector>

#include "app/FrameStats.h"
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

// One draw of the property: ranges of one vertex array in one picture.
struct PropertyDraw {
    unsigned vertexArray = 0, picture = 0;
    std::vector<int> firsts, counts;
    bool operator==(const PropertyDraw&) const = default;
};

// Everything the property's picture is drawn from, in order. The grid's
// buffers are named by how often they were built: their vertices only
// change when they are built again. Picture names stand for one picture
// for good (tile pictures stay loaded until the game ends), so two equal
// lists draw the same picture.
struct PropertyDraws {
    int width = 0, height = 0;
    int gridBuilds = -1, wallBuilds = -1;
    std::vector<PropertyDraw> draws;
    size_t vertices = 0;
    bool operator==(const PropertyDraws&) const = default;
};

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

    void MoveInto(unsigned vertexArray, PropertyDraws& out) {
        for (size_t k = 0; k < pictures.size(); ++k) {
            for (int c : counts[k]) out.vertices += size_t(c);
            out.draws.push_back({vertexArray, pictures[k], std::move(firsts[k]), std::move(counts[k])});
        }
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
PropertyDraws ListPropertyDraws() {
    PropertyDraws out;
    const int W = GameWorld.Width, H = GameWorld.Height;
    out.width = W;
    out.height = H;
    out.gridBuilds = WorldDrawing.gridBuilds;
    out.wallBuilds = WorldDrawing.wallBuilds;
    PictureRanges batch;
    if (WorldDrawing.floorArray) {
        for (int d = 0; d <= W + H - 2; ++d) {
            for (int row = std::max(0, d - (W - 1)); row <= std::min(H - 1, d); ++row) {
                const int i = row * W + (d - row);
                if (const TileType* tile = FindTileType(CellRef(i).Tile))
                    batch.Add(FloorPicture(*tile, i, W), i * FloorVerticesPerCell, FloorVerticesPerCell);
            }
            batch.MoveInto(WorldDrawing.floorArray, out);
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
            batch.MoveInto(WorldDrawing.wallArray, out);
        }
    }
    return out;
}

// Draws [from, to) of the list onto the large picture, which is bound.
// Drawn in pieces over several passes or at once, the same draws in the
// same order give the same picture.
void DrawPropertyDraws(const PropertyDraws& list, size_t from, size_t to) {
    glViewport(0, 0, LargeSide, LargeSide);
    UseNormalFastOverlayA();
    BeginCollectingDraws();
    for (size_t k = from; k < to && k < list.draws.size(); ++k) {
        const PropertyDraw& d = list.draws[k];
        DrawStaticTriangleRanges(d.picture, d.vertexArray, d.firsts.data(), d.counts.data(), int(d.firsts.size()));
    }
    EndCollectingDraws();
}

// What the large picture shows: Complete when it holds the whole of it;
// otherwise Ahead is being drawn onto it a piece a pass, up to AheadNext.
PropertyDraws Complete, Ahead;
bool LargeIsComplete = false;
size_t AheadNext = 0;

// The world as the drawing ahead last saw it, and for how many passes it
// has stayed so: a player laying floors changes it pass after pass, and
// drawing the picture between two strokes would be thrown away.
struct SeenWorld {
    uint32_t edits = 0;
    int gridBuilds = -1, wallBuilds = -1, width = 0, height = 0;
    bool operator==(const SeenWorld&) const = default;
};
SeenWorld Seen;
int SteadyPasses = 0;
constexpr int PassesBeforeDrawingAhead = 30;
// A piece is about a sixteenth of the picture's vertices: the whole of it
// costs a save 50-80 ms on the software renderer, a piece a few.
constexpr size_t PiecesOfThePicture = 16;

void BackToTheWindow() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, GLsizei(ViewportWidth), GLsizei(ViewportHeight));
    ForgetDrawBindings();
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
        PropertyDraws now = ListPropertyDraws();
        if (LargeIsComplete && now == Complete) {
            // drawn ahead, or by the last save, and nothing has changed since
        } else if (AheadNext > 0 && now == Ahead) {
            DrawPropertyDraws(Ahead, AheadNext, Ahead.draws.size());
            Complete = std::move(Ahead);
        } else {
            ClearOpaqueBlack(LargeSide);
            DrawPropertyDraws(now, 0, now.draws.size());
            Complete = std::move(now);
        }
        LargeIsComplete = true;
        Ahead = {};
        AheadNext = 0;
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

    BackToTheWindow();
    return drawn;
}

bool DrawSavePictureAhead() {
    if (!WorldDrawing.floorArray && !WorldDrawing.wallArray) return false;
    if (GameWorld.Cells.empty() || Large.framebuffer == 0) return false;
    const SeenWorld seen{WorldDrawing.editsSeen, WorldDrawing.gridBuilds, WorldDrawing.wallBuilds, GameWorld.Width,
                         GameWorld.Height};
    if (!(seen == Seen)) {
        Seen = seen;
        SteadyPasses = 0;
        if (AheadNext > 0) {
            // half drawn for a world that is no more
            Ahead = {};
            AheadNext = 0;
        }
        return false;
    }
    if (SteadyPasses < PassesBeforeDrawingAhead) {
        ++SteadyPasses;
        return false;
    }
    if (SteadyPasses == PassesBeforeDrawingAhead) {
        // Once a steady stretch: is the kept picture still the world's?
        ++SteadyPasses;
        PropertyDraws now = ListPropertyDraws();
        if (LargeIsComplete && now == Complete) return false;
        Ahead = std::move(now);
        AheadNext = 0;
        return false;
    }
    if (Ahead.draws.empty() || AheadNext >= Ahead.draws.size()) return false;

    if (!Large.Ready(LargeSide)) return false;
    if (AheadNext == 0) {
        ClearOpaqueBlack(LargeSide);
        LargeIsComplete = false;
        Complete = {};
    }
    const size_t share = Ahead.vertices / PiecesOfThePicture + 1;
    size_t end = AheadNext, vertices = 0;
    while (end < Ahead.draws.size() && vertices < share) {
        for (int c : Ahead.draws[end].counts) vertices += size_t(c);
        ++end;
    }
    DrawPropertyDraws(Ahead, AheadNext, end);
    AheadNext = end;
    if (AheadNext == Ahead.draws.size()) {
        Complete = std::move(Ahead);
        Ahead = {};
        AheadNext = 0;
        LargeIsComplete = true;
    }
    BackToTheWindow();
    NoteFrameEvent(FrameEventSavePictureAhead);
    return true;
}

bool SavePictureDrawnAhead() { return LargeIsComplete && ListPropertyDraws() == Complete; }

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
