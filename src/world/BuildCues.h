#pragma once
// What building shows before and after a click: the cell or footprint
// under the pointer outlined over everything (walls included), the dragged
// rectangle with its size and price or, in a warning colour, the reason
// the release will refuse it, the wall edge a door would go into with its
// verdict, what a floor will sell or cut off, and the house value a laid
// floor changed, rising like the energy numbers. Every verdict comes from
// the rule that decides the click.
//
// The cues are laid out in screen units without GL; BuildCuesDraw uploads
// and draws them after the world.
#include <string>

#include "render/ProgramState.h"
#include "ui/UiList.h"

// Colours of the cues: what the click will do, a warning that it will go
// in but not work, and a refusal.
inline constexpr Rgba CueFits{0.45f, 0.95f, 0.55f, 0.95f};
inline constexpr Rgba CueWarning{1.0f, 0.72f, 0.16f, 0.95f};
inline constexpr Rgba CueRefused{1.0f, 0.22f, 0.2f, 0.95f};
inline constexpr Rgba CueCursor{0.95f, 0.95f, 1.0f, 0.9f};

// The label the cues show this frame (empty when none) and its colour;
// tests read them.
struct BuildCueLabel {
    std::string text;
    Rgba colour = CueFits;
};
const BuildCueLabel& CurrentBuildCueLabel();

// Ticks a house value change keeps rising over the floor just laid.
inline constexpr int HouseValueRiseTicks = 120;

// Fills the list for this frame from the pointer and the tools' state.
void BuildBuildCues(UiDrawList& list);

// What a drag from start to end (cells, kept off the border) is told,
// refused or not: "4 by 5 room: 60 energy", the loss it brings, or the
// reason it will be refused.
std::string TileDragLabel(int start, int end, int refusal);
