#pragma once
// The slot picture of a saved game: the whole property, floors and walls
// without anybody in it, drawn off screen and shrunk to 256 x 256.
#include <vector>

// Draws the picture of the current world into rgba (256 x 256 RGBA, bottom
// row first). Needs the GL context; false when the world has never been
// drawn (its grid buffers do not exist yet), leaving the picture black.
bool DrawSavePicture(std::vector<unsigned char>& rgba);

// Once a pass of a game: when the world has stayed as it is for half a
// second and the kept picture no longer shows it, draws a piece of it
// afresh (a sixteenth or so), so that the next save finds it made and
// only shrinks it. True when it drew. A save meanwhile finishes the
// picture itself, or draws it whole if the world has changed.
bool DrawSavePictureAhead();

// Whether the kept picture shows the world as it is now, whole.
bool SavePictureDrawnAhead();

// Makes the kept targets ready a piece at a time (a 2048 x 2048 picture
// with its smaller copies and the slot's own), so that the first save does
// not pay for them; true once all are made. The loading screen calls it
// once a pass.
bool PrepareSavePictureTargets();

// The full-size picture the last DrawSavePicture shrank (2048 x 2048
// RGBA, bottom row first), kept for the next save; empty before the first.
std::vector<unsigned char> ReadFullSizeSavePicture();

// Hands DrawSavePicture to the save code. Called once at start-up.
void InstallSavePictureDrawing();
