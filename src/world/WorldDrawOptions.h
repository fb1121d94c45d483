#pragma once
// What the world drawing shows besides the world itself, set from other
// parts of the game. Plain values, so the options, the tutorial and the
// developer keys set them without the drawing code.
#include <set>
#include <vector>

// "Toggle Wall Transparency": walls half see-through in every mode, not
// only while building floors.
inline bool WallTransparency = false;

// Cells the lesson and the traps mark for the player, drawn in the ground's
// picture with a glow.
inline std::set<int> MarkedCells;

// The developer path display: the cells of the last path the developer
// asked for with the P key.
inline std::vector<int> DeveloperPathCells;
