#pragma once
// Planning a walk and taking it step by step: every errand in the game
// asks for a path here, and every walking or fleeing person moves one
// sub-step along it per simulation step.
#include "sprites/Sprite.h"

// A cell takes 120 sub-steps to cross at walking pace and 20 running.
constexpr double WalkStepPerSubStep = 1.0 / 120.0;
constexpr double RunStepPerSubStep = 0.05;

// A path from the cell under the sprite to the goal; see PathFromTo.
bool RequestPath(Sprite& s, int goal);

// A path from start to goal for the sprite. Every request, found or not,
// takes a number from the serial counter. A found path replaces the old
// one, turns the sprite toward its first step with a walking animation
// and sets the step as complete, so the first step is taken on the next
// sub-step. A failed request changes nothing.
bool PathFromTo(Sprite& s, int start, int goal);

// One sub-step of movement of a person who is neither screaming nor dying.
void MoveStep(Sprite& s);
