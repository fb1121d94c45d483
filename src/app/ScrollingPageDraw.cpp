#include <GL/glew.h>

#include "app/Commands.h"
#include "app/LoopState.h"
#include "app/ScrollingPage.h"
#include "app/View.h"
#include "render/DrawHelpers.h"
#include "render/ScreenPictures.h"
#include "render/Shaders.h"
#include "ui/Menu.h"
#include "ui/ScreenPictureNeeds.h"
#include "ui/UiListDraw.h"

namespace {
// 0 while the page is not in yet (decoded on the worker), or when its
// picture cannot be read: that is reported once per visit, as the page is
// held until it is let go.
unsigned PageTexture = 0;
std::string PageFile;
// Pages repeat as pictures GL was given no wrap mode for; none shows the
// placeholder.
ScreenPictureName PageName(const std::string& file) { return {file.c_str(), true, false}; }
unsigned PageArray = 0;
unsigned PageBuffer = 0;
// The help page's scroll bar and its line on how to scroll and leave.
UiDrawList HelpExtras;
}  // namespace

void PrepareScrollingPage(const char* fileName, double heightFactor, double scrollFactor) {
    PageFile = fileName;
    PageTexture = ScreenPicture(PageName(PageFile));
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
    if (PageTexture && PageArray) DrawTexturedStrip(PageTexture, PageArray, 4);
    // How to scroll and leave shows even while the page is not in.
    if (ScreenMode == ModeHelp) DrawUiList(HelpExtras);
}

void DropPageTexture() {
    PageTexture = 0;
    if (PageFile.empty()) return;
    // The menu keeps the credits it came back from; a game lets its help
    // page go at once.
    for (const ScreenPictureName& name : ScreenPicturesNeeded(ScreenMode, MenuPanel, GameLost, Pointer.modeBeforeHelp))
        if (PageFile == name.file) return;
    LetScreenPictureGo(PageName(PageFile));
    PageFile.clear();
}
