#pragma once
// What the interface asks of parts of the game that are not its own and
// that install themselves at start-up. An empty hook does nothing, so the
// menus and the display work before (and without) them.

// The lesson's start when a game begins in an empty slot (the tutorial
// installs StartTutorial here).
inline void (*StartTutorialHook)() = nullptr;

// The guide's explanations asked for by a right click on the item bar: a
// scare trap's sprite type (by Index) and a scare trait (by table
// position). The guide installs them.
inline void (*GuideExplainSpriteType)(int typeIndex) = nullptr;
inline void (*GuideExplainTrait)(int trait) = nullptr;

// Textures the interface made itself (the save slots' thumbnails) are
// given back through this; the drawing side installs it.
inline void (*DeleteInterfaceTexture)(unsigned texture) = nullptr;
