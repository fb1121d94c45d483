#pragma once
// The guide's frame preparation and drawing (needs the GL context): Bob in
// his speech box over the dimmed game, the lesson's pointer at a mode
// button, and the loading bar with its tips.

// Frame preparation, after the bulldozers.
void GuidePrepare();
// The last thing drawn in a game frame.
void GuideDraw();

// Reads the next of the guide's own pictures, if any is left; true once
// all are in. The loading screen calls it once a pass.
bool LoadGuidePicturesStep();
bool GuidePicturesReady();

// While the pictures load, after the loading screen's own preparation and
// drawing.
void LoadingPrepare();
void LoadingDraw();
