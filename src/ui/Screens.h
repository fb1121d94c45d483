#pragma once
// The two full-screen pictures that are not menus: the loading screen
// (which is also the main menu's background) and the game-over picture
// that rises in over a lost game.
#include "text/TextMesh.h"
#include "ui/UiList.h"

// The ghost picture's size: 0.7 W wide at most, 1.6 H at most, in the
// proportions of the picture.
double LoadingPictureWidth(double W, double H);

// The background, the ghost picture, the glowing eyes and the two
// borders, in drawing order.
void BuildLoadingScreen(UiDrawList& list);

// The loader's progress line, at the foot of the loading screen.
extern TextMesh LoadingProgress;
void BuildLoadingProgress(UiDrawList& list);

// The game-over square (side 2 min(W, H)) rising from 2 H below the centre
// over 100 ticks (the screen's, or riseTicks); false, with nothing added,
// unless the game is lost.
bool BuildGameOverPicture(UiDrawList& list);
bool BuildGameOverPicture(UiDrawList& list, int riseTicks);
// The ticks it has risen for: it waits just below the view, where it
// starts, until its picture is in, and rises from the tick it is. Asked
// once a pass; a game not lost starts the wait afresh.
int GameOverRiseTicks(bool pictureIn);
// How far below the centre the square is at the given tick.
double GameOverRise(int screenTicks, double H);
