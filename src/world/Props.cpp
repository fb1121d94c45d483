/*
 * Decides whether a prop fits at an anchor cell, enters it there, and handles clicks that pick,
 * move or sell props. A placement code picks a footprint, PropFitRefusal tests that footprint
 * against the grid, and PlaceProp writes the new sprite into each cell it covers. Those cell
 * references are how later clicks find the prop again. Moving is a removal followed by a fresh
 * placement, and both moving and selling end by updating reachability.
 */
#include "world/Props.h"

#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "sprites/Registries.h"
#include "world/Reachability.h"
#include "world/World.h"

Sprite* SelectedProp = nullptr;
bool CarryingProp = false;

namespace {
ChoosePlacementFn ChoosePlacementHook = nullptr;

// Columns x rows from the anchor, and the wall the piece leans on.
const Footprint Footprints[14] = {
    {0, 0, FootprintNoWall},      // no such code
    {1, 1, FootprintNoWall},      // 1X1
    {1, 1, FootprintWallBelow},   // 1X1LW
    {2, 2, FootprintNoWall},      // 2X2
    {3, 3, FootprintNoWall},      // 3X3
    {2, 3, FootprintNoWall},      // 3X2L
    {2, 1, FootprintNoWall},      // 2X1U
    {1, 2, FootprintNoWall},      // 2X1L
    {2, 1, FootprintWallBelow},   // 2X1UW
    {1, 3, FootprintNoWall},      // 3X1L
    {1, 3, FootprintWallsRight},  // 3X1LWallR
    {3, 2, FootprintNoWall},      // 3X2U
    {3, 6, FootprintNoWall},      // 6X3L
    {2, 8, FootprintNoWall},      // 2X8
};

// Guards picking up as well as selling, so trees can be neither selected nor sold; an empty cell's
// null is accepted and answers false.
bool IsSellable(const Sprite* prop) { return prop != nullptr && prop->IsProp() && !IsTreeIndex(prop->typeIndex); }
}  // namespace

Footprint FootprintOf(int placementCode) {
    // The code is the index into Footprints, so a new entry needs this bound and the array size
    // raised together.
    if (placementCode < 1 || placementCode > 13) return Footprint{};
    return Footprints[placementCode];
}

void SetChoosePlacementHook(ChoosePlacementFn fn) { ChoosePlacementHook = fn; }

// Without a hook the selection is cleared, so callers set SelectedProp and CarryingProp after this
// call, not before.
void ChoosePlacementFromWorld(int typeIndex) {
    if (ChoosePlacementHook) {
        ChoosePlacementHook(typeIndex);
    } else {
        SelectedProp = nullptr;
        CarryingProp = false;
    }
}

bool PropFits(int anchor, const SpriteType* type) { return PropFitRefusal(anchor, type) == PropFitsHere; }

int PropFitRefusal(int anchor, const SpriteType* type) {
    if (type == nullptr || !IsCellIndex(anchor)) return PropOffTheGrid;
    Footprint f = FootprintOf(type->PlacementType);
    if (f.columns == 0) return PropOffTheGrid;
    const int W = GameWorld.Width;
    // Something standing there is the first thing to say; a wall across
    // the footprint the next.
    int worst = SpotFree;
    // The scan goes on after a problem, because a later cell may give a stronger one: off the grid
    // ends it at once, and a taken cell outranks a wall.
    for (int drow = 0; drow < f.rows; ++drow)
        for (int dcol = 0; dcol < f.columns; ++dcol) {
            const int problem = FreeSpotProblemAt(anchor, dcol, drow);
            if (problem == SpotOffTheGrid) return PropOffTheGrid;
            if (problem == SpotTaken) worst = SpotTaken;
            // Only replaces SpotFree, so a wall met after a taken cell doesn't hide it.
            if (problem == SpotWallInTheWay && worst == SpotFree) worst = SpotWallInTheWay;
        }
    if (worst == SpotTaken) return PropSpotTaken;
    if (worst == SpotWallInTheWay) return PropWallInTheWay;
    // IsFreeSpot keeps every footprint cell off the last two rows and
    // columns, so the wall cells below and to the right are in the grid.
    if (f.wall == FootprintWallBelow) {
        // A RowWall lies toward the previous row, so the wall below the anchor belongs to the cell
        // one row on.
        if (!CellRef(anchor + W).RowWall) return PropNeedsWallBehind;
    } else if (f.wall == FootprintWallsRight) {
        for (int drow = 0; drow < f.rows; ++drow)
            if (!CellRef(anchor + drow * W + 1).ColWall) return PropNeedsWallRight;
    }
    return PropFitsHere;
}

const char* PropFitPhraseKey(int verdict) {
    switch (verdict) {
        case PropOffTheGrid: return "PROP_OFF_THE_GRID";
        case PropSpotTaken: return "SPACE_OCCUPIED";
        case PropWallInTheWay: return "PROP_WALL_IN_THE_WAY";
        case PropNeedsWallBehind: return "PROP_NEEDS_WALL_BEHIND";
        case PropNeedsWallRight: return "PROP_NEEDS_WALL_RIGHT";
        default: return "";
    }
}

// PropFits also refuses a null type, so the type can be read freely after it.
Sprite* PlaceProp(int anchor, SpriteType* type) {
    if (!PropFits(anchor, type)) return nullptr;
    WorldPoint centre = CellCentreOf(anchor);
    Sprite* prop = EnterSprite(CreateSprite(type->Index, centre.x, centre.y, true));
    if (prop == nullptr) return nullptr;
    Footprint f = FootprintOf(type->PlacementType);
    const int W = GameWorld.Width;
    for (int drow = 0; drow < f.rows; ++drow) {
        for (int dcol = 0; dcol < f.columns; ++dcol) {
            // With W = 50, a footprint of 2 columns by 3 rows at anchor 100 covers 100, 101, 150,
            // 151, 200 and 201.
            int cell = anchor + dcol + W * drow;
            Cell& c = CellRef(cell);
            c.Occupied = 1;
            c.PropSprite = prop;
            prop->markedTiles.push_back(cell);
        }
    }
    GameWorld.GeometryDirty = true;
    return prop;
}

void SelectOrMoveProp(int phase, double x, double y) {
    if (phase != 2) return;
    GridPos p = CellAt(x - CameraX, y - CameraY);
    const int W = GameWorld.Width;
    if (p.col < 0 || p.row < 0 || p.col >= W || p.row >= W) return;
    int index = p.row * W + p.col;

    // Tested while the carried prop still stands in its old place; when it doesn't fit, the click
    // falls through to selecting whatever stands there.
    if (SelectedProp != nullptr && CarryingProp && PropFits(index, SelectedProp->type)) {
        // Kept before the removal, so nothing is read through the old sprite afterwards.
        SpriteType* type = SelectedProp->type;
        RemoveSprite(SelectedProp);
        Sprite* moved = PlaceProp(index, type);
        ChoosePlacementFromWorld(type->Index);
        CarryingProp = true;
        SelectedProp = moved;
        // Where a prop stands decides whether it counts for the house.
        UpdateReachability();
        return;
    }

    Sprite* there = CellRef(index).PropSprite;
    if (IsSellable(there)) {
        ChoosePlacementFromWorld(there->typeIndex);
        CarryingProp = false;
        SelectedProp = there;
    }
}

bool RemovePropCommand(double worldX, double worldY) {
    GridPos p = CellAt(worldX, worldY);
    const int W = GameWorld.Width;
    // Tries the pointed cell, then the one a column and a row back: (5, 7), then (4, 6). A
    // continue still takes that step.
    for (int attempt = 0; attempt < 2; ++attempt, --p.col, --p.row) {
        if (p.col < 0 || p.row < 0 || p.col >= W || p.row >= W) continue;
        int index = p.row * W + p.col;
        if (index < 1) continue;
        Sprite* prop = CellRef(index).PropSprite;
        if (!IsSellable(prop)) continue;
        // Half the price comes back, 150 for a cost of 300, worked out while the prop still
        // exists.
        double refund = prop->type->Cost * 0.5;
        RemoveSprite(prop);
        Energy += refund;
        UpdateReachability();
        return true;
    }
    return false;
}
