#include <GL/glew.h>

#include "app/Frame.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "video/IntroVideo.h"

void RenderFrame() {
    DiagSection = DiagRenderFrame;
    DiagStep = 0;
    if (DataLoadFailed) return;
    if (!GameInitialised) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    FramePrepared = true;

    switch (ScreenMode) {
        case ModeHelp:
        case ModeCredits:
            return;
        case ModeIntroVideo:
            DrawVideoFrame();
            return;
        case ModeMainMenu:
            return;
        default:
            return;
    }
}
