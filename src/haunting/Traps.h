#pragma once
// Scare traps at work: the cells a trap watches, springing on the people
// who step into them, firing with its reload, and the periodic check that
// puts a trap in a badly sized room out of action.
#include <string>
#include <vector>

#include "sprites/Sprite.h"

// A trap needs this long between firings.
constexpr int TrapReload = 120;
// A disabled trap stays out of action this long after the last reason.
constexpr int TrapDisabledSpan = 300;
// The room check runs every this many sub-steps (phase: the creation time).
constexpr int TrapRoomCheckPeriod = 300;

// A room a trap works in has at least 49 cells and is at least 5 wide and
// 5 high.
constexpr int TrapRoomCells = 49;
constexpr int TrapRoomSide = 5;

struct ContactSize {
    int columns;
    int rows;
};
// The block a placement code covers for contact purposes, counted from the
// anchor cell to the right and downward.
ContactSize ContactSizeOf(int placementCode);

// The cells around the object's block that a person can stand in and be
// touched from: the four sides where no wall or door closes the edge, then
// the four corners, each open when either edge leading to it is. Cells off
// the grid are left out.
std::vector<int> ContactCells(const Sprite& s);

bool TrapDisabled(const Sprite& trap);

// What the room check holds against a room (RoomInfo's answer): nothing,
// too few cells, or too narrow one way. The check and the player's
// warnings both ask this.
enum TrapRoomProblem : int {
    TrapRoomFine = 0,
    TrapRoomTooSmall = 1,   // fewer than 49 cells
    TrapRoomTooNarrow = 2,  // under 5 across one way
};
int TrapRoomProblemOf(const std::vector<int>& room);
// "This room is 6 by 8: traps need 7 by 7 or 49 cells", or "" for a room
// the check is happy with.
std::string TrapRoomProblemText(const std::vector<int>& room);

// Puts the trap out of action when its room is too small, or when it no
// longer stands on a house floor.
void TrapRoomCheck(Sprite& trap);

// Fires the trap when an on-screen visitor it has not yet scared stands in
// one of its contact cells. Not for disabled traps (the caller checks).
void TrapTrigger(Sprite& trap);

// Scares everyone in contact at once, unless the trap is reloading or its
// firing animation still runs. Every person is scared by a trap only once.
void FireTrap(Sprite& trap);

// The traps whose anchor stands in the room around the cell, whether they
// are on screen or not.
int TrapsInRoom(int cell);
