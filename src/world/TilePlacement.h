#pragma once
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
