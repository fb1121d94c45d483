#pragma once
// The lesson's step number; 0 when no lesson runs. Many parts of the game
// behave differently while a lesson runs.
#include <cstdint>

extern int32_t TutorialStep;
extern int32_t TutorialCountdown;  // ticks until an automatic advance; -1 idle
