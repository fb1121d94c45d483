#pragma once
// The floors of the view, kept as a picture between frames.
//
// On a software renderer laying every floor picture (and the backdrop
// beyond the grid) again each frame is half the work of a quiet frame.
// While the camera, the window and the floors stay as they were, the last
// frame's floors are copied back in one go instead: the same picture (the
// renderer may round a seam pixel one step differently off-screen) for a
// fraction of the work. Anything about the floors that changes (a camera
// step, a new room, another tile picture) draws them afresh.
#include "render/KeptPicture.h"

// A new frame's floors: nothing gathered yet.
void BeginFloorLayer();

// Ranges of a static vertex array drawn as triangles with one texture and
// the world's normal program, in the order given.
void AddFloorRanges(unsigned texture, unsigned vertexArray, const int* firsts, const int* counts, int rangeCount);

// Draws the gathered floors over the backdrop (when one is given: where the
// floors leave part of the view bare) on the frame just cleared to
// transparent black. The kept picture is not used for a multisampled
// target; the floors are drawn as they are there.
void DrawFloorLayer(void (*backdrop)());

// Whether the kept picture may be used at all (on by default; tests and
// measurements compare both ways).
void SetFloorLayerKept(bool kept);

// How the last DrawFloorLayer went: drawn straight, drawn into the kept
// picture, or copied from it.
using FloorLayerOutcome = KeptOutcome;
FloorLayerOutcome LastFloorLayerOutcome();
