// The band a wall is cut to must hold every point of its rectangle where
// the renderer could show anything of the picture, and should leave out
// the transparent corners of a slanted slab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "OutlineKit.h"
#include "world/WallOutline.h"
#include "world/WorldGeometry.h"

using namespace outline_kit;

TEST(WallOutline, HoldsEveryPointThePictureCanShow) {
    const int W = 16, H = 40;
    const double slope = RowWallSlope();
    // The slab of a RowWall picture: its top and bottom rise to the right.
    auto slab = [&](int x, int y) -> uint8_t {
        // Rows count down from the top, so a smaller y is higher. At x = 0 the slab covers rows 12
        // to 39, at x = 8 rows 6 to 33: both edges climb 12 rows over the full width, which leaves
        // the top left and bottom right corners empty.
        const double top = 12.0 - 12.0 * x / W, bottom = H - 12.0 * x / W;
        return (y >= top && y < bottom) ? 255 : 0;
    };
    struct Case {
        std::string name;
        Picture picture;
        double slope;
        double maxArea;  // what the outline may keep of the rectangle
        double minArea;
    };
    // The fringe values sit on either side of the 0.05 cutoff used below: 13 / 255 is about 0.051
    // and shows, so the whole rectangle must stay, while 12 / 255 is about 0.047 and may be cut
    // away.
    const std::vector<Case> cases = {
        {"slab", Paint(W, H, slab), slope, 0.9, 0.5},
        {"slab, faint fringe kept", Paint(W, H, [&](int x, int y) -> uint8_t { return slab(x, y) ? 255 : 13; }), slope,
         1.0, 1.0},
        {"slab, fringe too faint to show",
         Paint(W, H, [&](int x, int y) -> uint8_t { return slab(x, y) ? 255 : 12; }), slope, 0.9, 0.5},
        {"opaque", Paint(W, H, [](int, int) -> uint8_t { return 255; }), slope, 1.0, 1.0},
        {"arched mod wall using a corner",
         Paint(W, H, [&](int x, int y) -> uint8_t { return (slab(x, y) || (x < 3 && y < 3)) ? 255 : 0; }), slope,
         1.0, 0.5},
        {"one dim texel", Paint(W, H, [](int x, int y) -> uint8_t { return (x == 2 && y == 30) ? 40 : 0; }), slope,
         0.3, 0.0},
        {"ColWall slab", Paint(W, H, [&](int x, int y) -> uint8_t { return slab(W - 1 - x, y); }), ColWallSlope(),
         0.9, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WallBand band = VisibleBand(c.picture.rgba.data(), W, H, c.slope);
        // The alpha bytes kept as a picture is read give the same band.
        PictureAlpha alpha{W, H, {}};
        // Bytes run red, green, blue, alpha, so the alphas are at 3, 7, 11 and so on.
        for (size_t k = 3; k < c.picture.rgba.size(); k += 4) alpha.alpha.push_back(c.picture.rgba[k]);
        const WallBand fromAlpha = VisibleBand(alpha, c.slope);
        EXPECT_EQ(fromAlpha.low, band.low);
        EXPECT_EQ(fromAlpha.high, band.high);
        const std::vector<OutlinePoint> outline = BandOutline(band);
        ASSERT_GE(outline.size(), 3u);
        // A rectangle has four corners, and each of the band's two parallel edges can add at most
        // one when it cuts.
        ASSERT_LE(outline.size(), 6u);
        const double area = Area(outline);
        EXPECT_LE(area, c.maxArea + 1e-9);
        EXPECT_GE(area, c.minArea - 1e-9);
        int shown = 0;
        // Both ends are included, so the rectangle's borders are tested too; the steps are finer
        // than a texel, 25 across each and 10 down.
        for (int i = 0; i <= 400; ++i)
            for (int j = 0; j <= 400; ++j) {
                const double u = i / 400.0, v = j / 400.0;
                if (c.picture.Sampled(u, v) <= 0.05) continue;
                ++shown;
                // A fatal check, so the first point outside ends the test instead of reporting
                // thousands.
                ASSERT_TRUE(Inside(outline, u, v)) << "shown at " << u << ", " << v;
            }
        // Without a shown point the loop above would pass having checked nothing.
        EXPECT_GT(shown, 0);
    }
}

TEST(WallOutline, NothingToShowLeavesNoOutlineAndJoiningWidens) {
    const int W = 8, H = 20;
    const Picture faint = Paint(W, H, [](int, int) -> uint8_t { return 12; });
    const WallBand none = VisibleBand(faint.rgba.data(), W, H, RowWallSlope());
    EXPECT_TRUE(BandOutline(none).empty());

    const Picture top = Paint(W, H, [](int, int y) -> uint8_t { return y < 5 ? 255 : 0; });
    const Picture bottom = Paint(W, H, [](int, int y) -> uint8_t { return y >= 15 ? 255 : 0; });
    const WallBand a = VisibleBand(top.rgba.data(), W, H, RowWallSlope());
    const WallBand b = VisibleBand(bottom.rgba.data(), W, H, RowWallSlope());
    // Starting from the empty band checks that it adds nothing: the result must take its low from
    // a and its high from b.
    const WallBand joined = JoinBands(JoinBands(none, a), b);
    EXPECT_EQ(joined.low, a.low);
    EXPECT_EQ(joined.high, b.high);
    // One band cannot have a hole, so the joined one also keeps the empty rows 5 to 14 between the
    // two pictures.
    EXPECT_GT(Area(BandOutline(joined)), Area(BandOutline(a)) + Area(BandOutline(b)) - 1e-9);
}
