/*
 * Settles the developer start on the first call; each later call returns at once.
 */
#include "app/DeveloperStart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/LoopState.h"
#include "app/NewGame.h"
#include "app/ScreenMode.h"
#include "app/View.h"
#include "world/World.h"

void StartDeveloperGameIfAsked() {
    static bool asked = false;
    if (asked) return;
    // Latched before the variable is read, so a first call without it also rules out a later
    // start.
    asked = true;
    const char* start = std::getenv("WRAITHLY_START");
    if (start == nullptr || std::strcmp(start, "play") != 0) return;
    NewGameReset();
    GameLost = false;
    CameraX = StartCameraX;
    CameraY = StartCameraY;
    SetScreenMode(ModeGhost);
    std::printf("Developer start: a new game in Ghost mode\n");
    std::fflush(stdout);
}
