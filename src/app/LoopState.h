#pragma once
// The main loop's process-wide counters and flags. Everything that decides
// which screen is shown and whether the simulation advances lives here.

// What is on screen. 0-4, 6 and 8 are the in-game tool modes.
enum ScreenModes : int {
    ModeTile = 0,
    ModeSprite = 1,
    ModeProp = 2,
    ModeScareTrap = 3,
    ModeDoor = 4,
    ModeMainMenu = 5,
    ModeGhost = 6,
    ModeIntroVideo = 7,
    ModeRetired = 8,
    ModeCredits = 9,
    ModeHelp = 10,
};

extern int TickIndex;            // ticks run since start
extern int PacedTicks;           // ticks since the pacing epoch
extern int ScreenMode;           // starts on the intro movie
extern int ScreenModeCopy;       // kept for the crash comment; -1 until the first switch
extern int SimClock;             // simulation sub-steps run (saved with the game)
extern int InGameTicks;          // ticks spent in a game (saved with the game)
extern int ScreenTicks;          // animation clock of menus and overlays
extern int GameSpeed;            // 0 normal, n > 0: n sub-steps a tick, n < 0: slow motion
extern int SlowMotionCountdown;  // counts skipped ticks in slow motion
extern bool Paused;
extern bool GameLost;
extern bool QuitRequested;
extern bool GameInitialised;
extern bool GameInitStarted;
extern bool DataLoadFailed;
extern bool FramePrepared;
extern bool Debug;               // the "Debug" command-line word

// Crash breadcrumbs: the phase and the numbered step the program was in.
extern int DiagSection;
extern int DiagStep;

enum DiagSections : int {
    DiagMouseCommand = 1,
    DiagPrepareFrame = 2,
    DiagRenderFrame = 3,
    DiagRunTick = 4,
    DiagFirstTimeInit = 5,
};
