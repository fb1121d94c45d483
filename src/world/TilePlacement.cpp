/*
 * Turns a press, drag and release of the pointer into a laid floor. PlaceTiles keeps the corners
 * in DragStart and DragEnd between calls, and -1 in DragStart means that no drag is under way. The
 * refusal functions hold the rules for where a floor may start and what it may cover, and RectCost
 * gives the price. A release that passes them calls PlaceRoom, takes the price from Energy,
 * recomputes reachability and records the effect on the house in LastFloorOutcome.
 */
#include "world/TilePlacement.h"

#include <algorithm>
#include <cstdlib>

#include "app/LoopState.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "ui/Messages.h"
#include "ui/Phrases.h"
#include "world/Reachability.h"
#include "world/Rooms.h"
#include "world/World.h"

int SelectedTile = 1;  // Path: free, and laid anywhere
int HoverCell = -1;
int DragStart = -1;
int DragEnd = -1;
bool PreviewInvalid = false;
int RefusedDragStart = -1;
FloorOutcome LastFloorOutcome;

namespace {

void Hint(const char* key) { ShowMessageAtTop(LookupPhrase(key), 20); }

bool FreeTileSelected() { return SelectedTile == 0 || SelectedTile == 1; }

bool SelectedTileHasWalls() {
    const TileType* t = FindTileType(SelectedTile);
    return t != nullptr && t->Walls;
}

void ForgetDrag() {
    DragStart = -1;
    DragEnd = -1;
}

// Tile 3 and above is house floor. The cell must be off the border, since at the edge of a row c -
// 1 or c + 1 would be a cell of another row.
bool NextToHouse(int c) {
    const int W = GameWorld.Width;
    const int neighbours[4] = {c - 1, c + 1, c + W, c - W};
    for (int n : neighbours)
        if (IsCellIndex(n) && CellRef(n).Tile >= 3) return true;
    return false;
}

// Meaningful only while Reachable is up to date, so not between PlaceRoom and UpdateReachability.
int HouseCellsCutOff() {
    int closed = 0;
    for (const Cell& c : GameWorld.Cells)
        if (c.Tile >= 3 && !c.Reachable) ++closed;
    return closed;
}

}  // namespace

void ResetTileDrag() {
    HoverCell = -1;
    RefusedDragStart = -1;
    LastFloorOutcome = {};
    ForgetDrag();
}

int TileStartRefusal(int cell) {
    if (FreeTileSelected()) return TileAccepted;
    // Without any house value there is no house to build onto, and every house floor is refused.
    if (GameWorld.HouseValue == 0 || !NextToHouse(cell)) return TileNotNextToHouse;
    return TileAccepted;
}

int TileRectRefusal(int start, int end) {
    if (!IsCellIndex(start) || !IsCellIndex(end)) return TileNotNextToHouse;
    const int W = GameWorld.Width;
    const int dx = std::abs(start % W - end % W);
    const int dy = std::abs(start / W - end / W);
    // A difference of 0 means a single column or row; columns 3 to 4 give 1, which is enough. Size
    // is tested before price, so a thin room is called too small even when it is also too dear.
    if (SelectedTileHasWalls() && (dx == 0 || dy == 0)) return TileRoomTooSmall;
    if (RectCost(start, end) > Energy) return TileNotEnoughEnergy;
    return TileAccepted;
}

std::string TileRefusalText(int refusal) {
    switch (refusal) {
        case TileNotNextToHouse: return LookupPhrase("ONLY_PLACE_TILES_NEXT_TO_A_HOUSE");
        case TileRoomTooSmall: return LookupPhrase("THAT_ROOM_IS_TO_SMALL");
        case TileNotEnoughEnergy: return LookupPhrase("NOT_ENOUGH_ENERGY");
        default: return "";
    }
}

// Both coordinates are corrected separately, so a corner moves diagonally: in a grid 50 wide, cell
// 0 becomes column 1 of row 1, cell 51.
BorderCheck KeepOffBorder(int cell) {
    const int W = GameWorld.Width;
    const int H = GameWorld.Height;
    int col = cell % W, row = cell / W;
    bool moved = false;
    if (col == 0) {
        col += 1;
        moved = true;
    }
    if (col == W - 1) {
        col -= 1;
        moved = true;
    }
    if (row == 0) {
        row += 1;
        moved = true;
    }
    if (row == H - 1) {
        row -= 1;
        moved = true;
    }
    if (moved) Hint("YOU_CAN'T_PLACE_TILES_HERE");
    return {row * W + col, moved};
}

int RectCost(int start, int end) {
    if (SelectedTile < 3) return 0;
    if (!IsCellIndex(start) || !IsCellIndex(end)) return 0;
    const int W = GameWorld.Width;
    int c0 = std::min(start % W, end % W), c1 = std::max(start % W, end % W);
    int r0 = std::min(start / W, end / W), r1 = std::max(start / W, end / W);
    int changed = 0;
    // Cells that already have the selected floor are free. A 3 by 2 rectangle with two such cells
    // changes four, which at 5 energy each costs 20.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (CellRef(r * W + c).Tile != SelectedTile) ++changed;
    const TileType* t = FindTileType(SelectedTile);
    return changed * (t ? t->EnergyRequired : 0);
}

int PlaceTiles(int phase, double x, double y) {
    // Updated in every phase, and not moved off the border; only the drag corners are.
    HoverCell = ClampedCellAt(x - CameraX, y - CameraY);
    const int W = GameWorld.Width;

    if (phase == TilePress) {
        BorderCheck b = KeepOffBorder(HoverCell);
        if (FreeTileSelected()) {
            DragStart = DragEnd = b.cell;
            RefusedDragStart = -1;
            Hint("GRASS_AND_PATH_ARE_FREE");
        } else if (TileStartRefusal(b.cell) == TileNotNextToHouse) {
            Hint("ONLY_PLACE_TILES_NEXT_TO_A_HOUSE");
            ForgetDrag();
            RefusedDragStart = b.cell;
        } else {
            DragStart = DragEnd = b.cell;
            RefusedDragStart = -1;
            Hint("YOU_CAN_MAKE_A_NEW_HOUSE");
        }
        return TilesNothing;
    }

    if (phase == TileDrag) {
        BorderCheck b = KeepOffBorder(HoverCell);
        // Follows the pointer even after a refused press, while DragStart stays -1 and keeps the
        // release from laying anything.
        DragEnd = b.cell;
        if (DragStart == -1) return TilesNothing;
        int price = RectCost(DragStart, DragEnd);
        if (FreeTileSelected()) {
            PreviewInvalid = false;
            Hint(b.onBorder ? "YOU_CAN'T_PLACE_TILES_HERE" : "GRASS_AND_PATH_ARE_FREE");
            return TilesNothing;
        }
        int dx = std::abs(DragStart % W - DragEnd % W);
        int dy = std::abs(DragStart / W - DragEnd / W);
        if (dx > 0 && dy > 0) {
            if (price <= Energy) {
                PreviewInvalid = false;
                if (b.onBorder)
                    Hint("YOU_CAN'T_PLACE_TILES_HERE");
                else
                    ShowMessageAtTop(FormatPhrase("THE_ROOM_IS_X_BY_X", dx + 1, dy + 1, price), 20);
            } else {
                Hint("NOT_ENOUGH_ENERGY");
                PreviewInvalid = true;
            }
        } else {
            PreviewInvalid = true;
            Hint("THAT_ROOM_IS_TO_SMALL");
        }
        return TilesNothing;
    }

    if (phase == TileRelease) {
        // Called for its hint alone; the rectangle ends at the DragEnd that the last press or drag
        // set.
        KeepOffBorder(HoverCell);
        RefusedDragStart = -1;
        if (DragStart == -1 || DragEnd == -1) {
            ForgetDrag();
            return TilesNothing;
        }
        const int refusal = TileRectRefusal(DragStart, DragEnd);
        if (refusal == TileRoomTooSmall) {
            ForgetDrag();
            ShowMessageCode(MsgRoomTooSmall);
            return TilesRefused;
        }
        if (refusal == TileNotEnoughEnergy) {
            ForgetDrag();
            ShowMessageCode(MsgNotEnoughEnergy);
            return TilesRefused;
        }
        // Taken before the floor is laid, because afterwards every cell matches the selected tile
        // and the price would be 0.
        int price = RectCost(DragStart, DragEnd);
        const int valueBefore = GameWorld.HouseValue;
        // Counted before PlaceRoom, which clears Reachable on the cells it lays.
        const int closedBefore = HouseCellsCutOff();
        PlaceRoom(std::min(DragStart % W, DragEnd % W), std::min(DragStart / W, DragEnd / W),
                  std::max(DragStart % W, DragEnd % W), std::max(DragStart / W, DragEnd / W), SelectedTile);
        // Refunds for sold props were added inside PlaceRoom, after the price was checked, so they
        // cannot help to pay for this floor.
        Energy -= price;
        ClearMessages();
        UpdateReachability();
        // Nothing the floor cost goes unsaid: the house value it changed,
        // and rooms the road no longer reaches.
        LastFloorOutcome.houseValueChange = GameWorld.HouseValue - valueBefore;
        // With 4 cells cut off before and 10 after, this is 6; a floor that reconnects rooms gives
        // 0, not a negative count.
        LastFloorOutcome.cellsCutOff = std::max(0, HouseCellsCutOff() - closedBefore);
        LastFloorOutcome.cell = DragEnd;
        LastFloorOutcome.tick = static_cast<long long>(TickIndex);
        ForgetDrag();
        return TilesLaid;
    }
    return TilesNothing;
}
