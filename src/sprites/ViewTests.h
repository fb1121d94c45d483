#pragma once
// The two view tests the simulation asks: is a cell on screen (spawning
// keeps out of the player's sight) and is a sprite's picture on screen
// (leaving the world and the per-cell lists).

// The cell's reference point lies strictly inside the view grown by a tenth.
bool CellOnScreen(int cell);

// The rectangle (left, bottom, right, top) reaches into the view; touching
// its edge counts.
bool RectOnScreen(const double rect[4]);
