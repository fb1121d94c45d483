#include "ui/TextSizes.h"

#include <algorithm>

#include "app/View.h"

double ReadableSize(double fractionOfWidth, double leastPixels) {
    // The view is 2 W units across the window's width.
    const double W = ViewHalfWidth;
    const double least = WindowWidth > 0.0 ? leastPixels * 2.0 * W / WindowWidth : 0.0;
    return std::max(fractionOfWidth * W, least);
}
