/*
 * Keeps door objects and three views of them in step: the registry owns them, AllDoors lists them
 * for the per-step swing, and the cells point at them. Removal therefore takes a door out of the
 * list and its cell before the object is freed, and every freeing goes through ReleaseDoorObject
 * so that the hook sees the door first.
 */
#include "world/Doors.h"

#include <algorithm>

#include "data/DataCatalogue.h"
#include "sprites/Sprite.h"
#include "world/World.h"

std::map<int, std::unique_ptr<Door>> DoorRegistry;
std::vector<Door*> AllDoors;
DoorType* SelectedDoorType = nullptr;
int DoorHoverKind = HoverNothing;
std::unique_ptr<Door> PreviewDoor;

namespace {
DoorReleaseFn ReleaseHook = nullptr;

// Any edge value other than DoorOnColEdge means the row edge, the same rule DoorKey uses, so key
// and cell pointer agree.
Door*& EdgeRef(Cell& c, int edge) { return edge == DoorOnColEdge ? c.ColDoor : c.RowDoor; }
}  // namespace

void SetDoorReleaseHook(DoorReleaseFn fn) { ReleaseHook = fn; }

// The hook needs a live object, so it runs before reset. An empty pointer passes through without a
// call.
void ReleaseDoorObject(std::unique_ptr<Door>& door) {
    if (door && ReleaseHook) ReleaseHook(*door);
    door.reset();
}

int Door::ClosedFrame() const {
    if (Type == nullptr) return 0;
    return Edge == DoorOnColEdge ? Type->ColClosedFrame() : Type->RowClosedFrame();
}

int Door::OpenFrame() const {
    if (Type == nullptr) return 0;
    return Edge == DoorOnColEdge ? Type->ColOpenFrame() : Type->RowOpenFrame();
}

// For a new key the cell is not touched: the caller stores the returned pointer in RowDoor or
// ColDoor. The pointer stays valid until the door is removed or replaced, since the map owns the
// object.
Door* CreateDoor(int cell, int typeIndex, int edge) {
    auto door = std::make_unique<Door>();
    door->Cell = cell;
    door->Edge = edge;
    door->TypeIndex = typeIndex;
    door->Type = FindDoorType(typeIndex);
    door->Frame = door->ClosedFrame();
    door->Open = false;
    Door* raw = door.get();

    int key = DoorKey(cell, edge);
    auto it = DoorRegistry.find(key);
    if (it != DoorRegistry.end()) {
        // A replaced door must not stay behind in its cell: the cell now
        // points at its successor.
        Door* old = it->second.get();
        // The list holds bare pointers, so the old one must go before its object is freed, or
        // UpdateDoorSwings would follow a dead pointer.
        AllDoors.erase(std::remove(AllDoors.begin(), AllDoors.end(), old), AllDoors.end());
        if (IsCellIndex(cell)) {
            Door*& ref = EdgeRef(CellRef(cell), edge);
            if (ref == old) ref = raw;
        }
        ReleaseDoorObject(it->second);
        it->second = std::move(door);
    } else {
        DoorRegistry[key] = std::move(door);
    }
    AllDoors.push_back(raw);
    return raw;
}

void RemoveDoor(int cell, int edge) {
    auto it = DoorRegistry.find(DoorKey(cell, edge));
    if (it == DoorRegistry.end()) return;
    Door* old = it->second.get();
    AllDoors.erase(std::remove(AllDoors.begin(), AllDoors.end(), old), AllDoors.end());
    if (IsCellIndex(cell)) {
        Door*& ref = EdgeRef(CellRef(cell), edge);
        // The cell is cleared only if it still points at this door; a pointer to another door is
        // left alone.
        if (ref == old) ref = nullptr;
    }
    ReleaseDoorObject(it->second);
    DoorRegistry.erase(it);
}

void DetachDoor(int cell, int edge) {
    if (!IsCellIndex(cell)) return;
    Door*& ref = EdgeRef(CellRef(cell), edge);
    if (ref == nullptr) return;
    RemoveDoor(cell, edge);
    // RemoveDoor leaves the pointer standing when the registry has no such door or a different
    // one, so it is cleared here in any case.
    ref = nullptr;
}

void RemoveAllDoors() {
    // Entries are released one by one because clearing the map alone would bypass the hook.
    for (auto& entry : DoorRegistry) ReleaseDoorObject(entry.second);
    DoorRegistry.clear();
    AllDoors.clear();
    ReleaseDoorObject(PreviewDoor);
    for (Cell& c : GameWorld.Cells) {
        c.RowDoor = nullptr;
        c.ColDoor = nullptr;
    }
}

void SelectDoorType(int index) { SelectedDoorType = FindDoorType(index); }

void UpdateDoorSwings() {
    const int W = GameWorld.Width;
    const int C = CellCount();
    for (Door* door : AllDoors) {
        // A door at cell 0 or outside the grid skips the search and keeps its Open flag, though
        // its frame still moves below.
        if (door->Cell > 0 && door->Cell < C && W > 0) {
            const int col = door->Cell % W, row = door->Cell / W;
            const int H = C / W;
            bool open = false;
            // The search reaches two cells back and three ahead, clipped to the grid. In a 20 by
            // 20 world, cell 45 is column 5, row 2, so columns 3 to 8 and rows 0 to 5 are
            // searched. A sprite with a type that is not a prop opens the door.
            for (int r = std::max(0, row - 2); r <= std::min(H - 1, row + 3) && !open; ++r)
                for (int c = std::max(0, col - 2); c <= std::min(W - 1, col + 3) && !open; ++c)
                    for (const Sprite* s : CellRef(r * W + c).Sprites)
                        if (s->type != nullptr && !s->type->Prop) {
                            open = true;
                            break;
                        }
            door->Open = open;
        }
        // Frames count up to open and down to closed, one per call. A door whose visitor leaves
        // midway turns back from its current frame.
        if (door->Open && door->Frame < door->OpenFrame()) {
            door->Frame += 1;
        } else if (!door->Open && door->Frame > door->ClosedFrame()) {
            door->Frame -= 1;
        }
    }
}
