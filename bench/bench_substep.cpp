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
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "Sprites.json";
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
