#pragma once
// The haunted house on its hill under the moon: shared by the menu picture,
// the game-over picture and the intro movie so they show the same place.
#include <cstdint>

#include "toolkit/Toolkit.h"

namespace assetgen::ui {

// Sky gradient with stars over the rectangle; the moon with its halo.
void DrawNightSky(cairo_t* cr, double x, double y, double w, double h, std::uint64_t seed, double starDensity = 1.0);
void DrawMoon(cairo_t* cr, double cx, double cy, double r);
// A soft cloud bank centred at (cx, cy), `w` wide.
void DrawCloud(cairo_t* cr, double cx, double cy, double w, const tk::Color& color, std::uint64_t seed);
// A grassy hill whose crest is at (cx, top), spreading `w` wide and running
// down to `bottom`.
void DrawHill(cairo_t* cr, double cx, double top, double w, double bottom, const tk::Color& top_color,
              const tk::Color& bottom_color);
// A bare, crooked tree standing at (x, baseY).
void DrawDeadTree(cairo_t* cr, double x, double baseY, double height, std::uint64_t seed, const tk::Color& color);
// A bat; flap 0..1 runs through one wing beat.
void DrawBat(cairo_t* cr, double cx, double cy, double size, double flap);
void DrawTombstone(cairo_t* cr, double cx, double baseY, double w, double h, double tilt, bool cross = true);

// The house, drawn with its base centred at (cx, baseY); one unit of its
// design is `scale` px. It is 460 units wide and 480 units tall (tower tip).
struct HouseLook {
    double windowGlow = 1.0;     // how warmly the lit windows burn, 0..1
    bool ghostWindowLit = true;  // the upper middle window, where the ghost passes
    double flash = 0.0;          // lightning, 0..1 whitens the walls
};
void DrawHouse(cairo_t* cr, double cx, double baseY, double scale, const HouseLook& look = {});
// The upper middle window in the house's own units (relative to its base
// centre): x, y of the top-left corner, width and height.
struct WindowRect {
    double x, y, w, h;
};
WindowRect GhostWindow();
// Draws the glass of that window with a ghost crossing it; progress 0..1
// moves him from left to right. Call after DrawHouse with the same placement.
void DrawGhostInWindow(cairo_t* cr, double cx, double baseY, double scale, double progress, double glow);

}  // namespace assetgen::ui
