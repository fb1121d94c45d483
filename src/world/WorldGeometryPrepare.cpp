#include <GL/glew.h>

#include "app/View.h"
#include "data/DoorType.h"
#include "render/DrawHelpers.h"
#include "world/Doors.h"
#include "world/QuadStreamDraw.h"
#include "world/World.h"
#include "world/WorldDraw.h"
#include "world/WorldDrawState.h"

WorldDrawState WorldDrawing;

namespace {
void ForgetDoorQuad(Door& door) { WorldDrawing.doorQuads.erase(&door); }

void BuildGridBuffers() {
    WorldDrawState& w = WorldDrawing;
    const int W = GameWorld.Width, H = GameWorld.Height;
    std::vector<float> floor = BuildFloorVertices(W, H);
    std::vector<float> diamonds = BuildFloorDiamondVertices(W, H);
    std::vector<float> walls = BuildWallVertices(W, H);
    UploadTexturedVertices(w.floorArray, w.floorBuffer, floor.data(), floor.size());
    UploadTexturedVertices(w.diamondArray, w.diamondBuffer, diamonds.data(), diamonds.size());
    UploadTexturedVertices(w.wallArray, w.wallBuffer, walls.data(), walls.size());
    w.gridWidth = W;
    w.gridHeight = H;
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
    WorldDrawing.doorQuads[&door] = AddFrameQuad(halves.vertices, 8);
}
}  // namespace

int DoorQuadFirst(const Door& door) {
    if (WorldDrawing.doorQuadGeneration != FrameQuadGeneration()) return -1;
    auto it = WorldDrawing.doorQuads.find(&door);
    return it == WorldDrawing.doorQuads.end() ? -1 : it->second;
}

const ViewSquare& CurrentViewSquare() { return WorldDrawing.square; }
const VisibleRuns& CurrentVisibleRuns() { return WorldDrawing.runs; }

void UpdateWorldGeometry() {
    // This frame's moving quads start from an empty stream.
    BeginFrameQuads();
    UpdateDoorPreview();
    WorldDrawState& w = WorldDrawing;
    w.square = ViewSquareFor(CameraX, CameraY, CameraZoom);
    CollectVisibleRuns(w.square, w.runs);
    if (!w.floorArray || w.gridWidth != GameWorld.Width || w.gridHeight != GameWorld.Height) BuildGridBuffers();
    GameWorld.GeometryDirty = false;
}

void PrepareDoorQuads() {
    SetDoorReleaseHook(ForgetDoorQuad);
    WorldDrawing.doorQuads.clear();
    WorldDrawing.doorQuadGeneration = FrameQuadGeneration();
    for (Door* door : AllDoors) AddDoorQuad(*door);
    if (PreviewDoor) AddDoorQuad(*PreviewDoor);
}
