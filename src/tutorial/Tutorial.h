#pragma once
// The lesson every new game begins with. Bob talks, the game marks cells
// and gives orders through the message box, sends in visitors for the
// player to frighten and waits for each thing to be done before it moves
// on. The lesson is the step number of TutorialState.h and three ways in:
// a per-tick look at the world, a filter that sees every mouse command
// before the rest of the game, and AdvanceTutorial, which performs the
// move out of the current step.
#include "sprites/Sprite.h"

// Cells the lesson uses (index = row x 128 + column).
constexpr int TutorialSpawnCell = 2 * 128 + 64;        // the two teenagers' lane, the exorcist, the police
constexpr int TutorialSecondSpawnCell = 2 * 128 + 66;  // the second teenager
constexpr int TutorialEndCell = 2 * 128 + 65;          // "the end": the ghost goes here to scare
constexpr int TutorialTrapCell = 1857;                 // where the first trap goes (65, 14)

// A new game in an empty slot: camera and ghost to the start, Bob's
// opening speech, step 1.
void StartTutorial();

// First thing of every tick: the guide's tick, the camera pull and the
// step's world condition.
void TutorialTick();

// Right after TutorialTick: the automatic advance after a pause.
void RunTutorialCountdown();

// The move out of the current step.
void AdvanceTutorial();

// Every mouse command passes here first, with the unzoomed interface
// point; true means the lesson took it and nothing else sees it.
bool TutorialMouse(int action, int button, double x, double y);

// Escape: the lesson ends where it stands. Visitors go, energy becomes
// 1000 and awareness 0; what was built stays.
void SkipTutorial();

// Nobody dies of fright while the lesson's first part runs.
bool TutorialAllowsDeath();

// A lesson visitor at the cell who stands idle and never wanders off.
Sprite* SpawnTutorialPerson(int cell, int typeIndex);

// The lesson highlights cells by laying them into the ghost's path.
void MarkTutorialCell(int cell);
void ClearGhostPath();

// The lesson's hooks into the interface and the economy; installed once at
// start-up (repeating is harmless).
void InstallTutorialHooks();
