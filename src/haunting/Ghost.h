#pragma once
// The player's ghost: a sprite of its own (type Index -1, in no registry)
// that walks in a straight line to the cell it is sent to and uses the
// scare traits, each with its price, reload, level and elbow room.
#include <memory>
#include <string>

#include "sprites/Sprite.h"

// Null until the catalogue's ghost type has been prepared.
extern std::unique_ptr<Sprite> Ghost;

// -1 moving toward stepTo, 0 standing, 4 + k while trait k is being used.
extern int GhostMoveState;
enum GhostMoveStates : int {
    GhostMoving = -1,
    GhostStanding = 0,
};

// Where the ghost waits at the start: above the starting house's door.
constexpr double GhostStartX = 510.0;
constexpr double GhostStartY = 387.6190476190476;

// Creates the ghost afresh at its starting place (the end of an asset load).
void PrepareGhost();

// Sends the ghost toward the centre of the cell under (x, y). Orders for
// the last row or column, or off the grid, are ignored.
void GhostMoveTo(double x, double y);

// Once a sub-step: the animation (a frame every third sub-step) and one
// world unit of movement.
void GhostStep();

// The frame's look at the ghost: its picture's rectangle and, from the
// picture's anchor, its cell (tile), which a trait's reach and elbow room
// are judged from. The sub-steps move the ghost but leave its cell alone.
void RefreshGhostCell();

// Outcomes of UseTrait besides the message codes of a refusal.
enum TraitUseOutcome : int {
    TraitIgnored = -1,  // no such trait, no ghost, or its animation still plays
    TraitUsed = 0,
};

// Uses scare trait k at the ghost's place: every on-screen person within
// its Radius (not through walls) is scared. Answers the outcome; victims,
// when given, receives the number of persons scared.
int UseTrait(int k, int* victims = nullptr);

// The guide's explanation of trait k, or "No Text".
std::string PlayerTraitText(int k);

// Marks the cells trait k would reach from where the ghost stands.
void ShowTraitRange(int k);
