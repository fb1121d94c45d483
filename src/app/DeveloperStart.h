#pragma once
// A way straight into a game for testing, before and beside the menus:
// with the environment variable WRAITHLY_START=play the game skips the
// intro and the main menu once everything is loaded and starts a new game
// in Ghost mode, looking at the starting house. Players never need it.

// Called by the frame preparation once the assets are loaded; acts once.
void StartDeveloperGameIfAsked();
