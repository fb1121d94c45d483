#include "tutorial/TutorialState.h"

int32_t TutorialStep = 0;
int32_t TutorialCountdown = -1;
