#pragma once
// The real game on a hidden 1280 x 720 window: the catalogue and every
// generated picture from the build's Assets, a new game, and the game's
// own frame preparation and drawing. Scenes are saved as pictures under
// <build>/draw-shots to be looked at.
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#define WRAITHLY_GL_TEST_WIDTH 1280  // the game's usual window
#define WRAITHLY_GL_TEST_HEIGHT 720
#include "support/GlShots.h"
#include "support/GlTestContext.h"
#include "support/BuiltGame.h"
#include "app/Frame.h"
#include "app/LoopState.h"
#include "app/NewGame.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "data/GameAssetHooks.h"
#include "haunting/Ghost.h"
#include "platform/Counter.h"
#include "platform/ProgramDirectory.h"
#include "render/Matrices.h"
#include "render/ProgramState.h"
#include "sprites/PlacementPreview.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "world/Doors.h"
#include "world/Reachability.h"
#include "world/TilePlacement.h"
#include "world/World.h"

namespace scene {
namespace fs = std::filesystem;

using built_game::BuildDir;

inline std::string ShotDir() {
    std::string dir = BuildDir() + "/draw-shots";
    fs::create_directories(dir);
    return dir;
}

// Loads the catalogue and all pictures once for the whole program; false
// (with the reason) when the assets are not built.
inline bool LoadGameOnce(std::string& why) { return built_game::LoadGameOnce("Tile_Grass.png", why); }

// World point -> window pixel (origin bottom left, as glReadPixels counts).
struct Pixel {
    int x, y;
};
inline Pixel PixelOf(double wx, double wy) {
    const double px = (wx + CameraX) / (CameraZoom * ViewHalfWidth) * (WindowWidth / 2) + WindowWidth / 2;
    const double py = (wy + CameraY) / (CameraZoom * ViewHalfHeight) * (WindowHeight / 2) + WindowHeight / 2;
    return {int(px), int(py)};
}

struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // bottom row first
    std::array<int, 4> At(Pixel p) const {
        const size_t i = (size_t(p.y) * size_t(width) + size_t(p.x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

inline int Difference(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Counts the pixels of a world rectangle that differ between two frames by
// more than `slack` summed over the colour channels.
inline int ChangedPixels(const Frame& a, const Frame& b, double x0, double y0, double x1, double y1, int slack = 24) {
    const Pixel p0 = PixelOf(x0, y0), p1 = PixelOf(x1, y1);
    int changed = 0;
    for (int y = std::max(0, p0.y); y <= std::min(a.height - 1, p1.y); ++y)
        for (int x = std::max(0, p0.x); x <= std::min(a.width - 1, p1.x); ++x)
            if (Difference(a.At({x, y}), b.At({x, y})) > slack) ++changed;
    return changed;
}

// One frame as the game makes it: preparation, then drawing.
inline Frame Render() {
    GlTestContext& c = SharedGlContext();
    SetViewScale(c.width, c.height);
    PrepareFrame();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    RenderFrame();
    Frame f;
    f.width = c.width;
    f.height = c.height;
    f.rgba = ReadWindowPixels(c.width, c.height);
    return f;
}

inline void Save(const Frame& f, const std::string& name) {
    SaveWindowPixels(f.rgba, f.width, f.height, ShotDir() + "/" + name + ".png");
}

// The camera that puts a world point at the centre of the view.
inline void LookAt(WorldPoint p, double zoom) {
    CameraX = -p.x;
    CameraY = -p.y;
    CameraZoom = zoom;
}

inline int CellIndex(int col, int row) { return row * GameWorld.Width + col; }

// How far apart two frames are: the pixels that differ at all, and the
// largest difference of one colour channel.
struct Apart {
    int pixels = 0;
    int most = 0;
    int beyondTwo = 0;  // pixels more than two steps apart
};
inline Apart Compare(const Frame& a, const Frame& b) {
    Apart out;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
        if (d > 0) ++out.pixels;
        if (d > 2) ++out.beyondTwo;
        out.most = std::max(out.most, d);
    }
    return out;
}

// The software renderer may round a blend one step differently in its own
// window than in an off-screen picture, where the seam between two floor
// diamonds falls on a pixel centre: a few hundred pixels one step apart.
// Anything else (a shifted copy, a stale floor, a missing backdrop) changes
// whole areas by far more.
inline void ExpectSamePicture(const Frame& kept, const Frame& drawn, const char* what) {
    const Apart d = Compare(kept, drawn);
    EXPECT_LE(d.most, 2) << what;
    EXPECT_LT(d.pixels, kept.width * kept.height / 1000) << what;
}
}  // namespace scene

class WorldScene : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        std::string why;
        if (!scene::LoadGameOnce(why)) GTEST_SKIP() << why;
        NewGameReset();
        ResetTileDrag();
        PlacementPreview.reset();
        PreviewCell = -1;
        ScreenMode = ModeGhost;
        GameLost = false;
        SimClock = 1000;
        if (!Ghost) PrepareGhost();
        Ghost->position = {-1000.0, -1000.0};  // out of the way unless a scene wants it
        Ghost->stepTo = Ghost->stepFrom = Ghost->position;
        scene::LookAt(CellCentre(64, 15), 1.0);
    }

    void TearDown() override {
        RemoveAllSprites();
        ResetTileDrag();
        PlacementPreview.reset();
        ScreenMode = ModeIntroVideo;
    }

    // A visitor of the first person type standing idle at the centre of a
    // cell; it stays where it is put.
    static Sprite* Visitor(int col, int row, int typeOffset = 0) {
        int seen = 0;
        for (const auto& entry : Catalogue.SpriteTypes) {
            const SpriteType& t = *entry.second;
            if (entry.first <= 0 || t.Prop || t.Frames.size() < 12) continue;
            if (seen++ < typeOffset) continue;
            Sprite* s = SpawnAtCell(scene::CellIndex(col, row), t.Index);
            if (s != nullptr) {
                SetAnimation(*s, SpriteIdle);
                s->idleLimit = NeverWander;
            }
            return s;
        }
        return nullptr;
    }
};
