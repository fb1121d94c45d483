#pragma once
// The four counters at the top right, made readable over whatever the
// camera looks at: each sits on a dark plate with its icon, a counter in
// trouble also shows a warning sign (so the alarm never rests on colour
// alone), the pointer resting on one explains it in a line, and the finder
// circles keep out of their corner. Also the banner that says the game is
// paused.
#include <string>

#include "render/ProgramState.h"
#include "ui/UiList.h"

// The dark face of the counters' plates and their usual rim.
extern const Rgba CounterPlateColour;
extern const Rgba PlateRimColour;

// A plate: a thin rim in its colour, the dark face inside it. Whatever
// text stands on one reads over any scene.
void PutPlate(UiDrawList& list, const UiRect& r, const Rgba& rim, double rimWidth);

// How worrying a counter's number is: 0 calm, 1 a warning, 2 an alarm.
// Energy warns below 250 and alarms below 100; awareness warns above the
// house's limit and alarms above twice it.
int CounterAlarm(int row);

// The one-line explanation of a counter as it stands now.
std::string CounterExplanation(int row);

// The plates of the visible counters as last laid out (empty rectangles for
// the hidden ones) and the corner they cover together, which the finder
// circles stay out of. The area is empty when no counter is shown.
extern UiRect CounterPlates[4];
extern UiRect CounterArea;

// The foot of the lowest counter's plate for a view of half-size W x H
// (with all four shown).
double CountersFoot(double W, double H);

// The counter under the point, or -1.
int CounterAt(double x, double y);

// A circle of the given half size centred at (x, y) moved the shortest way
// out of the counters' corner, when it reaches into it.
void KeepOutOfCounters(double& x, double& y, double half);

// The same for a corner area of the screen: the circle goes down below it
// or off to its open side (left of a corner on the right, right of one on
// the left), whichever is the shorter way.
void KeepOutOfCorner(double& x, double& y, double half, const UiRect& area, bool areaOnTheRight);

// Lays out the counters, their plates and signs, and the explanation of the
// one under the pointer.
void BuildCounters(UiDrawList& list);

// "Paused" over the middle of the top of the screen while the pause key
// holds the game; the plate it was last drawn on (empty when not shown).
void BuildPausedBanner(UiDrawList& list);
extern UiRect PausedBanner;
