#pragma once
// Switching between screens. SetScreenMode is the only way to change the
// screen, apart from the intro movie ending straight into the main menu.

bool IsInGameMode();  // 0-4, 6, 8
bool IsPlayMode();    // 0-4, 6

// What a screen switch does on the GL side (dropping the credits or help
// page texture, then preparing a frame). The game installs it; headless
// programs leave it empty.
struct ScreenSwitchHooks {
    void (*dropPageTexture)() = nullptr;
    void (*prepareFrame)() = nullptr;
};
void SetScreenSwitchHooks(ScreenSwitchHooks hooks);
void PrepareFrameIfInstalled();

void SetScreenMode(int mode);
