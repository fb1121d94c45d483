// Text layout cost: the guide's wrapped speech, a HUD number, and reading
// the font file once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/ProgramDirectory.h"
#include "text/BitmapFont.h"
#include "text/TextMesh.h"

namespace {

// The static keeps the first outcome, a failure included, so the setup runs once per process. The
// asset directory is redirected first so that EnsureFontLoaded looks in the build's own assets.
bool FontReady() {
    static bool ready = [] {
        OverrideAssetDirectory(std::string(WRAITHLY_BUILD_DIR) + "/Assets");
        return EnsureFontLoaded();
    }();
    return ready;
}

const char* Speech =
    "Welcome to your new home! Well, 'home'. It is more of a damp cellar with ambitions. Lay some floor, "
    "put up a few walls and a door or two, and the living will come wandering in from the woods.\n"
    "Scare them silly and their fright becomes your energy. Scare them too often and the town starts asking "
    "questions, so mind your awareness.";

void WrappedSpeech(benchmark::State& state) {
    if (!FontReady()) return state.SkipWithError("build the assets first (Assets/TestFont.bff)");
    TextMesh mesh;
    mesh.size = 6.0f;
    mesh.wrapWidth = 85.0f;
    SetText(mesh, Speech);
    for (auto _ : state) {
        // Without a fresh request the layout would find the mesh unchanged, and the loop would
        // time the case UnchangedMesh measures.
        mesh.rebuildRequest = true;
        LayoutTextWrapped(mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    // Counts the bytes of the speech, so the report gives characters laid out per second.
    state.SetItemsProcessed(state.iterations() * int64_t(std::strlen(Speech)));
}
BENCHMARK(WrappedSpeech);

void HudNumber(benchmark::State& state) {
    if (!FontReady()) return state.SkipWithError("build the assets first (Assets/TestFont.bff)");
    TextMesh mesh;
    mesh.size = 3.6f;
    int n = 0;
    for (auto _ : state) {
        // The number runs from 1000 to 5999 and starts over, so the text changes each time but
        // keeps four digits. Making the string is timed too.
        SetText(mesh, std::to_string(1000 + (n++ % 5000)));
        LayoutTextRightMiddle(mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
}
BENCHMARK(HudNumber);

// An unchanged mesh laid out again: what most frames cost.
void UnchangedMesh(benchmark::State& state) {
    if (!FontReady()) return state.SkipWithError("build the assets first (Assets/TestFont.bff)");
    TextMesh mesh;
    mesh.size = 6.0f;
    SetText(mesh, Speech);
    // Laid out once before the loop, so no timed pass has the first build to do.
    LayoutTextWrappedCentred(mesh);
    for (auto _ : state) {
        LayoutTextWrappedCentred(mesh);
        benchmark::DoNotOptimize(mesh.vertexCount);
    }
}
BENCHMARK(UnchangedMesh);

void ReadFontFile(benchmark::State& state) {
    if (!FontReady()) return state.SkipWithError("build the assets first (Assets/TestFont.bff)");
    std::string path = std::string(WRAITHLY_BUILD_DIR) + "/Assets/TestFont.bff";
    for (auto _ : state) {
        // Marks the font as not loaded before each read, so no pass begins with the flag set by
        // the one before.
        FontLoaded = false;
        benchmark::DoNotOptimize(LoadFont(path));
    }
}
BENCHMARK(ReadFontFile)->Unit(benchmark::kMillisecond);

}  // namespace
