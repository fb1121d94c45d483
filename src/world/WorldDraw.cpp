#include "world/WorldDraw.h"

#include <GL/glew.h>

#include <algorithm>

#include "app/Commands.h"
#include "app/LoopState.h"
#include "data/DataCatalogue.h"
#include "haunting/Ghost.h"
#include "haunting/Placement.h"
#include "render/Matrices.h"
#include "render/Shaders.h"
#include "sprites/PlacementPreview.h"
#include "sprites/SpriteDraw.h"
#include "world/Doors.h"
#include "world/Props.h"
#include "world/QuadStreamDraw.h"
#include "world/TilePlacement.h"
#include "world/WorldDrawOptions.h"
#include "world/WorldDrawState.h"

namespace {

const Rgba CarriedFootprintColour{0.9411765f, 0.9411765f, 0.08235294f, 0.0f};
const Rgba PropUnderToolColour{0.4392157f, 0.8392157f, 0.8627451f, 1.0f};
// The floor pictures are 256 pixels across: the outline of a carried
// prop's footprint is measured against that.
constexpr float FloorPictureWidth = 256.0f;

int Width() { return GameWorld.Width; }
int Height() { return GameWorld.Height; }
bool InGrid(int col, int row) { return col >= 0 && row >= 0 && col < Width() && row < Height(); }
int IndexOf(int col, int row) { return row * Width() + col; }

bool FloorVisible(int cellIndex) {
    const WorldPoint c = CellCentreOf(cellIndex);
    return IsWorldRectVisible(c.x - 10.0, c.y - CellStepY, c.x + 10.0, c.y + CellStepY);
}

// The walls and doors standing on a cell's two edges reach no further
// than this around its centre (a wall is 10 units wide and 25 high, a
// door a little smaller); the margin leaves room for larger door pictures.
bool EdgesVisible(int cellIndex) {
    const WorldPoint c = CellCentreOf(cellIndex);
    return IsWorldRectVisible(c.x - 24.0, c.y - 12.0, c.x + 24.0, c.y + 36.0);
}

// Draws the floors of cells first ... last (one grid row) with the tile's
// pictures: one call for a plain floor, cell by cell for a checkered one.
// The ground itself comes from the diamonds, everything drawn over it
// (which may glow past the picture's edge) from the rectangles.
void DrawFloorRun(const TileType& tile, int first, int last, bool diamonds = false) {
    const unsigned array = diamonds ? WorldDrawing.diamondArray : WorldDrawing.floorArray;
    if (tile.HasChecker) {
        for (int i = first; i <= last; ++i)
            DrawStaticTriangles(FloorPicture(tile, i, Width()), array, i * FloorVerticesPerCell, FloorVerticesPerCell);
        return;
    }
    DrawStaticTriangles(tile.FloorTexture, array, first * FloorVerticesPerCell,
                        (last - first + 1) * FloorVerticesPerCell);
}

// The visible part of a run along a grid row: the cells on screen along a
// row are always one unbroken stretch.
bool TrimToScreen(CellRun& run) {
    while (run.first <= run.last && !FloorVisible(run.first)) ++run.first;
    while (run.last >= run.first && !FloorVisible(run.last)) --run.last;
    return run.first <= run.last;
}

void DrawFloors() {
    UseNormalFastWorld();
    for (const auto& [tileIndex, runs] : WorldDrawing.runs) {
        const TileType* tile = FindTileType(tileIndex);
        if (tile == nullptr) continue;
        for (CellRun run : runs)
            if (TrimToScreen(run)) DrawFloorRun(*tile, run.first, run.last, true);
    }
}

// House floors the outside cannot reach: the player sees at once that a
// room has no way in.
void DrawClosedRooms() {
    UseSelectWorld(true);
    for (const auto& [tileIndex, runs] : WorldDrawing.runs) {
        if (tileIndex <= 2) continue;
        const TileType* tile = FindTileType(tileIndex);
        if (tile == nullptr) continue;
        for (CellRun run : runs) {
            if (!TrimToScreen(run)) continue;
            int start = -1;
            for (int i = run.first; i <= run.last + 1; ++i) {
                const bool closed = i <= run.last && !CellRef(i).Reachable;
                if (closed && start < 0) start = i;
                if (!closed && start >= 0) {
                    DrawFloorRun(*tile, start, i - 1);
                    start = -1;
                }
            }
        }
    }
}

void DrawTileDrag() {
    if (DragStart < 0 || DragEnd < 0 || !IsCellIndex(DragStart) || !IsCellIndex(DragEnd)) return;
    const TileType* tile = FindTileType(SelectedTile);
    if (tile == nullptr) return;
    UseSelectWorld(PreviewInvalid);
    const int W = Width();
    const int col0 = std::min(DragStart % W, DragEnd % W), col1 = std::max(DragStart % W, DragEnd % W);
    const int row0 = std::min(DragStart / W, DragEnd / W), row1 = std::max(DragStart / W, DragEnd / W);
    for (int row = row0; row <= row1; ++row) {
        CellRun run{IndexOf(col0, row), IndexOf(col1, row)};
        if (TrimToScreen(run)) DrawFloorRun(*tile, run.first, run.last);
    }
}

void DrawTileHover() {
    UseNormalFastWorld();
    if (ScreenMode != ModeTile || DragStart >= 0 || !IsCellIndex(HoverCell)) return;
    DrawCellAsSelected(HoverCell);
}

void DrawMarkedCells() {
    UseSelectWorld(true);
    const TileType* ground = FindTileType(0);
    if (ground == nullptr) return;
    for (int cell : MarkedCells)
        if (IsCellIndex(cell) && FloorVisible(cell))
            DrawStaticTriangles(FloorPicture(*ground, cell, Width()), WorldDrawing.floorArray,
                                cell * FloorVerticesPerCell, FloorVerticesPerCell);
}

void DrawFloorIfSeen(int cell) {
    if (IsCellIndex(cell) && FloorVisible(cell)) DrawCellFloor(cell);
}

void DrawGhostPathAndReach() {
    UseSelectWorld(true);
    if (Ghost)
        for (const PathNode& node : Ghost->path) DrawFloorIfSeen(node.cell);
    for (int cell : HighlightedCells) DrawFloorIfSeen(cell);
}

void DrawPropFootprints() {
    if (PlacementPreview && PlacementPreview->IsProp() && IsCellIndex(PreviewCell)) {
        UseSelectWorld(!PlacementPreviewFits);
        const Footprint f = FootprintOf(PlacementPreview->type->PlacementType);
        const int col = PreviewCell % Width(), row = PreviewCell / Width();
        for (int dr = 0; dr < f.rows; ++dr)
            for (int dc = 0; dc < f.columns; ++dc)
                if (InGrid(col + dc, row + dr)) DrawFloorIfSeen(IndexOf(col + dc, row + dr));
    }
    if (CarryingProp && SelectedProp != nullptr) {
        UseHighlightColorWorld(CarriedFootprintColour, FloorPictureWidth);
        for (int cell : SelectedProp->markedTiles) DrawFloorIfSeen(cell);
    }
}

void DrawDeveloperPath() {
    UseSelectWorld(false);
    for (int cell : DeveloperPathCells)
        if (IsCellIndex(cell) && FloorVisible(cell)) DrawCellAsSelected(cell);
}

// The columns and rows of the square, back to front: from c0 + R down to
// c0 - R + 1, rows the same way; only those on the grid.
struct SquareWalk {
    int colHigh, colLow, rowHigh, rowLow;
};
SquareWalk Walk() {
    const ViewSquare& s = WorldDrawing.square;
    return {std::min(s.c0 + s.radius, Width() - 1), std::max(s.c0 - s.radius + 1, 0),
            std::min(s.r0 + s.radius, Height() - 1), std::max(s.r0 - s.radius + 1, 0)};
}

void DrawShadows() {
    UseShadowWorld(1.0f);
    const SquareWalk w = Walk();
    for (int i = w.colHigh; i >= w.colLow; --i)
        for (int j = w.rowHigh; j >= w.rowLow; --j)
            for (Sprite* s : CellRef(IndexOf(i, j)).Sprites)
                if (s->IsPerson() || s->IsTree()) DrawShadow(*s);
}

// Walls are half see-through while floors are laid, and always with the
// wall transparency option or the developer toggle.
void UseWallProgram() {
    if (ScreenMode == ModeTile || DeveloperToggle || WallTransparency) UseHalfAlphaWorld();
    else UseNormalFastWorld();
}

bool DoorPreviewOn(int cell, int hoverKind) {
    return cell == HoverCell && DoorHoverKind == hoverKind && ScreenMode == ModeDoor && SelectedDoorType != nullptr &&
           PreviewDoor != nullptr;
}

bool DoorHovered(int cell, int hoverKind) { return cell == HoverCell && DoorHoverKind == hoverKind; }

// A wall whose tile type has no picture for it is left out, as a missing
// picture is everywhere else, rather than drawn as a black slab.
void DrawWallQuad(int cell, int vertexOffset, int tileIndex, bool rowWall) {
    const TileType* tile = FindTileType(tileIndex);
    const unsigned texture = tile == nullptr ? 0 : (rowWall ? tile->LeftWallTexture : tile->RightWallTexture);
    if (texture == 0) return;
    DrawStaticTriangles(texture, WorldDrawing.wallArray, cell * WallVerticesPerCell + vertexOffset, 6);
}

// What stands on the RowWall edge below cell (i, j), between it and cell
// b = (i, j + 1): the far half of an open door in (i, j)'s own top edge,
// the near half (or all) of the door in b's top edge, or b's wall. The
// wall stencil draws the same shapes without colour (mask true), so doors
// hide what stands behind them as walls do.
void DrawRowEdge(int i, int j, bool mask) {
    const int a = IndexOf(i, j);
    const Cell& ca = CellRef(a);
    if (ca.RowDoor != nullptr && a > Width()) {
        const bool lit = !mask && DoorHovered(a, HoverRowDoor);
        if (!mask) lit ? UseSelectWorld(true) : UseWallProgram();
        DrawDoorSecondHalf(*ca.RowDoor);
    }
    if (j + 1 >= Height()) return;
    const int b = IndexOf(i, j + 1);
    const Cell& cb = CellRef(b);
    if (DoorPreviewOn(b, HoverRowWall)) {
        if (!mask) UseSelectWorld(false);
        DrawDoor(*PreviewDoor);
        return;
    }
    if (cb.RowDoor != nullptr) {
        const bool lit = !mask && DoorHovered(b, HoverRowDoor);
        if (!mask) lit ? UseSelectWorld(true) : UseWallProgram();
        DrawDoorFirstHalf(*cb.RowDoor);
    }
    if (cb.RowWall) {
        if (!mask) UseWallProgram();
        DrawWallQuad(b, 0, cb.RowWallTexture, true);
    }
}

bool RowEdgeVisible(int i, int j) {
    return EdgesVisible(IndexOf(i, j)) || (j + 1 < Height() && EdgesVisible(IndexOf(i, j + 1)));
}

bool RowEdgeHasSomething(int i, int j) {
    const int a = IndexOf(i, j);
    if (CellRef(a).RowDoor != nullptr && a > Width()) return true;
    if (j + 1 >= Height()) return false;
    const int b = IndexOf(i, j + 1);
    const Cell& cb = CellRef(b);
    return cb.RowWall || cb.RowDoor != nullptr || DoorPreviewOn(b, HoverRowWall);
}

// The ColWall edge right of cell (i, k): the wall or door in the left edge
// of cell (i + 1, k).
void DrawColEdge(int i, int k) {
    if (i + 1 >= Width()) return;
    const int c = IndexOf(i + 1, k);
    const Cell& cell = CellRef(c);
    if (!cell.ColWall && cell.ColDoor == nullptr && !DoorPreviewOn(c, HoverColWall)) return;
    if (!EdgesVisible(c)) return;
    if (DoorPreviewOn(c, HoverColWall)) {
        UseSelectWorld(false);
        DrawDoor(*PreviewDoor);
        return;
    }
    if (cell.ColDoor != nullptr && DoorHovered(c, HoverColDoor)) {
        UseSelectWorld(true);
        DrawDoor(*cell.ColDoor);
        return;
    }
    UseWallProgram();
    if (cell.ColDoor != nullptr) DrawDoor(*cell.ColDoor);
    if (cell.ColWall) DrawWallQuad(c, ColWallVertexOffset, cell.ColWallTexture, false);
}

// Stage 1011: every RowWall (and door in one) leaves its row's rank within
// its column in the stencil, counting from the back; a sprite of a row
// further back is not drawn where a wall of a row in front covers it.
void DrawWallStencil() {
    UseNormalFastWorld();
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    const SquareWalk w = Walk();
    for (int i = w.colHigh; i >= w.colLow; --i) {
        int layer = 0;
        for (int j = w.rowHigh; j >= w.rowLow; --j, ++layer) {
            if (!RowEdgeHasSomething(i, j) || !RowEdgeVisible(i, j)) continue;
            glStencilFunc(GL_GEQUAL, layer, 0xFF);
            DrawRowEdge(i, j, true);
        }
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
}

void DrawCellSprites(int cell) {
    if (cell == GhostDrawCell && Ghost && Ghost->type != nullptr) {
        UseNormalFastWorld();
        DrawSprite(*Ghost);
    }
    for (Sprite* s : CellRef(cell).Sprites) {
        const SpriteType* t = s->type;
        if (t == nullptr) continue;
        const bool inReach = s->highlighted || (s->IsPerson() && HighlightedCells.count(cell) != 0);
        if (inReach && s->IsPerson()) {
            UseHighlightColorWorld(HealthColour(s->health, t->Health), t->Atlas.AtlasWidth);
        } else if ((ScreenMode == ModeProp && s->IsStaticProp() && !s->IsTree()) ||
                   (ScreenMode == ModeScareTrap && s->IsTrap())) {
            UseHighlightColorWorld(PropUnderToolColour, t->Atlas.AtlasWidth);
        } else {
            UseNormalFastWorld();
        }
        DrawSprite(*s);
        UseNormalFastWorld();
    }
}

bool CellHasDrawing(int cell) {
    return !CellRef(cell).Sprites.empty() || (cell == GhostDrawCell && Ghost) ||
           (cell == PreviewCell && PlacementPreview);
}

// Stage 1012, one column: first the ColWalls on its right, then row by row
// from the back: the RowWall edge, the sprites of the cell masked by the
// walls in front of them, the placement preview.
void DrawColumn(int i, const SquareWalk& w) {
    for (int k = w.rowHigh; k >= w.rowLow; --k) DrawColEdge(i, k);
    int layer = 0;
    for (int j = w.rowHigh; j >= w.rowLow; --j, ++layer) {
        const int cell = IndexOf(i, j);
        if (RowEdgeHasSomething(i, j) && RowEdgeVisible(i, j))
            DrawRowEdge(i, j, false);
        if (!CellHasDrawing(cell)) continue;
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_GEQUAL, layer, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        DrawCellSprites(cell);
        if (cell == PreviewCell) {
            if (ScreenMode == ModeTile || DeveloperToggle) UseHalfAlphaWorld();
            else UseNormalFastWorld();
            if (PlacementPreview && PlacementPreviewFits) DrawSprite(*PlacementPreview);
        }
        glDisable(GL_STENCIL_TEST);
    }
}

void DrawWallsDoorsAndSprites() {
    const SquareWalk w = Walk();
    for (int i = w.colHigh; i >= w.colLow; --i) DrawColumn(i, w);
}

void DrawGhostOverlay() {
    if (ScreenMode == ModeProp || ScreenMode == ModeScareTrap) return;
    if (ScreenMode == ModeGhost) DrawHostileOverlay();
    if (Ghost && Ghost->type != nullptr) {
        UseHalfAlphaWorld();
        DrawSprite(*Ghost);
    }
}

}  // namespace

void DrawCellFloor(int cellIndex) {
    if (!IsCellIndex(cellIndex)) return;
    const TileType* tile = FindTileType(CellRef(cellIndex).Tile);
    if (tile == nullptr) return;
    DrawStaticTriangles(FloorPicture(*tile, cellIndex, Width()), WorldDrawing.floorArray,
                        cellIndex * FloorVerticesPerCell, FloorVerticesPerCell);
}

void DrawCellAsSelected(int cellIndex) {
    if (!IsCellIndex(cellIndex)) return;
    const TileType* tile = FindTileType(SelectedTile);
    if (tile == nullptr) return;
    DrawStaticTriangles(FloorPicture(*tile, cellIndex, Width()), WorldDrawing.floorArray,
                        cellIndex * FloorVerticesPerCell, FloorVerticesPerCell);
}

void DrawWorld() {
    if (!WorldDrawing.floorArray || GameWorld.Cells.empty()) return;
    ForgetDrawBindings();
    DiagStep = 1001;
    DrawFloors();
    DiagStep = 1002;
    DrawClosedRooms();
    DiagStep = 1004;
    DrawTileDrag();
    DiagStep = 1005;
    DrawTileHover();
    DiagStep = 1006;
    DrawMarkedCells();
    DiagStep = 1007;
    DrawGhostPathAndReach();
    DiagStep = 1008;
    DrawPropFootprints();
    DiagStep = 1009;
    DrawDeveloperPath();
    DiagStep = 1010;
    DrawShadows();
    DiagStep = 1011;
    DrawWallStencil();
    DiagStep = 1012;
    DrawWallsDoorsAndSprites();
    DiagStep = 1013;
    DrawGhostOverlay();
    UseSelectWorld(false);
    ForgetDrawBindings();
}
