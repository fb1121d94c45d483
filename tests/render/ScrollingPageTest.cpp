#include <gtest/gtest.h>

#include "app/ScrollingPage.h"

namespace {

TEST(ScrollingPage, QuadScrollsWithinThePage) {
    // Credits in an 800 x 600 window: w = 100, h = 75, page half-height
    // H = 293.45703125; the scroll stops at 2H - 2h.
    const double w = 100.0, h = 75.0, factor = 2.9345703125, speed = 5.0;
    const double H = w * factor;
    struct Case {
        double scroll;
        double offset;
    };
    const Case cases[] = {
        {-3.0, 0.0},  // scrolling up past the top stays at the top
        {0.0, 0.0},
        {10.0, 50.0},
        {1000.0, 2 * H - 2 * h},  // never past the bottom
    };
    for (const Case& c : cases) {
        float v[16];
        ScrollingPageVertices(v, w, h, factor, speed, c.scroll);
        EXPECT_FLOAT_EQ(v[0], -100.0f);
        EXPECT_FLOAT_EQ(v[1], float(h + c.offset)) << "scroll " << c.scroll;
        EXPECT_FLOAT_EQ(v[5], float(h + c.offset - 2 * H)) << "scroll " << c.scroll;
        EXPECT_FLOAT_EQ(v[8], 100.0f);
        EXPECT_FLOAT_EQ(v[15], 1.0f);  // bottom-right samples the picture's bottom-right
    }
    // At the end of the scroll the page's bottom meets the view's bottom.
    float v[16];
    ScrollingPageVertices(v, w, h, factor, speed, 1e9);
    EXPECT_FLOAT_EQ(v[5], float(-h));
}

TEST(ScrollingPage, PageShorterThanTheViewRestsOnTheBottom) {
    // A very tall window: the help page (2 half-widths, 160 units, high) is
    // shorter than the 200-unit view. The limit of the scroll is negative,
    // so the page sits on the bottom edge, scrolled or not.
    for (double scroll : {-4.0, 0.0, 3.0}) {
        float v[16];
        ScrollingPageVertices(v, 40.0, 100.0, 2.0, 5.5, scroll);
        EXPECT_FLOAT_EQ(v[1], 60.0f) << scroll;
        EXPECT_FLOAT_EQ(v[5], -100.0f) << scroll;
    }
}

}  // namespace
