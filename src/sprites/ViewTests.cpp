// Kept in a file of its own: the view header brings grid constants of its
// own that must not meet the world's in one translation unit.
#include "sprites/ViewTests.h"

#include "render/Matrices.h"

bool CellOnScreen(int cell) { return IsTileOnScreen(cell); }

bool RectOnScreen(const double rect[4]) { return IsWorldRectVisible(rect[0], rect[1], rect[2], rect[3]); }
