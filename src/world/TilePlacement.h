#pragma once
#include <string>

// Laying floor tiles by dragging a rectangle in Tile mode: press, drag and
// release, with the hints and refusals the player sees on the way.

extern int SelectedTile;  // TileType Index chosen in the mode bar
extern int HoverCell;     // cell under the pointer, or -1
extern int DragStart;     // rectangle corners; -1 while no drag is under way
extern int DragEnd;
extern bool PreviewInvalid;  // the drag preview shows a refusal

enum PlaceTilesPhase : int { TilePress = 0, TileDrag = 1, TileRelease = 2 };

enum PlaceTilesResult : int {
    TilesNothing = 0,
    TilesRefused = 1,
    TilesLaid = 2,
};

// (x, y) is the zoomed pointer point before the camera is subtracted.
int PlaceTiles(int phase, double x, double y);

struct BorderCheck {
    int cell;
    bool onBorder;
};
// Cells of the outermost ring cannot be tiled: they move one step inward
// (with a hint).
BorderCheck KeepOffBorder(int cell);

// Energy price of laying the selected tile on the rectangle.
int RectCost(int start, int end);

// Forgets the drag and the hovered cell (a screen switch, a new tile).
void ResetTileDrag();

// Why the floor tool would refuse, asked by the press and the release and
// by the rectangle drawn under the pointer, so what the player sees while
// dragging is what the release will do.
enum TileRefusal : int {
    TileAccepted = 0,
    TileNotNextToHouse = 1,   // a house floor must start beside the house
    TileRoomTooSmall = 2,     // a walled floor needs 2 x 2 or more
    TileNotEnoughEnergy = 3,  // the price is above the energy
};
// The press rule, for the cell it starts on (already kept off the border).
int TileStartRefusal(int cell);
// The release rule, for a drag under way from start to end.
int TileRectRefusal(int start, int end);
// What the player is told about a refusal.
std::string TileRefusalText(int refusal);

// Where a refused press started (-1 when none): the release does nothing
// there, but the rectangle is still shown with the reason until then.
extern int RefusedDragStart;

// What the last laid floor did to the house: the change in house value
// and the house floor cells the road can no longer reach, with where it
// was laid and the tick it happened on (-1 before any).
struct FloorOutcome {
    int houseValueChange = 0;
    int cellsCutOff = 0;
    int cell = -1;
    long long tick = -1;
};
extern FloorOutcome LastFloorOutcome;
