#include "sprites/PathSearch.h"

#include <gtest/gtest.h>

#include <random>

#include "GridFixture.h"

namespace {

PathNode Node(int cell, double cost, double estimate) { return PathNode{cell, 0, cost, estimate}; }

TEST(PathHeap, EqualPrioritiesStayBehindAndTheHoleSinksRight) {
    std::vector<PathNode> heap;
    HeapPush(heap, Node(1, 1, 0));
    HeapPush(heap, Node(2, 1, 1));  // priority 2, left child
    HeapPush(heap, Node(3, 0, 2));  // priority 2, right child
    HeapPush(heap, Node(4, 2, 1));  // priority 3
    std::vector<int> order;
    while (!heap.empty()) order.push_back(HeapPop(heap).cell);
    // On the tie between 2 and 3 the hole goes right, so 3 comes up first;
    // a heap that preferred the left child would answer 1, 2, 3, 4.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 4}));

    // A pushed node of equal priority never passes its parent.
    HeapPush(heap, Node(7, 1, 1));
    HeapPush(heap, Node(8, 2, 0));
    EXPECT_EQ(HeapPop(heap).cell, 7);
    EXPECT_EQ(HeapPop(heap).cell, 8);
}

TEST(PathHeap, PopsInPriorityOrder) {
    std::mt19937 rng(5);
    std::vector<PathNode> heap;
    for (int i = 0; i < 500; ++i) HeapPush(heap, Node(i, double(rng() % 40), double(rng() % 40)));
    double last = -1;
    while (!heap.empty()) {
        PathNode n = HeapPop(heap);
        EXPECT_GE(Priority(n), last);
        last = Priority(n);
    }
}

TEST(DirectionBetween, NeighboursAndSelf) {
    MakeEmptyGrid();
    const int c = At(40, 40);
    struct Case {
        int to;
        int animation;
    } cases[] = {
        {c - 1, 3},         // column - 1: Walk Down Left
        {c - GridSize, 2},  // row - 1: Walk Down Right
        {c + 1, 1},         // column + 1: Walk Up Right
        {c + GridSize, 0},  // row + 1: Walk Up Left
        {c, 1},
    };
    for (const Case& k : cases) EXPECT_EQ(DirectionBetween(c, k.to), k.animation) << k.to - c;
}

TEST(FindPath, OwnCellAndWalledInStartFail) {
    MakeEmptyGrid();
    PathSearch s;
    EXPECT_FALSE(FindPath(s, At(10, 10), At(10, 10)));
    EXPECT_TRUE(s.visited.empty());

    WallIn(20, 20);
    EXPECT_FALSE(FindPath(s, At(20, 20), At(30, 30)));
    EXPECT_TRUE(s.visited.empty()) << "nothing may be closed when the first expansion opens nothing";
    EXPECT_FALSE(FindPath(s, At(30, 30), At(20, 20)));
}

TEST(FindPath, OpenGridStraightLineAndCornerToCorner) {
    MakeEmptyGrid();
    PathSearch s;
    ASSERT_TRUE(FindPath(s, At(10, 10), At(15, 10)));
    ASSERT_EQ(s.visited.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.visited[static_cast<size_t>(i)].cell, At(15 - i, 10));

    ASSERT_TRUE(FindPath(s, At(0, 0), At(127, 126)));
    EXPECT_EQ(s.visited.size(), 253u);
    EXPECT_EQ(s.visited.front().cell, At(127, 126));
}

// A one-wide corridor that leaves the start away from the goal: the start
// is opened again by its neighbour and closed, after which the corridor is
// followed one cell at a time and two pops in a row empty the heap.
TEST(FindPath, HeapDrainedTwiceFailsAlthoughAPathExists) {
    MakeEmptyGrid();
    DrawBlocks(45, 47,
               {
                   "##########",
                   "#........#",
                   "#.######.#",
                   "#.....##.#",
                   "##########",
               });
    const int start = At(50, 50);
    const int goal = At(53, 50);
    ASSERT_EQ(WalkingDistance(start, goal), 15);
    PathSearch s;
    EXPECT_FALSE(FindPath(s, start, goal));
    EXPECT_TRUE(s.visited.empty());

}

// Random mazes: every found path is a chain of legal steps from the start
// to the goal, no path is found where none exists, and a search whose
// tables are reused answers exactly as a fresh one.
TEST(FindPath, RandomGridsAgreeWithBreadthFirstAndWithFreshTables) {
    std::mt19937 rng(1234);
    PathSearch shared;
    int found = 0;
    for (int grid = 0; grid < 12; ++grid) {
        MakeEmptyGrid();
        const int density = 10 + grid * 4;  // percent of walled edges
        for (Cell& c : GameWorld.Cells) {
            c.ColWall = rng() % 100 < static_cast<unsigned>(density);
            c.RowWall = rng() % 100 < static_cast<unsigned>(density);
        }
        for (int q = 0; q < 15; ++q) {
            const int start = static_cast<int>(rng() % 16384);
            const int goal = static_cast<int>(rng() % 16384);
            PathSearch fresh;
            const bool ok = FindPath(fresh, start, goal);
            ASSERT_EQ(FindPath(shared, start, goal), ok);
            ASSERT_EQ(shared.visited.size(), fresh.visited.size());
            for (size_t i = 0; i < fresh.visited.size(); ++i) {
                ASSERT_EQ(shared.visited[i].cell, fresh.visited[i].cell);
                ASSERT_EQ(shared.visited[i].parent, fresh.visited[i].parent);
            }
            const int bfs = WalkingDistance(start, goal);
            if (bfs < 0 || start == goal) {
                EXPECT_FALSE(ok);
                continue;
            }
            if (!ok) continue;  // a drained heap may give up on a reachable goal
            ++found;
            const auto& path = fresh.visited;
            EXPECT_EQ(path.front().cell, goal);
            EXPECT_EQ(path.back().parent, start);
            EXPECT_GE(static_cast<int>(path.size()), bfs);
            for (size_t i = 0; i < path.size(); ++i) {
                EXPECT_TRUE(CanStepBetween(path[i].parent, path[i].cell));
                if (i + 1 < path.size()) EXPECT_EQ(path[i + 1].cell, path[i].parent);
            }
        }
    }
    EXPECT_GT(found, 40);
}

}  // namespace
