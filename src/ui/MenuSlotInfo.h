#pragma once
// What a slot says about the game it holds: its reputation level, how long
// it has been played and when it was saved, or why its file cannot be
// played.
#include <ctime>
#include <string>

#include "save/SaveRecord.h"
#include "ui/UiList.h"

// "Reputation level 2", "1 h 05 min played", "Saved 2 Jan 2027, 17:59"
// (local time), one line each, split by tabs. A save time of 0 is left out.
std::string SlotSummary(const SaveRecord& save, std::time_t savedAt);

// "12 min played" and the like, from ticks at sixty a second.
std::string PlayTimeText(int ticks);

// When the save directory's file was last written; 0 when it is not there.
std::time_t SaveFileTime(const std::string& fileName);

// The summary lines on a dark plate along the bottom of a slot square.
void BuildSlotSummary(UiDrawList& list, int index, const UiRect& square, const std::string& text);
// Beside a square, to its right: the autosave's name and summary.
void BuildSlotSummaryBeside(UiDrawList& list, int index, const UiRect& square, const std::string& text);
// A damaged slot's reason across the middle of its square.
void BuildSlotProblem(UiDrawList& list, int index, const UiRect& square, const std::string& problem);
