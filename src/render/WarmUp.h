#pragma once
// The software renderer compiles a fragment routine for every program,
// blending, stencil test and target format it draws with, the first time
// it meets that combination, and every program is compiled and linked on
// its first selection. Left to the game, that lands in the first frame of
// a game and in Bob's first slide-in, tens of milliseconds at once.
//
// The loading screen draws, a piece at a time, one small quad for each
// combination the game draws with: into the window and into targets of the
// formats of the kept pictures (colour with depth and stencil, colour
// alone). Nothing of it shows: the quads cover a corner of pixels that is
// cleared again at once, and the window is cleared before every frame.

// The number of pieces (one quad each).
int WarmUpPieceCount();

// Draws the next piece; true once every piece is drawn (from then on it
// does nothing). Leaves the framebuffer, viewport, blending, stencil and
// colour mask as it found them, and the program selection forgotten.
bool WarmUpRendererStep();

// Frees the small targets once every piece is drawn (nothing else needs
// them).
void ForgetWarmUpTargets();
