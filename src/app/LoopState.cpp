/*
 * Defines the loop's shared counters and flags with their starting values: the intro video is on
 * screen and no set-up has begun.
 */
#include "app/LoopState.h"

int TickIndex = 0;
int PacedTicks = 0;
int ScreenMode = ModeIntroVideo;
int ScreenModeCopy = -1;
int SimClock = 0;
int InGameTicks = 0;
int ScreenTicks = 0;
int GameSpeed = 0;
int SlowMotionCountdown = 0;
bool Paused = false;
bool GameLost = false;
bool QuitRequested = false;
bool GameInitialised = false;
bool GameInitStarted = false;
bool DataLoadFailed = false;
bool FramePrepared = false;
bool Debug = false;
int DiagSection = 0;
int DiagStep = 0;
