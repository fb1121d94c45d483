#pragma once
// The lesson's step number; 0 when no lesson runs. Many parts of the game
// behave differently while a lesson runs.
#include <cstdint>

extern int32_t TutorialStep;
extern int32_t TutorialCountdown;  // ticks until an automatic advance; -1 idle

// How many persons were running at the last look during the chase of the
// three teenagers; "nobody looked yet" is the largest int.
extern int32_t RunningCount;
constexpr int32_t RunningCountUnknown = 2147483647;

// The door registry's size when the lesson asked for a door.
extern int32_t DoorCountSnapshot;

// While set, every tick moves the camera a little toward the target, so the
// player's eye is led to where the lesson goes on.
extern bool CameraPull;
extern double CameraPullTargetX;
extern double CameraPullTargetY;
