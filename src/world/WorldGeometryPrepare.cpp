#include <GL/glew.h>

#include <vector>

#include "app/View.h"
#include "data/DataCatalogue.h"
#include "data/DoorType.h"
#include "data/TileType.h"
#include "render/DrawHelpers.h"
#include "world/Doors.h"
#include "world/QuadStreamDraw.h"
#include "world/World.h"
#include "world/WorldDraw.h"
#include "world/WorldDrawState.h"

WorldDrawState WorldDrawing;

namespace {
void ForgetDoorQuad(Door& door) { WorldDrawing.doorQuads.erase(&door); }

// The grid's buffers now hold a width x height grid; the walls are built
// again for it.
void NoteGridBuilt(int width, int height) {
    WorldDrawState& w = WorldDrawing;
    w.gridWidth = width;
    w.gridHeight = height;
    ++w.gridBuilds;
    w.wallPictures = {};
    w.wallArrayBuilt = false;
}

void BuildGridBuffers() {
    WorldDrawState& w = WorldDrawing;
    const int W = GameWorld.Width, H = GameWorld.Height;
    std::vector<float> floor = BuildFloorVertices(W, H);
    std::vector<float> diamonds = BuildFloorDiamondVertices(W, H);
    UploadTexturedVertices(w.floorArray, w.floorBuffer, floor.data(), floor.size());
    UploadTexturedVertices(w.diamondArray, w.diamondBuffer, diamonds.data(), diamonds.size());
    NoteGridBuilt(W, H);
    ForgetDrawBindings();
}

// Every wall picture of the loaded tile types: those of RowWalls, then
// those of ColWalls.
WallPictureSet WallPictures() {
    WallPictureSet set;
    for (const auto& entry : Catalogue.TileTypes) {
        if (!entry.second) continue;
        if (entry.second->LeftWallTexture) set.first.push_back(entry.second->LeftWallTexture);
        if (entry.second->RightWallTexture) set.second.push_back(entry.second->RightWallTexture);
    }
    return set;
}

// The band of a loaded picture: from the alpha bytes kept as it was read,
// or else read back from the texture (a driver that draws nothing, as
// Mesa's no-op one, reads back nothing, and would leave no wall standing).
WallBand PictureBand(unsigned texture, double slope) {
    for (const auto& entry : Catalogue.TileTypes) {
        if (!entry.second) continue;
        const TileType& tile = *entry.second;
        const PictureAlpha* alpha = texture == tile.LeftWallTexture    ? &tile.LeftWallAlpha
                                    : texture == tile.RightWallTexture ? &tile.RightWallAlpha
                                                                       : nullptr;
        if (alpha != nullptr && !alpha->alpha.empty()) return VisibleBand(*alpha, slope);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    WallBand whole;
    whole.slope = slope;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return whole;
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return VisibleBand(rgba.data(), width, height, slope);
}

// The band that holds what every one of the pictures shows.
WallBand BandOfPictures(const std::vector<unsigned>& pictures, double slope) {
    WallBand band = EmptyBand(slope);
    for (unsigned texture : pictures) band = JoinBands(band, PictureBand(texture, slope));
    return band;
}

// The walls are cut to what their pictures can show, so they are built
// again whenever the set of wall pictures changes (as tile types load, or
// mods come and go). A texture name stands for one picture for good: wall
// pictures, a mod's included, stay loaded until the game ends.
void BuildWallBuffer() {
    WorldDrawState& w = WorldDrawing;
    WallPictureSet pictures = WallPictures();
    if (w.wallArrayBuilt && pictures == w.wallPictures) return;
    const WallBand rowBand = BandOfPictures(pictures.first, RowWallSlope());
    const WallBand colBand = BandOfPictures(pictures.second, ColWallSlope());
    w.wallVertices = BuildWallVertices(w.gridWidth, w.gridHeight, rowBand, colBand);
    UploadTexturedVertices(w.wallArray, w.wallBuffer, w.wallVertices.data(), w.wallVertices.size());
    NoteStaticVertices(w.wallArray, &w.wallVertices);
    w.wallPictures = std::move(pictures);
    w.rowWallBand = rowBand;
    w.colWallBand = colBand;
    w.wallArrayBuilt = true;
    ++w.wallBuilds;
    ForgetDrawBindings();
}

void AddDoorQuad(Door& door) {
    if (door.Type == nullptr || !door.Type->Animates || !IsCellIndex(door.Cell)) return;
    const DoorType& t = *door.Type;
    door.Texture = t.Texture;
    const WorldPoint centre = CellCentreOf(door.Cell);
    const bool rowEdge = door.Edge == DoorOnRowEdge;
    const double ox = rowEdge ? t.SludgeX_R : t.SludgeX_L;
    const double oy = rowEdge ? t.SludgeY_R : t.SludgeY_L;
    const DoorHalves halves = SplitDoorQuad(FrameQuad(t, door.Frame), centre.x, centre.y, ox, oy);
    WorldDrawing.doorQuads[&door] = {AddFrameQuad(halves.vertices, 8), FrameQuadGeneration()};
}
}  // namespace

int DoorQuadFirst(const Door& door) {
    auto it = WorldDrawing.doorQuads.find(&door);
    return it == WorldDrawing.doorQuads.end() || it->second.generation != FrameQuadGeneration() ? -1 : it->second.first;
}

const ViewSquare& CurrentViewSquare() { return WorldDrawing.square; }
const VisibleRuns& CurrentVisibleRuns() { return WorldDrawing.runs; }

bool PrepareWorldBuffersAhead(int width, int height) {
    WorldDrawState& w = WorldDrawing;
    static bool floorsAhead = false;  // the floors are up; the diamonds come next
    if (!w.floorArray || w.gridWidth != width || w.gridHeight != height) {
        if (!floorsAhead || !w.floorArray) {
            std::vector<float> floor = BuildFloorVertices(width, height);
            UploadTexturedVertices(w.floorArray, w.floorBuffer, floor.data(), floor.size());
            // Until the diamonds are up the grid counts as not built, so a
            // game begun in between builds the whole of it as before.
            w.gridWidth = w.gridHeight = 0;
            floorsAhead = true;
        } else {
            std::vector<float> diamonds = BuildFloorDiamondVertices(width, height);
            UploadTexturedVertices(w.diamondArray, w.diamondBuffer, diamonds.data(), diamonds.size());
            NoteGridBuilt(width, height);
            floorsAhead = false;
        }
        glBindVertexArray(0);
        ForgetDrawBindings();
        return false;
    }
    BuildWallBuffer();
    glBindVertexArray(0);
    return true;
}

void UpdateWorldGeometry() {
    // This frame's moving quads start from an empty stream.
    BeginFrameQuads();
    UpdateDoorPreview();
    WorldDrawState& w = WorldDrawing;
    w.square = ViewSquareFor(CameraX, CameraY, CameraZoom);
    CollectVisibleRuns(w.square, w.runs);
    if (!w.floorArray || w.gridWidth != GameWorld.Width || w.gridHeight != GameWorld.Height) BuildGridBuffers();
    BuildWallBuffer();
    if (GameWorld.GeometryDirty) ++w.editsSeen;
    GameWorld.GeometryDirty = false;
    PrepareBuildCues();
}

void PrepareDoorQuads() {
    SetDoorReleaseHook(ForgetDoorQuad);
    for (Door* door : AllDoors) AddDoorQuad(*door);
    if (PreviewDoor) AddDoorQuad(*PreviewDoor);
}
