#pragma once
// Frame preparation and drawing by screen, the one-time set-up, and the
// view scale. These need the GL context.
#include <cstdint>

void PrepareFrame();
void RenderFrame();
void FirstTimeInit();

// While the loading screen and then the intro show: what the game will
// need at once (Bob's, the interface's and the backdrop's pictures, the
// save picture's targets), piece by piece for up to a few milliseconds a
// pass, so its first frames and first save read and make nothing. True
// once all is ready.
bool MakeReadyWhileLoading();
inline constexpr double MakeReadyMillisecondsAPass = 8.0;

// Window size in pixels to view extents, viewport and projection; also the
// resize handler.
void SetViewScale(int width, int height);

// The counter reading at start-up and its counts per millisecond: the
// asset loader's time budget is measured with them.
extern uint64_t LoadClockStart;
extern double CountsPerMillisecond;
