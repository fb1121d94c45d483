#include "app/Tick.h"

#include "app/Camera.h"
#include "app/LoopState.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "haunting/Bulldozer.h"
#include "haunting/Economy.h"
#include "haunting/Ghost.h"
#include "save/Autosave.h"
#include "sprites/SpriteUpdate.h"
#include "tutorial/Guide.h"
#include "tutorial/Tutorial.h"
#include "ui/Finders.h"
#include "ui/Hud.h"
#include "ui/Menu.h"
#include "world/Doors.h"

int SubStepsThisTick() {
    int n = GameSpeed;
    if (n > 0) return n;
    if (n == 0) return 1;
    // Slow motion: -k runs one sub-step every k ticks (-1 every tick after
    // a single skipped tick, because the countdown starts at 0).
    if (SlowMotionCountdown > n) {
        SlowMotionCountdown -= 1;
        return 0;
    }
    SlowMotionCountdown = -1;
    return 1;
}

bool SimulationRuns() {
    return ScreenMode == ModeGhost && !GameLost && !Paused && !GuideHoldsGame() && MenuPanel != PanelOptions;
}

void RunSubStep() {
    SimClock += 1;
    DiagStep = 4006;  // the sprite step with the spawn schedule
    SpriteStep();
    DiagStep = 4008;  // the ghost, then the door swings
    GhostStep();
    UpdateDoorSwings();
    DiagStep = 4010;  // the bulldozers
    BulldozerStep();
    DiagStep = 4011;  // the economy upkeep runs inside the music choice
    MusicStep();
}

void RunTick(int tickIndex) {
    DiagSection = DiagRunTick;
    DiagStep = 4000;  // the tutorial's per-tick update
    TutorialTick();
    DiagStep = 4001;  // the tutorial countdown
    RunTutorialCountdown();
    DiagStep = 4003;
    SoundUpkeep();
    DiagStep = 4004;  // the finder circles; every 100 ticks the reputation check
    UpdateFinders();
    if (tickIndex % 100 == 0) ReputationCheck();

    switch (ScreenMode) {
        case ModeMainMenu:
            ScreenTicks += 1;
            return;
        case ModeIntroVideo:
        case ModeCredits:
        case ModeHelp:
            return;
        default:
            break;
    }

    InGameTicks += 1;
    // A paused game or one behind the options is not being played.
    if (!Paused && MenuPanel != PanelOptions) AutosaveTick(SelectedSlot);
    if (!SimulationRuns()) {
        ScreenTicks += 1;
        return;
    }

    ScrollCameraForTick();
    ScreenTicks += 1;
    DiagStep = 4005;  // the trait-range highlight
    UpdateTraitRange();

    for (int n = SubStepsThisTick(); n > 0; --n) RunSubStep();

    if (Energy < 0.0 && !GameLost) {
        ScreenTicks = 0;
        GameLost = true;
        PlayLoseMusic();
    }
}
