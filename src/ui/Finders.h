#pragma once
// Finder circles: one for every dangerous visitor, shown at the screen's
// edge in the visitor's direction while the visitor is out of view, and
// glowing once the visitor has been announced.
#include <map>

#include "ui/UiList.h"

struct Sprite;

struct Finder {
    double angle = 0.0;    // toward the target, radians
    bool glow = false;     // announced
    int targetId = -1;     // the sprite followed, -1 for a fixed point
    double pointX = 0.0;   // the fixed world point when there is no target
    double pointY = 0.0;
    double x = 0.0;        // where the circle sits, screen units
    double y = 0.0;
    bool visible = false;  // the target is wholly out of view
};

// By sprite id (or the caller's key for a fixed point), in id order.
extern std::map<int, Finder> FinderList;

// A finder for the sprite (kept when it exists already).
void AddFinder(const Sprite& sprite);
// A finder pointing at a fixed world point.
void AddFinderAt(int key, double worldX, double worldY);
// The visitor was announced: its finder glows, if it has one.
void GlowFinder(const Sprite& sprite);
void RemoveFinder(int key);

// Once a tick: every hostile visitor has its finder, and finders whose
// visitor has gone are dropped. The first call installs the announcement
// and removal hooks of the sprites.
void UpdateFinders();

// Once a frame: each finder's visibility, position and angle for the
// current camera.
void PlaceFinders();

// The circles and their pictures, in drawing order.
void BuildFinders(UiDrawList& list);
