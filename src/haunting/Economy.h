#pragma once
// The house's books: the running cost and the ebb of awareness every
// sub-step, the reputation check that raises the level, and the figures it
// publishes for the counters and the music. The three values themselves
// are declared in haunting/EconomyState.h.
#include "data/RepLevel.h"
#include "haunting/EconomyState.h"

// SimClock when the current game started or was loaded: the first 1800
// sub-steps after it (thirty seconds) cost nothing.
extern int GraceStart;
constexpr int GraceSubSteps = 1800;

// Published by the reputation check. The four counts feed the header
// counters; the next level's numbers stay at 999999 while there is none.
extern int CurrentTraps;
extern int CurrentHouseValue;
extern int NextTraps;
extern int NextHouseValue;
// The next level's running cost and energy marks; kept from the last next
// level seen when the top is reached, and 0 until the first check.
extern double DrainPerStep;
extern double LowEnergyMark;
extern double MidEnergyMark;
constexpr int NoNextLevel = 999999;

// The level the interface shows (a copy of the record, taken on every rise).
extern RepLevel InterfaceLevel;

// Once a sub-step while no lesson runs: after the grace, the running cost
// and the ebb of awareness; awareness never stays below zero.
void EconomyStep();

// Every 100 ticks: counts the traps and the floor value and raises the
// level to the highest one whose needs are met (it never falls). A rise
// ends the check; the published values catch up at the next one.
void ReputationCheck();

// A new game: the starting purse, level 0, no awareness, a fresh grace.
void NewGameEconomy();

// A loaded game keeps its numbers but gets a fresh grace.
void RestartGrace();

// The guide announces a new level (all but the top one). The guide installs
// its speech here; without it a rise is only heard.
using LevelAnnouncer = void (*)(const RepLevel& level);
void SetLevelAnnouncer(LevelAnnouncer announcer);
