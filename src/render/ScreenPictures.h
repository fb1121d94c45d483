#pragma once
// The textures of the pictures only screens outside play show (see
// ui/ScreenPictureNeeds.h for which and when), held while a screen needs
// them and let go otherwise.
//
// Decoding one of them takes tens of milliseconds, so none is decoded on
// the main thread once the game is under way: a picture a screen may soon
// show is handed to the picture worker, and once it is decoded it is
// uploaded in a later pass. A screen that asks for a picture not in yet
// gets 0 and draws without it until it is in. On the loading screen,
// before anything else is shown, a picture asked for is read at once.
#include <cstddef>
#include <string>
#include <vector>

#include "ui/ScreenPictureNeeds.h"

// The texture of the asset picture, or 0 while it is not in (it is handed
// to the worker then, if it was not yet). A picture that cannot be read
// is reported once and gives the placeholder (if its name asks for one) or
// 0 until it is let go.
unsigned ScreenPicture(const ScreenPictureName& name);

// Whether the picture is in: its texture made, or known not to be readable.
bool ScreenPictureIn(const ScreenPictureName& name);

// Once a pass: lets go of every picture neither named nor asked for since
// the last call, hands those named and not held to the worker, takes what
// it has decoded, and uploads at most a pass's share of it. True when it
// made or deleted a texture (the bindings known to the drawing are stale).
bool KeepScreenPictures(const std::vector<ScreenPictureName>& needed);

// While true (the loading screen), a picture asked for and not in is read
// on the spot. True at start.
void SetScreenPicturesMayWait(bool mayWait);

// Lets go of one picture now.
void LetScreenPictureGo(const ScreenPictureName& name);

// What the held pictures take: textures at four bytes a pixel, and the
// decoded pictures waiting for their upload.
size_t ScreenPictureBytesHeld();

// The texture name of a picture that is in, else 0; asks for nothing.
unsigned HeldScreenPicture(const ScreenPictureName& name);

// Milliseconds of uploads a pass may take once one is made.
inline constexpr double ScreenPictureUploadMilliseconds = 2.0;
