#pragma once
// The head-up display over a running game: the mode bar at the right edge,
// the options button, the item bar along the bottom, the four counters at
// the top right, the speed label and the move and delete buttons over the
// selected prop. The layout comes from HudLayout, the item lists from
// ItemBar; the tutorial hides parts of it while a lesson runs.
#include <string>

#include "render/ProgramState.h"
#include "ui/UiList.h"

// The scare trait under the pointer in Ghost mode, or -1. Its reach is
// shown on the grid while the pointer rests on its slot.
extern int HoveredTrait;

// Once a tick while the game runs: the hovered trait's reach, or none.
void UpdateTraitRange();

// The mode a mode-bar slot selects: Ghost, Scare traps, Prop, Tile, Door,
// and Sprite mode in slot 5.
int ModeOfModeBarSlot(int slot);

// Whether the mode bar is on screen: not in the retired mode, and not in
// the lesson's early steps.
bool ModeBarVisible();

// The four counters: 0 energy, 1 awareness, 2 traps, 3 tile value.
std::string CounterText(int row);
Rgba CounterColour(int row);
// Which counters the lesson has introduced so far.
bool CounterVisible(int row);

// The move and delete squares over the selected prop, in screen units;
// false when nothing is selected.
bool SelectedObjectButtons(UiRect& move, UiRect& remove);

// The mode-bar slot under the point, edges included, or -1.
int HudModeButtonAt(double x, double y);

// The item under the point for a release or a motion in the Tile, Prop,
// Scare-trap and Ghost modes, or -1. In Scare-trap mode every existing
// entry answers 1, which is all the lesson asks of it.
int ItemSlotAt(int kind, double x, double y);

// The in-game share of the interface's clicks; true when the display took
// the event.
bool HudClick(int kind, int button, double x, double y);

// Lays out the whole display for this frame, in drawing order, into the
// list.
void BuildHud(UiDrawList& list);
