#pragma once
// The bulldozer: when the public knows far more than the house can hide,
// one is sent across the map along a row of the house, from the east edge
// toward column 0, flattening everything in its way into rubble and
// sending people running.
#include <map>
#include <memory>

#include "sprites/Sprite.h"

struct BulldozerEntry {
    std::unique_ptr<Sprite> sprite;  // type Index -2, in no sprite registry
    int lastCellKey = -1;            // the cell it last flattened
};

// Every bulldozer on the map, by sprite id.
extern std::map<int, BulldozerEntry> Bulldozers;

// The ground it leaves behind.
constexpr int RubbleTile = 2;

// A new bulldozer at the east edge, on the row of a random house cell.
void SendBulldozer();

// Once a sub-step: every bulldozer moves a sixtieth of a column west,
// flattens the 2 x 2 cells it enters, startles the people near it and
// leaves once past column -1.
void BulldozerStep();

// Every bulldozer gone (a new game or a load).
void RemoveAllBulldozers();
