#include <GL/glew.h>

#include <cstdlib>
#include <ctime>

#include "app/Frame.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "app/View.h"
#include "video/IntroVideo.h"

uint64_t LoadClockStart = 0;
double CountsPerMillisecond = 1.0;

void FirstTimeInit() {
    DiagSection = DiagFirstTimeInit;
    DiagStep = 0;
    if (GameInitialised || GameInitStarted) return;
    GameInitStarted = true;

    std::srand(unsigned(std::time(nullptr)));
    SetScreenSwitchHooks({nullptr, PrepareFrame});

    OpenIntroVideo();
    GameInitialised = true;
}

void SetViewScale(int width, int height) {
    ApplyViewExtents(width, height);
    glViewport(0, 0, width, height);
    PrepareFrame();
}
