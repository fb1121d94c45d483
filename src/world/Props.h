#pragma once
// Props on the grid: the footprint each placement code covers, whether a
// prop fits, placing one, and the right-click selection and carrying of
// placed furniture.
#include <vector>

struct Sprite;
struct SpriteType;

enum FootprintWall : int {
    FootprintNoWall = 0,
    FootprintWallBelow = 1,   // a RowWall between the anchor and the cell below it
    FootprintWallsRight = 2,  // a ColWall on the right-hand edge of every footprint cell
};

struct Footprint {
    int columns = 0;  // counted from the anchor to the right
    int rows = 0;     // counted from the anchor downward
    int wall = FootprintNoWall;
};

// The footprint of a placement code; {0, 0} for a code outside 1 ... 13.
Footprint FootprintOf(int placementCode);

// The selected prop (drawn with its move and delete buttons) and whether
// the next right click puts it down somewhere else.
extern Sprite* SelectedProp;
extern bool CarryingProp;

bool PropFits(int anchor, const SpriteType* type);

// Why a prop does not fit, for the player; PropFits is this answering
// PropFitsHere, so the preview and the click always agree.
enum PropFitVerdict : int {
    PropFitsHere = 0,
    PropOffTheGrid = 1,       // no footprint for its code, or too near the map's edge
    PropSpotTaken = 2,        // furniture already stands on the footprint
    PropWallInTheWay = 3,     // a wall or door crosses the footprint
    PropNeedsWallBehind = 4,  // a RowWall must stand along its lower edge
    PropNeedsWallRight = 5,   // ColWalls must stand along its right-hand side
};
int PropFitRefusal(int anchor, const SpriteType* type);
// The phrase key of a refusal ("" for PropFitsHere).
const char* PropFitPhraseKey(int verdict);

// Places a prop of the type with its anchor on the cell and marks its
// footprint; null when it does not fit.
Sprite* PlaceProp(int anchor, SpriteType* type);

// Right click in the Prop and Scare-trap modes; phase 2 is the click.
// (x, y) is the zoomed pointer point before the camera is subtracted.
void SelectOrMoveProp(int phase, double x, double y);

// The removal command of the right click and the Delete key: the prop on
// the cell under the world point (or, failing that, on the cell one column
// and one row back) is sold for half its Cost. Trees stay. Answers whether
// a prop was removed.
bool RemovePropCommand(double worldX, double worldY);

// Choosing a type for placement belongs to the placement preview, which
// installs its operation here; it clears the selection and the carrying.
using ChoosePlacementFn = void (*)(int typeIndex);
void SetChoosePlacementHook(ChoosePlacementFn fn);
void ChoosePlacementFromWorld(int typeIndex);
