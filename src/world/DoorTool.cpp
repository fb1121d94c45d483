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

int PlaceDoor(int cell, bool click) {
    if (!IsCellIndex(cell)) return DoorNothingDone;
    const int W = GameWorld.Width;
    Cell& c = CellRef(cell);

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
    DoorHoverKind = HoverNothing;
    return DoorNothingDone;
}

int DoorTool(int phase, double x, double y) {
    const int W = GameWorld.Width;
    GridPos p = CellAt(x - CameraX, y - CameraY);
    int index = p.row * W + p.col;
    if (index < 0 || index >= W * W || !IsCellIndex(index)) return DoorNothingDone;
    if ((p.col == 0 || p.col >= W - 2) && (p.row == 0 || p.row >= W - 2)) return DoorNothingDone;

    if (phase != TileRelease) {
        const Cell& c = CellRef(index);
        if (c.ColWall)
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

    int r = PlaceDoor(index, true);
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
