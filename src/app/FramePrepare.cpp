#include "app/Frame.h"

#include <GL/glew.h>

#include "app/LoopState.h"
#include "video/IntroVideo.h"

namespace {
void PrepareInGame() {
    DiagStep = 3001;  // world geometry
    DiagStep = 3003;  // door quads
    DiagStep = 3004;  // sprites
    DiagStep = 3005;  // interface
    DiagStep = 3006;  // the front message
    DiagStep = 3007;  // the ghost's cell
    DiagStep = 3008;  // the placement preview follows the pointer
    DiagStep = 3010;  // bulldozers
    DiagStep = 3011;  // the guide
    DiagStep = 3012;  // finder circles
    DiagStep = 3013;
    glClear(GL_COLOR_BUFFER_BIT);
}
}  // namespace

void PrepareFrame() {
    DiagSection = DiagPrepareFrame;
    DiagStep = 0;
    if (DataLoadFailed || !GameInitialised) return;
    FramePrepared = true;

    if (ScreenMode == ModeIntroVideo) {
        DiagStep = 3015;
        // The movie's end leads straight to the main menu, without the
        // resets of a screen switch.
        if (!NextVideoFrame()) ScreenMode = ModeMainMenu;
        else return;
    }
    switch (ScreenMode) {
        case ModeMainMenu:
            DiagStep = 3005;
            glClear(GL_COLOR_BUFFER_BIT);
            return;
        case ModeCredits:
            DiagStep = 3016;
            return;
        case ModeHelp:
            DiagStep = 3017;
            PrepareInGame();
            return;
        default:
            PrepareInGame();
            return;
    }
}
