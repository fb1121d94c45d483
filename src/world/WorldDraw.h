#pragma once
// Drawing the world, back to front: floors around the view, the building
// previews, shadows, then walls, doors and sprites column by column with
// walls hiding what stands behind them, and the ghost seen through the
// walls. Needs the GL context.
#include "world/WorldGeometry.h"

struct Door;

// Once a frame before drawing: the door preview, the floor runs around the
// view centre, and on first use the grid's two static vertex buffers.
void UpdateWorldGeometry();

// The loading screen's share of it: one piece a call of the grid's static
// buffers (the floors, the floor diamonds, the walls cut to the loaded
// wall pictures) for a grid of this size, so that the first frame of a
// game finds them made. True once all are made for the loaded pictures.
bool PrepareWorldBuffersAhead(int width, int height);

// Once a frame after the world's geometry, and once a frame after the
// world is drawn: the building cues (BuildCues.h).
void PrepareBuildCues();
void DrawBuildCues();

// Once a frame after UpdateWorldGeometry: every door's quad (and the
// preview door's) from its current frame.
void PrepareDoorQuads();

// Once a frame from the render step, on the frame just cleared: the
// backdrop where the floors leave the view bare, then the world.
void DrawWorld();

// True when this frame's floors cover the whole view, so nothing drawn
// before the world can show: every corner of the view lies on a cell of
// the grid inside the drawn square (the floors of a convex piece of grid
// cover all between).
bool WorldCoversView();

// The floor quad of a cell with the picture of its own tile, or of the
// tile chosen in the mode bar.
void DrawCellFloor(int cellIndex);
void DrawCellAsSelected(int cellIndex);

// A door's quad whole, or the halves that let a person walk through it:
// the first half is the whole door while it is shut, the second half only
// shows while it stands open.
void DrawDoor(const Door& door);
void DrawDoorFirstHalf(const Door& door);
void DrawDoorSecondHalf(const Door& door);

// Whether the wall stencil marks only the walls that hide something (on
// by default; tests compare it with marking every wall).
void SetWallMarksWhereNeeded(bool needed);

// The square of cells drawn this frame.
const ViewSquare& CurrentViewSquare();
const VisibleRuns& CurrentVisibleRuns();
