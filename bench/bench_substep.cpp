// One sprite step (the spawn schedule and every sprite's update) with 150
// persons walking about a built house: the starting house grown to four
// rooms of 7 x 7 with openings between them, the woods all around.
//
// Each iteration is one sub-step, timed alone; between sub-steps, untimed,
// the frame's cell refresh runs as the game's frame preparation would and
// anyone who left is replaced by a new walker, so every step carries the
// full 150. The counters give the median and the worst sub-step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/LoopState.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "sprites/Registries.h"
#include "sprites/SpriteCells.h"
#include "sprites/SpriteLife.h"
#include "sprites/SpriteUpdate.h"
#include "sprites/Walking.h"
#include "tutorial/TutorialState.h"
#include "world/Reachability.h"
#include "world/Rooms.h"
#include "world/World.h"

namespace {

constexpr int Walkers = 150;
constexpr int JoggerType = 1;  // a plain visitor of the game's own data

int At(int col, int row) { return row * GridSize + col; }

bool LoadContent() {
    const std::filesystem::path file = std::filesystem::path(WRAITHLY_SOURCE_DIR) / "content" / "Sprites.json";
    std::ifstream in(file);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    return ApplyCatalogueText(text.str(), false, true, error);
}

void BuildHouse() {
    std::srand(5);
    NewWorld();
    PlaceRoom(68, 10, 74, 16, 4);
    PlaceRoom(61, 17, 67, 23, 4);
    PlaceRoom(68, 17, 74, 23, 4);
    // Openings in the inner walls, one a wall.
    CellRef(At(68, 13)).ColWall = 0;
    CellRef(At(64, 17)).RowWall = 0;
    CellRef(At(71, 17)).RowWall = 0;
    CellRef(At(68, 20)).ColWall = 0;
    UpdateReachability();
}

// A walker from a random reachable cell outside the house to a random
// room; tries a few cells before giving up on this one.
void AddWalker() {
    for (int tries = 0; tries < 20; ++tries) {
        const int cell = std::rand() % CellCount();
        const Cell& c = CellRef(cell);
        if (!c.Reachable || c.Tile > 2 || c.Occupied) continue;
        Sprite* s = SpawnAtCell(cell, JoggerType);
        if (s == nullptr) return;
        if (RequestPath(*s, RandomHouseCell())) return;
        RemoveSprite(s);
    }
}

void TopUp() {
    while (static_cast<int>(People.size()) < Walkers) AddWalker();
}

void BM_SpriteStep(benchmark::State& state) {
    if (!LoadContent()) {
        state.SkipWithError("content/Sprites.json could not be read");
        return;
    }
    BuildHouse();
    TutorialStep = 0;
    ReputationLevel = 0;
    Awareness = 0;
    ApplyViewExtents(1280, 720);
    CameraZoom = 1.0;
    CameraX = StartCameraX;
    CameraY = StartCameraY;

    // Settle in first, so the walkers are spread along their ways.
    for (int i = 0; i < 600; ++i) {
        TopUp();
        RefreshAllSprites();
        SimClock += 1;
        SpriteStep();
    }

    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        TopUp();
        RefreshAllSprites();
        SimClock += 1;
        const auto t0 = std::chrono::steady_clock::now();
        SpriteStep();
        const auto t1 = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = samples[samples.size() / 2] * 1e6;
    state.counters["worst_us"] = samples.back() * 1e6;
    state.counters["p99_us"] = samples[samples.size() * 99 / 100] * 1e6;
    state.counters["p999_us"] = samples[samples.size() * 999 / 1000] * 1e6;
    state.counters["persons"] = static_cast<double>(People.size());
    state.counters["houseCells"] = static_cast<double>(GameWorld.HouseCells.size());
}

}  // namespace

BENCHMARK(BM_SpriteStep)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);

// The whole simulation sub-step as the tick runs it (the sprite step with
// the spawn schedule, the ghost, the door swings, the bulldozers, the
// economy and the music choice) in a 40 x 40 house of 25 rooms, 12 of them
// with a trap, with 150 persons about. A bulldozer crosses the woods south
// of the house all along (a new one when it leaves), so its flattening and
// the reachability pass after each column are measured too. Visitors the
// traps frighten run off and are replaced between sub-steps, untimed, as
// are the frame's cell refresh, the ghost's orders and the reputation check.
#include <ctime>

#include "app/Tick.h"
#include "haunting/Bulldozer.h"
#include "haunting/Economy.h"
#include "haunting/Ghost.h"
#include "world/Props.h"

namespace substep {

constexpr int HouseLeft = 44, HouseTop = 20, RoomSide = 8, RoomsAcross = 5;
constexpr int BulldozerRow = 100;
constexpr int TrapTypeIndex = 301;
constexpr int Persons = 150;

int Cell(int col, int row) { return row * GridSize + col; }

double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool Load() {
    const std::filesystem::path file = std::filesystem::path(WRAITHLY_SOURCE_DIR) / "content" / "Sprites.json";
    std::ifstream in(file);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!ApplyCatalogueText(text.str(), false, true, error)) return false;
    RebuildTileTable();
    return true;
}

int BuildHouse() {
    std::srand(11);
    // Nothing of an earlier benchmark's world may linger.
    RemoveAllSprites();
    RemoveAllBulldozers();
    NewWorld();
    for (int i = 0; i < RoomsAcross; ++i)
        for (int j = 0; j < RoomsAcross; ++j) {
            const int c0 = HouseLeft + RoomSide * i, r0 = HouseTop + RoomSide * j;
            PlaceRoom(c0, r0, c0 + RoomSide - 1, r0 + RoomSide - 1, 4);
        }
    // Openings between neighbouring rooms and one from the road.
    for (int i = 0; i < RoomsAcross; ++i)
        for (int j = 0; j < RoomsAcross; ++j) {
            const int c0 = HouseLeft + RoomSide * i, r0 = HouseTop + RoomSide * j;
            if (i > 0) CellRef(Cell(c0, r0 + 4)).ColWall = 0;
            if (j > 0) CellRef(Cell(c0 + 4, r0)).RowWall = 0;
        }
    CellRef(Cell(HouseLeft + 2 * RoomSide + 4, HouseTop)).RowWall = 0;
    UpdateReachability();
    SpriteType* trap = FindSpriteType(TrapTypeIndex);
    int traps = 0;
    for (int k = 0; k < 25 && traps < 12; k += 2) {
        const int c0 = HouseLeft + RoomSide * (k % RoomsAcross), r0 = HouseTop + RoomSide * (k / RoomsAcross);
        if (PlaceProp(Cell(c0 + 3, r0 + 3), trap) != nullptr) ++traps;
    }
    UpdateReachability();
    return traps;
}

// Someone from the woods on the way to a room; a few cells are tried.
void AddPerson() {
    static const int types[] = {1, 2, 3, 4, 22, 24, 25, 26};
    for (int tries = 0; tries < 20; ++tries) {
        const int cell = std::rand() % CellCount();
        const ::Cell& c = CellRef(cell);
        if (!c.Reachable || c.Tile > 2 || c.Occupied) continue;
        Sprite* s = SpawnAtCell(cell, types[std::rand() % 8]);
        if (s == nullptr) return;
        if (RequestPath(*s, RandomHouseCell())) return;
        RemoveSprite(s);
    }
}

void KeepABulldozerGoing() {
    if (!Bulldozers.empty()) return;
    SendBulldozer();
    if (Bulldozers.empty()) return;
    Bulldozers.begin()->second.sprite->position = CellCentre(GridSize, BulldozerRow);
}

}  // namespace substep

namespace {

void BM_SubStep(benchmark::State& state) {
    if (!substep::Load()) {
        state.SkipWithError("content/Sprites.json could not be read");
        return;
    }
    const int traps = substep::BuildHouse();
    TutorialStep = 0;
    ScreenMode = ModeGhost;
    NewGameEconomy();
    Energy = 1e9;  // the purse is not what is measured
    PrepareGhost();
    ApplyViewExtents(1280, 720);
    CameraZoom = 2.0;
    const WorldPoint middle = CellCentre(substep::HouseLeft + 20, substep::HouseTop + 20);
    CameraX = -middle.x;
    CameraY = -middle.y;

    auto between = [&](int i) {
        while (static_cast<int>(People.size()) < substep::Persons) substep::AddPerson();
        substep::KeepABulldozerGoing();
        if (i % 100 == 0) ReputationCheck();
        if (i % 300 == 0) {
            const WorldPoint to = CellCentreOf(RandomHouseCell());
            GhostMoveTo(to.x, to.y);
        }
        Awareness = 0.0;  // no authorities: the 150 stay visitors
        RefreshAllSprites();
    };
    for (int i = 0; i < 600; ++i) {
        between(i);
        RunSubStep();
    }

    // Wall time is what the frame feels; the thread's own processor time
    // leaves out the moments another program had the core, which on a
    // shared machine is most of the worst case.
    std::vector<double> samples, cpuSamples;
    samples.reserve(static_cast<size_t>(state.max_iterations));
    cpuSamples.reserve(static_cast<size_t>(state.max_iterations));
    int i = 0;
    for (auto _ : state) {
        between(i++);
        const double c0 = substep::ThreadSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        RunSubStep();
        const auto t1 = std::chrono::steady_clock::now();
        const double c1 = substep::ThreadSeconds();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
        cpuSamples.push_back(c1 - c0);
    }
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    std::sort(cpuSamples.begin(), cpuSamples.end());
    state.counters["cpu_median_us"] = cpuSamples[cpuSamples.size() / 2] * 1e6;
    state.counters["cpu_p99_us"] = cpuSamples[cpuSamples.size() * 99 / 100] * 1e6;
    state.counters["cpu_worst_us"] = cpuSamples.back() * 1e6;
    state.counters["median_us"] = samples[samples.size() / 2] * 1e6;
    state.counters["worst_us"] = samples.back() * 1e6;
    state.counters["p99_us"] = samples[samples.size() * 99 / 100] * 1e6;
    state.counters["p999_us"] = samples[samples.size() * 999 / 1000] * 1e6;
    state.counters["persons"] = static_cast<double>(People.size());
    state.counters["traps"] = static_cast<double>(traps);
    state.counters["houseCells"] = static_cast<double>(GameWorld.HouseCells.size());
}

}  // namespace

BENCHMARK(BM_SubStep)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);
