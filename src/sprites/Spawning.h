#pragma once
// Who comes to the house, and when. Visitors appear out of the player's
// sight in a band of woods around the houses, drawn from the weighted
// tables of the current reputation level, and each kind is given its first
// errand: thrill seekers head for a scare trap, special visitors for a
// random room, loiterers linger, couples arrive in pairs. Authorities come
// when awareness outgrows what the house can absorb, and every trap draws
// visitors of its own every ten seconds.
#include <map>
#include <optional>
#include <vector>

// Runs of the schedule so far; never reset.
extern int SpawnCounter;

// The three kinds of spawn and the level table each draws from.
enum SpawnKind : int {
    SpawnWoodsVisitor = 0,  // WoodsSpawn
    SpawnBadGuy = 1,        // BadSpawn
    SpawnAuthority = 2,     // Authorities
};

// Never more persons than this; the schedule rests while they are there.
constexpr int MaxPeople = 150;

// How often one SpawnVisitor call tries again after a candidate could not
// be used (an on-screen cell, an unreachable trap).
constexpr int SpawnAttemptsPerCall = 10;

// Step 1 of the sprite step.
void SpawnSchedule();

// The cells where a visitor may appear now: the band around the houses,
// minus occupied cells and cells the player can see, in band order.
std::vector<int> SpawnCells();

// Forgets the band; it is rebuilt on the next use.
void InvalidateSpawnCells();

// The Index stored under the smallest threshold above a fresh draw in
// [0, 1], or nothing when every threshold lies below the draw.
std::optional<int> WeightedPick(const std::map<float, int>& table);

void SpawnVisitor(int kind);
void SpawnAttractionVisitors();

// A walkable neighbour of the cell from up to five random directions, or -1.
int FreeSide(int cell);

// The random number the weighted tables divide: 0 ... 32767 whatever the
// C library's own range.
int Rand15();
