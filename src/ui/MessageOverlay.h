#pragma once
// Where the message box sits: its frame, the text inside it, the picture at
// its right end and the close square that clears it. Plain arithmetic over
// the view size; the drawing side uploads and draws what this lays out.
#include "ui/Messages.h"
#include "ui/UiList.h"

// "Toggle Hints": whether the message box is drawn at all. Messages still
// arrive and can still be cleared while it is off.
extern bool MessagesVisible;

// The box of a message at the top or the bottom of the current view.
UiRect MessageBoxRect(bool atBottom);

// The close square of a message in the current view: a small square in the
// box's right-hand corner nearest the screen edge.
UiRect MessageCloseSquare(const OverlayMessage& message);

// The height of a line of the message's text in the current view.
double MessageTextSize();

// Lays out the message for the current view: its twelve vertices, its text
// and its picture. A message with a picture always sits at the top.
void LayOutMessage(OverlayMessage& message);

// The box of the current message as it was last laid out, when it is drawn
// this frame (a game is shown, hints are on and the options are closed).
bool ShownMessageBox(UiRect& box);

// True when the message box is on screen (a game is shown and hints are
// on) and the point lies inside its close square (edges count). A message
// left over from a game never catches clicks in the menus.
bool MessageOverlayHit(double x, double y);
