// Path requests: ours against Boost.Graph's A* on the same grids, the same
// movement rule and the same goals. Pair BM_PathRequest/<grid> with
// BM_BoostAStar/<grid>; both report the length of the path they found.
//
//   open   the empty 128 x 128 grid, corner to corner
//   woods  the starting map, from the far woods to the starting house
//   rooms  a 40 x 40 house of 8 x 8 rooms, from the road to the far room
#include <benchmark/benchmark.h>

#include <boost/graph/astar_search.hpp>
#include <boost/graph/filtered_graph.hpp>
#include <boost/graph/grid_graph.hpp>
#include <boost/property_map/property_map.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataCatalogue.h"
#include "data/SpriteType.h"
#include "sprites/PathSearch.h"
#include "sprites/Sprite.h"
#include "sprites/Walking.h"
#include "world/Movement.h"
#include "world/World.h"

namespace {

// Times one start-to-goal request per iteration, by the game's own search and by Boost's A*.
// SetUpGrid rebuilds the shared GameWorld and returns the two cells, so each benchmark calls it
// before anything else and reads the world it leaves behind. The Boost side keeps no map of its
// own: its edge filter asks CanStepBetween about the same cells while the search runs. A negative
// start means the content failed to load and the benchmark is skipped.
struct GridCase {
    int start;
    int goal;
};

// Cells are numbered row by row, so with a grid side of 128, At(127, 127) is 127 * 128 + 127 =
// 16383.
int At(int col, int row) { return row * GridSize + col; }

void EmptyGrid() {
    GameWorld.Width = GridSize;
    GameWorld.Height = GridSize;
    GameWorld.Cells.assign(static_cast<size_t>(GridSize) * GridSize, Cell{});
}

// The flag is set only on success, so a failed read is tried again at the next call.
bool LoadContent() {
    static bool loaded = false;
    if (loaded) return true;
    const std::filesystem::path file = std::filesystem::path(WRAITHLY_SOURCE_DIR) / "content" / "Sprites.json";
    std::ifstream in(file);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    loaded = ApplyCatalogueText(text.str(), false, true, error);
    return loaded;
}

GridCase SetUpGrid(int which) {
    switch (which) {
        case 0:
            EmptyGrid();
            return {At(0, 0), At(127, 127)};
        case 1:
            if (!LoadContent()) return {-1, -1};
            // Restarts the std::rand sequence, so whatever NewWorld draws from it is the same for
            // both benchmarks of the pair.
            std::srand(1);
            NewWorld();
            // From deep in the woods at the bottom left to the middle of the
            // starting house.
            return {At(4, 120), At(64, 13)};
        default: {
            EmptyGrid();
            // Walls every 8 cells across a 40 x 40 block, each wall segment
            // with a one-cell opening in its middle.
            const int c0 = 44, r0 = 44, size = 40, room = 8;
            // The bound is inclusive: k = 40 writes the closing walls into column 84 and row 84,
            // one past the block's last cell at 83.
            for (int k = 0; k <= size; k += room) {
                for (int i = 0; i < size; ++i) {
                    // Skips offsets 4, 12, 20, 28 and 36 along each wall line, which leaves the
                    // openings.
                    if (i % room == room / 2) continue;
                    CellRef(At(c0 + k, r0 + i)).ColWall = 1;  // vertical walls
                    CellRef(At(c0 + i, r0 + k)).RowWall = 1;  // horizontal walls
                }
            }
            // The goal is cell (82, 82), inside the last room, which spans 76 to 83 both ways.
            return {At(64, 0), At(c0 + size - 2, r0 + size - 2)};
        }
    }
}

const char* const GridNames[] = {"open", "woods", "rooms"};

void BM_PathRequest(benchmark::State& state, int which) {
    const GridCase g = SetUpGrid(which);
    if (g.start < 0) {
        state.SkipWithError("content/Sprites.json could not be read");
        return;
    }
    SpriteType type;
    type.Frames = {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44};
    Sprite walker;
    walker.type = &type;
    size_t length = 0;
    for (auto _ : state) {
        bool ok = PathFromTo(walker, g.start, g.goal);
        benchmark::DoNotOptimize(ok);
        // Zero stands for no path; the counter reports the last iteration's result.
        length = ok ? walker.path.size() : 0;
    }
    state.counters["length"] = static_cast<double>(length);
}

// ---- Boost.Graph on the same grid ----

using Grid = boost::grid_graph<2>;
using GridVertex = boost::graph_traits<Grid>::vertex_descriptor;
using GridEdge = boost::graph_traits<Grid>::edge_descriptor;

// Must number cells as At does, with v[0] the column and v[1] the row, since CanStepBetween takes
// world cell numbers.
int IndexOf(const GridVertex& v) { return static_cast<int>(v[1]) * GridSize + static_cast<int>(v[0]); }

// Tested as the search walks a vertex's out-edges, so the rule's cost is part of the timing. The
// null default exists because filtered_graph needs a default-constructible predicate.
struct WalkableEdge {
    const Grid* grid = nullptr;
    bool operator()(const GridEdge& e) const {
        return CanStepBetween(IndexOf(source(e, *grid)), IndexOf(target(e, *grid)));
    }
};

using WalkableGrid = boost::filtered_graph<Grid, WalkableEdge>;

// Each step costs 1 and changes one coordinate by one, so this never overestimates and the path
// found stays shortest. The casts to int come before the subtraction because vertex coordinates
// are unsigned.
struct Manhattan : boost::astar_heuristic<WalkableGrid, double> {
    int goalCol, goalRow;
    Manhattan(int goal) : goalCol(goal % GridSize), goalRow(goal / GridSize) {}
    double operator()(GridVertex v) const {
        return std::abs(static_cast<int>(v[0]) - goalCol) + std::abs(static_cast<int>(v[1]) - goalRow);
    }
};

// Thrown to leave astar_search early, which has no other way to stop at a goal.
struct FoundGoal {};

struct StopAtGoal : boost::default_astar_visitor {
    GridVertex goal;
    explicit StopAtGoal(GridVertex g) : goal(g) {}
    // Runs when a vertex leaves the queue, when its distance is final; stopping at first discovery
    // could accept a longer path.
    void examine_vertex(GridVertex v, const WalkableGrid&) const {
        if (v == goal) throw FoundGoal{};
    }
};

void BM_BoostAStar(benchmark::State& state, int which) {
    const GridCase g = SetUpGrid(which);
    if (g.start < 0) {
        state.SkipWithError("content/Sprites.json could not be read");
        return;
    }
    const boost::array<std::size_t, 2> lengths = {{GridSize, GridSize}};
    Grid grid(lengths);
    // The filtered view and its predicate both refer to grid, so grid must outlive them.
    WalkableGrid walkable(grid, WalkableEdge{&grid});
    auto index = get(boost::vertex_index, grid);
    const std::size_t n = num_vertices(grid);

    // Allocated once, outside the timing. astar_search resets every vertex's entries at each call,
    // so nothing carries over between iterations, and that reset is timed.
    std::vector<GridVertex> pred(n);
    std::vector<double> dist(n), rank(n);
    std::vector<boost::default_color_type> colour(n);
    auto predMap = boost::make_iterator_property_map(pred.begin(), index);
    auto distMap = boost::make_iterator_property_map(dist.begin(), index);
    auto rankMap = boost::make_iterator_property_map(rank.begin(), index);
    auto colourMap = boost::make_iterator_property_map(colour.begin(), index);
    auto weight = boost::make_static_property_map<GridEdge, double>(1.0);

    const GridVertex start = {
        {static_cast<std::size_t>(g.start % GridSize), static_cast<std::size_t>(g.start / GridSize)}};
    const GridVertex goal = {
        {static_cast<std::size_t>(g.goal % GridSize), static_cast<std::size_t>(g.goal / GridSize)}};
    size_t length = 0;
    for (auto _ : state) {
        bool found = false;
        try {
            boost::astar_search(walkable, start, Manhattan(g.goal),
                                boost::predecessor_map(predMap)
                                    .distance_map(distMap)
                                    .rank_map(rankMap)
                                    .color_map(colourMap)
                                    .weight_map(weight)
                                    .vertex_index_map(index)
                                    .visitor(StopAtGoal(goal)));
        } catch (const FoundGoal&) {
            // A normal return instead means the queue ran dry without reaching the goal.
            found = true;
        }
        length = 0;
        // An unreached goal is its own predecessor, so without this check the walk back would
        // never end.
        if (found)
            for (GridVertex v = goal; v != start; v = pred[index[v]]) ++length;
        benchmark::DoNotOptimize(length);
    }
    state.counters["length"] = static_cast<double>(length);
}

// Registered by name so each pair reads BM_PathRequest/<grid> and
// BM_BoostAStar/<grid>.
const bool Registered = [] {
    // Runs during static initialisation, so the benchmarks are registered before main starts.
    for (int which = 0; which < 3; ++which) {
        benchmark::RegisterBenchmark((std::string("BM_PathRequest/") + GridNames[which]).c_str(), BM_PathRequest,
                                     which);
        benchmark::RegisterBenchmark((std::string("BM_BoostAStar/") + GridNames[which]).c_str(), BM_BoostAStar, which);
    }
    return true;
}();

}  // namespace
