#pragma once
// One tick of the main loop: the timers of the screens, then, in play, the
// camera scrolling and the simulation sub-steps in their fixed order.

void RunTick(int tickIndex);

// How many simulation sub-steps this tick runs at the current GameSpeed;
// in slow motion it also moves the countdown, so call it once a tick.
int SubStepsThisTick();

// One simulation sub-step (SimClock advances by one).
void RunSubStep();

// True when the simulation may advance in this tick: play mode, not lost,
// not paused, not held by the guide and no options overlay.
bool SimulationRuns();
