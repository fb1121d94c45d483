/*
 * Fills the interface's draw lists and uploads them, once per frame, for the drawing side to walk
 * afterwards. Each list is cleared, built and uploaded in that order, and what is added later to a
 * list lies over what came before. The first call also installs the hooks through which code
 * without OpenGL of its own frees buffers and textures. LastPreparedMode is set at the end and
 * tells DrawInterface that the lists fit the current screen.
 */
#include <GL/glew.h>

#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "mods/Mods.h"
#include "render/DrawHelpers.h"
#include "render/ScreenPictures.h"
#include "save/SaveRecord.h"
#include "ui/Finders.h"
#include "ui/HintLine.h"
#include "ui/Hud.h"
#include "ui/Interface.h"
#include "ui/InterfaceHooks.h"
#include "ui/InterfaceLists.h"
#include "ui/ItemTooltips.h"
#include "ui/Menu.h"
#include "ui/MenuQuestions.h"
#include "ui/MessageOverlay.h"
#include "ui/Options.h"
#include "ui/Screens.h"
#include "ui/UiListDraw.h"

InterfaceLists Lists;

namespace {

void DeleteTexture(unsigned texture) {
    if (texture != 0) glDeleteTextures(1, &texture);
}

void InstallOnce() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    ReleaseMessageGl = DeleteVertices;
    DeleteInterfaceTexture = DeleteTexture;
    ModThumbnailSource = ModThumbnail;
}

// A saved game's picture as the slot's thumbnail.
unsigned ThumbnailTexture(const SaveRecord& save) {
    // glTexImage2D reads a full square of pixels from the pointer, so a picture of another size
    // must be turned away first. The 0 returned then means no thumbnail.
    if (save.Picture.size() != SavePictureBytes) return 0;
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, SavePictureSide, SavePictureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 save.Picture.data());
    return texture;
}

// The builders append, so a list that was not cleared would grow by a whole screen each frame.
void Rebuild(UiDrawList& list, void (*build)(UiDrawList&)) {
    list.Clear();
    build(list);
    UploadUiList(list);
}

}  // namespace

void UpdateInterface() {
    InstallOnce();
    if (MenuPanel != PanelOptions) UpdateHintLine();

    Lists.gameOver.Clear();
    // The lost game's picture rises once it is in, from below the view.
    const int rise = GameOverRiseTicks(ScreenPictureIn(GameOverPictureName));
    Lists.gameOverShown = BuildGameOverPicture(Lists.gameOver, rise);
    UploadUiList(Lists.gameOver);

    Lists.options.Clear();
    if (MenuPanel == PanelOptions) BuildOptionsOverlay(Lists.options);
    // The question goes into the same list after the overlay, so it stands on top of it.
    if (MenuPanel == PanelOptions) BuildQuestion(Lists.options);
    UploadUiList(Lists.options);

    Lists.hud.Clear();
    if (IsInGameMode()) {
        BuildHud(Lists.hud);
        if (MenuPanel != PanelOptions && !Lists.gameOverShown) BuildHudTooltip(Lists.hud);
    }
    UploadUiList(Lists.hud);

    if (ScreenMode == ModeMainMenu) {
        Rebuild(Lists.background, BuildLoadingScreen);
        // ForgetSlot sets the image back to 0, which makes this loop build a new texture once the
        // slot has a save again.
        for (int slot = 0; slot < 3; ++slot)
            if (SlotSaves[slot] && SlotImages[slot] == 0) SlotImages[slot] = ThumbnailTexture(*SlotSaves[slot]);
        if (AutosaveSave && AutosaveImage == 0) AutosaveImage = ThumbnailTexture(*AutosaveSave);
        Rebuild(Lists.menu, BuildMenu);
    }
    LastPreparedMode = ScreenMode;
}

void PrepareMessageOverlay(OverlayMessage& message) {
    InstallOnce();
    LayOutMessage(message);
    // 48 numbers are 12 vertices of 4: frame, picture and close square.
    UploadTexturedVertices(message.vertexArray, message.vertexBuffer, message.vertices, 48);
}

void PrepareFinders() {
    PlaceFinders();
    Rebuild(Lists.finders, BuildFinders);
}

void PrepareLoadingScreen() {
    InstallOnce();
    Lists.background.Clear();
    BuildLoadingScreen(Lists.background);
    BuildLoadingProgress(Lists.background);
    UploadUiList(Lists.background);
}
