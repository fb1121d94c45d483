#include <GL/glew.h>

#include "app/Commands.h"
#include "app/Files.h"
#include "app/LoopState.h"
#include "app/ScrollingPage.h"
#include "app/View.h"
#include "render/DrawHelpers.h"
#include "render/Shaders.h"
#include "render/Texture.h"
#include "ui/UiListDraw.h"

namespace {
unsigned PageTexture = 0;
// Set once the page of this visit was asked for, so a missing picture is
// reported once per visit rather than on every tick.
bool PageRequested = false;
unsigned PageArray = 0;
unsigned PageBuffer = 0;
// The help page's scroll bar and its line on how to scroll and leave.
UiDrawList HelpExtras;
}  // namespace

void PrepareScrollingPage(const char* fileName, double heightFactor, double scrollFactor) {
    if (!PageRequested) {
        PageRequested = true;
        int width = 0, height = 0;
        PageTexture = LoadScreenImage(AssetPath(fileName), width, height);
    }
    float quad[16];
    ScrollingPageVertices(quad, ViewHalfWidth, ViewHalfHeight, heightFactor, scrollFactor, Pointer.pageScroll);
    UploadTexturedVertices(PageArray, PageBuffer, quad, 16);
    HelpExtras.Clear();
    if (ScreenMode == ModeHelp) {
        KeepHelpScrollOnPage();
        BuildHelpPageExtras(HelpExtras, ViewHalfWidth, ViewHalfHeight, Pointer.pageScroll);
    }
    UploadUiList(HelpExtras);
}

void DrawScrollingPage() {
    UseNormalFastScreen();
    if (!PageTexture || !PageArray) return;
    DrawTexturedStrip(PageTexture, PageArray, 4);
    if (ScreenMode == ModeHelp) DrawUiList(HelpExtras);
}

void DropPageTexture() {
    if (PageTexture) glDeleteTextures(1, &PageTexture);
    PageTexture = 0;
    PageRequested = false;
}
