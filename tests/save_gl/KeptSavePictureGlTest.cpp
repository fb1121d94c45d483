// The slot picture from its kept targets and few draws, pixel for pixel
// against the picture drawn as it always was: every floor on its own in
// row-major order, every wall on its own from the last row and column to
// the first, on fresh 2048 and 256 targets. On the game's own pictures
// (the checkered grass, the house's walls) for the starting property, a
// busy house of many floors and walls, and a second save after a change,
// drawn on the targets the first save kept.
#include <GL/glew.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "app/LoopState.h"
#include "app/NewGame.h"
#include "data/DataCatalogue.h"
#include "data/GameAssetHooks.h"
#include "haunting/EconomyState.h"
#include "platform/Counter.h"
#include "platform/ProgramDirectory.h"
#include "render/DrawHelpers.h"
#include "render/Matrices.h"
#include "render/Shaders.h"
#include "render/Texture.h"
#include "save/SavePictureGl.h"
#include "save/SaveRecord.h"
#include "sprites/PlacementPreview.h"
#include "sprites/Registries.h"
#include "support/BuiltGame.h"
#include "support/GlShots.h"
#include "support/GlTestContext.h"
#include "world/QuadStreamDraw.h"
#include "world/Reachability.h"
#include "world/Rooms.h"
#include "world/WorldDraw.h"
#include "world/WorldDrawState.h"
#include "world/WorldGeometry.h"

namespace {

// ---- the picture as it was drawn before: one draw per floor and wall ----

unsigned WallPicture(int16_t tileIndex, bool rowWall) {
    const TileType* tile = FindTileType(tileIndex);
    if (tile == nullptr) return 0;
    return rowWall ? tile->LeftWallTexture : tile->RightWallTexture;
}

void DrawPropertyCellByCell() {
    UseNormalFastOverlayA();
    ForgetDrawBindings();
    const int W = GameWorld.Width, H = GameWorld.Height;
    for (int i = 0; i < W * H; ++i) DrawCellFloor(i);
    for (int row = H - 1; row >= 0; --row)
        for (int col = W - 1; col >= 0; --col) {
            const int i = row * W + col;
            const Cell& c = CellRef(i);
            if (c.RowWall)
                if (unsigned t = WallPicture(c.RowWallTexture, true))
                    DrawStaticTriangles(t, WorldDrawing.wallArray, i * WallVerticesPerCell, WallVerticesPerWall);
            if (c.ColWall)
                if (unsigned t = WallPicture(c.ColWallTexture, false))
                    DrawStaticTriangles(t, WorldDrawing.wallArray, i * WallVerticesPerCell + ColWallVertexOffset,
                                        WallVerticesPerWall);
        }
}

void ShrinkOnto(unsigned texture) {
    const float quad[6][4] = {{-100, -100, 0, 0}, {-100, 100, 0, 1}, {100, -100, 1, 0},
                              {-100, 100, 0, 1},  {100, 100, 1, 1},  {100, -100, 1, 0}};
    unsigned array = 0, buffer = 0;
    UploadTexturedVertices(array, buffer, &quad[0][0], 24);
    UseNormalFastOverlayB();
    DrawTexturedTriangles(texture, array, 6);
    glBindVertexArray(0);
    DeleteVertices(array, buffer);
}

double Milliseconds() { return double(PlatformCounter()) * 1000.0 / double(PlatformCounterFrequency()); }

struct Pictures {
    std::vector<unsigned char> full, slot;
    double milliseconds = 0.0;  // as a save spent on it, the full size read apart
};

Pictures DrawAsBefore() {
    Pictures out;
    const double start = Milliseconds();
    RenderTarget large, small;
    CreateRenderTarget(large, 2048, 2048);
    glViewport(0, 0, 2048, 2048);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawPropertyCellByCell();
    glBindTexture(GL_TEXTURE_2D, large.texture);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    CreateRenderTarget(small, SavePictureSide, SavePictureSide);
    glViewport(0, 0, SavePictureSide, SavePictureSide);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ShrinkOnto(large.texture);
    out.slot = ReadRenderTarget(small);
    out.milliseconds = Milliseconds() - start;
    glBindFramebuffer(GL_FRAMEBUFFER, large.framebuffer);
    out.full = ReadRenderTarget(large);
    DestroyRenderTarget(small);
    DestroyRenderTarget(large);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ForgetDrawBindings();
    return out;
}

// ---- comparing ----

std::string Rgba(const unsigned char* p) {
    return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + " " + std::to_string(p[3]);
}

// The pixels that differ, with the first of them named.
size_t Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int side,
                 std::string& first) {
    if (a.size() != b.size()) {
        first = "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
        return a.size() + b.size();
    }
    size_t n = 0;
    for (size_t p = 0; p + 3 < a.size(); p += 4) {
        if (a[p] == b[p] && a[p + 1] == b[p + 1] && a[p + 2] == b[p + 2] && a[p + 3] == b[p + 3]) continue;
        if (n++ == 0) {
            const size_t i = p / 4;
            first = "pixel " + std::to_string(i % size_t(side)) + ", " + std::to_string(i / size_t(side)) + ": " +
                    Rgba(&a[p]) + " against " + Rgba(&b[p]);
        }
    }
    return n;
}

// The draws the save made, its shrinking included.
uint64_t ExpectSameAsBefore(const std::string& scene, bool drawsTheProperty = true) {
    UpdateWorldGeometry();
    EXPECT_NE(WorldDrawing.floorArray, 0u);
    if (WorldDrawing.floorArray == 0) return 0;
    const uint64_t callsBefore = FrameDrawCalls;
    std::vector<unsigned char> slot;
    const double start = Milliseconds();
    EXPECT_TRUE(DrawSavePicture(slot)) << scene;
    const double now = Milliseconds() - start;
    const uint64_t calls = FrameDrawCalls - callsBefore;
    const std::vector<unsigned char> full = ReadFullSizeSavePicture();
    const Pictures before = DrawAsBefore();

    std::string first;
    EXPECT_EQ(Differing(full, before.full, 2048, first), 0u) << scene << ", full size: " << first;
    EXPECT_EQ(Differing(slot, before.slot, SavePictureSide, first), 0u) << scene << ", slot: " << first;
    // A checkered ground shows one picture along a diagonal: a draw or a
    // few for each picture of each of the 255 diagonals, far fewer than
    // one for each cell.
    EXPECT_LT(calls, uint64_t(CellCount()) / 8) << scene;
    if (!drawsTheProperty) {
        EXPECT_LE(calls, 1u) << scene << ": the save drew the property again";
    }
    std::printf("%s: %llu draws, %.1f ms; cell by cell on fresh targets %.1f ms\n", scene.c_str(),
                static_cast<unsigned long long>(calls), now, before.milliseconds);
    SaveWindowPixels(slot, SavePictureSide, SavePictureSide, built_game::BuildDir() + "/save-shots/" + scene + ".png");
    return calls;
}

class KeptSavePicture : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // The game's own catalogue and pictures, loaded afresh: another
        // scene of this program may have put its own in their place.
        const std::string assets = built_game::BuildDir() + "/Assets";
        if (!std::filesystem::exists(assets + "/Tile_GrassDark.png")) GTEST_SKIP() << "the assets are not built";
        OverrideAssetDirectory(assets);
        InstallGameAssetHooks();
        LoadClockStart = PlatformCounter();
        CountsPerMillisecond = double(PlatformCounterFrequency()) / 1000.0;
        InstallPlacementPreview();
        RemoveAllSprites();
        ASSERT_TRUE(LoadCatalogue());
        for (int steps = 0; !StepAssetLoading() && steps < 100000; ++steps) {
        }
        ASSERT_TRUE(Catalogue.AssetsLoaded);
        std::filesystem::create_directories(built_game::BuildDir() + "/save-shots");
        std::srand(1);
        NewGameReset();
        ViewportWidth = 64;
        ViewportHeight = 64;
    }
    void TearDown() override {
        RemoveAllSprites();
        OverrideAssetDirectory("");
    }
};

}  // namespace

TEST_F(KeptSavePicture, SameAsDrawingEveryCellOnItsOwn) {
    // The targets made beforehand, as the loading screen does, a piece a
    // pass; the window is drawn into again after each piece.
    int passes = 0;
    while (!PrepareSavePictureTargets() && passes < 10) ++passes;
    EXPECT_EQ(passes, 2);
    GLint framebuffer = -1, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 64);

    ExpectSameAsBefore("starting_property");

    // A busy house: 64 rooms of 5 x 5 in seven floors, neighbours in
    // different floors so that walls of several pictures stand between
    // them; saved on the targets the first save kept.
    Energy = 1e9;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) PlaceRoom(40 + 5 * i, 30 + 5 * j, 44 + 5 * i, 34 + 5 * j, 3 + (i + 2 * j) % 7);
    UpdateReachability();
    ExpectSameAsBefore("busy_house");

    // One room more, far out: the kept picture is drawn afresh, not reused.
    PlaceRoom(100, 100, 110, 106, 4);
    UpdateReachability();
    ExpectSameAsBefore("busy_house_and_a_far_room");
}

namespace {
// Passes of a game as far as the picture ahead cares: the world's
// preparation, something else drawn on the window, then the piece.
int PassesUntilDrawnAhead(int most, int& piecesDrawn) {
    piecesDrawn = 0;
    for (int pass = 1; pass <= most; ++pass) {
        UpdateWorldGeometry();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 64, 64);
        glClearColor(0.3f, 0.1f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        UseNormalFastWorld();
        DrawCellFloor(0);
        if (DrawSavePictureAhead()) ++piecesDrawn;
        if (SavePictureDrawnAhead()) return pass;
    }
    return -1;
}

void PlaceBusyHouse() {
    Energy = 1e9;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) PlaceRoom(40 + 5 * i, 30 + 5 * j, 44 + 5 * i, 34 + 5 * j, 3 + (i + 2 * j) % 7);
    UpdateReachability();
}
}  // namespace

TEST_F(KeptSavePicture, DrawnAheadInPiecesWhileTheHouseStandsStill) {
    int passes = 0;
    while (!PrepareSavePictureTargets() && passes < 10) ++passes;
    ExpectSameAsBefore("ahead_first_save");

    // The house changes; a half-second later the picture is drawn again a
    // piece a pass between the window's own drawing.
    PlaceBusyHouse();
    EXPECT_FALSE(SavePictureDrawnAhead());
    int pieces = 0;
    const int took = PassesUntilDrawnAhead(200, pieces);
    ASSERT_GT(took, 0) << "never drawn ahead";
    EXPECT_GE(took, 30) << "drawn while the house had not stood still for half a second";
    EXPECT_GE(pieces, 8) << "drawn in one or two large pieces";
    EXPECT_LE(pieces, 20);

    // The save then only shrinks the picture, and it is the one drawn whole.
    ExpectSameAsBefore("ahead_busy_house", false);

    // Half drawn ahead, then saved: the save finishes it.
    PlaceRoom(100, 100, 110, 106, 4);
    UpdateReachability();
    for (int pass = 0; pass < 34; ++pass) {
        UpdateWorldGeometry();
        DrawSavePictureAhead();
    }
    ASSERT_FALSE(SavePictureDrawnAhead()) << "the scene wants a half-drawn picture";
    const uint64_t finishing = ExpectSameAsBefore("ahead_half_drawn");
    EXPECT_GT(finishing, 1u) << "nothing was left to draw";

    // Half drawn ahead, then the house changes and is saved at once: the
    // half-drawn picture is not used.
    PlaceRoom(10, 100, 16, 106, 5);
    UpdateReachability();
    for (int pass = 0; pass < 34; ++pass) {
        UpdateWorldGeometry();
        DrawSavePictureAhead();
    }
    PlaceRoom(20, 100, 26, 106, 6);
    UpdateReachability();
    ExpectSameAsBefore("ahead_changed_while_half_drawn");
}
