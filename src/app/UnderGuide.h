#pragma once
// The game under the guide, kept as a picture while he holds it.
//
// While Bob speaks the game stands still under his dimming, yet on a
// software renderer drawing the world, the finders, the HUD and the front
// message again is most of each such frame. While nothing they show has
// changed, the last picture of them is copied back instead. What it
// depends on is written down as numbers every frame: the camera, the view
// and the viewport, any input event, the simulation clock, the lesson's
// step, the energy and awareness, the vertex data the frame was prepared
// with (everything moving, the grid, the HUD, the finders and the
// message), the highlights and marks the world drawing reads as it draws,
// and the message on screen. Any difference draws it afresh; while none
// comes it is copied for as long as he speaks, since a redraw of an
// unchanged game would only be a hitch among the copies.
#include "render/KeptPicture.h"

// Draws the game with draw(): straight unless the guide holds the game,
// else into the kept picture or from it.
void DrawUnderGuide(void (*draw)());

// Makes the kept picture for the current viewport ahead of Bob's first
// speech (the loading screen does it).
void PrepareUnderGuidePicture();

// Whether the kept picture may be used at all (on by default; tests and
// measurements compare both ways).
void SetUnderGuideKept(bool kept);

// How the last DrawUnderGuide went: drawn straight, drawn into the kept
// picture, or copied from it.
using UnderGuideOutcome = KeptOutcome;
UnderGuideOutcome LastUnderGuideOutcome();
