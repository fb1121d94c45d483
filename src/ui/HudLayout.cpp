#include "ui/HudLayout.h"

#include <cmath>

#include "app/View.h"
#include "ui/HudCounters.h"

HudLayout ComputeHudLayout(double W, double H) {
    HudLayout l;
    l.W = W;
    l.H = H;
    l.B = 0.09 * W;
    // Equals barTop + 0.06 * W: with W at 1000, the lowest button starts 60 above the bar.
    l.yBase = -H + 0.32 * H - 0.03 * W + l.B;
    l.barTop = -H + 0.32 * H;
    // The width follows the height alone, so a wider window gets more slots. W 960 and H 540 give
    // S 120.96, P 15 and m 52.8.
    l.S = 0.7 * 0.32 * H;
    // A hair of slack so that a bar that fits exactly is not a slot short
    // through rounding.
    l.P = l.S > 0.0 ? int(std::floor(2.0 * W / l.S + 1e-9)) : 0;
    l.m = (2.0 * W - l.P * l.S) / 2.0;
    l.xLeft = -W + l.m;
    return l;
}

HudLayout CurrentHudLayout() { return ComputeHudLayout(ViewHalfWidth, ViewHalfHeight); }

UiRect HudLayout::ModeButton(int slot) const {
    // The developers' Sprite button tops the column where there is room
    // below the counters; on a wide window it would run into the house
    // value's plate, and stands left of the Door button instead.
    if (slot == 5 && yBase + 6.0 * B > CountersFoot(W, H) - 0.01 * W)
        return {W - 2.0 * B, yBase + 4.0 * B, W - B, yBase + 5.0 * B};
    return {W - B, yBase + slot * B, W, yBase + (slot + 1) * B};
}

UiRect HudLayout::OptionsButton() const {
    const double side = 0.18 * W;
    return {-W, H - 0.03 * W - side, -W + side, H - 0.03 * W};
}

UiRect HudLayout::Slot(int k) const { return {xLeft + k * S, -H, xLeft + (k + 1) * S, barTop}; }

UiRect HudLayout::Bar() const { return {xLeft, -H, W - m, barTop}; }

UiRect HudLayout::ArrowLeft() const {
    const double side = 0.136 * H;
    const double top = barTop - (0.32 * H - side) / 2.0;
    return RectAround(Slot(0).CentreX(), top - side / 2.0, side / 2.0, side / 2.0);
}

UiRect HudLayout::ArrowRight() const {
    const double side = 0.136 * H;
    const double top = barTop - (0.32 * H - side) / 2.0;
    return RectAround(Slot(P - 1).CentreX(), top - side / 2.0, side / 2.0, side / 2.0);
}

UiRect HudLayout::TopStrip() const { return {xLeft, barTop, W - m, barTop + 2.0}; }
