#pragma once
// Drawing an interface draw list (needs the GL context).
#include <string>
#include <vector>

#include "render/PictureDecodeAhead.h"
#include "ui/UiList.h"

// An interface picture from the asset directory, loaded on first use and
// kept for the run; a missing one is drawn as the placeholder. The
// pictures only screens outside play show come from those held for the
// screens instead (render/ScreenPictures.h): 0 while one is not in.
unsigned InterfacePicture(const std::string& file, bool repeat = false);

// Reads the next of the pictures a game's first frame shows (the mode bar,
// the counters, the item bar, the message box, the finder circles), if
// any is left. The loading screen calls it once a pass, so the first frame
// of a game reads nothing from disk; without waitForDecoding a picture
// still being decoded ahead is left for a later call.
ReadStep PreloadInterfacePicturesStep(bool waitForDecoding = true);
// The full paths of the pictures it has still to read, in order.
std::vector<std::string> InterfacePicturePaths();

// Puts the list's vertices into its GL buffer (once a frame, after the
// list was filled).
void UploadUiList(UiDrawList& list);

// Draws the items in order with the screen programs.
void DrawUiList(UiDrawList& list);

void ReleaseUiList(UiDrawList& list);
