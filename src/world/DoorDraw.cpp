// A door's quad is eight vertices in the frame's stream: the left half as
// a strip of four, then the right half. Drawn whole they make one strip,
// since the two middle vertices meet in a line.
#include "world/Doors.h"
#include "world/QuadStreamDraw.h"
#include "world/WorldDraw.h"
#include "world/WorldDrawState.h"

namespace {
bool AtClosedFrame(const Door& door) { return door.Frame == door.ClosedFrame(); }
}  // namespace

void DrawDoor(const Door& door) {
    const int first = DoorQuadFirst(door);
    if (first >= 0) DrawFrameQuad(door.Texture, first, 8);
}

void DrawDoorFirstHalf(const Door& door) {
    if (AtClosedFrame(door)) {
        DrawDoor(door);
        return;
    }
    const int first = DoorQuadFirst(door);
    if (first >= 0) DrawFrameQuad(door.Texture, first, 4);
}

void DrawDoorSecondHalf(const Door& door) {
    if (AtClosedFrame(door)) return;
    const int first = DoorQuadFirst(door);
    if (first >= 0) DrawFrameQuad(door.Texture, first + 4, 4);
}
