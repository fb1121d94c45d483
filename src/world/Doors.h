#pragma once
// Doors stand in wall edges. Each door object is owned by the door
// registry; the cell's RowDoor or ColDoor points at it. A door swings open
// one frame per sub-step while a person is near and shuts the same way.
#include <map>
#include <memory>
#include <string>
#include <vector>

struct DoorType;

enum DoorEdge : int {
    DoorOnColEdge = 0,  // the cell's ColWall edge (toward the previous column)
    DoorOnRowEdge = 1,  // the cell's RowWall edge (toward the previous row)
};

struct Door {
    int Cell = 0;
    int Edge = DoorOnColEdge;
    bool Open = false;
    DoorType* Type = nullptr;
    unsigned Texture = 0;                        // taken when first drawn
    unsigned VertexArray = 0, VertexBuffer = 0;  // the door's quad, made by the drawing code
    int TypeIndex = 0;
    int Frame = 0;

    int ClosedFrame() const;
    int OpenFrame() const;
};

// The registry: one door per (cell, edge), keyed 2 x cell + 1 for a
// ColWall edge and 2 x cell for a RowWall edge; and the list of all doors.
extern std::map<int, std::unique_ptr<Door>> DoorRegistry;
extern std::vector<Door*> AllDoors;

inline int DoorKey(int cell, int edge) { return 2 * cell + (edge == DoorOnColEdge ? 1 : 0); }

// What the door tool points at.
enum DoorHover : int {
    HoverNothing = 0,
    HoverRowWall = 1,
    HoverColWall = 2,
    HoverRowDoor = 3,
    HoverColDoor = 4,
};

extern DoorType* SelectedDoorType;
extern int DoorHoverKind;
extern std::unique_ptr<Door> PreviewDoor;  // the ghost door under the pointer

// Makes a door (closed) and enters it, replacing a door already entered
// under the same key.
Door* CreateDoor(int cell, int typeIndex, int edge);
void RemoveDoor(int cell, int edge);
void RemoveAllDoors();

// The door type of that Index becomes the current one; none when unknown.
void SelectDoorType(int index);

// Results of PlaceDoor.
enum PlaceDoorResult : int {
    DoorNothingDone = 0,
    DoorRemoved = 1,
    DoorPlaced = 2,
    DoorWallHasDoor = 99,
    DoorTooClose = 199,
};

// Door mode: phase 2 is a click, any other phase a hover. (x, y) is the
// zoomed pointer point before the camera is subtracted. Answers what the
// click did (PlaceDoor's answer; 0 for a hover or an ignored cell).
int DoorTool(int phase, double x, double y);

int PlaceDoor(int cell, bool click);
// The same for one edge of the cell only (DoorOnColEdge or DoorOnRowEdge):
// what the player points at when the pointer is over a wall's face.
int PlaceDoorOnEdge(int cell, int edge, bool click);

// The wall or door whose face is drawn under the world point (x, y), the
// front-most one where faces overlap: a wall is picked where it is seen,
// not only at its foot. False when the point is on no face.
struct WallFace {
    int cell = -1;
    int edge = DoorOnColEdge;
};
bool WallFaceAt(double x, double y, WallFace& face);

// Whether a door can go into the edge, in the player's words: 1 with the
// invitation, 0 and 2 with CheckDoorSpot's refusals, and the removal
// offer for an edge that holds a door. The click answers the same.
struct DoorSpotVerdict {
    bool fits = false;
    std::string text;
};
DoorSpotVerdict DoorSpotVerdictAt(int cell, int edge);

// Whether a door may go into the wall of the cell: 1 yes, 0 the wall run
// already has a door (or the spot is unusable), 2 another door is too close.
// edge 1 looks at the ColWall, edge 0 at the RowWall.
int CheckDoorSpot(int cell, int edge);

// Once per simulation sub-step.
void UpdateDoorSwings();

// Once per frame before drawing: keeps the preview door in step with the
// hovered wall. The quad is the drawing code's.
void UpdateDoorPreview();

// The drawing code frees a door's quad here just before the object goes
// (removal, replacement, the preview being dropped).
using DoorReleaseFn = void (*)(Door& door);
void SetDoorReleaseHook(DoorReleaseFn fn);
// Frees a door object after the release hook has seen it.
void ReleaseDoorObject(std::unique_ptr<Door>& door);

// Takes the door out of an edge of a cell and clears the cell's reference
// (the wall is not restored).
void DetachDoor(int cell, int edge);
