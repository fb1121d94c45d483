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
// Kept outside InspectAt because the message is handed its address.
MessagePicture InspectedPicture;

struct PointerCell {
    int col;
    int row;
    int index;  // -1 off the grid
};

// Column and row are kept even off the grid, so ListsUnder can still step back onto it: a pointer
// at column W, row H finds the cell at W - 1, H - 1.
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

// All three figures must fall short, so a room that reaches any one of the limits passes. Fewer
// than three figures also count as not too small.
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

// The refusal's message, with the true reason when the code's own phrase
// would not say it: a clock on open floor is not "in the way" of anything,
// it needs a wall behind it.
int Refuse(const PlacementVerdict& v) {
    ShowMessageCode(v.code);
    if (!v.reason.empty()) ShowMessageWithPicture(v.reason, 0.0, nullptr);
    return v.code;
}

PlacementVerdict Refusal(int code, std::string reason = "") {
    PlacementVerdict v;
    v.code = code;
    v.reason = std::move(reason);
    return v;
}

}  // namespace

void ClearHighlights() {
    HighlightedCells.clear();
    for (auto& entry : AllSprites) entry.second->highlighted = false;
}

bool InspectAt(int phase, double x, double y) {
    const PointerCell p = CellUnder(x, y);
    if (phase == PointerMotion) {
        // Marks are rebuilt on every motion; otherwise those of the last cell would linger.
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
    // Outside the tutorial, a release on a person shows their mood and answers true, which makes
    // PlaceSelected stop before placing anything there.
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

PlacementVerdict CheckPlacement(int cell, const SpriteType* T) {
    if (T == nullptr) return Refusal(PlaceNothing);
    // Off the grid a prop simply does not fit; a person is not placed at all.
    if (!IsCellIndex(cell)) return Refusal(T->Prop ? MsgSpaceOccupied : PlaceNothing);
    const bool tooExpensive = T->Cost > Energy;
    if (!T->Prop) {
        if (tooExpensive) return Refusal(MsgNotEnoughEnergy);
        if (CellHasSprites(cell)) return Refusal(MsgSpaceOccupied);
        return {};
    }
    const int problem = PropFitRefusal(cell, T);
    if (problem != PropFitsHere) {
        PlacementVerdict v = Refusal(MsgSpaceOccupied);
        v.propProblem = problem;
        // "Something is already there" is the code's own text; anything
        // else is said instead of it.
        if (problem != PropSpotTaken) v.reason = LookupPhrase(PropFitPhraseKey(problem));
        return v;
    }
    if (tooExpensive) return Refusal(MsgNotEnoughEnergy);
    if (!T->Animates) return {};
    if (CellRef(cell).Tile < 3) return Refusal(MsgNotInside);
    const std::vector<int> room = RoomInfo(cell);
    if (IsRoomTooSmallToPlace(room))
        return Refusal(MsgRoomWrongSized, LookupPhrase("ROOM_WRONG_SIZED") + " " + TrapRoomProblemText(room));
    if (TrapsInRoom(cell) > 0) return Refusal(MsgAlreadyATrapInRoom);
    PlacementVerdict v;
    v.reason = TrapRoomProblemText(room);
    v.outOfAction = !v.reason.empty();
    return v;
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
    // A person is never set down off the grid; a prop there is told it
    // does not fit (CheckPlacement answers that).
    if (p.index < 0 && !T->Prop) return PlaceNothing;

    const PlacementVerdict verdict = CheckPlacement(p.index, T);
    if (verdict.code != PlacePlaced) return Refuse(verdict);
    if (T->Prop) {
        if (PlaceProp(p.index, T) == nullptr) return Refuse(MsgSpaceOccupied);
        Energy -= T->Cost;
        Placed();
        // It went in, but the room check will put it out of action: say
        // why now rather than leave the player to find a dead trap.
        if (verdict.outOfAction) ShowMessageAtTop(verdict.reason, 20);
        return PlacePlaced;
    }
    if (SpawnAtCell(p.index, T->Index) == nullptr) return PlaceNothing;
    Energy -= T->Cost;
    Placed();
    return PlacePlaced;
}
