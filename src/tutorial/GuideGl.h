#pragma once
// The guide's frame preparation and drawing (needs the GL context): Bob in
// his speech box over the dimmed game, the lesson's pointer at a mode
// button, and the loading bar with its tips.

// Frame preparation, after the bulldozers.
void GuidePrepare();
// The last thing drawn in a game frame.
void GuideDraw();

#include <string>
#include <vector>

#include "render/PictureDecodeAhead.h"

// Reads the next of the guide's own pictures, if any is left. Without
// waitForDecoding a picture still being decoded ahead is left for a later
// call (Later), so the main thread does not decode what the worker will.
// The loading screen calls it once a pass.
ReadStep LoadGuidePicturesStep(bool waitForDecoding = true);
bool GuidePicturesReady();
// The full paths of the pictures still to read, in the order they are read.
std::vector<std::string> GuidePicturePaths();

// While the pictures load, after the loading screen's own preparation and
// drawing.
void LoadingPrepare();
void LoadingDraw();
