#include <gtest/gtest.h>

#include <random>

#include "GridFixture.h"
#include "ReferenceSearch.h"
#include "draw/ContentWorld.h"
#include "sprites/PathSearch.h"
#include "world/Doors.h"

namespace {

OpenEntry Entry(int cell, int priority) { return OpenEntry{priority, cell}; }

TEST(PathHeap, EqualPrioritiesStayBehindAndTheHoleSinksRight) {
    std::vector<OpenEntry> heap;
    HeapPush(heap, Entry(1, 1));
    HeapPush(heap, Entry(2, 2));  // left child
    HeapPush(heap, Entry(3, 2));  // right child, same priority
    HeapPush(heap, Entry(4, 3));
    std::vector<int> order;
    while (!heap.empty()) order.push_back(HeapPop(heap).cell);
    // On the tie between 2 and 3 the hole goes right, so 3 comes up first;
    // a heap that preferred the left child would answer 1, 2, 3, 4.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 4}));

    // A pushed node of equal priority never passes its parent.
    HeapPush(heap, Entry(7, 2));
    HeapPush(heap, Entry(8, 2));
    EXPECT_EQ(HeapPop(heap).cell, 7);
    EXPECT_EQ(HeapPop(heap).cell, 8);
}

TEST(PathHeap, PopsInPriorityOrder) {
    std::mt19937 rng(5);
    std::vector<OpenEntry> heap;
    for (int i = 0; i < 500; ++i) HeapPush(heap, Entry(i, static_cast<int>(rng() % 80)));
    int last = -1;
    while (!heap.empty()) {
        OpenEntry e = HeapPop(heap);
        EXPECT_GE(e.priority, last);
        last = e.priority;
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

// The start is opened again by a neighbour and closed before its other
// neighbour M, whose open entry is then closed again behind the start's.
// Followed back blindly, the parents would lead goal ... M, start, N: a
// step up to the dead end N and back before the real walk begins. The
// path ends at the first cell reached from the start instead.
TEST(FindPath, StartCellNeverInThePath) {
    MakeEmptyGrid();
    const int start = At(10, 10);
    CellRef(At(10, 10)).ColWall = 1;  // the start: open only up (N) and down (M)
    CellRef(At(11, 10)).ColWall = 1;
    CellRef(At(10, 9)).RowWall = 1;  // N: a dead end with two dead-end neighbours
    CellRef(At(9, 9)).ColWall = 1;
    CellRef(At(9, 9)).RowWall = 1;
    CellRef(At(9, 10)).RowWall = 1;
    CellRef(At(12, 9)).ColWall = 1;
    CellRef(At(11, 9)).RowWall = 1;
    CellRef(At(11, 10)).RowWall = 1;
    const int goal = At(8, 7);

    PathSearch s;
    ASSERT_TRUE(FindPath(s, start, goal));
    for (const PathNode& n : s.visited) EXPECT_NE(n.cell, start);
    EXPECT_EQ(s.visited.back().cell, At(10, 11));
    EXPECT_EQ(s.visited.back().parent, start);
    EXPECT_EQ(static_cast<int>(s.visited.size()), WalkingDistance(start, goal));
}

// Random mazes: the planner answers exactly what the plain transcription
// of the search answers (same success, same cells, same parents), whether
// its tables are fresh or reused; every found path is a chain of legal
// steps from the start to the goal, and nothing is found where breadth
// first finds nothing.
TEST(FindPath, RandomGridsMatchThePlainSearchAndBreadthFirst) {
    std::mt19937 rng(1234);
    PathSearch shared;
    int found = 0, drainedAway = 0;
    for (int grid = 0; grid < 12; ++grid) {
        MakeEmptyGrid();
        const int density = 10 + grid * 4;  // percent of walled edges
        for (Cell& c : GameWorld.Cells) {
            c.ColWall = rng() % 100 < static_cast<unsigned>(density);
            c.RowWall = rng() % 100 < static_cast<unsigned>(density);
        }
        for (int q = 0; q < 15; ++q) {
            const int start = static_cast<int>(rng() % 16384);
            const int goal = q == 0 ? start : static_cast<int>(rng() % 16384);
            std::vector<PathNode> expected;
            const bool ok = reference::FindPath(start, goal, expected);
            PathSearch fresh;
            for (PathSearch* s : {&fresh, &shared}) {
                ASSERT_EQ(FindPath(*s, start, goal), ok);
                if (!ok) continue;
                ASSERT_EQ(s->visited.size(), expected.size());
                for (size_t i = 0; i < expected.size(); ++i) {
                    ASSERT_EQ(s->visited[i].cell, expected[i].cell);
                    ASSERT_EQ(s->visited[i].parent, expected[i].parent);
                    ASSERT_EQ(s->visited[i].cost, expected[i].cost);
                    ASSERT_EQ(s->visited[i].estimate, expected[i].estimate);
                }
            }
            const int bfs = WalkingDistance(start, goal);
            if (bfs <= 0) {
                EXPECT_FALSE(ok);
                continue;
            }
            if (!ok) {
                ++drainedAway;  // a drained heap gives up on a reachable goal
                continue;
            }
            ++found;
            const auto& path = expected;
            EXPECT_EQ(path.front().cell, goal);
            EXPECT_EQ(path.back().parent, start);
            EXPECT_GE(static_cast<int>(path.size()), bfs);
            for (size_t i = 0; i < path.size(); ++i) {
                EXPECT_TRUE(CanStepBetween(path[i].parent, path[i].cell));
                if (i + 1 < path.size()) {
                    EXPECT_EQ(path[i + 1].cell, path[i].parent);
                }
            }
        }
    }
    EXPECT_GT(found, 40);
    RecordProperty("drainedAway", drainedAway);
}

// The same comparison on grids that use every part of the walking rule:
// doors (which also block the steps beside their leaf), props' footprints,
// the grid's own edges with starts and goals along them, the starting map
// with its woods and house, walled rooms, and a grid narrower than the
// game's (searched through the movement rule itself rather than the
// game-grid shortcut). Each query runs on a reused search and a fresh one.
struct GridCase {
    const char* name;
    int width;
    int wallPercent, doorPercent, propPercent;
    bool onEdges;  // starts and goals in the outer two rows and columns
};

void Scatter(const GridCase& g, std::mt19937& rng) {
    static Door door;
    MakeEmptyGrid(g.width);
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    for (Cell& c : GameWorld.Cells) {
        c.ColWall = chance(g.wallPercent);
        c.RowWall = chance(g.wallPercent);
        c.ColDoor = chance(g.doorPercent) ? &door : nullptr;
        c.RowDoor = chance(g.doorPercent) ? &door : nullptr;
        c.Occupied = chance(g.propPercent);
    }
}

int PickCell(std::mt19937& rng, bool onEdges) {
    const int w = GameWorld.Width;
    if (!onEdges) return static_cast<int>(rng() % static_cast<unsigned>(w * w));
    const int along = static_cast<int>(rng() % static_cast<unsigned>(w));
    const int across = static_cast<int>(rng() % 4);
    const int line = across < 2 ? across : w - 1 - (across - 2);
    return rng() % 2 ? At(along, line) : At(line, along);
}

// Answers whether the plain search found a path.
bool ExpectSameAsPlain(PathSearch& shared, int start, int goal, const std::string& what) {
    std::vector<PathNode> expected;
    const bool ok = reference::FindPath(start, goal, expected);
    PathSearch fresh;
    for (PathSearch* s : {&shared, &fresh}) {
        EXPECT_EQ(FindPath(*s, start, goal), ok) << what;
        EXPECT_EQ(s->visited.size(), ok ? expected.size() : 0u) << what;
        if (s->visited.size() != expected.size()) return ok;
        for (size_t i = 0; i < expected.size(); ++i) {
            const PathNode& n = s->visited[i];
            if (n.cell != expected[i].cell || n.parent != expected[i].parent || n.cost != expected[i].cost ||
                n.estimate != expected[i].estimate) {
                ADD_FAILURE() << what << ": step " << i << " is cell " << n.cell << " from " << n.parent
                              << ", the plain search has " << expected[i].cell << " from " << expected[i].parent;
                return ok;
            }
        }
    }
    return ok;
}

TEST(FindPath, DoorsPropsEdgesMapsAndNarrowGridsMatchThePlainSearch) {
    const GridCase cases[] = {
        {"doors and props", GridSize, 8, 10, 8, false}, {"dense doors", GridSize, 4, 30, 3, false},
        {"edges", GridSize, 10, 10, 8, true},           {"open edges", GridSize, 0, 0, 0, true},
        {"narrow grid", 50, 10, 8, 6, false},           {"narrow edges", 37, 8, 8, 6, true},
    };
    std::mt19937 rng(77);
    PathSearch shared;
    for (const GridCase& g : cases) {
        int found = 0;
        for (int layout = 0; layout < 3; ++layout) {
            Scatter(g, rng);
            for (int q = 0; q < 25; ++q) {
                const int start = PickCell(rng, g.onEdges);
                const int goal = PickCell(rng, g.onEdges);
                found += ExpectSameAsPlain(
                    shared, start, goal,
                    std::string(g.name) + " " + std::to_string(start) + " to " + std::to_string(goal));
            }
        }
        EXPECT_GT(found, 10) << g.name << ": too few paths to compare";
    }

    // The movement rule's own corners: the first cell steps right through a
    // wall on the second cell's edge, and the last cell of the row above the
    // bottom row cannot step down.
    MakeEmptyGrid();
    CellRef(At(1, 0)).ColWall = 1;
    EXPECT_TRUE(ExpectSameAsPlain(shared, At(0, 0), At(1, 0), "through the first cell's wall"));
    EXPECT_TRUE(ExpectSameAsPlain(shared, At(127, 126), At(127, 127), "round the bottom corner"));

    // Walled rooms of 8 x 8 with one opening in each wall, from the road to
    // the far room and between random cells.
    MakeEmptyGrid();
    for (int k = 0; k <= 40; k += 8)
        for (int i = 0; i < 40; ++i) {
            if (i % 8 == 4) continue;
            CellRef(At(44 + k, 44 + i)).ColWall = 1;
            CellRef(At(44 + i, 44 + k)).RowWall = 1;
        }
    EXPECT_TRUE(ExpectSameAsPlain(shared, At(64, 0), At(82, 82), "rooms"));
    for (int q = 0; q < 20; ++q)
        ExpectSameAsPlain(shared, At(40 + static_cast<int>(rng() % 48), 40 + static_cast<int>(rng() % 48)),
                          At(40 + static_cast<int>(rng() % 48), 40 + static_cast<int>(rng() % 48)), "rooms");

    // The starting map: trees, the house's walls and doors.
    std::srand(1);
    LoadContentWorld();
    EXPECT_TRUE(ExpectSameAsPlain(shared, At(4, 120), At(64, 13), "woods to the house"));
    int found = 0;
    for (int q = 0; q < 40; ++q)
        found += ExpectSameAsPlain(shared, PickCell(rng, false), PickCell(rng, false), "starting map");
    EXPECT_GT(found, 20);
}

}  // namespace
