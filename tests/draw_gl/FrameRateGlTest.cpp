// Measuring the game's main loop on this machine, not a timed test: with
// WRAITHLY_MEASURE=1 each scene runs the loop's own steps (events, tick,
// frame preparation, drawing, swap) for WRAITHLY_MEASURE_SECONDS (default
// 20) on a shown 1280 x 720 window and prints the frame statistics. Without
// the variable the scenes are skipped. WRAITHLY_MEASURE_WINDOW=1920x1080
// measures on a window of that size instead, as a player on a large
// screen has it.
//
// Both scenes start with no one met yet, so Bob introduces the first
// visitors of each kind as they come, as he does in a new game: while he
// speaks he holds the game and dims it under his speech box. The passes
// while the game runs and the passes while he holds it are reported apart
// as well as together. Each scene runs once more with his help switched
// off in the options, where the game runs the whole time.
#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BusyScene.h"
#include "WorldScene.h"
#include "app/FrameStats.h"
#include "app/Pacing.h"
#include "app/Tick.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "platform/HeapKeeping.h"
#include "render/UploadWatch.h"
#include "save/IntroducedTraits.h"
#include "tutorial/Guide.h"
#include "tutorial/TutorialState.h"
#include "ui/Options.h"
#include "world/Props.h"
#include "world/Reachability.h"
#include "world/Rooms.h"

namespace {
bool Measuring() {
    const char* v = std::getenv("WRAITHLY_MEASURE");
    return v != nullptr && v[0] == '1';
}

// WRAITHLY_MEASURE_PASSES ends the loop after that many passes instead,
// so that two builds can be compared pass for pass under a profiler that
// counts instructions (where every pass runs a tick).
long PassLimit() {
    const char* v = std::getenv("WRAITHLY_MEASURE_PASSES");
    return v ? std::atol(v) : 0;
}

double Seconds() {
    const char* v = std::getenv("WRAITHLY_MEASURE_SECONDS");
    const double s = v ? std::atof(v) : 0.0;
    return s > 0.0 ? s : 20.0;
}

// The window size to measure on: WRAITHLY_MEASURE_WINDOW as width x
// height, else the test window's own.
void MeasureWindowSize(int& width, int& height) {
    const GlTestContext& c = SharedGlContext();
    width = c.width;
    height = c.height;
    const char* v = std::getenv("WRAITHLY_MEASURE_WINDOW");
    int w = 0, h = 0;
    if (v != nullptr && std::sscanf(v, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 8192 && h <= 8192) {
        width = w;
        height = h;
    }
}

// Processor time of the whole process (the game's thread and the software
// renderer's), in milliseconds: on a machine shared with other work the
// wall-clock times stretch, this does much less.
double ProcessorMilliseconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// The resident and the highest resident memory so far, as the system
// counts them.
std::string ResidentMemory() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return "unknown";
    std::string out;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmRSS:", 6) != 0 && std::strncmp(line, "VmHWM:", 6) != 0) continue;
        std::string l(line);
        while (!l.empty() && (l.back() == '\n' || l.back() == ' ')) l.pop_back();
        out += (out.empty() ? "" : ", ") + l;
    }
    std::fclose(f);
    return out.empty() ? "unknown" : out;
}

// Where the C library's heap stands: what is handed out, what lies free
// (and how much of that at the top, where it could go back), and what was
// mapped on its own, in MB; then how many arenas there are.
std::string HeapState() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    int arenas = 0;
    char* xml = nullptr;
    size_t size = 0;
    if (std::FILE* f = open_memstream(&xml, &size)) {
        malloc_info(0, f);
        std::fclose(f);
        for (const char* at = xml; at && (at = std::strstr(at, "<heap nr=")) != nullptr; ++at) ++arenas;
        std::free(xml);
    }
    const double mb = 1024.0 * 1024.0;
    char out[200];
    std::snprintf(
        out, sizeof out, "heap %.1f MB in use, %.1f MB free (%.1f MB at the top), %.1f MB mapped apart, %d arenas",
        double(m.uordblks) / mb, double(m.fordblks) / mb, double(m.keepcost) / mb, double(m.hblkhd) / mb, arenas);
    return out;
#else
    return "heap unknown";
#endif
}

// The loop of the game, pass for pass, for the given time.
void RunLoop(const char* name) {
    GlTestContext& c = SharedGlContext();
    int width = 0, height = 0;
    MeasureWindowSize(width, height);
    SDL_SetWindowSize(c.window, width, height);
    SDL_ShowWindow(c.window);
    SDL_GL_SetSwapInterval(1);
    // The drawable follows the window once the display has seen the
    // change; measuring a frame of the old size would measure nothing.
    int drawnWidth = 0, drawnHeight = 0;
    for (int wait = 0; wait < 100; ++wait) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_GL_GetDrawableSize(c.window, &drawnWidth, &drawnHeight);
        if (drawnWidth == width && drawnHeight == height) break;
        SDL_Delay(10);
    }
    ASSERT_EQ(drawnWidth, width) << "the window did not take the size asked for";
    ASSERT_EQ(drawnHeight, height) << "the window did not take the size asked for";
    SetViewScale(width, height);
    SetFrameStatsEnabled(true);
    InstallUploadWatch();
    ResetFrameStats();
    SetPacingClock({PlatformCounter, PlatformCounterFrequency});
    ResetPacing();
    const uint64_t start = PlatformCounter();
    const double frequency = double(PlatformCounterFrequency());
    PassClock clock;
    SDL_Event event;
    std::vector<double> running, held;
    const double cpuStart = ProcessorMilliseconds();
    long passes = 0;
    const long passLimit = PassLimit();
    // A long run notes its memory each minute, so one run gives the
    // figures after one minute and after ten.
    double nextMemoryNote = 60.0;
    while (passLimit > 0 ? passes < passLimit : double(PlatformCounter() - start) / frequency < Seconds()) {
        const uint64_t passStart = PlatformCounter();
        const bool guideHolds = GuideHoldsGame();
        clock.Start();
        while (SDL_PollEvent(&event)) {
        }
        clock.Lap(PhaseEvents);
        if (TickDue()) {
            const int t = TickIndex;
            TickIndex += 1;
            RunTick(t);
            clock.Lap(PhaseTick);
            PrepareFrame();
            clock.Lap(PhasePrepare);
            PacedTicks += 1;
        }
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        RenderFrame();
        clock.Lap(PhaseRender);
        SDL_GL_SwapWindow(c.window);
        clock.Lap(PhaseSwap);
        clock.EndPass();
        ++passes;
        (guideHolds ? held : running).push_back(1000.0 * double(PlatformCounter() - passStart) / frequency);
        if (const double t = double(PlatformCounter() - start) / frequency; t >= nextMemoryNote) {
            std::printf("   after %.0f s: %s; %s\n", nextMemoryNote, ResidentMemory().c_str(), HeapState().c_str());
            std::fflush(stdout);
            nextMemoryNote += 60.0;
        }
    }
    const double cpuPerPass = (ProcessorMilliseconds() - cpuStart) / double(passes ? passes : 1);
    std::printf("== %s: %d x %d, %zu people, %zu traps, %zu props, zoom %.2f, processor time %.1f ms a pass\n%s", name,
                width, height, People.size(), AnimatedProps.size(), StaticProps.size(), CameraZoom, cpuPerPass,
                FrameStatsReport().c_str());
    std::printf("   while the game runs:   %zu passes, median %.3f ms, p95 %.3f ms\n", running.size(),
                Percentile(running, 50), Percentile(running, 95));
    std::printf("   while Bob holds it:    %zu passes, median %.3f ms, p95 %.3f ms\n", held.size(),
                Percentile(held, 50), Percentile(held, 95));
    std::printf("   memory: %s\n   %s\n", ResidentMemory().c_str(), HeapState().c_str());
    SetFrameStatsEnabled(false);
    // The last frame as measured, to look at: that it was drawn whole at
    // the size asked for.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    RenderFrame();
    std::string shot = name;
    for (char& ch : shot)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    SaveWindowPixels(
        ReadWindowPixels(width, height), width, height,
        scene::ShotDir() + "/measured_" + shot + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    SDL_HideWindow(c.window);
    SDL_SetWindowSize(c.window, c.width, c.height);
    SetViewScale(c.width, c.height);
}

class FrameRate : public WorldScene {
protected:
    void SetUp() override {
        if (!Measuring()) GTEST_SKIP() << "set WRAITHLY_MEASURE=1 to measure";
        // As the game does first thing: the renderer's freed frame memory
        // stays for the next frame.
        KeepFreedHeapMemory(GameHeapKeepBytes);
        WorldScene::SetUp();
        // Each scene starts with Bob gone and no visitor met, whatever the
        // scene before left.
        GuideVisible = false;
        GuideSlide = -2.0f;
        IntroducedTraits.clear();
        GuideHelp = true;
        Paused = false;
        GameSpeed = 0;
        TutorialStep = 0;
    }
    void TearDown() override {
        GuideHelp = true;
        WorldScene::TearDown();
    }
};

void BuildFreshScene() {
    scene::LookAt(WorldPoint{567.776442, 370.506811}, 1.0);
    const std::vector<int> types = busy::PersonTypes();
    ASSERT_FALSE(types.empty());
    // In sight around the house and the road, where a new player looks.
    int placed = 0;
    for (int i = 0; placed < 20 && i < 400; ++i) {
        const int col = 56 + (i * 7) % 18, row = 4 + (i * 5) % 18;
        if (CellHasSprites(scene::CellIndex(col, row))) continue;
        if (SpawnAtCell(scene::CellIndex(col, row), types[size_t(i) % types.size()]) != nullptr) ++placed;
    }
    ASSERT_EQ(placed, 20);
}

}  // namespace

TEST_F(FrameRate, FreshGameWithTwentyVisitorsAtZoomOne) {
    ASSERT_NO_FATAL_FAILURE(BuildFreshScene());
    RunLoop("fresh game, 20 visitors, zoom 1");
}

TEST_F(FrameRate, FreshGameWithBobsHelpOff) {
    GuideHelp = false;
    ASSERT_NO_FATAL_FAILURE(BuildFreshScene());
    RunLoop("fresh game, 20 visitors, zoom 1, Bob's help off");
}

TEST_F(FrameRate, BusyHouseAtZoomTwo) {
    ASSERT_NO_FATAL_FAILURE(busy::BuildBusyHouse());
    RunLoop("busy house, zoom 2");
}

TEST_F(FrameRate, BusyHouseWithBobsHelpOff) {
    GuideHelp = false;
    ASSERT_NO_FATAL_FAILURE(busy::BuildBusyHouse());
    RunLoop("busy house, zoom 2, Bob's help off");
}
