/*
 * Holds the lesson's shared state, with starting values meaning that no lesson runs.
 */
#include "tutorial/TutorialState.h"

int32_t TutorialStep = 0;
int32_t TutorialCountdown = -1;
int32_t RunningCount = RunningCountUnknown;
int32_t DoorCountSnapshot = 0;
bool CameraPull = false;
double CameraPullTargetX = 0.0;
double CameraPullTargetY = 0.0;
