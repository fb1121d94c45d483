#pragma once
// Tooltips of the item bar and the mode bar: resting the pointer on an
// item for 0.4 s shows its name, its price, the reputation level it needs
// and one line of what it does, all from the catalogue, so whatever a mod
// adds explains itself too.
#include <string>
#include <vector>

#include "ui/ItemBar.h"
#include "ui/UiList.h"

// 0.4 s of main-loop ticks.
inline constexpr int TooltipRestTicks = 24;

// The lines of an item's tooltip in the mode's bar, title first.
std::vector<std::string> ItemTooltipLines(const ItemEntry& entry);
// The lines of a mode-bar button's tooltip.
std::vector<std::string> ModeTooltipLines(int slot);

// Once a frame: the tooltip of what the pointer has rested on, if any.
void BuildHudTooltip(UiDrawList& list);
// The lines shown this frame (empty when none); tests read them.
const std::vector<std::string>& CurrentTooltipLines();
