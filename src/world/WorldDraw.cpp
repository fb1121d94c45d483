#include "world/WorldDraw.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "app/Commands.h"
#include "app/LoopState.h"
#include "data/DataCatalogue.h"
#include "haunting/Ghost.h"
#include "haunting/Placement.h"
#include "render/DrawHelpers.h"
#include "render/Matrices.h"
#include "render/Shaders.h"
#include "sprites/PlacementPreview.h"
#include "sprites/SpriteCells.h"
#include "sprites/SpriteDraw.h"
#include "text/TextMesh.h"
#include "world/BoxClip.h"
#include "world/Doors.h"
#include "world/FloorLayer.h"
#include "world/FloorTrim.h"
#include "world/MaskedBoxes.h"
#include "world/Props.h"
#include "world/QuadStreamDraw.h"
#include "world/RowEdge.h"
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
bool EdgesVisible(const ViewEdges& view, int col, int row) {
    const WorldPoint c = CellCentre(col, row);
    return ReachesInto(view, c.x - 24.0, c.y - 12.0, c.x + 24.0, c.y + 36.0);
}

// The floor cells of one tile type to be drawn, gathered by picture so
// that a whole stage of them costs two draw calls: a checkered floor
// alternates its two pictures cell by cell, a plain one is drawn in runs.
// The ground itself comes from the diamonds, everything drawn over it
// (which may glow past the picture's edge) from the rectangles.
struct FloorBatch {
    std::vector<int> firsts[2], counts[2];  // [0] checker picture, [1] floor picture

    void AddRun(const TileType& tile, int first, int last) {
        if (!tile.HasChecker) {
            Add(1, first, last - first + 1);
            return;
        }
        for (int i = first; i <= last; ++i) Add(ShowsChecker(tile, i, Width()) ? 0 : 1, i, 1);
    }

    void Draw(const TileType& tile) {
        const unsigned pictures[2] = {tile.CheckerTexture, tile.FloorTexture};
        for (int k = 0; k < 2; ++k) {
            DrawStaticTriangleRanges(pictures[k], WorldDrawing.floorArray, firsts[k].data(), counts[k].data(),
                                     int(firsts[k].size()));
            firsts[k].clear();
            counts[k].clear();
        }
    }

    // The ground goes through the floor layer, which may copy it from the
    // last frame instead of drawing it.
    void Gather(const TileType& tile) {
        const unsigned pictures[2] = {tile.CheckerTexture, tile.FloorTexture};
        for (int k = 0; k < 2; ++k) {
            AddFloorRanges(pictures[k], WorldDrawing.diamondArray, firsts[k].data(), counts[k].data(),
                           int(firsts[k].size()));
            firsts[k].clear();
            counts[k].clear();
        }
    }

private:
    void Add(int picture, int cell, int cells) {
        firsts[picture].push_back(cell * FloorVerticesPerCell);
        counts[picture].push_back(cells * FloorVerticesPerCell);
    }
};

FloorBatch Batch;

// The visible part of a run along a grid row: the cells on screen along a
// row are always one unbroken stretch.
bool TrimToScreen(CellRun& run) { return TrimRunToView(CurrentViewEdges(), Width(), run); }

// The floor runs of each tile type cut to the screen, kept from the
// floors for the closed rooms drawn over them in the same frame: the view
// has not moved in between, so the cut would come out the same.
struct TrimmedRuns {
    int tileIndex;
    const TileType* tile;
    std::vector<CellRun> runs;
};
std::vector<TrimmedRuns> OnScreenRuns;

void DrawFloors() {
    SelectNormalFast();
    BeginFloorLayer();
    size_t kept = 0;
    for (const auto& [tileIndex, runs] : WorldDrawing.runs) {
        const TileType* tile = FindTileType(tileIndex);
        if (tile == nullptr) continue;
        if (kept == OnScreenRuns.size()) OnScreenRuns.emplace_back();
        TrimmedRuns& trimmed = OnScreenRuns[kept++];
        trimmed.tileIndex = tileIndex;
        trimmed.tile = tile;
        trimmed.runs.clear();
        for (CellRun run : runs)
            if (TrimToScreen(run)) {
                Batch.AddRun(*tile, run.first, run.last);
                trimmed.runs.push_back(run);
            }
        Batch.Gather(*tile);
    }
    OnScreenRuns.resize(kept);
    // Where the floors fill the whole view the backdrop would be painted
    // over entirely: a whole screen of pixels saved.
    DrawFloorLayer(WorldCoversView() ? nullptr : DrawBackground);
}

// House floors the outside cannot reach: the player sees at once that a
// room has no way in.
void DrawClosedRooms() {
    SelectGlow(true);
    for (const TrimmedRuns& trimmed : OnScreenRuns) {
        if (trimmed.tileIndex <= 2) continue;
        const TileType* tile = trimmed.tile;
        for (const CellRun& run : trimmed.runs) {
            int start = -1;
            for (int i = run.first; i <= run.last + 1; ++i) {
                const bool closed = i <= run.last && !CellRef(i).Reachable;
                if (closed && start < 0) start = i;
                if (!closed && start >= 0) {
                    Batch.AddRun(*tile, start, i - 1);
                    start = -1;
                }
            }
        }
        Batch.Draw(*tile);
    }
}

void DrawTileDrag() {
    if (DragStart < 0 || DragEnd < 0 || !IsCellIndex(DragStart) || !IsCellIndex(DragEnd)) return;
    const TileType* tile = FindTileType(SelectedTile);
    if (tile == nullptr) return;
    SelectGlow(PreviewInvalid);
    const int W = Width();
    const int col0 = std::min(DragStart % W, DragEnd % W), col1 = std::max(DragStart % W, DragEnd % W);
    const int row0 = std::min(DragStart / W, DragEnd / W), row1 = std::max(DragStart / W, DragEnd / W);
    for (int row = row0; row <= row1; ++row) {
        CellRun run{IndexOf(col0, row), IndexOf(col1, row)};
        if (TrimToScreen(run)) Batch.AddRun(*tile, run.first, run.last);
    }
    Batch.Draw(*tile);
}

void DrawTileHover() {
    SelectNormalFast();
    if (ScreenMode != ModeTile || DragStart >= 0 || !IsCellIndex(HoverCell)) return;
    DrawCellAsSelected(HoverCell);
}

void DrawMarkedCells() {
    SelectGlow(true);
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
    SelectGlow(true);
    if (Ghost)
        for (const PathNode& node : Ghost->path) DrawFloorIfSeen(node.cell);
    for (int cell : HighlightedCells) DrawFloorIfSeen(cell);
}

void DrawPropFootprints() {
    if (PlacementPreview && PlacementPreview->IsProp() && IsCellIndex(PreviewCell)) {
        SelectGlow(!PlacementPreviewFits);
        const Footprint f = FootprintOf(PlacementPreview->type->PlacementType);
        const int col = PreviewCell % Width(), row = PreviewCell / Width();
        for (int dr = 0; dr < f.rows; ++dr)
            for (int dc = 0; dc < f.columns; ++dc)
                if (InGrid(col + dc, row + dr)) DrawFloorIfSeen(IndexOf(col + dc, row + dr));
    }
    if (CarryingProp && SelectedProp != nullptr) {
        SelectHighlight(CarriedFootprintColour, FloorPictureWidth);
        for (int cell : SelectedProp->markedTiles) DrawFloorIfSeen(cell);
    }
}

void DrawDeveloperPath() {
    SelectGlow(false);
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

// The cells of the square that draw anything of their own this frame, in
// the order the square is walked (columns from the back, then rows from
// the back): those whose sprite lists were filled, and the ghost's and the
// placement preview's. Some eighty cells of the four thousand in the
// square; the rest have nothing to cast a shadow or be masked.
std::vector<int> SquareSpriteCells;

void GatherSquareSpriteCells(const SquareWalk& w) {
    SquareSpriteCells.clear();
    const int W = Width();
    auto consider = [&](int cell) {
        if (!IsCellIndex(cell)) return;
        const int i = cell % W, j = cell / W;
        if (i < w.colLow || i > w.colHigh || j < w.rowLow || j > w.rowHigh) return;
        SquareSpriteCells.push_back(cell);
    };
    for (int cell : OccupiedCells)
        if (IsCellIndex(cell) && !CellRef(cell).Sprites.empty()) consider(cell);
    if (Ghost) consider(GhostDrawCell);
    if (PlacementPreview) consider(PreviewCell);
    std::sort(SquareSpriteCells.begin(), SquareSpriteCells.end(), [W](int a, int b) {
        const int ca = a % W, cb = b % W;
        return ca != cb ? ca > cb : a > b;
    });
    SquareSpriteCells.erase(std::unique(SquareSpriteCells.begin(), SquareSpriteCells.end()), SquareSpriteCells.end());
}

// Every shadow is the same dark colour at the alpha of the first one
// selected, so where shadows overlap the result does not depend on their
// order: they go out grouped by picture, a few draw calls for a crowd.
struct ShadowDraw {
    unsigned texture;
    StreamRange range;
};
std::vector<ShadowDraw> Shadows;

void DrawShadows() {
    SelectShadow(1.0f);
    Shadows.clear();
    for (int cell : SquareSpriteCells)
        for (const Sprite* s : CellRef(cell).Sprites) {
            if (!(s->IsPerson() || s->IsTree())) continue;
            const StreamRange range = ShadowQuadRange(*s);
            if (range.first >= 0 && range.count > 0) Shadows.push_back({s->type->Texture, range});
        }
    std::stable_sort(Shadows.begin(), Shadows.end(),
                     [](const ShadowDraw& a, const ShadowDraw& b) { return a.texture < b.texture; });
    for (const ShadowDraw& d : Shadows) DrawFrameQuad(d.texture, d.range.first, d.range.count);
}

// Walls are half see-through while floors are laid, and always with the
// wall transparency option or the developer toggle.
void UseWallProgram() {
    if (ScreenMode == ModeTile || DeveloperToggle || WallTransparency)
        SelectHalfAlpha();
    else
        SelectNormalFast();
}

// The preview on a ColWall shows in Door mode only (the RowWall's is laid
// out by RowEdgeAt).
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
    DrawStaticTriangles(texture, WorldDrawing.wallArray, cell * WallVerticesPerCell + vertexOffset,
                        WallVerticesPerWall);
}

// The RowWall edge below cell (i, j), as RowEdgeAt lays it out. The wall
// stencil draws the same shapes without colour (mask true), so doors hide
// what stands behind them as walls do.
void DrawRowEdge(int i, int j, bool mask) {
    const RowEdgePieces p = RowEdgeAt(i, j);
    if (p.preview) {
        if (!mask) SelectGlow(false);
        DrawDoor(*PreviewDoor);
        return;
    }
    if (p.secondHalf != nullptr) {
        if (!mask) p.secondLit ? SelectGlow(true) : UseWallProgram();
        DrawDoorSecondHalf(*p.secondHalf);
    }
    if (p.firstHalf != nullptr) {
        if (!mask) p.firstLit ? SelectGlow(true) : UseWallProgram();
        DrawDoorFirstHalf(*p.firstHalf);
    }
    if (p.wallCell >= 0) {
        if (!mask) UseWallProgram();
        DrawWallQuad(p.wallCell, 0, CellRef(p.wallCell).RowWallTexture, true);
    }
}

bool RowEdgeVisible(const ViewEdges& view, int i, int j) {
    return EdgesVisible(view, i, j) || (j + 1 < Height() && EdgesVisible(view, i, j + 1));
}

// Which RowWall edges of the drawn square have anything on them and may
// be seen, worked out once a frame for both the stencil and the main pass;
// and, in the same walk, which ColWall edges might have (a wall, a door or
// the hovered cell right of them), so the main pass asks only about those;
// the stencil's boxes add which cells draw sprites (DrawingBit, below).
constexpr uint8_t RowEdgeBit = 1, ColEdgeBit = 2;
std::vector<uint8_t> RowEdgesDrawn;
// The drawn RowWall edges as found, rows and columns from the front: read
// from the end, the back-to-front order the stencil marks them in.
struct EdgePlace {
    int col, row;
};
std::vector<EdgePlace> RowEdgeList;
// For each column of the square, which of the edge bits any of its cells
// has, and DrawingBit where a cell of it draws under the stencil: a column
// of open ground is passed over whole.
constexpr uint8_t DrawingBit = 4;
std::vector<uint8_t> ColumnHas;
int RowEdgesColumns = 0, RowEdgesColLow = 0, RowEdgesRowLow = 0;

void FindRowEdgesDrawn(int colLow, int colHigh, int rowLow, int rowHigh) {
    RowEdgesColumns = std::max(0, colHigh - colLow + 1);
    RowEdgesColLow = colLow;
    RowEdgesRowLow = rowLow;
    RowEdgesDrawn.assign(size_t(RowEdgesColumns) * size_t(std::max(0, rowHigh - rowLow + 1)), 0);
    RowEdgeList.clear();
    ColumnHas.assign(size_t(RowEdgesColumns), 0);
    const int W = Width(), H = Height();
    const ViewEdges view = CurrentViewEdges();
    const int hoverCol = HoverCell >= 0 ? HoverCell % W : -1, hoverRow = HoverCell >= 0 ? HoverCell / W : -1;
    for (int j = rowLow; j <= rowHigh; ++j) {
        // Most edges have nothing on them: only those with a door or a
        // wall in one of their two cells, or hovered, are asked about.
        const Cell* above = &CellRef(IndexOf(0, j));
        const Cell* below = j + 1 < H ? &CellRef(IndexOf(0, j + 1)) : nullptr;
        const bool hoverNear = hoverCol >= 0 && (hoverRow == j || hoverRow == j + 1);
        uint8_t* drawn = &RowEdgesDrawn[size_t(j - rowLow) * size_t(RowEdgesColumns)];
        // The column left of the hovered cell, whose ColWall edge it is;
        // the last column with a cell right of it.
        const int hoverLeft = hoverRow == j ? hoverCol - 1 : -2;
        const int lastWithRight = std::min(colHigh, W - 2);
        for (int i = colLow; i <= colHigh; ++i) {
            uint8_t bits = 0;
            const bool maybe = above[i].RowDoor != nullptr ||
                               (below != nullptr && (below[i].RowDoor != nullptr || below[i].RowWall)) ||
                               (hoverNear && i == hoverCol);
            if (maybe && RowEdgeHasAnything(i, j) && RowEdgeVisible(view, i, j)) {
                bits = RowEdgeBit;
                RowEdgeList.push_back({i, j});
            }
            if (i <= lastWithRight) {
                const Cell& right = above[i + 1];
                if (right.ColWall || right.ColDoor != nullptr || i == hoverLeft) bits |= ColEdgeBit;
            }
            if (bits == 0) continue;
            drawn[i - colLow] = bits;
            ColumnHas[size_t(i - colLow)] |= bits;
        }
    }
}

uint8_t EdgesAt(int i, int j) {
    return RowEdgesDrawn[size_t(j - RowEdgesRowLow) * size_t(RowEdgesColumns) + size_t(i - RowEdgesColLow)];
}

// The ColWall edge right of cell (i, k): the wall or door in the left edge
// of cell (i + 1, k).
void DrawColEdge(const ViewEdges& view, int i, int k) {
    if (i + 1 >= Width()) return;
    const int c = IndexOf(i + 1, k);
    const Cell& cell = CellRef(c);
    if (!cell.ColWall && cell.ColDoor == nullptr && !DoorPreviewOn(c, HoverColWall)) return;
    if (!EdgesVisible(view, i + 1, k)) return;
    if (DoorPreviewOn(c, HoverColWall)) {
        SelectGlow(false);
        DrawDoor(*PreviewDoor);
        return;
    }
    if (cell.ColDoor != nullptr && DoorHovered(c, HoverColDoor)) {
        SelectGlow(true);
        DrawDoor(*cell.ColDoor);
        return;
    }
    UseWallProgram();
    if (cell.ColDoor != nullptr) DrawDoor(*cell.ColDoor);
    if (cell.ColWall) DrawWallQuad(c, ColWallVertexOffset, cell.ColWallTexture, false);
}

// Where the main pass draws under the wall stencil this frame: the
// pictures, icons and rising numbers of the sprites in the drawn square,
// the ghost's and the placement preview's pictures, each with the row of
// the cell it is drawn with. A wall's mark in the stencil only matters
// where one of these lies, and only for those of rows behind the wall's:
// anything of the wall's own row or of one in front passes the test there
// whatever the wall left.
MaskedBoxes MaskedRects;
bool MarksWhereNeeded = true;

// The ghost and the placement preview draw only their pictures there; the
// others their status icons too while they show one (it is at most 3.9
// units across its centre) and their rising numbers.
void AddMaskedSprite(const Sprite& s, int row, bool pictureOnly) {
    const double* r = s.screenRect;
    MaskedRects.Add({r[0], r[1], r[2], r[3], row});
    if (pictureOnly) return;
    if (DrawsStatusIcon(s)) {
        const double iconX = s.anchor.x + (s.type ? s.type->SludgeX : 0.0), iconY = s.anchor.y + 15.0;
        MaskedRects.Add({iconX - 4.0, iconY - 4.0, iconX + 4.0, iconY + 4.0, row});
    }
    for (const auto& text : s.floatingTexts)
        if (text->mesh && text->mesh->vertexCount > 0) {
            const TextBounds& b = text->mesh->bounds;
            MaskedRects.Add({b.left, b.bottom, b.right, b.top + text->mesh->size, row});
        }
}

// The box around everything a cell draws under the stencil, for the cells
// that draw anything; a box that is not all numbers stands for everywhere.
// Found through the cell's place in the drawn square (-1: draws nothing).
std::vector<WorldBox> CellDrawings;
std::vector<int> CellDrawingAt;
int DrawingColumns = 0, DrawingColLow = 0, DrawingRowLow = 0;

int DrawingPlace(int i, int j) { return (j - DrawingRowLow) * DrawingColumns + (i - DrawingColLow); }

WorldBox BoxAround(const std::vector<RankedBox>& boxes, size_t from) {
    constexpr double Everywhere = std::numeric_limits<double>::infinity();
    WorldBox around{boxes[from].left, boxes[from].bottom, boxes[from].right, boxes[from].top};
    for (size_t k = from; k < boxes.size(); ++k) {
        const RankedBox& b = boxes[k];
        if (!std::isfinite(b.left) || !std::isfinite(b.bottom) || !std::isfinite(b.right) || !std::isfinite(b.top))
            return {-Everywhere, -Everywhere, Everywhere, Everywhere};
        around = {std::min(around.left, b.left), std::min(around.bottom, b.bottom), std::max(around.right, b.right),
                  std::max(around.top, b.top)};
    }
    return around;
}

void GatherMaskedRects(const SquareWalk& w) {
    MaskedRects.Clear();
    CellDrawings.clear();
    DrawingColumns = std::max(0, w.colHigh - w.colLow + 1);
    DrawingColLow = w.colLow;
    DrawingRowLow = w.rowLow;
    CellDrawingAt.assign(size_t(DrawingColumns) * size_t(std::max(0, w.rowHigh - w.rowLow + 1)), -1);
    const int ghostCell = Ghost ? GhostDrawCell : -1, previewCell = PlacementPreview ? PreviewCell : -1;
    const int W = Width();
    for (int cell : SquareSpriteCells) {
        const int i = cell % W, j = cell / W;
        const size_t before = MaskedRects.Boxes().size();
        for (const Sprite* s : CellRef(cell).Sprites) AddMaskedSprite(*s, j, false);
        if (cell == ghostCell) AddMaskedSprite(*Ghost, j, true);
        if (cell == previewCell) AddMaskedSprite(*PlacementPreview, j, true);
        if (MaskedRects.Boxes().size() == before) continue;
        CellDrawingAt[size_t(DrawingPlace(i, j))] = int(CellDrawings.size());
        ColumnHas[size_t(i - w.colLow)] |= DrawingBit;
        RowEdgesDrawn[size_t(j - RowEdgesRowLow) * size_t(RowEdgesColumns) + size_t(i - RowEdgesColLow)] |= DrawingBit;
        CellDrawings.push_back(BoxAround(MaskedRects.Boxes(), before));
    }
    MaskedRects.Sort();
}

// The walls and doors of the RowWall edge below (i, j) lie within this;
// they rank as row j, and what is drawn with a row further back (a higher
// one) is hidden where they stand. Answers whether anything such lies
// near them, and the box around all of it (a little wider, against
// rounding where an edge of the box meets an edge of a drawing).
bool RowEdgeMaskBox(int i, int j, WorldBox& box) {
    if (!MarksWhereNeeded) {
        box = {-1e9, -1e9, 1e9, 1e9};
        return true;
    }
    const WorldPoint a = CellCentre(i, j), b = CellCentre(i, j + 1);
    const WorldBox edge{std::min(a.x, b.x) - 24.0, std::min(a.y, b.y) - 12.0, std::max(a.x, b.x) + 24.0,
                        std::max(a.y, b.y) + 36.0};
    const bool any = MaskedRects.JoinBehind(edge, j, box);
    constexpr double Slack = 2.0;
    box = {box.left - Slack, box.bottom - Slack, box.right + Slack, box.top + Slack};
    return any;
}

// The stencil's marks, cut to the boxes where they can be read: made up on
// the processor from what the edges would draw, then drawn in one go.
struct WallMark {
    int layer;
    unsigned texture;
    int first, count;
};
std::vector<WallMark> WallMarks;
std::vector<float> WallMarkVertices;
unsigned WallMarkArray = 0, WallMarkBuffer = 0;
int MarkingLayer = 0;
WorldBox MarkingBox{0, 0, 0, 0};

// Where the marks of each rank lie: a cell's sprites need the stencil
// test only where a mark of a row in front of theirs lies.
MaskedBoxes MarkExtents;

void RecordWallMark(unsigned texture, const float* triangles, int vertexCount) {
    const int first = int(WallMarkVertices.size() / 4);
    ClipConvexToBox(triangles, vertexCount, MarkingBox, WallMarkVertices);
    const int count = int(WallMarkVertices.size() / 4) - first;
    if (count == 0) return;
    const float* v = &WallMarkVertices[size_t(first) * 4];
    RankedBox extent{v[0], v[1], v[0], v[1], MarkingLayer};
    for (int k = 1; k < count; ++k) {
        const float* c = v + k * 4;
        extent = {std::min(extent.left, double(c[0])), std::min(extent.bottom, double(c[1])),
                  std::max(extent.right, double(c[0])), std::max(extent.top, double(c[1])), MarkingLayer};
    }
    MarkExtents.Add(extent);
    if (!WallMarks.empty()) {
        WallMark& last = WallMarks.back();
        if (last.layer == MarkingLayer && last.texture == texture && last.first + last.count == first) {
            last.count += count;
            return;
        }
    }
    WallMarks.push_back({MarkingLayer, texture, first, count});
}

// Stage 1011: every RowWall (and door in one) leaves its row's rank within
// its column in the stencil, counting from the back; a sprite of a row
// further back is not drawn where a wall of a row in front covers it.
// A mark is only made where it can be read: on the walls near a sprite of
// a row behind them, cut to the box around those sprites. A rank only
// replaces a lower one, so each pixel ends with the highest rank drawn
// over it whatever the order: the marks go out a row at a time, all
// columns together, in a few draw calls a row.
void DrawWallStencil() {
    SelectNormalFast();
    FlushDraws();
    const SquareWalk w = Walk();
    FindRowEdgesDrawn(w.colLow, w.colHigh, w.rowLow, w.rowHigh);
    GatherMaskedRects(w);
    WallMarks.clear();
    WallMarkVertices.clear();
    MarkExtents.Clear();
    BeginRecordingDraws(RecordWallMark);
    for (auto it = RowEdgeList.rbegin(); it != RowEdgeList.rend(); ++it) {
        MarkingLayer = w.rowHigh - it->row;
        if (RowEdgeMaskBox(it->col, it->row, MarkingBox)) DrawRowEdge(it->col, it->row, true);
    }
    EndRecordingDraws();
    MarkExtents.Sort();
    // Within a rank the marks all write the same value, so their order is
    // free: those of one picture go out together, in one call.
    std::stable_sort(WallMarks.begin(), WallMarks.end(), [](const WallMark& a, const WallMark& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.texture < b.texture;
    });

    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    if (!WallMarks.empty()) {
        UploadTexturedVertices(WallMarkArray, WallMarkBuffer, WallMarkVertices.data(), WallMarkVertices.size());
        ForgetDrawBindings();
        // Only the stencil is written: no colour, so nothing to blend.
        const GLboolean blending = glIsEnabled(GL_BLEND);
        glDisable(GL_BLEND);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        int current = -1;
        for (const WallMark& m : WallMarks) {
            if (m.layer != current) {
                FlushDraws();
                glStencilFunc(GL_GEQUAL, m.layer, 0xFF);
                current = m.layer;
            }
            DrawStaticTriangles(m.texture, WallMarkArray, m.first, m.count);
        }
        FlushDraws();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (blending) glEnable(GL_BLEND);
    }
    glDisable(GL_STENCIL_TEST);
}

void DrawCellSprites(int cell) {
    if (cell == GhostDrawCell && Ghost && Ghost->type != nullptr) {
        SelectNormalFast();
        DrawSprite(*Ghost);
    }
    for (Sprite* s : CellRef(cell).Sprites) {
        const SpriteType* t = s->type;
        if (t == nullptr) continue;
        const bool inReach = s->highlighted || (s->IsPerson() && HighlightedCells.count(cell) != 0);
        if (inReach && s->IsPerson()) {
            SelectHighlight(HealthColour(s->health, t->Health), t->Atlas.AtlasWidth);
        } else if ((ScreenMode == ModeProp && s->IsStaticProp() && !s->IsTree()) ||
                   (ScreenMode == ModeScareTrap && s->IsTrap())) {
            SelectHighlight(PropUnderToolColour, t->Atlas.AtlasWidth);
        } else {
            SelectNormalFast();
        }
        DrawSprite(*s);
        SelectNormalFast();
    }
}

// The stencil passes everything a cell of rank `layer` draws unless a mark
// of a higher rank lies under it; where none does, its sprites are drawn
// without the test, and without the state changes around it.
bool NeedsWallTest(int i, int j, int layer) {
    if (!MarksWhereNeeded) return true;
    const int at = CellDrawingAt[size_t(DrawingPlace(i, j))];
    if (at < 0) return true;
    return MarkExtents.AnyBehind(CellDrawings[size_t(at)], layer);
}

// Stage 1012, one column: first the ColWalls on its right, then row by row
// from the back: the RowWall edge, the sprites of the cell masked by the
// walls in front of them, the placement preview.
void DrawColumn(int i, const SquareWalk& w) {
    const uint8_t has = ColumnHas[size_t(i - w.colLow)];
    const ViewEdges view = CurrentViewEdges();
    if (has & ColEdgeBit)
        for (int k = w.rowHigh; k >= w.rowLow; --k)
            if (EdgesAt(i, k) & ColEdgeBit) DrawColEdge(view, i, k);
    if (!(has & (RowEdgeBit | DrawingBit))) return;
    int layer = 0;
    for (int j = w.rowHigh; j >= w.rowLow; --j, ++layer) {
        // A cell draws under the stencil exactly when it gave boxes to the
        // marks (DrawingBit).
        const uint8_t here = EdgesAt(i, j);
        if (here & RowEdgeBit) DrawRowEdge(i, j, false);
        if (!(here & DrawingBit)) continue;
        const int cell = IndexOf(i, j);
        const bool tested = NeedsWallTest(i, j, layer);
        if (tested) SetWorldStencilTest(layer);
        DrawCellSprites(cell);
        if (cell == PreviewCell) {
            if (ScreenMode == ModeTile || DeveloperToggle)
                SelectHalfAlpha();
            else
                SelectNormalFast();
            if (PlacementPreview && PlacementPreviewFits) DrawSprite(*PlacementPreview);
        }
        if (tested) SetWorldStencilTest(StencilTestOff);
    }
}

void DrawWallsDoorsAndSprites() {
    const SquareWalk w = Walk();
    // The marks are only read from here on: draws under the test and
    // without it may go out in another order where they do not meet.
    SetWorldStencilTest(StencilTestOff);
    for (int i = w.colHigh; i >= w.colLow; --i) DrawColumn(i, w);
    SetWorldStencilTest(StencilLeftAlone);
}

void DrawGhostOverlay() {
    if (ScreenMode == ModeProp || ScreenMode == ModeScareTrap) return;
    if (ScreenMode == ModeGhost) DrawHostileOverlay();
    if (Ghost && Ghost->type != nullptr) {
        SelectHalfAlpha();
        DrawSprite(*Ghost);
    }
}

}  // namespace

void SetWallMarksWhereNeeded(bool needed) { MarksWhereNeeded = needed; }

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

bool WorldCoversView() {
    if (!WorldDrawing.floorArray || GameWorld.Cells.empty()) return false;
    const ViewSquare& sq = WorldDrawing.square;
    const double cx = -CameraX, cy = -CameraY;
    const double hx = ViewHalfWidth * CameraZoom, hy = ViewHalfHeight * CameraZoom;
    const double corners[4][2] = {{cx - hx, cy - hy}, {cx + hx, cy - hy}, {cx - hx, cy + hy}, {cx + hx, cy + hy}};
    for (const auto& corner : corners) {
        // A cell's neighbours too: CellAt may name either cell on a border.
        const GridPos p = CellAt(corner[0], corner[1]);
        if (p.col < 1 || p.row < 1 || p.col >= Width() - 1 || p.row >= Height() - 1) return false;
        if (std::abs(p.col - sq.c0) >= sq.radius - 1 || std::abs(p.row - sq.r0) >= sq.radius - 1) return false;
    }
    return true;
}

void DrawWorld() {
    if (!WorldDrawing.floorArray || GameWorld.Cells.empty()) {
        DrawBackground();
        return;
    }
    BeginCollectingDraws();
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
    GatherSquareSpriteCells(Walk());
    DrawShadows();
    DiagStep = 1011;
    DrawWallStencil();
    DiagStep = 1012;
    DrawWallsDoorsAndSprites();
    DiagStep = 1013;
    DrawGhostOverlay();
    SelectGlow(false);
    EndCollectingDraws();
    DrawBuildCues();
    UseNormalFastWorld();
}
