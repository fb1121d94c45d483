// Bob as the player sees him, drawn by the game's own frame code from the
// game's own pictures on a hidden 1280 x 720 window: sliding up over the
// dimmed game and cut off by his speech box, speaking a text of several
// pages, introducing an exorcist with her red label, pointing at the Tile
// button, and the loading bar with a tip. Each scene is saved under
// <build>/tutorial-shots to be looked at.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#define WRAITHLY_GL_TEST_WIDTH 1280  // the game's usual window
#define WRAITHLY_GL_TEST_HEIGHT 720
#include "app/Frame.h"
#include "app/FrameStats.h"
#include "app/LoopState.h"
#include "app/NewGame.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "data/GameAssetHooks.h"
#include "haunting/Ghost.h"
#include "platform/Counter.h"
#include "platform/ProgramDirectory.h"
#include "render/ProgramState.h"
#include "sprites/PlacementPreview.h"
#include "sprites/Registries.h"
#include "support/BuiltGame.h"
#include "support/GlShots.h"
#include "support/GlTestContext.h"
#include "tutorial/Guide.h"
#include "tutorial/GuideGeometry.h"
#include "tutorial/GuideGl.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialState.h"
#include "ui/HudLayout.h"
#include "ui/Interface.h"
#include "ui/Messages.h"
#include "world/World.h"
#include "world/WorldDrawState.h"

namespace {
namespace fs = std::filesystem;

using built_game::BuildDir;

bool LoadGameOnce(std::string& why) { return built_game::LoadGameOnce("BobBody.png", why); }

using Rgba8 = std::array<int, 4>;

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // bottom row first
    // The pixel under an interface point.
    Rgba8 At(double x, double y) const {
        const int px = std::clamp(int((x / ViewHalfWidth + 1.0) * width / 2), 0, width - 1);
        const int py = std::clamp(int((y / ViewHalfHeight + 1.0) * height / 2), 0, height - 1);
        const size_t i = (size_t(py) * size_t(width) + size_t(px)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // Pixels of an interface rectangle that pass a test.
    template <typename Test>
    int Count(double x0, double y0, double x1, double y1, Test test) const {
        int n = 0;
        for (double y = y0; y <= y1; y += ViewHalfHeight / height * 2)
            for (double x = x0; x <= x1; x += ViewHalfWidth / width * 2) n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

int Difference(const Rgba8& a, const Rgba8& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

Shot ReadShot() {
    GlTestContext& c = SharedGlContext();
    Shot s;
    s.width = c.width;
    s.height = c.height;
    s.rgba = ReadWindowPixels(c.width, c.height);
    return s;
}

// One frame as the game makes it.
Shot Render() {
    GlTestContext& c = SharedGlContext();
    SetViewScale(c.width, c.height);
    PrepareFrame();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    RenderFrame();
    return ReadShot();
}

void Save(const Shot& f, const std::string& name) {
    const std::string dir = BuildDir() + "/tutorial-shots";
    fs::create_directories(dir);
    SaveWindowPixels(f.rgba, f.width, f.height, dir + "/" + name + ".png");
}

}  // namespace

class GuideScene : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        std::string why;
        if (!LoadGameOnce(why)) GTEST_SKIP() << why;
        NewGameReset();
        if (!Ghost) PrepareGhost();
        GameLost = false;
        SimClock = 1000;
        GuideTicks = 0;
        std::srand(11);
        StartTutorial();
        ScreenMode = ModeGhost;
        GuideFigure = GuideFigureState{};
    }

    void TearDown() override {
        SkipTutorial();
        GuideVisible = false;
        GuideSlide = -100.0f;
        GuideSubject = nullptr;
        RemoveAllSprites();
        ClearMessages();
        ScreenMode = ModeIntroVideo;
    }

    static void Away() {
        GuideVisible = false;
        GuideSlide = -100.0f;
    }
};

// Bob's pictures come in with the loading screen, one a pass, so that his
// first frame reads nothing from disk. Each test runs in a program of its
// own, so nothing has prepared him before (setting the view scale would:
// it prepares a frame).
TEST_F(GuideScene, HisPicturesAreReadWhileTheGameLoads) {
    SetFrameStatsEnabled(true);
    ResetFrameStats();
    int passes = 0;
    for (; !GuidePicturesReady() && passes < 100; ++passes) LoadingPrepare();
    EXPECT_LE(passes, GuidePieceCount + 1) << "one picture a loading pass";
    EXPECT_TRUE(FrameEvents & FrameEventTextureLoad);
    EndFramePass();

    GuideVisible = true;
    GuideSlide = 1.0f;
    GuidePrepare();
    EXPECT_FALSE(FrameEvents & FrameEventTextureLoad) << "his first frame read a picture";
    EndFramePass();

    // And he is drawn from them.
    GlTestContext& c = SharedGlContext();
    SetViewScale(c.width, c.height);
    GuideSlide = 3.0f;
    const Shot shown = Render();
    Save(shown, "guide_pictures_from_loading");
    // His purple coat on the left of the box, where the box alone is grey.
    const int coat = shown.Count(-0.65 * ViewHalfWidth, -0.4 * ViewHalfHeight, -0.35 * ViewHalfWidth,
                                 0.2 * ViewHalfHeight, [](const Rgba8& p) { return p[2] - p[0] > 30; });
    EXPECT_GT(coat, 10000) << "Bob drawn from the pictures read while loading";
    ResetFrameStats();
    SetFrameStatsEnabled(false);
}

// What the loading screen makes ready, a piece a pass, leaves the first
// frame of a game nothing to read: not Bob, not the interface, not the
// backdrop.
TEST_F(GuideScene, TheFirstFrameOfAGameReadsNoPicture) {
    SetFrameStatsEnabled(true);
    ResetFrameStats();
    int passes = 0;
    bool ready = false;
    for (; !(ready && GuidePicturesReady()) && passes < 200; ++passes) {
        LoadingPrepare();
        ready = MakeReadyWhileLoading();
    }
    EXPECT_LT(passes, 200);
    EndFramePass();

    GlTestContext& c = SharedGlContext();
    SetViewScale(c.width, c.height);  // prepares a frame as well
    Away();
    Render();
    GuideVisible = true;
    GuideSlide = 1.0f;
    Render();
    NotePassLength(1000.0);
    ASSERT_FALSE(LongestPasses().empty());
    EXPECT_FALSE(LongestPasses().front().events & FrameEventTextureLoad)
        << "the first frames read: " << DescribeLongPass(LongestPasses().front());
    ResetFrameStats();
    SetFrameStatsEnabled(false);
}

// The grid's static buffers (floors, diamonds, walls cut to the wall
// pictures) are made on the loading screen: the first frame of a game
// builds none of them, and draws what buffers built on the spot draw.
TEST_F(GuideScene, TheFirstFrameOfAGameFindsTheWorldsBuffersMade) {
    int passes = 0;
    bool ready = false;
    for (; !(ready && GuidePicturesReady()) && passes < 400; ++passes) {
        LoadingPrepare();
        ready = MakeReadyWhileLoading();
    }
    ASSERT_TRUE(ready);
    const WorldDrawState& w = WorldDrawing;
    EXPECT_EQ(w.gridWidth, GridSize);
    EXPECT_TRUE(w.wallArrayBuilt);
    const int grids = w.gridBuilds, walls = w.wallBuilds;
    EXPECT_EQ(grids, 1);
    EXPECT_EQ(walls, 1);

    Away();
    const Shot ahead = Render();
    EXPECT_EQ(w.gridBuilds, grids) << "the first frame built the grid again";
    EXPECT_EQ(w.wallBuilds, walls) << "the first frame built the walls again";

    // Built on the spot instead: the same picture to the pixel.
    WorldDrawing.gridWidth = 0;
    const Shot onTheSpot = Render();
    EXPECT_EQ(w.gridBuilds, grids + 1);
    EXPECT_EQ(w.wallBuilds, walls + 1);
    ASSERT_EQ(ahead.rgba.size(), onTheSpot.rgba.size());
    size_t differing = 0;
    for (size_t i = 0; i < ahead.rgba.size(); ++i) differing += ahead.rgba[i] != onTheSpot.rgba[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    Save(ahead, "first_frame_buffers_made_ahead");
}

TEST_F(GuideScene, HeSlidesUpWithHisBoxOverTheDimmedGame) {
    Away();
    const Shot plain = Render();
    GuideVisible = true;
    GuideSlide = 1.0f;
    const Shot sliding = Render();
    Save(sliding, "guide_sliding_in");
    GuideSlide = 3.0f;
    const Shot in = Render();
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    const double keepSliding = 1.0 - GuideDimAlpha(1.0), keepIn = 1.0 - GuideDimAlpha(3.0);

    // Outside the box the game shows through, darkened as he comes.
    const Rgba8 corner = plain.At(0.95 * W, 0.95 * H);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(sliding.At(0.95 * W, 0.95 * H)[size_t(i)], corner[size_t(i)] * keepSliding, 3.0) << i;
        EXPECT_NEAR(in.At(0.95 * W, 0.95 * H)[size_t(i)], corner[size_t(i)] * keepIn, 3.0) << i;
    }
    // Half way up, the top of the box is still a quarter of the screen's
    // height below its place: there the game is only darkened; once he is
    // in, the half-transparent grey box lies over it.
    for (double x : {0.3 * W, 0.5 * W, 0.7 * W}) {
        const Rgba8 game = plain.At(x, 0.8 * H);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(sliding.At(x, 0.8 * H)[size_t(i)], game[size_t(i)] * keepSliding, 3.0) << x;
            EXPECT_NEAR(in.At(x, 0.8 * H)[size_t(i)], 0.5 * 127.5 + 0.5 * game[size_t(i)] * keepIn, 3.0) << x;
        }
    }
}

TEST_F(GuideScene, TheBoxHidesTheTextScrolledAboveIt) {
    GuideVisible = true;
    GuideSlide = 3.0f;
    Render();  // lays the speech out
    ASSERT_GE(GuideText.paragraphOffsets.size(), 2u);
    // Two pages on: the text has glided up by the second paragraph's offset.
    GuidePage = 1;
    GuideScroll = GuideScrollFloor = -GuideText.paragraphOffsets[1];
    GuideText.verticalScroll = GuideScroll;
    const Shot shot = Render();
    Save(shot, "guide_second_page");
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    // Some letters now lie between the box's top and the screen's top...
    bool lettersThere = false;
    const std::vector<float>& v = GuideText.vertices;
    for (size_t glyph = 0; glyph + 24 <= v.size(); glyph += 24) {
        double low = 1e9, high = -1e9;
        for (size_t i = glyph + 1; i < glyph + 24; i += 4) {
            low = std::min(low, double(v[i]) - GuideText.verticalScroll);
            high = std::max(high, double(v[i]) - GuideText.verticalScroll);
        }
        lettersThere = lettersThere || (high > 0.9 * H + 2.0 && low < H - 1.0);
    }
    ASSERT_TRUE(lettersThere);
    // ... and none of them is drawn there.
    const auto white = [](const Rgba8& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    EXPECT_EQ(shot.Count(0.0, 0.9 * H + 1.0, 0.85 * W, H, white), 0);
    EXPECT_GT(shot.Count(0.0, 0.0, 0.85 * W, 0.9 * H - 1.0, white), 50);
}

TEST_F(GuideScene, ASpeechOfSeveralPagesShowsTheArrowUntilTheLastPage) {
    GuideVisible = true;
    GuideSlide = 3.0f;
    ASSERT_GE(GuidePageBreaks(), 1);
    const Shot first = Render();
    Save(first, "guide_speaking");
    GuidePage = GuidePageBreaks() - 1;  // the last page
    const Shot last = Render();
    const double W = ViewHalfWidth, H = ViewHalfHeight, r = 0.1 * H;
    // The arrow's square (GuideTicks is 0, so it has not bobbed).
    int changed = 0;
    for (double x = 0.9 * W - r; x <= 0.9 * W; x += 0.25)
        for (double y = -0.9 * H + r; y <= -0.9 * H + 2 * r; y += 0.25)
            changed += Difference(first.At(x, y), last.At(x, y)) > 30;
    EXPECT_GT(changed, 40);
    // The text is written on the box, in light letters.
    EXPECT_GT(first.Count(0.0, 0.5 * H, 0.85 * W, 0.78 * H,
                          [](const Rgba8& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }),
              50);
    // The hint to skip stands just above the item bar, clear of its items.
    EXPECT_GT(first.Count(-0.3 * W, -0.68 * H, 0.3 * W, -0.68 * H + 0.07 * W,
                          [](const Rgba8& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }),
              20);
}

TEST_F(GuideScene, HeIntroducesAnExorcistWithHerRedLabel) {
    Away();
    const int exorcist = Catalogue.Constants.TutExorcist;
    Sprite* her = SpawnTutorialPerson(TutorialSpawnCell, exorcist);
    ASSERT_NE(her, nullptr);
    Render();  // lists who stands where
    const WorldPoint p = CellCentreOf(TutorialSpawnCell);
    ASSERT_TRUE(ExplainPersonAt(p.x + CameraX, p.y + CameraY));
    EXPECT_EQ(TutorialStep, 0);
    GuideSlide = 3.0f;
    const Shot shot = Render();
    Save(shot, "guide_introduces_exorcist");
    ASSERT_FALSE(GuideLabel.text.empty());
    const TextBounds& b = GuideLabel.bounds;
    EXPECT_GT(shot.Count(b.left, b.bottom, b.right, b.top,
                         [](const Rgba8& c) { return c[0] > 160 && c[1] < 90 && c[2] < 90; }),
              20);
    // Her picture stands beside her name.
    const double D = 0.125 * ViewHalfWidth;
    EXPECT_GT(shot.Count(0.0, 0.4 * D, D, 2.4 * D,
                         [](const Rgba8& c) {
                             return Difference(c, Rgba8{128, 128, 128, 0}) > 60;
                         }),
              40);
}

TEST_F(GuideScene, AtStepThirteenAnArrowPointsAtTheTileButton) {
    Away();
    ScreenMode = ModeScareTrap;
    TutorialStep = 14;
    const Shot without = Render();
    TutorialStep = 13;
    const Shot with = Render();
    Save(with, "mode_pointer_tile");
    const double W = ViewHalfWidth, t = 0.09 * W;
    const double m = CurrentHudLayout().ModeButton(3).CentreY();
    int changed = 0;
    for (double x = W - 2 * t; x <= W - t; x += 0.25)
        for (double y = m - t / 2; y <= m + t / 2; y += 0.25)
            changed += Difference(with.At(x, y), without.At(x, y)) > 30;
    EXPECT_GT(changed, 100);
    EXPECT_EQ(PointerLabel.text, "Tile Mode");
    // The label stands left of the arrow, beside it.
    EXPECT_LT(PointerLabel.bounds.right, W - 2 * t);
    EXPECT_GT(PointerLabel.bounds.right, W - 3 * t);
}

TEST_F(GuideScene, TheLoadingBarFillsWithTheShareLoadedAndATipShows) {
    GlTestContext& c = SharedGlContext();
    SetViewScale(c.width, c.height);
    const size_t total = Catalogue.DoorTypes.size() + Catalogue.SpriteTypes.size() + 2 * Catalogue.TileTypes.size();
    Catalogue.ProgressCounter = int(total / 2);
    // The falling slide value passes a multiple of five: a tip is chosen.
    GuideVisible = false;
    SetText(GuideName, "");
    GuideSlide = -4.5f;
    LoadingPrepare();
    EXPECT_EQ(GuideName.text, "");
    GuideSlide = -5.2f;
    ActiveProgramState = StateNone;
    PrepareLoadingScreen();
    LoadingPrepare();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawLoadingScreen();
    LoadingDraw();
    const Shot shot = ReadShot();
    Save(shot, "loading_bar");

    const double W = ViewHalfWidth, R = 0.9 * W, q = double(total / 2) / double(total);
    const Rgba8 magenta{230, 23, 197, 255}, grey{138, 138, 138, 255};
    EXPECT_LE(Difference(shot.At(0.45 * W, 5.0), magenta), 6);
    // The fill grows from the middle by half the bar for each half loaded.
    const double half = (R - 4.0) / 2.0 * q;
    EXPECT_LE(Difference(shot.At(0.45 * W + half - 1.0, 5.0), magenta), 6);
    EXPECT_GT(Difference(shot.At(0.45 * W + half + 1.5, 5.0), magenta), 60);
    // The frame is a grey ring: its edge is grey, its inside is not.
    EXPECT_LE(Difference(shot.At(0.45 * W, 2.0), grey), 6);
    EXPECT_GT(Difference(shot.At(R - 3.0, 5.0), grey), 20);
    EXPECT_EQ(GuideText.text, "Loading...");
    EXPECT_EQ(Catalogue.Tooltips.count(GuideName.text), 1u);
    Catalogue.ProgressCounter = 0;
}
