// How long the reachability fill takes: on the starting property, and on a
// 40 x 40 house split into 25 rooms of alternating floors, each with doors
// into its neighbours.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "data/DataCatalogue.h"
#include "world/Doors.h"
#include "world/Reachability.h"
#include "world/Rooms.h"
#include "world/World.h"

namespace {

const char* BenchCatalogue = R"({
  "Meta": {"ReputationBuffer": 100, "CostToAwareness": 0.1},
  "Trees": [150],
  "Tiles": [
    {"Index": 0, "Name": "Ground"}, {"Index": 1, "Name": "Road"},
    {"Index": 4, "Name": "Wood", "Walls": true, "EnergyRequired": 10},
    {"Index": 5, "Name": "Stone", "Walls": true, "EnergyRequired": 7}
  ],
  "Doors": [{"Index": 3, "Name": "Oak", "Frames": [4, 7, 12, 15]}],
  "Sprites": [{"Index": 150, "Name": "Oak tree", "Prop": true, "PlacementType": "2X2"}]
})";

void LoadBenchCatalogue() {
    static bool loaded = false;
    if (loaded) return;
    std::string error;
    if (!ApplyCatalogueText(BenchCatalogue, false, true, error)) std::abort();
    ApplyTreeFlags();
    RebuildTileTable();
    loaded = true;
}

void StartingWorld() {
    LoadBenchCatalogue();
    std::srand(1);
    NewWorld();
}

// 5 x 5 rooms of 8 x 8 cells from (40, 20) to (79, 59), joined to the
// starting house's road by a corridor of wood, with a door in the north and
// west wall of every room.
void ManyRoomHouse() {
    StartingWorld();
    const int left = 40, top = 20, size = 8;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            PlaceRoom(left + c * size, top + r * size, left + c * size + size - 1, top + r * size + size - 1,
                      (r + c) % 2 == 0 ? 4 : 5);
    const int W = GameWorld.Width;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            int col = left + c * size, row = top + r * size;
            PlaceDoor((row + size / 2) * W + col, true);
            PlaceDoor(row * W + col + size / 2, true);
        }
    }
    UpdateReachability();
}

void BM_ReachabilityStartingMap(benchmark::State& state) {
    StartingWorld();
    for (auto _ : state) UpdateReachability();
    state.counters["houseCells"] = double(GameWorld.HouseCells.size());
}
BENCHMARK(BM_ReachabilityStartingMap)->Unit(benchmark::kMicrosecond);

void BM_ReachabilityManyRooms(benchmark::State& state) {
    ManyRoomHouse();
    for (auto _ : state) UpdateReachability();
    state.counters["houseCells"] = double(GameWorld.HouseCells.size());
    state.counters["doors"] = double(AllDoors.size());
}
BENCHMARK(BM_ReachabilityManyRooms)->Unit(benchmark::kMicrosecond);

// The room fill the trap rules run, for comparison: one room of the big house.
void BM_RoomInfoManyRooms(benchmark::State& state) {
    ManyRoomHouse();
    const int cell = 24 * GameWorld.Width + 44;
    for (auto _ : state) benchmark::DoNotOptimize(RoomInfo(cell));
}
BENCHMARK(BM_RoomInfoManyRooms)->Unit(benchmark::kMicrosecond);

}  // namespace
