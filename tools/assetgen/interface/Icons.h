/*
 * Declares drawing functions that paint straight onto a context the caller owns, covering what is
 * already there. They share no state with one another and may be called in any order. The caller's
 * transform and other saved cairo state are back in place on return, but a path under construction
 * is lost, so finish it first. `size` is in the caller's current units and must not be zero.
 */
#pragma once
// The interface's icon set. Every icon is drawn centred on (cx, cy) into a
// square box of side `size`, with the house outline and shading, so buttons,
// counters and panels all share one hand.
#include "toolkit/Toolkit.h"

namespace assetgen::ui {

// Directions as seen on screen. IconArrow compares the names, so their order here does not matter,
// but a value added without its own test there would be drawn as Up.
enum class Dir { Left, Right, Up, Down };

void IconGhost(cairo_t* cr, double cx, double cy, double size);
void IconTrap(cairo_t* cr, double cx, double cy, double size);
void IconChair(cairo_t* cr, double cx, double cy, double size);
void IconFloorTile(cairo_t* cr, double cx, double cy, double size);
void IconDoor(cairo_t* cr, double cx, double cy, double size);
void IconPerson(cairo_t* cr, double cx, double cy, double size);
void IconGear(cairo_t* cr, double cx, double cy, double size);
void IconBackArrow(cairo_t* cr, double cx, double cy, double size);
void IconPlay(cairo_t* cr, double cx, double cy, double size);
void IconBin(cairo_t* cr, double cx, double cy, double size);
// The one icon whose colour the caller picks. The given colour is lightened towards the top and
// darkened towards the bottom, whichever way the arrow points.
void IconArrow(cairo_t* cr, double cx, double cy, double size, Dir dir, const tk::Color& color);
void IconEnergy(cairo_t* cr, double cx, double cy, double size);
void IconEye(cairo_t* cr, double cx, double cy, double size);
void IconHouse(cairo_t* cr, double cx, double cy, double size);
void IconMove(cairo_t* cr, double cx, double cy, double size);
void IconMusic(cairo_t* cr, double cx, double cy, double size);
void IconSpeaker(cairo_t* cr, double cx, double cy, double size);
void IconSave(cairo_t* cr, double cx, double cy, double size);
void IconExit(cairo_t* cr, double cx, double cy, double size);
void IconShield(cairo_t* cr, double cx, double cy, double size);
void IconCrosshair(cairo_t* cr, double cx, double cy, double size);
void IconMedic(cairo_t* cr, double cx, double cy, double size);
void IconPlus(cairo_t* cr, double cx, double cy, double size);
void IconPuzzle(cairo_t* cr, double cx, double cy, double size);
void IconScroll(cairo_t* cr, double cx, double cy, double size);
void IconMoon(cairo_t* cr, double cx, double cy, double size);
void IconPower(cairo_t* cr, double cx, double cy, double size);
void IconCheck(cairo_t* cr, double cx, double cy, double size);

}  // namespace assetgen::ui
