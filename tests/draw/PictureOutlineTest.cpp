// A picture is drawn cut to the outline of what it can show: the outline
// must hold every point where the renderer could show anything of it, and
// the cut quad must lay the texture where the whole quad lays it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "OutlineKit.h"
#include "data/Atlas.h"
#include "data/PictureOutline.h"
#include "sprites/SpriteQuads.h"

using namespace outline_kit;

namespace {
// Every point of the rectangle's unit square where sampling the picture
// (inside an atlas at x, y) shows something must lie in the outline.
int ExpectHoldsWhatShows(const Picture& picture, int x, int y, int w, int h, const Outline& outline) {
    int shown = 0;
    for (int i = 0; i <= 300; ++i)
        for (int j = 0; j <= 300; ++j) {
            const double u = i / 300.0, v = j / 300.0;
            const double pu = (x + u * w) / picture.width, pv = (y + v * h) / picture.height;
            if (picture.Sampled(pu, pv) <= 0.05) continue;
            ++shown;
            if (!Inside(outline, u, v)) {
                ADD_FAILURE() << "shown at " << u << ", " << v << " is outside the outline";
                return shown;
            }
        }
    return shown;
}
}  // namespace

TEST(PictureOutline, HoldsEveryPointThePictureCanShowAndLeavesOutTheEmptyRest) {
    const int W = 40, H = 56;
    struct Case {
        std::string name;
        Picture picture;
        double minArea, maxArea;  // what the outline may keep of the square
    };
    auto disc = [](double cx, double cy, double r) {
        return [=](int x, int y) -> uint8_t { return std::hypot(x + 0.5 - cx, y + 0.5 - cy) < r ? 255 : 0; };
    };
    const std::vector<Case> cases = {
        {"a round table", Paint(W, H, disc(20, 28, 14)), 0.3, 0.55},
        {"a lamp in a corner", Paint(W, H, disc(6, 8, 4)), 0.01, 0.1},
        {"a faint glow kept", Paint(W, H, [&](int x, int y) -> uint8_t { return disc(20, 28, 14)(x, y) ? 255 : 13; }),
         1.0, 1.0},
        {"a glow too faint to show",
         Paint(W, H, [&](int x, int y) -> uint8_t { return disc(20, 28, 14)(x, y) ? 255 : 12; }), 0.3, 0.55},
        {"a diagonal beam", Paint(W, H, [](int x, int y) -> uint8_t { return std::abs(x * H - y * W) < 2 * H ? 200 : 0; }),
         0.05, 0.5},
        {"opaque", Paint(W, H, [](int, int) -> uint8_t { return 255; }), 1.0, 1.0},
        {"one dim texel at the edge", Paint(W, H, [](int x, int y) -> uint8_t { return (x == W - 1 && y == 30) ? 40 : 0; }),
         0.0, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outline outline = VisibleOutline(AlphaOf(c.picture), 0, 0, W, H);
        ASSERT_GE(outline.size(), 3u);
        ASSERT_LE(outline.size(), size_t(MaxOutlineCorners));
        for (const OutlinePoint& p : outline) {
            EXPECT_TRUE(p.u >= 0 && p.u <= 1 && p.v >= 0 && p.v <= 1) << p.u << ", " << p.v;
        }
        EXPECT_GE(Area(outline), c.minArea - 1e-9);
        EXPECT_LE(Area(outline), c.maxArea + 1e-9);
        EXPECT_GT(ExpectHoldsWhatShows(c.picture, 0, 0, W, H, outline), 0);
    }
    EXPECT_TRUE(VisibleOutline(AlphaOf(Paint(W, H, [](int, int) -> uint8_t { return 12; })), 0, 0, W, H).empty())
        << "nothing shows";
}

TEST(PictureOutline, AnAtlasFrameIsOutlinedWithWhatItsNeighboursBleedIn) {
    // Two 20 x 30 frames side by side without a gap, then one after a gap:
    // sampling at the first frame's right border reads the second's
    // opaque left column.
    const int W = 64, H = 30;
    const Picture atlas = Paint(W, H, [](int x, int y) -> uint8_t {
        if (x < 20) return (x >= 4 && x < 8 && y >= 10 && y < 20) ? 255 : 0;  // a small box
        if (x < 40) return x == 20 ? 255 : 0;                                  // a bar on its left
        return (x >= 44 && y < 3) ? 255 : 0;
    });
    AtlasFrames frames;
    frames.AtlasWidth = W;
    frames.AtlasHeight = H;
    frames.FrameRects = {0, 0, 20, 30, 20, 0, 20, 30, 44, 0, 20, 30};
    const std::vector<Outline> outlines = PictureOutlines(AlphaOf(atlas), &frames);
    ASSERT_EQ(outlines.size(), 3u);
    const int xs[] = {0, 20, 44};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        ExpectHoldsWhatShows(atlas, xs[n], 0, 20, 30, outlines[size_t(n)]);
        EXPECT_LT(Area(outlines[size_t(n)]), 0.8);
    }
    EXPECT_TRUE(Inside(outlines[0], 0.99, 0.5)) << "the neighbour's bar bleeds into the first frame's edge";

    // Frames the outline cannot be trusted for are drawn whole.
    const struct {
        const char* name;
        std::vector<float> rects;
        bool rotated;
    } whole[] = {{"turned on its side", {0, 0, 20, 30}, true},
                 {"between texels", {0.5f, 0, 20, 30}, false},
                 {"reaching out of the picture", {50, 0, 20, 30}, false},
                 {"absurdly large", {0, 0, 1e9f, 30}, false}};
    for (const auto& c : whole) {
        SCOPED_TRACE(c.name);
        frames.FrameRects = c.rects;
        frames.Rotated = c.rotated;
        const std::vector<Outline> o = PictureOutlines(AlphaOf(atlas), &frames);
        ASSERT_EQ(o.size(), 1u);
        EXPECT_DOUBLE_EQ(Area(o[0]), 1.0);
    }
    // A plain picture has one outline, of all of it; one with no bytes is
    // drawn whole.
    EXPECT_EQ(PictureOutlines(AlphaOf(atlas), nullptr).size(), 1u);
    EXPECT_DOUBLE_EQ(Area(VisibleOutline(PictureAlpha{}, 0, 0, 1, 1)), 1.0);
}

namespace {
struct Corner {
    double x, y, u, v;
};
StripQuad QuadOf(const Corner (&c)[4]) {
    StripQuad q;
    for (int i = 0; i < 4; ++i) {
        q.v[i * 4] = float(c[i].x);
        q.v[i * 4 + 1] = float(c[i].y);
        q.v[i * 4 + 2] = float(c[i].u);
        q.v[i * 4 + 3] = float(c[i].v);
    }
    return q;
}
double StripArea(const CutQuad& cut) {
    double area = 0;
    for (int i = 0; i + 2 < cut.count; ++i) {
        const float* a = cut.v + i * 4;
        const float* b = cut.v + (i + 1) * 4;
        const float* c = cut.v + (i + 2) * 4;
        area += std::abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
    }
    return area;
}
}  // namespace

TEST(PictureOutline, ACutQuadLaysTheTextureWhereTheWholeQuadLaysIt) {
    // A frame at u 0.25-0.5, v 0.1-0.6 of its atlas, drawn upright, mirrored,
    // and as a shadow leaning left with its top pressed flat.
    struct Case {
        std::string name;
        Corner corners[4];
    };
    const std::vector<Case> cases = {
        {"upright", {{10, 0, 0.25, 0.6}, {10, 40, 0.25, 0.1}, {30, 0, 0.5, 0.6}, {30, 40, 0.5, 0.1}}},
        {"mirrored", {{10, 0, 0.5, 0.6}, {10, 40, 0.5, 0.1}, {30, 0, 0.25, 0.6}, {30, 40, 0.25, 0.1}}},
        {"shadow", {{-8, 0.4, 0.25, 0.1}, {10, 0, 0.25, 0.6}, {12, 0.4, 0.5, 0.1}, {30, 0, 0.5, 0.6}}},
    };
    // The left half of the frame, top to bottom, with a corner cut off.
    const Outline leftHalf = {{0, 0}, {0, 1}, {0.5, 1}, {0.5, 0.2}, {0.4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StripQuad q = QuadOf(c.corners);
        CutQuad cut;
        ASSERT_TRUE(CutStripQuad(q, WholeSquare(), cut));
        ASSERT_EQ(cut.count, 4);
        const double wholeArea = StripArea(cut);
        // Each corner of the whole square lands on the quad's corner of the
        // same texture point.
        for (int i = 0; i < 4; ++i) {
            bool found = false;
            for (const Corner& k : c.corners)
                if (std::abs(cut.v[i * 4 + 2] - k.u) < 1e-6 && std::abs(cut.v[i * 4 + 3] - k.v) < 1e-6) {
                    found = true;
                    EXPECT_NEAR(cut.v[i * 4], k.x, 1e-4);
                    EXPECT_NEAR(cut.v[i * 4 + 1], k.y, 1e-4);
                }
            EXPECT_TRUE(found);
        }
        ASSERT_TRUE(CutStripQuad(q, leftHalf, cut));
        ASSERT_EQ(cut.count, 5);
        EXPECT_NEAR(StripArea(cut), wholeArea * Area(leftHalf), 1e-3 * wholeArea) << "the strip covers the outline once";
        // Every vertex is where the whole quad shows its texture point: on
        // the line between the corners of the same v, at the share of u.
        for (int i = 0; i < cut.count; ++i) {
            const float* p = cut.v + i * 4;
            EXPECT_GE(p[2], 0.25f - 1e-6f);
            EXPECT_LE(p[2], 0.375f + 1e-6f) << "the left half of the frame";
            const double s = (p[2] - c.corners[0].u) / (c.corners[2].u - c.corners[0].u);
            const double t = (p[3] - c.corners[0].v) / (c.corners[1].v - c.corners[0].v);
            const double x = c.corners[0].x + s * (c.corners[2].x - c.corners[0].x) + t * (c.corners[1].x - c.corners[0].x);
            const double y = c.corners[0].y + s * (c.corners[2].y - c.corners[0].y) + t * (c.corners[1].y - c.corners[0].y);
            EXPECT_NEAR(p[0], x, 1e-4);
            EXPECT_NEAR(p[1], y, 1e-4);
        }
    }
    // Nothing to show: no vertices. A quad showing no texture: no cut.
    CutQuad cut;
    EXPECT_TRUE(CutStripQuad(QuadOf(cases[0].corners), Outline{}, cut));
    EXPECT_EQ(cut.count, 0);
    const Corner flat[4] = {{0, 0, 0.3, 0.5}, {0, 9, 0.3, 0.5}, {9, 0, 0.3, 0.5}, {9, 9, 0.3, 0.5}};
    EXPECT_FALSE(CutStripQuad(QuadOf(flat), WholeSquare(), cut));
}
