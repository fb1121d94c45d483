#pragma once
// Starting a new game on the current catalogue: the world, the sprites and
// the doors back to the starting property. The camera and GameLost are left
// to the caller, which also starts the lesson.

void NewGameReset();
