#include "haunting/Placement.h"

#include <vector>

#include "app/LoopState.h"
#include "audio/Sound.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "haunting/Traps.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "tutorial/TutorialState.h"
#include "ui/Messages.h"
#include "ui/Phrases.h"
#include "world/Props.h"
#include "world/Reachability.h"
#include "world/TilePlacement.h"
#include "world/World.h"

int SelectedSpriteType = -1;
bool PlacementPreviewFits = false;
bool PlacementTooExpensive = false;
std::set<int> HighlightedCells;

namespace {

constexpr double ForEver = 2147483647.0;
MessagePicture InspectedPicture;

struct PointerCell {
    int col;
    int row;
    int index;  // -1 off the grid
};

PointerCell CellUnder(double x, double y) {
    const GridPos g = CellAt(x, y);
    const int W = GameWorld.Width, H = GameWorld.Height;
    const bool inside = g.col >= 0 && g.row >= 0 && g.col < W && g.row < H;
    return {g.col, g.row, inside ? g.row * W + g.col : -1};
}

// The sprite lists the pointer looks through: the cell itself, then the
// one a column and a row back (tall pictures reach over it).
std::vector<const std::vector<Sprite*>*> ListsUnder(const PointerCell& p) {
    std::vector<const std::vector<Sprite*>*> lists;
    const int W = GameWorld.Width, H = GameWorld.Height;
    if (p.index >= 0) lists.push_back(&CellRef(p.index).Sprites);
    const int c = p.col - 1, r = p.row - 1;
    if (c >= 0 && r >= 0 && c < W && r < H) lists.push_back(&CellRef(r * W + c).Sprites);
    return lists;
}

bool IsRoomTooSmallToPlace(const std::vector<int>& room) {
    return room.size() >= 3 && room[0] < TrapRoomCells && room[1] < TrapRoomSide && room[2] < TrapRoomSide;
}

void Placed() {
    PlayEffect("Interface_Accept.wav");
    UpdateReachability();
}

int Refuse(int code) {
    ShowMessageCode(code);
    return code;
}

}  // namespace

void ClearHighlights() {
    HighlightedCells.clear();
    for (auto& entry : AllSprites) entry.second->highlighted = false;
}

bool InspectAt(int phase, double x, double y) {
    const PointerCell p = CellUnder(x, y);
    if (phase == PointerMotion) {
        ClearHighlights();
        for (const auto* list : ListsUnder(p)) {
            for (Sprite* s : *list) {
                if (s->type == nullptr || IsTreeIndex(s->typeIndex)) continue;
                if (s->IsPerson()) {
                    s->highlighted = true;
                } else if (s->IsTrap()) {
                    for (int cell : ContactCells(*s)) HighlightedCells.insert(cell);
                    if (TrapDisabled(*s)) ShowMessageAtTop(LookupPhrase("MESSAGE_TRAP_DOWN"), ForEver);
                }
            }
        }
        return false;
    }
    if (phase == PointerRelease && TutorialStep == 0) {
        for (const auto* list : ListsUnder(p)) {
            for (Sprite* s : *list) {
                if (s->type == nullptr || !s->IsPerson()) continue;
                InspectedPicture.sprite = nullptr;
                InspectedPicture.spriteType = s->type;
                ShowMessageWithPicture(MoodText(*s), 2.0, &InspectedPicture);
                return true;
            }
        }
    }
    return false;
}

int PlaceSelected(int phase, double x, double y) {
    if (InspectAt(phase, x, y)) return PlaceNothing;
    const PointerCell p = CellUnder(x, y);
    if (ScreenMode == ModeProp && p.index > 0 && CellRef(p.index).PropSprite != nullptr)
        ShowMessageCode(MsgPressRightClear);

    SpriteType* T = SelectedSpriteType > 0 ? FindSpriteType(SelectedSpriteType) : nullptr;
    bool tooExpensive = false;
    bool blocked = false;
    if (T != nullptr) {
        tooExpensive = T->Cost > Energy;
        if (T->Prop) {
            blocked = !PropFits(p.index, T);
            PlacementPreviewFits = !blocked;
        } else {
            PlacementPreviewFits = !CellHasSprites(p.index);
        }
    }
    PlacementTooExpensive = tooExpensive || blocked;
    if (p.index >= 0) HoverCell = p.index;
    if (phase != PointerRelease) return PlaceNothing;

    if (T == nullptr) {
        InspectAt(PointerRelease, x, y);
        return PlaceNothing;
    }
    if (T->Prop) {
        // Off the grid the prop does not fit, and the player is told so.
        if (blocked) return Refuse(MsgSpaceOccupied);
        if (tooExpensive) return Refuse(MsgNotEnoughEnergy);
        if (T->Animates) {
            if (CellRef(p.index).Tile < 3) return Refuse(MsgNotInside);
            if (IsRoomTooSmallToPlace(RoomInfo(p.index))) return Refuse(MsgRoomWrongSized);
            if (TrapsInRoom(p.index) > 0) return Refuse(MsgAlreadyATrapInRoom);
        }
        if (PlaceProp(p.index, T) == nullptr) return Refuse(MsgSpaceOccupied);
        Energy -= T->Cost;
        Placed();
        return PlacePlaced;
    }

    // A person is never set down off the grid.
    if (p.index < 0) return PlaceNothing;
    if (tooExpensive) return Refuse(MsgNotEnoughEnergy);
    if (CellHasSprites(p.index)) return Refuse(MsgSpaceOccupied);
    if (SpawnAtCell(p.index, T->Index) == nullptr) return PlaceNothing;
    Energy -= T->Cost;
    Placed();
    return PlacePlaced;
}
