/*
 * Sets the game up once: hooks first, then the catalogue, then matrices, sound and the intro
 * video. GameInitStarted is set before the work and GameInitialised near its end, so a second call
 * returns at once, even after a failed catalogue load. SetViewScale stands apart and can run again
 * for any new window size.
 */
#include <GL/glew.h>

#include <cstdlib>
#include <ctime>

#include "app/Frame.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "app/ScrollingPage.h"
#include "app/View.h"
#include "audio/Music.h"
#include "audio/SoundDevice.h"
#include "data/DataCatalogue.h"
#include "data/GameAssetHooks.h"
#include "haunting/EconomyState.h"
#include "render/Matrices.h"
#include "render/UploadWatch.h"
#include "save/SavePictureGl.h"
#include "sprites/PlacementPreview.h"
#include "video/IntroVideo.h"

uint64_t LoadClockStart = 0;
double CountsPerMillisecond = 1.0;

void FirstTimeInit() {
    DiagSection = DiagFirstTimeInit;
    DiagStep = 0;
    if (GameInitialised || GameInitStarted) return;
    GameInitStarted = true;

    InstallGameAssetHooks();
    InstallUploadWatch();
    InstallPlacementPreview();
    InstallSavePictureDrawing();
    if (!LoadCatalogue()) {
        // GameInitialised stays false here, and the frame functions return early on
        // DataLoadFailed.
        DataLoadFailed = true;
        return;
    }

    std::srand(unsigned(std::time(nullptr)));
    SetScreenMatrices(0.0f, 0.0f);
    SetScreenSwitchHooks({DropPageTexture, PrepareFrame});

    OpenSoundDevice();
    StartGameSound();

    OpenIntroVideo();
    GameInitialised = true;
    // The purse and the public's memory start as a new game's would, so the
    // menu and any game begun before a reset read sensible values.
    Energy = Catalogue.Constants.StartingEnergy;
    Awareness = 0.0;
}

void SetViewScale(int width, int height) {
    ApplyViewExtents(width, height);
    SetViewportProjection(float(width), float(height), float(-ViewHalfWidth), float(ViewHalfWidth),
                          float(-ViewHalfHeight), float(ViewHalfHeight), 1.0f, -1.0f);
    // Before GameInitialised is set this returns early, so an early resize changes only the
    // extents and the projection.
    PrepareFrame();
}
