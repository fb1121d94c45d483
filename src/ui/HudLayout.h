#pragma once
// Where the parts of the head-up display sit for a view of half-size
// W x H. Everything scales with the window and is recomputed every frame.
#include "ui/UiList.h"

struct HudLayout {
    double W = 0.0, H = 0.0;
    double B = 0.0;        // side of a mode button
    double yBase = 0.0;    // bottom of mode button 0
    double barTop = 0.0;   // top of the item bar
    double S = 0.0;        // width of an item slot
    int P = 0;             // slots across the bar, the two end slots included
    double m = 0.0;        // margin left and right of the slots
    double xLeft = 0.0;    // left edge of slot 0

    UiRect ModeButton(int slot) const;  // slot 0 (Ghost) is the lowest
    UiRect OptionsButton() const;
    UiRect Slot(int k) const;           // the click rectangle of slot k
    UiRect Bar() const;                 // every slot together
    UiRect ArrowLeft() const;
    UiRect ArrowRight() const;
    UiRect TopStrip() const;
    int ItemSlots() const { return P > 2 ? P - 2 : 0; }
    // The middle of item k's picture (item k lives in slot k + 1).
    double ItemX(int k) const { return xLeft + 1.5 * S + k * S; }
    double ItemY() const { return barTop - 0.16 * H; }
};

HudLayout ComputeHudLayout(double W, double H);

// The layout of the current view.
HudLayout CurrentHudLayout();
