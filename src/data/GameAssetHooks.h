#pragma once
// Gives the asset loader the window's texture loader, clock and shader
// selection. Called once by the first-time initialisation, before the
// catalogue is read.
void InstallGameAssetHooks();
