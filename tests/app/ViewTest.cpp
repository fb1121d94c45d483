/*
 * Checks the mapping from window pixels to interface coordinates, in which the larger side of the
 * window spans -100 to 100 and the smaller side shrinks in proportion.
 */
#include <gtest/gtest.h>

#include "app/View.h"

TEST(View, ExtentsFollowTheLargerSide) {
    struct Case {
        int w, h;
        double halfWidth, halfHeight;
    };
    // For 1920 x 1080 the half height is 100 * 1080 / 1920 = 56.25.
    const Case cases[] = {
        {800, 600, 100.0, 75.0},
        {600, 800, 75.0, 100.0},
        {500, 500, 100.0, 100.0},
        {1920, 1080, 100.0, 56.25},
    };
    for (const Case& c : cases) {
        ViewExtents e = ComputeViewExtents(c.w, c.h);
        EXPECT_DOUBLE_EQ(e.halfWidth, c.halfWidth) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(e.halfHeight, c.halfHeight) << c.w << "x" << c.h;
    }
}

TEST(View, PointerConversion) {
    ApplyViewExtents(1000, 500);
    struct Case {
        int px, py;
        double x, y;
    };
    // Pixel y grows downwards and interface y upwards, so the top right corner, pixel (1000, 0),
    // becomes (100, 50).
    const Case cases[] = {
        {1000, 0, 100.0, 50.0},
        {500, 250, 0.0, 0.0},
        {0, 500, -100.0, -50.0},
    };
    for (const Case& c : cases) {
        InterfacePoint p = PixelToInterface(c.px, c.py, 1000, 500);
        EXPECT_DOUBLE_EQ(p.x, c.x);
        EXPECT_DOUBLE_EQ(p.y, c.y);
    }
    // A tall window scales by its height.
    ApplyViewExtents(500, 1000);
    InterfacePoint p = PixelToInterface(500, 0, 500, 1000);
    EXPECT_DOUBLE_EQ(p.x, 50.0);
    EXPECT_DOUBLE_EQ(p.y, 100.0);
}
