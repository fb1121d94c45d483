#pragma once
// The draw lists the interface fills when it prepares a frame and walks
// when it draws one.
#include "ui/UiList.h"

struct InterfaceLists {
    UiDrawList background;  // the loading screen, also behind the main menu
    UiDrawList menu;
    UiDrawList hud;
    UiDrawList options;
    UiDrawList gameOver;
    UiDrawList finders;
    bool gameOverShown = false;
};

extern InterfaceLists Lists;
