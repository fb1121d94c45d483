// The wall stencil asks, for every wall edge, which sprite boxes of rows
// behind it come near it. Sorting the boxes into buckets must give exactly
// the answer of asking every box: a box missed is a sprite seen through a
// wall, a box too many a mark where none was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "world/MaskedBoxes.h"

namespace {
struct Answer {
    bool any = false;
    WorldBox joined{0, 0, 0, 0};
};

Answer EveryBox(const std::vector<RankedBox>& boxes, const WorldBox& area, int row) {
    Answer a;
    for (const RankedBox& b : boxes) {
        if (b.row <= row) continue;
        if (!(area.left <= b.right && b.left <= area.right && area.bottom <= b.top && b.bottom <= area.top)) continue;
        if (!a.any) a.joined = {b.left, b.bottom, b.right, b.top};
        a.joined = {std::min(a.joined.left, b.left), std::min(a.joined.bottom, b.bottom),
                    std::max(a.joined.right, b.right), std::max(a.joined.top, b.top)};
        a.any = true;
    }
    return a;
}

void ExpectSameAnswers(const std::vector<RankedBox>& boxes, const std::vector<WorldBox>& areas,
                       const std::string& what) {
    MaskedBoxes index;
    index.Clear();
    for (const RankedBox& b : boxes) index.Add(b);
    index.Sort();
    int hits = 0;
    for (size_t k = 0; k < areas.size(); ++k)
        for (int row : {-1, 3, 10, 20, 40}) {
            const Answer want = EveryBox(boxes, areas[k], row);
            WorldBox got{0, 0, 0, 0};
            const bool any = index.JoinBehind(areas[k], row, got);
            ASSERT_EQ(any, want.any) << what << ", area " << k << ", row " << row;
            // The sprites' own question: only whether any box is there.
            ASSERT_EQ(index.AnyBehind(areas[k], row), want.any) << what << ", area " << k << ", row " << row;
            if (!any) continue;
            ++hits;
            EXPECT_EQ(got.left, want.joined.left) << what << ", area " << k;
            EXPECT_EQ(got.bottom, want.joined.bottom) << what << ", area " << k;
            EXPECT_EQ(got.right, want.joined.right) << what << ", area " << k;
            EXPECT_EQ(got.top, want.joined.top) << what << ", area " << k;
        }
    EXPECT_GT(hits, 0) << what << ": the areas should meet some boxes";
}
}  // namespace

// A crowd of people's pictures, icons and numbers over a busy view, asked
// about by wall-sized areas all over it, some beyond its edges.
TEST(MaskedBoxes, AnswersAsAskingEveryBoxWould) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-300.0, 900.0), size(0.5, 60.0);
    std::uniform_int_distribution<int> rank(0, 40);
    std::vector<RankedBox> boxes;
    for (int k = 0; k < 400; ++k) {
        const double x = place(random), y = place(random);
        boxes.push_back({x, y, x + size(random), y + size(random), rank(random)});
    }
    std::vector<WorldBox> areas;
    std::uniform_real_distribution<double> anywhere(-400.0, 1000.0);
    for (int k = 0; k < 600; ++k) {
        const double x = anywhere(random), y = anywhere(random);
        areas.push_back({x, y, x + 58.0, y + 53.0});
    }
    ExpectSameAnswers(boxes, areas, "crowd");
    // Rows far apart and below zero, as no view has them, answer the same.
    std::uniform_int_distribution<int> farRank(-5000000, 5000000);
    for (RankedBox& b : boxes) b.row = b.row % 3 == 0 ? farRank(random) : b.row - 20;
    ExpectSameAnswers(boxes, areas, "far rows");
}

// Boxes that only touch an area along an edge or at a corner count, and
// so do those that lie exactly on the buckets' borders or span many; a
// huge box, one reaching to infinity and one with a coordinate that is
// not a number are answered for as every box would be.
TEST(MaskedBoxes, EdgesHugeBoxesAndBadNumbersAnswerAsEveryBox) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<RankedBox> boxes = {
        {0, 0, 32, 32, 5},       {32, 32, 64, 64, 6},   {64, 0, 64, 0, 7},  // a point
        {-10, 100, 400, 110, 8}, {0, 0, 5000, 5000, 2}, {-inf, 200, inf, 201, 30},
        {nan, 0, 10, 10, 30},    {0, 0, 10, nan, 30},   {96, 96, 128, 128, 25},
    };
    const std::vector<WorldBox> areas = {
        {32, 32, 32, 32},    {-20, -20, 0, 0},     {64, 64, 80, 80},       {64, 0, 70, 5},       {130, 130, 140, 140},
        {390, 90, 450, 100}, {600, 150, 700, 250}, {-1e6, -1e6, 1e6, 1e6}, {128, 128, 129, 129}, {5, 5, 6, 6},
    };
    ExpectSameAnswers(boxes, areas, "edges");
}

TEST(MaskedBoxes, NoBoxesAndClearedBoxesMeetNothing) {
    MaskedBoxes index;
    WorldBox joined{0, 0, 0, 0};
    index.Sort();
    EXPECT_FALSE(index.JoinBehind({-1e9, -1e9, 1e9, 1e9}, -1, joined));
    index.Add({0, 0, 10, 10, 5});
    index.Sort();
    EXPECT_TRUE(index.JoinBehind({0, 0, 1, 1}, 1, joined));
    index.Clear();
    index.Sort();
    EXPECT_FALSE(index.JoinBehind({0, 0, 1, 1}, 1, joined));
}
