/*
 * Puts on screen what the prepare step has already laid out and uploaded; nothing is measured or
 * built here. One screen mode selects which lists are walked, back to front, with the options
 * overlay last so that it covers the rest. The message box is drawn by hand from its own vertex
 * buffer instead of a list.
 */
#include <GL/glew.h>

#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "render/DrawHelpers.h"
#include "render/Shaders.h"
#include "text/TextMeshDraw.h"
#include "ui/Interface.h"
#include "ui/InterfaceLists.h"
#include "ui/Menu.h"
#include "ui/Messages.h"
#include "ui/UiListDraw.h"

void DrawInterface() {
    // Right after a mode switch the lists still belong to the old screen, so nothing is drawn
    // until UpdateInterface has run for the new one.
    if (LastPreparedMode != ScreenMode) return;
    if (IsInGameMode()) {
        if (Lists.gameOverShown) {
            DrawUiList(Lists.gameOver);
            return;
        }
        DrawUiList(Lists.hud);
    } else if (ScreenMode == ModeMainMenu) {
        DrawUiList(Lists.background);
        DrawUiList(Lists.menu);
    } else {
        return;
    }
    if (MenuPanel == PanelOptions) DrawUiList(Lists.options);
}

void DrawMessageOverlay(OverlayMessage& message) {
    // Looked up once: the interface's pictures are kept for the run.
    static const unsigned box = InterfacePicture("overlayForText.png");
    static const unsigned close = InterfacePicture("DeleteButton.png");
    UseNormalFastScreen();
    DrawTexturedStrip(box, message.vertexArray, 4);
    // The close square and the picture sit further on in the same buffer.
    if (message.vertexArray != 0) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, close);
        glBindVertexArray(message.vertexArray);
        // The buffer holds three quads of four vertices: frame from 0, picture from 4, close
        // square from 8.
        glDrawArrays(GL_TRIANGLE_STRIP, 8, 4);
        if (message.pictureTexture != 0) {
            glBindTexture(GL_TEXTURE_2D, message.pictureTexture);
            glDrawArrays(GL_TRIANGLE_STRIP, 4, 4);
        }
    }
    DrawTextMesh(message.textMesh);
}

void DrawFinders() { DrawUiList(Lists.finders); }

void DrawLoadingScreen() { DrawUiList(Lists.background); }
