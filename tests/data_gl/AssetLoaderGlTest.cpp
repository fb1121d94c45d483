// The asset loader on a real GL context: the game's own catalogue, its
// pictures and atlases, loaded a 60 Hz frame's worth at a time.
#include <GL/glew.h>
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/Frame.h"
#include "app/LoopState.h"
#include "data/AssetLoader.h"
#include "data/DataCatalogue.h"
#include "data/GameAssetHooks.h"
#include "haunting/Ghost.h"
#include "platform/Counter.h"
#include "platform/ProblemBox.h"
#include "platform/ProgramDirectory.h"

namespace fs = std::filesystem;

namespace {
// Draws a pattern that changes with the seed, so the pictures differ from one another. It returns
// nothing because the ASSERT macros can only be used in void functions.
void WritePng(const fs::path& path, int width, int height, int seed) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are stepped by the surface's pitch and not by width times four, since SDL may
            // pad them. RGBA32 means the bytes lie in the order red, green, blue, alpha on every
            // platform.
            unsigned char* p = pixels + y * surface->pitch + x * 4;
            p[0] = static_cast<unsigned char>(x * 3 + seed);
            p[1] = static_cast<unsigned char>(y * 5 + seed * 7);
            p[2] = static_cast<unsigned char>((x ^ y) + seed);
            // Pixels where x + y is a multiple of 7 are fully transparent, so each picture has
            // both clear and solid parts.
            p[3] = (x + y) % 7 ? 255 : 0;
        }
    ASSERT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// An atlas of `frames` cells of w x h packed eight to a row, with its
// description in the hash format.
void WriteAtlas(const fs::path& picture, const fs::path& description, int frames, int w, int h, int seed) {
    // The row count is rounded up: 9 frames give 8 columns and (9 + 7) / 8 = 2 rows. With fewer
    // than eight frames the picture is only as wide as it needs to be.
    int columns = std::min(frames, 8), rows = (frames + 7) / 8;
    WritePng(picture, columns * w, rows * h, seed);
    std::ofstream out(description);
    out << R"({"frames": {)";
    for (int i = 0; i < frames; ++i) {
        int x = (i % 8) * w, y = (i / 8) * h;
        // Each frame is described as trimmed: a 64 by 96 cell holds a 60 by 94 picture that
        // belongs at offset (2, 2) of the full size. Frame 9 sits in column 1 of row 1, so its
        // corner is at (64, 96).
        out << (i ? "," : "") << "\"f" << i << ".png\": {\"frame\": {\"x\": " << x << ", \"y\": " << y
            << ", \"w\": " << w - 4 << ", \"h\": " << h - 2 << "}, \"rotated\": false, \"trimmed\": true, "
            << "\"spriteSourceSize\": {\"x\": 2, \"y\": 2, \"w\": " << w - 4 << ", \"h\": " << h - 2 << "}, "
            << "\"sourceSize\": {\"w\": " << w << ", \"h\": " << h << "}}";
    }
    out << R"(}, "meta": {"size": {"w": )" << columns * w << R"(, "h": )" << rows * h << "}}}";
}

// Door Frames name frames directly, so the atlas must hold the highest one.
int AtlasFramesNeeded(const std::vector<int>& frames) {
    // Frames are counted from 0, hence the one added: a list of 4, 7, 12, 15 needs 16 frames. An
    // empty list still needs one.
    return frames.empty() ? 1 : *std::max_element(frames.begin(), frames.end()) + 1;
}

// An animation list's entries are where each animation starts, and its last
// entry is where the last animation ends (one past its final frame).
int AnimationFramesNeeded(const std::vector<int>& frames) {
    // With fewer than two entries there is no end marker, so a single entry is treated as the
    // number of a frame. For 0, 6, 16 the last frame played is 15, and 16 frames are enough.
    if (frames.size() < 2) return AtlasFramesNeeded(frames);
    return *std::max_element(frames.begin(), frames.end());
}

struct LoadRun {
    int steps = 0;
    double slowest = 0;         // milliseconds
    double total = 0;           // milliseconds
    bool stoppedEarly = false;  // a step gave up before its budget was spent
    std::string firstLine, lastLine;
};

// Runs the loader to its end as the game's frames would, timing each step with a steady clock so
// that changes of the system time cannot distort the figures.
LoadRun LoadEverything() {
    LoadRun run;
    for (;;) {
        auto start = std::chrono::steady_clock::now();
        bool done = StepAssetLoading();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++run.steps;
        run.total += ms;
        run.slowest = std::max(run.slowest, ms);
        // Taken after the first step has run, so it shows the progress text as that step left it.
        if (run.firstLine.empty()) run.firstLine = ProgressText();
        run.lastLine = ProgressText();
        // Tested before the early-stop check because the final step may run out of work and be
        // short for a good reason.
        if (done) break;
        // Half a millisecond of slack absorbs the difference between this timing and the loader's
        // own. A shorter step that did not finish the load wasted part of its frame.
        if (ms < AssetStepBudgetMilliseconds - 0.5) run.stoppedEarly = true;
        // Ends the test if the loader never reports that it is done.
        if (run.steps > 100000) break;
    }
    return run;
}
}  // namespace

// The window, the GL context and the scratch folder are static and made once for the suite; only
// the catalogue, the quit flag and the hooks are renewed for each test.
class AssetLoaderGl : public ::testing::Test {
protected:
    static inline SDL_Window* window = nullptr;
    static inline SDL_GLContext context = nullptr;
    static inline fs::path root;

    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The version attributes affect only contexts created later, so they are set before the
        // window and the context.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        window = SDL_CreateWindow("asset test", 0, 0, 320, 240, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        // GLEW has to be told this before glewInit, and glewInit needs a current context, which
        // SDL_GL_CreateContext has just provided.
        glewExperimental = GL_TRUE;
        glewInit();
        LoadClockStart = PlatformCounter();
        // The frequency is in counts per second, so dividing by 1000 gives counts per millisecond:
        // 10,000,000 per second becomes 10,000.
        CountsPerMillisecond = double(PlatformCounterFrequency()) / 1000.0;
        root = fs::temp_directory_path() / ("wraithly-assets-gl-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }

    static void TearDownTestSuite() {
        // The suite's set-up can stop half way, so either pointer may still be null here. The
        // context goes before the window it was made for.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        fs::remove_all(root);
    }

    void SetUp() override {
        // Stops the test here if the suite's set-up ended without a context, before any GL call is
        // made.
        ASSERT_NE(context, nullptr);
        ResetCatalogue();
        QuitRequested = false;
        InstallGameAssetHooks();
    }

    void TearDown() override { OverrideAssetDirectory(""); }

    // The catalogue's own records, checked after a complete load.
    static void ExpectEverythingLoaded() {
        // A failure here ends only this helper; the test that called it carries on.
        ASSERT_TRUE(Catalogue.AssetsLoaded);
        EXPECT_FALSE(QuitRequested);
        for (const auto& [index, door] : Catalogue.DoorTypes) {
            EXPECT_TRUE(door->AssetsLoaded) << door->Name;
            EXPECT_NE(door->Texture, 0u) << door->Name;
            EXPECT_GE(door->Atlas.FrameCount(), AtlasFramesNeeded(door->Frames)) << door->Name;
        }
        for (const auto& [index, type] : Catalogue.SpriteTypes) {
            EXPECT_TRUE(type->AssetsLoaded) << type->Name;
            EXPECT_NE(type->Texture, 0u) << type->Name;
            EXPECT_GT(type->Atlas.AtlasWidth, 0.0f) << type->Name;
            // Only animated sprites come with a description file, so the frame count is checked
            // for them alone.
            if (type->Animates) {
                EXPECT_GE(type->Atlas.FrameCount(), AnimationFramesNeeded(type->Frames)) << type->Name;
            }
        }
        for (const auto& [index, tile] : Catalogue.TileTypes) {
            EXPECT_NE(tile->FloorTexture, 0u) << tile->Name;
            // Comparing the two truth values catches both errors: a checker picture that was not
            // loaded and a texture on a tile that names none.
            EXPECT_EQ(tile->CheckerTexture != 0, tile->HasChecker) << tile->Name;
            EXPECT_EQ(tile->LeftWallTexture != 0, !tile->ImageL.empty()) << tile->Name;
        }
        EXPECT_EQ(FindTileType(4), Catalogue.TileTypes.at(4).get());
        // The end of the load: the ghost waits above the starting house.
        ASSERT_NE(Ghost, nullptr);
        EXPECT_EQ(Ghost->type, FindSpriteType(GhostTypeIndex));
        EXPECT_DOUBLE_EQ(Ghost->position.x, 510.0);
        EXPECT_DOUBLE_EQ(Ghost->position.y, 387.6190476190476);
    }
};

TEST_F(AssetLoaderGl, LoadsTheGamesCatalogueOneFrameAtATime) {
    // The real catalogue, with pictures and atlases of game-like sizes for
    // every file it names (the drawn art may not be built here).
    fs::path assets = root / "synthetic";
    fs::create_directories(assets);
    fs::copy_file(fs::path(WRAITHLY_SOURCE_DIR) / "content" / "Sprites.json", assets / "Sprites.json");
    for (const auto& shader : fs::directory_iterator(fs::path(WRAITHLY_SOURCE_DIR) / "content" / "shaders"))
        fs::copy_file(shader.path(), assets / shader.path().filename());
    OverrideAssetDirectory(assets.string());
    // The catalogue is read first because it supplies the file names and frame lists from which
    // the pictures below are made. They must all exist before the first loading step.
    ASSERT_TRUE(LoadCatalogue());
    int seed = 0;
    for (const auto& [index, door] : Catalogue.DoorTypes)
        WriteAtlas(assets / door->TextureName, assets / door->JsonName, AtlasFramesNeeded(door->Frames), 48, 112,
                   ++seed);
    for (const auto& [index, type] : Catalogue.SpriteTypes) {
        // The atlas is drawn with the rule for directly named frames, which gives one cell more
        // than an animation list needs: 0, 6, 16 makes 17 cells where 16 would do.
        if (type->Animates) {
            WriteAtlas(assets / type->TextureName, assets / type->JsonName, AtlasFramesNeeded(type->Frames), 64, 96,
                       ++seed);
        } else {
            WritePng(assets / type->TextureName, 160, 200, ++seed);
        }
    }
    for (const auto& [index, tile] : Catalogue.TileTypes) {
        WritePng(assets / tile->Image, 128, 64, ++seed);
        if (tile->HasChecker) WritePng(assets / tile->Checker, 128, 64, ++seed);
        if (!tile->ImageL.empty()) WritePng(assets / tile->ImageL, 64, 160, ++seed);
        if (!tile->ImageR.empty()) WritePng(assets / tile->ImageR, 64, 160, ++seed);
    }
    // The sounds are looked for too (no sound device here, so only their
    // presence counts).
    for (const auto& [index, type] : Catalogue.SpriteTypes)
        for (const auto& [event, files] : type->Audio)
            for (const std::string& file : files) std::ofstream(assets / file) << "RIFF";
    for (const PlayerTrait& trait : Catalogue.PlayerTraits)
        for (const std::string& file : trait.Audio) std::ofstream(assets / file) << "RIFF";

    // The counter is not reset between tests, so the check compares it with its value just before
    // the load.
    int problems = ProblemsShown();
    LoadRun first = LoadEverything();
    ExpectEverythingLoaded();
    EXPECT_EQ(ProblemsShown(), problems);  // first start: missing caches are no problem
    EXPECT_FALSE(first.stoppedEarly);
    // Each tile counts as two items in the progress text, each door and sprite as one.
    int total = int(Catalogue.DoorTypes.size() + Catalogue.SpriteTypes.size() + 2 * Catalogue.TileTypes.size());
    EXPECT_EQ(first.firstLine, "Loading Assets 0 of " + std::to_string(total));
    for (const auto& [index, type] : Catalogue.SpriteTypes) {
        if (!type->Animates) continue;
        // The cache lies beside the description, with an "f" added to the name: Atlas.json leaves
        // Atlas.jsonf.
        EXPECT_TRUE(fs::exists(assets / (type->JsonName + "f"))) << type->JsonName;
    }

    // The next start reads the frame caches instead of the descriptions.
    ResetCatalogue();
    ASSERT_TRUE(LoadCatalogue());
    LoadRun second = LoadEverything();
    ExpectEverythingLoaded();
    EXPECT_FALSE(second.stoppedEarly);
    // The times are printed and not asserted, as they depend on the machine.
    std::printf(
        "[ measured ] %d items: first start %d frames (%.1f ms loading, slowest step %.1f ms); "
        "with frame caches %d frames (%.1f ms, slowest %.1f ms)\n",
        total, first.steps, first.total, first.slowest, second.steps, second.total, second.slowest);
}

TEST_F(AssetLoaderGl, LoadsTheBuiltAssetsWhenTheyAreThere) {
    fs::path assets = fs::path(WRAITHLY_BUILD_DIR) / "Assets";
    if (!fs::exists(assets / "Sprites.json")) GTEST_SKIP() << "no generated assets in " << assets;
    OverrideAssetDirectory(assets.string());
    ASSERT_TRUE(LoadCatalogue());
    std::vector<std::string> missing;
    // An empty name means that the record has no such picture, so it does not count as missing.
    auto need = [&](const std::string& name) {
        if (!name.empty() && !fs::exists(assets / name)) missing.push_back(name);
    };
    for (const auto& [index, door] : Catalogue.DoorTypes) need(door->TextureName), need(door->JsonName);
    for (const auto& [index, type] : Catalogue.SpriteTypes) {
        // The description is required only for animated sprites, as in the synthetic test; the
        // others get by with their picture.
        need(type->TextureName);
        if (type->Animates) need(type->JsonName);
    }
    for (const auto& [index, tile] : Catalogue.TileTypes)
        for (const std::string& name : {tile->Image, tile->Checker, tile->ImageL, tile->ImageR}) need(name);
    // Pictures that have not been drawn yet make the test skip, not fail, so a partly built asset
    // folder does no harm to the suite.
    if (!missing.empty()) GTEST_SKIP() << missing.size() << " pictures not drawn yet, first " << missing[0];

    // This folder belongs to the build and is not removed at the end, so caches from an earlier
    // run may still be there and shorten the times printed below.
    LoadRun run = LoadEverything();
    ExpectEverythingLoaded();
    EXPECT_FALSE(run.stoppedEarly);
    std::printf("[ measured ] the built assets: %d frames (%.1f ms loading, slowest step %.1f ms)\n", run.steps,
                run.total, run.slowest);
}
