#include <GL/glew.h>

#include "app/Commands.h"
#include "app/DeveloperStart.h"
#include "app/Frame.h"
#include "app/LoopState.h"
#include "app/ScrollingPage.h"
#include "app/UnderGuide.h"
#include "data/DataCatalogue.h"
#include "haunting/Ghost.h"
#include "platform/Counter.h"
#include "render/Matrices.h"
#include "render/PictureDecodeAhead.h"
#include "render/ProgramState.h"
#include "render/ScreenPictures.h"
#include "render/UploadWatch.h"
#include "render/WarmUp.h"
#include "save/SavePictureGl.h"
#include "sprites/SpriteDraw.h"
#include "tutorial/Guide.h"
#include "tutorial/GuideGl.h"
#include "ui/Interface.h"
#include "ui/Menu.h"
#include "ui/Messages.h"
#include "ui/ScreenPictureNeeds.h"
#include "ui/UiListDraw.h"
#include "video/IntroVideo.h"
#include "world/QuadStreamDraw.h"
#include "world/World.h"
#include "world/WorldDraw.h"

namespace {
void PrepareInGame() {
    // While the guide holds the game, the vertex data of the game under him
    // is noted as it goes up: the picture kept of it must know of any change.
    if (GuideHoldsGame()) StartNotingUploads();
    DiagStep = 3001;  // world geometry
    UpdateWorldGeometry();
    DiagStep = 3003;  // door quads
    PrepareDoorQuads();
    DiagStep = 3004;  // sprites
    PrepareSprites();
    DiagStep = 3005;  // interface
    UpdateInterface();
    DiagStep = 3006;  // the front message
    if (OverlayMessage* message = CurrentMessage()) PrepareMessageOverlay(*message);
    DiagStep = 3007;  // the ghost's cell
    if (Ghost && Ghost->type != nullptr) PrepareGhostCell();
    DiagStep = 3008;  // the placement preview follows the pointer
    FollowPointer();
    DiagStep = 3010;  // bulldozers
    PrepareBulldozers();
    DiagStep = 3011;  // the guide
    PauseNotingUploads();
    GuidePrepare();
    ResumeNotingUploads();
    DiagStep = 3012;  // finder circles
    PrepareFinders();
    StopNotingUploads();
    DiagStep = 3013;
    glClear(GL_COLOR_BUFFER_BIT);
}
}  // namespace

namespace {
bool LoadingReleased = false;  // what only loading needed is let go

// The pictures of the screens outside play held for what the screen shows
// and may lead to, and no others. Until the menu has first shown (the
// loading, the intro, the menu's first pass, a developer's start straight
// into a game) one that is asked for is read on the spot, as on the
// loading screen; from then on none waits for its decoding.
void KeepPicturesForScreens() {
    static bool menuSeen = false;
    const bool menuOrIntro = ScreenMode == ModeIntroVideo || ScreenMode == ModeMainMenu;
    SetScreenPicturesMayWait(!menuSeen);
    if (ScreenMode == ModeMainMenu) menuSeen = true;
    // While the loading screen's leftovers are made, the worker is theirs:
    // it is stopped once they are, and would finish a page first.
    if (menuOrIntro && !LoadingReleased) return;
    if (KeepScreenPictures(ScreenPicturesNeeded(ScreenMode, MenuPanel, GameLost, Pointer.modeBeforeHelp)))
        ForgetDrawBindings();  // textures were made or deleted
}

enum class Piece { Made, Later, AllReady };

// A picture read, or one to wait for, is the whole of this pass's piece;
// with all of them in, the next kind of piece follows.
bool EndsThePiece(ReadStep step, Piece& piece) {
    if (step == ReadStep::AllIn) return false;
    piece = step == ReadStep::Read ? Piece::Made : Piece::Later;
    return true;
}

// One piece of it. While the catalogue loads, Bob's and the interface's
// pictures are taken only once the worker has decoded them (Later until
// then): the main thread has the uploads to do meanwhile.
Piece MakeOnePieceReady() {
    const bool mayWait = Catalogue.AssetsLoaded;
    Piece piece = Piece::Made;
    if (EndsThePiece(LoadGuidePicturesStep(mayWait), piece)) return piece;
    if (!PrepareSavePictureTargets()) return Piece::Made;
    static bool underGuide = false;
    if (!underGuide) {
        PrepareUnderGuidePicture();
        underGuide = true;
        return Piece::Made;
    }
    if (EndsThePiece(PreloadInterfacePicturesStep(mayWait), piece)) return piece;
    // The walls are cut to the wall pictures: all of them must be in.
    if (!Catalogue.AssetsLoaded) return Piece::Later;
    if (!PrepareWorldBuffersAhead(GridSize, GridSize)) return Piece::Made;
    // Last, so the programs meet the pictures they will draw.
    if (!WarmUpRendererStep()) return Piece::Made;
    PrepareBackground();
    return Piece::AllReady;
}
}  // namespace

bool MakeReadyWhileLoading() {
    static bool ready = false;
    if (!Catalogue.AssetsLoaded) LoadingReleased = false;  // mods being loaded show the loading screen again
    if (ready) {
        if (!LoadingReleased && Catalogue.AssetsLoaded) {
            StopDecodingAhead();  // nothing more will be asked for
            ForgetWarmUpTargets();
            LoadingReleased = true;
        }
        return true;
    }
    // Pieces until the pass has spent its share, at least one: the loading
    // is over in a dozen passes or so, too few for one piece each.
    const uint64_t start = PlatformCounter();
    const double countsPerMs = double(PlatformCounterFrequency()) / 1000.0;
    Piece piece = Piece::Made;
    do {
        piece = MakeOnePieceReady();
    } while (piece == Piece::Made && double(PlatformCounter() - start) < MakeReadyMillisecondsAPass * countsPerMs);
    ready = piece == Piece::AllReady;
    ForgetDrawBindings();  // pictures were bound while they were made
    return ready;
}

void PrepareFrame() {
    DiagSection = DiagPrepareFrame;
    DiagStep = 0;
    // Every frame starts with no program selected, so the first selection
    // uploads the matrices of this frame's camera and view.
    ActiveProgramState = StateNone;
    if (DataLoadFailed || !GameInitialised) return;
    // The drawing steps the loader, once a pass; until it is done the
    // loading screen is what is prepared.
    if (!Catalogue.AssetsLoaded) {
        DiagStep = 3014;
        SetScreenPicturesMayWait(true);
        ForeseeAssetLoading();  // the worker starts on the pictures before the first is read
        PrepareLoadingScreen();
        LoadingPrepare();
        MakeReadyWhileLoading();
        return;
    }
    FramePrepared = true;
    StartDeveloperGameIfAsked();
    KeepPicturesForScreens();

    if (ScreenMode == ModeIntroVideo) {
        DiagStep = 3015;
        // The movie's end leads straight to the main menu, without the
        // resets of a screen switch.
        MakeReadyWhileLoading();  // what the loading screen had no time for
        if (!NextVideoFrame())
            ScreenMode = ModeMainMenu;
        else
            return;
    }
    switch (ScreenMode) {
        case ModeMainMenu:
            DiagStep = 3005;
            MakeReadyWhileLoading();  // when the intro was skipped at once
            UpdateInterface();
            glClear(GL_COLOR_BUFFER_BIT);
            return;
        case ModeCredits:
            DiagStep = 3016;
            PrepareScrollingPage(CreditsPageFile, 2.9345703125, 5.0);
            return;
        case ModeHelp:
            DiagStep = 3017;
            PrepareScrollingPage(HelpPageFile, HelpPageHeight, HelpPageScrollFactor);
            PrepareInGame();
            return;
        default:
            PrepareInGame();
            return;
    }
}
