#pragma once
// One line of advice just above the item bar, chosen every frame from the
// state of the game: money troubles first, then the public's awareness,
// then what the current building mode still needs for the next level.
#include <string>

#include "text/TextMesh.h"

extern TextMesh HintLine;

// The advice for the present state, or nothing when the mode has none (the
// line then keeps its last text).
bool ChooseHint(std::string& text);

// Every frame while the options are closed: the text, then its place and
// size for the current view.
void UpdateHintLine();

// Puts the hint line at its glyph size and wrap width with its centre at
// (0, y), laying it out again only when something changed.
void PlaceHintLine(double y);

// The bottom of the hint line above the item bar.
double HintLineY();

// Whether the line is drawn: never during a lesson; otherwise in the tile,
// prop and trap modes, when awareness or energy call for a warning, and
// while the options are open (they show their own line).
bool HintLineShown();
