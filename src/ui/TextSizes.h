#pragma once
// Text sizes of the interface. Most of it grows with the window's width,
// but a line the player has to read at a glance never shrinks below a
// number of pixels, which the smallest window would not give by its width
// alone.

// The larger of the fraction of the view's half width and the given pixels,
// in screen units of the current view.
double ReadableSize(double fractionOfWidth, double leastPixels);
