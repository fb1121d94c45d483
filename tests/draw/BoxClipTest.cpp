// A wall's or door's stencil mark is cut to the box where it can be read:
// what is left must lie in the box, cover all of the drawing that lies in
// it, and carry the texture as the whole drawing does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "world/BoxClip.h"

namespace {
// A slanted slab as a fan of four triangles, the last two repeating its
// last corner as the wall buffer holds them; its texture is laid on by
// u = (x - 10) / 10 and v = (40 - y) / 30 + (x - 10) / 40.
std::vector<float> Slab() {
    const double corners[4][2] = {{10, 10}, {20, 12.5}, {20, 42.5}, {10, 40}};
    auto put = [](std::vector<float>& out, const double* c) {
        out.insert(out.end(),
                   {float(c[0]), float(c[1]), float((c[0] - 10) / 10), float((40 - c[1]) / 30 + (c[0] - 10) / 40)});
    };
    std::vector<float> v;
    for (int t = 0; t < 4; ++t) {
        const int a = 0, b = std::min(t + 1, 3), c = std::min(t + 2, 3);
        put(v, corners[a]);
        put(v, corners[b]);
        put(v, corners[c]);
    }
    return v;
}

double TrianglesArea(const std::vector<float>& v) {
    double area = 0;
    for (size_t k = 0; k + 11 < v.size(); k += 12)
        area += std::abs((v[k + 4] - v[k]) * (v[k + 9] - v[k + 1]) - (v[k + 8] - v[k]) * (v[k + 5] - v[k + 1])) / 2;
    return area;
}
}  // namespace

TEST(BoxClip, AMarkIsCutToTheBoxAndKeepsItsTexture) {
    const std::vector<float> slab = Slab();
    const int n = int(slab.size() / 4);
    struct Case {
        std::string name;
        WorldBox box;
        double area;  // of the slab within the box
    };
    const std::vector<Case> cases = {
        {"the right half", {15, -100, 100, 100}, 150},
        {"a strip across", {0, 20, 100, 30}, 100},
        {"a corner", {18, 40, 30, 50}, 2 * 2.5 - 0.5 * 2 * 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> out;
        const int added = ClipConvexToBox(slab.data(), n, c.box, out);
        ASSERT_EQ(size_t(added) * 4, out.size());
        ASSERT_EQ(added % 3, 0);
        EXPECT_NEAR(TrianglesArea(out), c.area, 1e-3);
        for (size_t k = 0; k < out.size(); k += 4) {
            const double x = out[k], y = out[k + 1];
            EXPECT_GE(x, c.box.left - 1e-4);
            EXPECT_LE(x, c.box.right + 1e-4);
            EXPECT_GE(y, c.box.bottom - 1e-4);
            EXPECT_LE(y, c.box.top + 1e-4);
            EXPECT_NEAR(out[k + 2], (x - 10) / 10, 1e-5);
            EXPECT_NEAR(out[k + 3], (40 - y) / 30 + (x - 10) / 40, 1e-5);
        }
    }
    // Inside the box it stays exactly as it was; outside it is gone.
    std::vector<float> out;
    EXPECT_EQ(ClipConvexToBox(slab.data(), n, {0, 0, 100, 100}, out), n);
    EXPECT_EQ(out, slab);
    out.clear();
    EXPECT_EQ(ClipConvexToBox(slab.data(), n, {30, 0, 40, 100}, out), 0);
    const float flat[12] = {0, 0, 0, 0, 5, 5, 1, 1, 10, 10, 1, 1};
    EXPECT_EQ(ClipConvexToBox(flat, 3, {2, 2, 8, 8}, out), 0) << "no area";
    EXPECT_TRUE(out.empty());
}

// A wall comes as a fan whose triangles repeat its corners, a door as a
// strip's triangles sharing its middle: however often a corner comes, the
// cut is the one of the outline of its corners, to the bit.
TEST(BoxClip, RepeatedCornersCutAsTheOutlineOfTheirCorners) {
    const std::vector<float> slab = Slab();
    // The same four corners once each, as two triangles.
    const float* v = slab.data();
    std::vector<float> pair;
    for (int k : {0, 1, 2, 0, 2, 5}) pair.insert(pair.end(), v + k * 4, v + k * 4 + 4);
    ASSERT_EQ(pair[20], 10.0f) << "the fan's sixth corner is the slab's fourth";
    ASSERT_EQ(pair[21], 40.0f);
    const WorldBox boxes[] = {
        {15, -100, 100, 100}, {0, 20, 100, 30}, {18, 40, 30, 50}, {12, 11, 19, 41}, {10, 10, 20, 20}};
    for (const WorldBox& box : boxes) {
        std::vector<float> fromFan, fromPair;
        const int fan = ClipConvexToBox(slab.data(), int(slab.size() / 4), box, fromFan);
        const int two = ClipConvexToBox(pair.data(), int(pair.size() / 4), box, fromPair);
        EXPECT_GT(fan, 0) << box.left << "," << box.bottom;
        EXPECT_EQ(fan, two) << box.left << "," << box.bottom;
        EXPECT_EQ(fromFan, fromPair) << box.left << "," << box.bottom;
    }
}
