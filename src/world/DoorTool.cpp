#include "app/View.h"
#include "audio/Sound.h"
#include "data/DataCatalogue.h"
#include "ui/Messages.h"
#include "ui/Phrases.h"
#include "world/Doors.h"
#include "world/Reachability.h"
#include "world/TilePlacement.h"
#include "world/World.h"

namespace {

// The picture a restored wall takes: the wall picture of the floor on its
// far side when that floor has walls, otherwise the outer wall picture of
// the road tile, as the room rules give an outer wall. (The ground has no
// wall pictures of its own, and a wall without a picture would not survive
// a save.)
int16_t RestoredWallPicture(int farCell) {
    const TileType* far = FindTileType(CellRef(farCell).Tile);
    if (far != nullptr && far->Walls) return static_cast<int16_t>(far->Index);
    return 1;
}

bool HasDoor(int cell) {
    if (!IsCellIndex(cell)) return false;
    const Cell& c = CellRef(cell);
    return c.RowDoor != nullptr || c.ColDoor != nullptr;
}

// Walks a wall from the cell in both directions; 0 when the run already
// holds a door, 1 otherwise. step is +W/-W along a column edge and +1/-1
// along a row edge; across is the neighbour that shares the corner.
int CheckWallRun(int cell, bool colEdge) {
    const int W = GameWorld.Width;
    const int along = colEdge ? W : 1;
    const int across = colEdge ? 1 : W;
    auto crossing = [&](int c) {
        // a wall across the run at the corner on the near side of c
        const Cell& a = CellRef(c);
        const Cell& b = CellRef(c - across);
        return colEdge ? (a.RowWall || b.RowWall) : (a.ColWall || b.ColWall);
    };
    auto inRun = [&](int c) { return colEdge ? CellRef(c).ColWall != 0 : CellRef(c).RowWall != 0; };
    auto doorInRun = [&](int c) { return colEdge ? CellRef(c).ColDoor != nullptr : CellRef(c).RowDoor != nullptr; };
    auto inside = [&](int c) { return IsCellIndex(c) && IsCellIndex(c - across); };

    for (int cur = cell;;) {
        int next = cur + along;
        if (!inside(next) || crossing(next)) break;
        if (doorInRun(next)) return 0;
        if (!inRun(next)) break;
        cur = next;
    }
    for (int cur = cell;;) {
        int next = cur - along;
        // Going back the same test ends the run: a crossing wall at the
        // next cell or its neighbour across.
        if (!inside(next) || crossing(next)) break;
        if (doorInRun(next)) return 0;
        if (!inRun(next)) break;
        cur = next;
    }
    return 1;
}

}  // namespace

int CheckDoorSpot(int cell, int edge) {
    const int W = GameWorld.Width;
    const int C = CellCount();
    if (cell < 0 || cell >= C || C <= 4) return 0;
    if (cell > W + 1 && cell < W * (W - 1) - 2) {
        // Doors need a little room: none in this cell, beside it or in the
        // two rows below it.
        for (int dr = 0; dr <= 2; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if (HasDoor(cell + dr * W + dc)) return 2;
    }
    if (cell % W > W - 2 || cell / W > W - 2) return 0;
    return CheckWallRun(cell, edge == 1);
}

namespace {

// No wall and no door on the edge asked about.
constexpr int NothingOnEdge = -1;

int PlaceOnColEdge(int cell, Cell& c, bool click) {
    if (c.ColWall) {
        DoorHoverKind = HoverColWall;
        if (!click || SelectedDoorType == nullptr) return DoorNothingDone;
        int a = CheckDoorSpot(cell, 1);
        if (a == 0) return DoorWallHasDoor;
        if (a == 2) return DoorTooClose;
        c.ColDoor = CreateDoor(cell, SelectedDoorType->Index, DoorOnColEdge);
        c.ColWall = 0;
        return DoorPlaced;
    }
    if (c.ColDoor) {
        if (!click) {
            DoorHoverKind = HoverColDoor;
            return DoorNothingDone;
        }
        c.ColWall = 1;
        if (cell > 1) c.ColWallTexture = RestoredWallPicture(cell - 1);
        RemoveDoor(cell, DoorOnColEdge);
        c.ColDoor = nullptr;
        c.Stamp = NextSerial();
        DoorHoverKind = HoverNothing;
        return DoorRemoved;
    }
    return NothingOnEdge;
}

int PlaceOnRowEdge(int cell, Cell& c, bool click) {
    const int W = GameWorld.Width;
    if (c.RowWall) {
        DoorHoverKind = HoverRowWall;
        if (!click || SelectedDoorType == nullptr) return DoorNothingDone;
        int a = CheckDoorSpot(cell, 0);
        if (a == 0) return DoorWallHasDoor;
        if (a == 2) return DoorTooClose;
        c.RowDoor = CreateDoor(cell, SelectedDoorType->Index, DoorOnRowEdge);
        c.RowWall = 0;
        return DoorPlaced;
    }
    if (c.RowDoor) {
        if (!click) {
            DoorHoverKind = HoverRowDoor;
            return DoorNothingDone;
        }
        c.RowWall = 1;
        if (cell > W) c.RowWallTexture = RestoredWallPicture(cell - W);
        RemoveDoor(cell, DoorOnRowEdge);
        c.RowDoor = nullptr;
        c.Stamp = NextSerial();
        DoorHoverKind = HoverNothing;
        return DoorRemoved;
    }
    return NothingOnEdge;
}

// A wall picture rises this far above the foot of its edge (the wall
// quads of the world drawing).
constexpr double RowFaceHeight = 19.8;
constexpr double ColFaceHeight = 19.95;
// The ends of a face are left out, so a point where two faces meet (every
// cell centre lies on such a line) picks neither and the cell rule
// decides, as it always has.
constexpr double FaceEndMargin = 0.02;

bool OnFace(double x, double y, int cell, int edge) {
    const WorldPoint c = CellCentreOf(cell);
    // RowWall: its foot runs from the cell's bottom corner to its right
    // corner; ColWall: from the left corner to the bottom corner.
    const double t = edge == DoorOnRowEdge ? (x - c.x) / 10.0 : (x - c.x + 10.0) / 10.0;
    if (t <= FaceEndMargin || t >= 1.0 - FaceEndMargin) return false;
    const double foot = edge == DoorOnRowEdge ? c.y - CellStepY + CellStepY * t : c.y - CellStepY * t;
    const double rise = (y - foot) / (edge == DoorOnRowEdge ? RowFaceHeight : ColFaceHeight);
    return rise >= 0.0 && rise <= 1.0;
}

bool EdgeHasSomething(const Cell& c, int edge) {
    return edge == DoorOnRowEdge ? (c.RowWall || c.RowDoor != nullptr) : (c.ColWall || c.ColDoor != nullptr);
}

// The order the world drawing puts the faces down in (columns from the
// back, in each the column walls before the row walls, rows from the
// back): the lower the key, the later it is drawn, the more in front.
struct DrawOrder {
    int column, phase, row;
    bool InFrontOf(const DrawOrder& o) const {
        if (column != o.column) return column < o.column;
        if (phase != o.phase) return phase > o.phase;
        return row < o.row;
    }
};

}  // namespace

int PlaceDoorOnEdge(int cell, int edge, bool click) {
    if (!IsCellIndex(cell)) return DoorNothingDone;
    Cell& c = CellRef(cell);
    const int r = edge == DoorOnColEdge ? PlaceOnColEdge(cell, c, click) : PlaceOnRowEdge(cell, c, click);
    if (r != NothingOnEdge) return r;
    DoorHoverKind = HoverNothing;
    return DoorNothingDone;
}

int PlaceDoor(int cell, bool click) {
    if (!IsCellIndex(cell)) return DoorNothingDone;
    Cell& c = CellRef(cell);
    int r = PlaceOnColEdge(cell, c, click);
    if (r != NothingOnEdge) return r;
    r = PlaceOnRowEdge(cell, c, click);
    if (r != NothingOnEdge) return r;
    DoorHoverKind = HoverNothing;
    return DoorNothingDone;
}

bool WallFaceAt(double x, double y, WallFace& face) {
    const GridPos p = CellAt(x, y);
    const int W = GameWorld.Width, H = GameWorld.Height;
    bool found = false;
    DrawOrder best{0, 0, 0};
    // A face stands on its cell's front edges and rises about four cell
    // heights: only cells at or in front of the one under the point can
    // hold a face over it.
    for (int row = p.row - 5; row <= p.row + 1; ++row)
        for (int col = p.col - 5; col <= p.col + 1; ++col) {
            if (col < 0 || row < 0 || col >= W || row >= H) continue;
            const int cell = row * W + col;
            const Cell& c = CellRef(cell);
            for (int edge : {DoorOnColEdge, DoorOnRowEdge}) {
                if (!EdgeHasSomething(c, edge) || !OnFace(x, y, cell, edge)) continue;
                const DrawOrder order = edge == DoorOnColEdge ? DrawOrder{col - 1, 0, row} : DrawOrder{col, 1, row};
                if (found && !order.InFrontOf(best)) continue;
                found = true;
                best = order;
                face = {cell, edge};
            }
        }
    return found;
}

DoorSpotVerdict DoorSpotVerdictAt(int cell, int edge) {
    DoorSpotVerdict v;
    if (!IsCellIndex(cell)) return v;
    const Cell& c = CellRef(cell);
    const bool door = edge == DoorOnColEdge ? c.ColDoor != nullptr : c.RowDoor != nullptr;
    const bool wall = edge == DoorOnColEdge ? c.ColWall != 0 : c.RowWall != 0;
    if (wall) {
        // CheckDoorSpot counts its edges the other way round.
        const int a = CheckDoorSpot(cell, edge == DoorOnColEdge ? 1 : 0);
        v.fits = a == 1 && SelectedDoorType != nullptr;
        if (a == 0)
            v.text = LookupPhrase("YOU_MAY_ONLY_PLACE_ONE_DOOR");
        else if (a == 2)
            v.text = LookupPhrase("PLEASE_DON'T_PLACE_DOORS");
        else if (SelectedDoorType == nullptr)
            v.text = LookupPhrase("DOOR_PICK_A_TYPE");
        else
            v.text = LookupPhrase("DOOR_FITS_HERE");
    } else if (door) {
        v.fits = true;
        v.text = LookupPhrase("DOOR_CLICK_TO_REMOVE");
    }
    return v;
}

int DoorTool(int phase, double x, double y) {
    const int W = GameWorld.Width;
    const double wx = x - CameraX, wy = y - CameraY;
    GridPos p = CellAt(wx, wy);
    int index = p.row * W + p.col;
    // The face of a wall under the pointer is the wall meant; elsewhere
    // the cell under it decides.
    WallFace face;
    const bool onFace = WallFaceAt(wx, wy, face);
    if (onFace) {
        index = face.cell;
        p = {face.cell % W, face.cell / W};
    }
    if (index < 0 || index >= W * W || !IsCellIndex(index)) return DoorNothingDone;
    if ((p.col == 0 || p.col >= W - 2) && (p.row == 0 || p.row >= W - 2)) return DoorNothingDone;

    if (phase != TileRelease) {
        const Cell& c = CellRef(index);
        if (onFace && face.edge == DoorOnColEdge)
            DoorHoverKind = c.ColWall ? HoverColWall : HoverColDoor;
        else if (onFace)
            DoorHoverKind = c.RowWall ? HoverRowWall : HoverRowDoor;
        else if (c.ColWall)
            DoorHoverKind = HoverColWall;
        else if (c.ColDoor)
            DoorHoverKind = HoverColDoor;
        else if (c.RowWall)
            DoorHoverKind = HoverRowWall;
        else if (c.RowDoor)
            DoorHoverKind = HoverRowDoor;
        else
            DoorHoverKind = HoverNothing;
        HoverCell = index;
        return DoorNothingDone;
    }

    int r = onFace ? PlaceDoorOnEdge(index, face.edge, true) : PlaceDoor(index, true);
    if (r < 1) return r;
    if (r == DoorWallHasDoor) ShowMessageAtTop(LookupPhrase("YOU_MAY_ONLY_PLACE_ONE_DOOR"), 20);
    if (r == DoorTooClose) ShowMessageAtTop(LookupPhrase("PLEASE_DON'T_PLACE_DOORS"), 20);
    PlayEffect("Interface_Accept.wav");
    GameWorld.GeometryDirty = true;
    UpdateReachability();
    return r;
}

void UpdateDoorPreview() {
    bool wanted = HoverCell > 0 && IsCellIndex(HoverCell) &&
                  (DoorHoverKind == HoverRowWall || DoorHoverKind == HoverColWall) && SelectedDoorType != nullptr;
    if (!wanted) {
        ReleaseDoorObject(PreviewDoor);
        return;
    }
    if (!PreviewDoor) PreviewDoor = std::make_unique<Door>();
    Door& d = *PreviewDoor;
    d.Cell = HoverCell;
    d.Edge = DoorHoverKind == HoverRowWall ? DoorOnRowEdge : DoorOnColEdge;
    d.Type = SelectedDoorType;
    d.TypeIndex = SelectedDoorType->Index;
    d.Open = false;
    d.Frame = d.ClosedFrame();
}
