#include "app/ScrollingPage.h"

#include <algorithm>

void ScrollingPageVertices(float out[16], double halfWidth, double halfHeight, double heightFactor, double scrollFactor,
                           double scroll) {
    double w = halfWidth;
    double h = halfHeight;
    double pageHeight = w * heightFactor;
    double offset = scroll < 0.0 ? 0.0 : scroll * scrollFactor;
    // A page shorter than a very tall window has a negative limit: it rests
    // on the window's bottom edge.
    offset = std::min(offset, 2.0 * pageHeight - 2.0 * h);
    float top = float(h + offset);
    float bottom = float(h + offset - 2.0 * pageHeight);
    const float v[16] = {
        float(-w), top,    0.0f, 0.0f,  //
        float(-w), bottom, 0.0f, 1.0f,  //
        float(w),  top,    1.0f, 0.0f,  //
        float(w),  bottom, 1.0f, 1.0f,
    };
    std::copy(v, v + 16, out);
}
