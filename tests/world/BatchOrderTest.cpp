/*
 * Runs lists of keyed boxes through BatchOrder and checks that the returned indices bring draws of
 * one key together without swapping two whose boxes meet. The helpers build draws from corner
 * points or with no box, and OrderOf sorts them once with a fresh sorter. Small scenes are
 * compared with exact orders, while the random crowds reuse one sorter and are held to general
 * rules, since their right answer is not known beforehand. Each result holds positions in the
 * input list, not keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "world/BatchOrder.h"

namespace {
// A draw of key k over the square [x, x + size] x [y, y + size].
BatchDraw Around(uint64_t key, std::vector<float> xy) {
    // The list is flat x, y pairs, so the point count is half its size and the stride is 2. The
    // draw is marked known whatever the numbers are, which lets a case pass an infinite corner and
    // still claim a box.
    return {key, BatchBoxOf(xy.data(), int(xy.size() / 2), 2), true};
}
BatchDraw At(uint64_t key, float x, float y, float size = 1.0f) {
    return Around(key, {x, y, x + size, y, x, y + size, x + size, y + size});
}
// The empty box is not meant to be read: known = false alone makes this draw a barrier.
BatchDraw Unknown(uint64_t key) { return {key, {}, false}; }

// The default current key 0 is used by no draw in the table, so by default no group gets a head
// start.
std::vector<int> OrderOf(const std::vector<BatchDraw>& draws, uint64_t current = 0, float slack = 1.0f) {
    BatchOrder o;
    std::vector<int> order;
    o.Order(draws.data(), int(draws.size()), slack, current, order);
    return order;
}
}  // namespace

TEST(BatchOrder, KeepsMeetingDrawsInOrderAndGroupsTheRest) {
    struct Case {
        const char* what;
        std::vector<BatchDraw> draws;
        uint64_t current;
        std::vector<int> expected;
    };
    const float inf = INFINITY;
    // With size 1 and slack 1, boxes starting at x = 0 and 10 lie 9 apart and may swap, while
    // those at 0 and 1.5 lie 0.5 apart and may not. Several cases put the second draw's key in
    // hand to tempt the sorter into moving it forward. In the last case draw 2 joins draw 0, but
    // draw 3 shares their key and still waits, because it meets draw 1.
    const Case cases[] = {
        {"apart: grouped by key, earliest first",
         {At(1, 0, 0), At(2, 10, 0), At(1, 20, 0), At(2, 30, 0)},
         0,
         {0, 2, 1, 3}},
        {"all on one spot: as asked", {At(1, 0, 0), At(2, 0.5f, 0.5f), At(1, 0, 0)}, 0, {0, 1, 2}},
        {"the key in hand goes first", {At(1, 0, 0), At(2, 10, 0)}, 2, {1, 0}},
        // 0 meets 1 meets 2, but 0 and 2 are apart; 3 meets nothing and
        // joins the run of its key before 2.
        {"a chain holds its links, a free draw joins its key",
         {At(1, 0, 0, 2), At(2, 1.5f, 0, 2), At(1, 3, 0, 2), At(2, 20, 0)},
         0,
         {0, 1, 3, 2}},
        {"a barrier lets nothing across",
         {At(1, 0, 0), At(2, 10, 0), At(1, 20, 0), Unknown(9), At(2, 30, 0), At(1, 40, 0), At(2, 50, 0)},
         0,
         {0, 2, 1, 3, 4, 6, 5}},
        {"a box that is not all numbers is a barrier",
         {At(1, 0, 0), Around(2, {0, 0, inf, 1}), At(1, 20, 0)},
         0,
         {0, 1, 2}},
        // Less than the slack apart on both axes: they meet.
        {"half a slack apart keeps its order", {At(2, 0, 0), At(1, 1.5f, 0)}, 1, {0, 1}},
        {"apart on one axis only is apart", {At(2, 0, 0), At(1, 0, 6)}, 1, {1, 0}},
        {"diagonal neighbours within the slack meet", {At(2, 0, 0), At(1, 1.5f, 1.5f)}, 1, {0, 1}},
        // Draws of one key keep their own order too where they meet.
        {"one key over itself", {At(1, 0, 0), At(2, 0, 0), At(1, 10, 0), At(1, 0, 0)}, 1, {0, 2, 1, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(OrderOf(c.draws, c.current), c.expected) << c.what;
}

// These three boxes are far apart, so a slack of 1 would give 0, 2, 1. A negative, NaN or infinite
// slack must give the input order instead.
TEST(BatchOrder, NothingMovesWithoutASoundSlack) {
    const std::vector<BatchDraw> draws = {At(1, 0, 0), At(2, 10, 0), At(1, 20, 0)};
    for (float slack : {-1.0f, NAN, INFINITY}) EXPECT_EQ(OrderOf(draws, 0, slack), (std::vector<int>{0, 1, 2}));
}

// A crowd of random boxes: every pair that meets keeps its order, each
// draw goes out once, and the keys change no more often than as asked.
TEST(BatchOrder, RandomCrowdsKeepEveryMeetingPairAndChangeKeysLess) {
    // The fixed seed and plain remainders repeat the same crowds on each run; the standard
    // library's distributions could differ between platforms.
    std::mt19937 random(29);
    BatchOrder o;  // reused, as the drawing reuses it
    std::vector<int> order;
    int askedAll = 0, issuedAll = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int n = 1 + int(random() % 120);
        std::vector<BatchDraw> draws;
        for (int i = 0; i < n; ++i) {
            // Quarter steps are exact in a float, so boxes can touch or lie exactly one slack
            // apart without rounding blurring the case.
            const float x = float(random() % 400) / 4.0f, y = float(random() % 200) / 4.0f;
            const float w = 1.0f + float(random() % 40) / 4.0f, h = 1.0f + float(random() % 60) / 4.0f;
            const bool known = random() % 50 != 0;
            BatchDraw d = At(random() % 5, x, y);
            // Replaces the unit square from At with a w by h box. Three corners are enough to span
            // it.
            d.box = BatchBoxOf(std::vector<float>{x, y, x + w, y, x, y + h}.data(), 3, 2);
            d.known = known;
            draws.push_back(d);
        }
        const float slack = float(random() % 3) * 0.5f;
        o.Order(draws.data(), n, slack, 0, order);
        ASSERT_EQ(int(order.size()), n);
        // The inverse of order: place[d] is the position at which draw d goes out. With n entries,
        // all in range and none repeated, every draw must be there once.
        std::vector<int> place(size_t(n), -1);
        for (int k = 0; k < n; ++k) {
            ASSERT_GE(order[size_t(k)], 0);
            ASSERT_LT(order[size_t(k)], n);
            ASSERT_EQ(place[size_t(order[size_t(k)])], -1) << "issued twice";
            place[size_t(order[size_t(k)])] = k;
        }
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b) {
                // A draw without a box is tied to every other draw, so nothing may cross it in
                // either direction.
                const bool fixed = !draws[size_t(a)].known || !draws[size_t(b)].known ||
                                   BatchBoxesMeet(draws[size_t(a)].box, draws[size_t(b)].box, slack);
                if (fixed) {
                    EXPECT_LT(place[size_t(a)], place[size_t(b)]) << a << " before " << b;
                }
            }
        int asked = 0, issued = 0;
        for (int k = 1; k < n; ++k) {
            asked += draws[size_t(k)].key != draws[size_t(k - 1)].key;
            issued += draws[size_t(order[size_t(k)])].key != draws[size_t(order[size_t(k - 1)])].key;
        }
        EXPECT_LE(issued, asked);
        // A single round may gain nothing, so the saving is judged on the sums over all 200
        // rounds: 400 changes asked for would have to come out as fewer than 300.
        askedAll += asked;
        issuedAll += issued;
    }
    // And the grouping does group.
    EXPECT_LT(issuedAll, askedAll * 3 / 4);
}
