#include <GL/glew.h>

#include "app/Frame.h"
#include "app/FrameStats.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "app/ScrollingPage.h"
#include "app/UnderGuide.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "render/Matrices.h"
#include "render/Shaders.h"
#include "save/SavePictureGl.h"
#include "tutorial/GuideGl.h"
#include "ui/Interface.h"
#include "ui/Menu.h"
#include "ui/MessageOverlay.h"
#include "ui/Messages.h"
#include "ui/Options.h"
#include "video/IntroVideo.h"
#include "world/WorldDraw.h"

namespace {
// Everything of a game in progress but the guide.
void DrawGame() {
    DrawWorld();
    if (FindersVisible) DrawFinders();
    UseNormalFastWorld();
    DrawInterface();
    // The open options lie over the game: a message box would hide their
    // sliders, so it waits until they close.
    if (MessagesVisible && CurrentMessage() != nullptr && MenuPanel != PanelOptions)
        DrawMessageOverlay(*CurrentMessage());
}
}  // namespace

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
    // The loader's one step of the pass: a pass with a tick has prepared
    // the loading screen for it.
    if (!StepAssetLoading()) {
        // the loading screen and the guide's loading animation, whatever
        // the mode: nothing else is ready to draw yet
        DrawLoadingScreen();
        LoadingDraw();
        return;
    }
    FramePrepared = true;

    switch (ScreenMode) {
        case ModeHelp:
        case ModeCredits:
            DrawScrollingPage();
            return;
        case ModeIntroVideo:
            UseNormalFastScreen();
            DrawVideoFrame();
            return;
        case ModeMainMenu:
            NoteMenuShown();
            DrawInterface();
            UseNormalFastWorld();
            return;
        default:
            SetScreenMatrices(float(CameraX), float(CameraY));
            DrawUnderGuide(DrawGame);
            UseNormalFastWorld();
            GuideDraw();
            // Last, on its own target: the next save's picture, a piece
            // at a time while the house stands still.
            DrawSavePictureAhead();
            return;
    }
}
