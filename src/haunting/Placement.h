#pragma once
// Putting a chosen object into the world with the pointer (Sprite, Prop
// and Scare-trap modes), with the room rules for traps, and the pointer's
// inspection of what lies under it: a trap's reach, a disabled trap's
// notice, a person's mood.
#include <set>
#include <string>

struct SpriteType;

// Index of the SpriteType chosen in the Sprite, Prop and Scare-trap modes:
// -1 at program start, 0 once the choice was cleared (none either way).
extern int SelectedSpriteType;

// What the last pointer call found for the preview: the chosen object fits
// (a prop's footprint is free, a person's cell is empty), and whether it
// is reported too expensive (a prop that does not fit is reported so too).
extern bool PlacementPreviewFits;
extern bool PlacementTooExpensive;

// Cells drawn as a reach: the contact cells of the trap under the pointer,
// or the cells a hovered scare trait would reach (ShowTraitRange).
extern std::set<int> HighlightedCells;

enum PlacementPhase : int {
    PointerRelease = 2,  // a left-button release: place
    PointerMotion = 4,
};

// Outcomes of a placement click: nothing happened (a motion, an inspection,
// nothing chosen), the object was placed, or the refusal's message code
// (ui/Messages.h).
enum PlaceOutcome : int {
    PlaceNothing = -1,
    PlacePlaced = 0,
};

// What a left release on the cell would do with the chosen type: the
// refusal's message code (PlacePlaced when it would go in) and what the
// player is told about it. A trap that goes into a room the room check
// will not accept goes in, but is out of action from its first check.
// The preview under the pointer and the release both ask this.
struct PlacementVerdict {
    int code = PlacePlaced;
    int propProblem = 0;      // PropFitRefusal's answer for a prop
    bool outOfAction = false; // placed, but the room check will disable it
    std::string reason;       // "" when there is nothing to say
};
PlacementVerdict CheckPlacement(int cell, const SpriteType* type);

// The pointer at world point (x, y): motions update the preview and the
// hovered cell, a release (phase 2) places the chosen type there.
int PlaceSelected(int phase, double x, double y);

// Motion: highlights the persons and the trap reach under the pointer.
// Release outside a lesson: shows the mood of the person under it and
// answers true (the click is taken).
bool InspectAt(int phase, double x, double y);

// Forgets the reach and every sprite's highlight.
void ClearHighlights();
