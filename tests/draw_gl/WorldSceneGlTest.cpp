// The world as the player sees it, drawn by the game's own code from the
// game's own pictures: walls that hide what stands behind them, doors that
// open in two halves, the closed-room look, the ghost through the walls,
// the dying fading out, the trait range tinted by health, the building
// preview. Every scene is also saved under <build>/draw-shots.
#include "WorldScene.h"
#include "haunting/EconomyState.h"
#include "haunting/Placement.h"
#include "render/Shaders.h"
#include "sprites/SpriteDraw.h"
#include "world/FloorLayer.h"
#include "world/QuadStreamDraw.h"
#include "world/Rooms.h"
#include "render/DrawHelpers.h"
#include "world/WorldDraw.h"
#include "world/WorldDrawState.h"

using scene::CellIndex;
using scene::ChangedPixels;
using scene::Compare;
using scene::ExpectSamePicture;
using scene::Apart;
using scene::Frame;
using scene::Render;
using scene::Save;

namespace {
// The starting house spans columns 61-67 and rows 10-16; its back walls
// (with the house's own wall pictures) stand on the RowWall edges of row 17
// and the ColWall edges of column 68, with a door in the middle of each.
constexpr int BackRow = 17;
}  // namespace

TEST_F(WorldScene, TheStartingHouseInTheWoods) {
    scene::LookAt(WorldPoint{567.776442, 370.506811}, 1.0);
    const Frame zoom1 = Render();
    Save(zoom1, "house_zoom1");
    scene::LookAt(WorldPoint{567.776442, 370.506811}, 2.0);
    const Frame zoom2 = Render();
    Save(zoom2, "house_zoom2");
    // The floor of the house and the grass around it are both drawn, and
    // they differ.
    scene::LookAt(WorldPoint{567.776442, 370.506811}, 1.0);
    const WorldPoint inside = CellCentre(64, 13), outside = CellCentre(64, 30);
    const auto floor = zoom1.At(scene::PixelOf(inside.x, inside.y));
    const auto grass = zoom1.At(scene::PixelOf(outside.x, outside.y));
    EXPECT_GT(scene::Difference(floor, grass), 30);
    EXPECT_GT(floor[0] + floor[1] + floor[2], 60) << "the floor is not black";
}

TEST_F(WorldScene, AWallHidesWhoStandsBehindItAndNotWhoStandsInFront) {
    const int col = 62;
    ASSERT_TRUE(CellRef(CellIndex(col, BackRow)).RowWall);
    const WorldPoint b = CellCentre(col, BackRow);
    // The middle of that wall's picture, where it is solid.
    const double x0 = b.x + 2.5, x1 = b.x + 7.0, y0 = b.y + 3.0, y1 = b.y + 10.0;
    const Frame empty = Render();

    Sprite* behind = Visitor(col, BackRow);
    ASSERT_NE(behind, nullptr);
    const Frame withBehind = Render();
    Save(withBehind, "person_behind_wall");
    EXPECT_EQ(ChangedPixels(empty, withBehind, x0, y0, x1, y1), 0) << "the wall hides the person";
    const double* r = behind->screenRect;
    EXPECT_EQ(ChangedPixels(empty, withBehind, r[0], r[1], r[2], r[3]), 0);
    // Without the walls of that row the same person is in plain sight.
    for (int c = 60; c <= 64; ++c) CellRef(CellIndex(c, BackRow)).RowWall = 0;
    const Frame open = Render();
    RemoveSprite(behind);
    const Frame openEmpty = Render();
    EXPECT_GT(ChangedPixels(openEmpty, open, r[0], r[1], r[2], r[3]), 40) << "the person is drawn";
    for (int c = 60; c <= 64; ++c) CellRef(CellIndex(c, BackRow)).RowWall = 1;

    Sprite* front = Visitor(col, BackRow - 1);
    ASSERT_NE(front, nullptr);
    const Frame withFront = Render();
    Save(withFront, "person_in_front_of_wall");
    // Head and shoulders stand against the wall of the next cell and are
    // drawn over it.
    const double* f = front->screenRect;
    const double middle = (f[1] + f[3]) / 2;
    ASSERT_GT(f[3], b.y + 5.0) << "the person reaches up the wall";
    EXPECT_GT(ChangedPixels(empty, withFront, f[0], middle, f[2], f[3]), 40) << "the person is drawn over the wall";
}

TEST_F(WorldScene, AnOpenDoorIsDrawnInTwoHalves) {
    // The starting house's door in its top-right side.
    Door* door = nullptr;
    for (Door* d : AllDoors)
        if (d->Type != nullptr && d->Type->Animates) door = d;
    ASSERT_NE(door, nullptr);
    const WorldPoint c = CellCentreOf(door->Cell);
    scene::LookAt(c, 0.75);
    door->Frame = door->OpenFrame();
    const Frame open = Render();
    Save(open, "door_open");

    // Drawn alone, the first half of the open door covers only the left of
    // its quad and the second half only the right; shut, the first half is
    // the whole door.
    auto drawAlone = [&](void (*draw)(const Door&)) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        ActiveProgramState = StateNone;
        UseNormalFastWorld();
        draw(*door);
        FlushDraws();
        Frame f;
        f.width = 1280;
        f.height = 720;
        f.rgba.resize(size_t(1280 * 720 * 4));
        glReadPixels(0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba.data());
        return f;
    };
    auto coverage = [&](const Frame& f, bool leftSide) {
        const DoorType& t = *door->Type;
        const bool rowEdge = door->Edge == DoorOnRowEdge;
        const FrameQuadResult q = FrameQuad(t, door->Frame);
        const double ox = rowEdge ? t.SludgeX_R : t.SludgeX_L, oy = rowEdge ? t.SludgeY_R : t.SludgeY_L;
        const double left = c.x + ox + q.left, right = c.x + ox + q.right, mid = (left + right) / 2;
        Frame black;
        black.width = f.width;
        black.height = f.height;
        black.rgba.assign(f.rgba.size(), 0);
        return leftSide ? ChangedPixels(black, f, left, c.y + oy + q.bottom, mid - 0.3, c.y + oy + q.top, 10)
                        : ChangedPixels(black, f, mid + 0.3, c.y + oy + q.bottom, right, c.y + oy + q.top, 10);
    };
    const Frame first = drawAlone(DrawDoorFirstHalf), second = drawAlone(DrawDoorSecondHalf);
    EXPECT_GT(coverage(first, true), 0);
    EXPECT_EQ(coverage(first, false), 0);
    EXPECT_EQ(coverage(second, true), 0);
    EXPECT_GT(coverage(second, false), 0);
    door->Frame = door->ClosedFrame();
    Render();  // the quads of the shut door
    const Frame shut = drawAlone(DrawDoorFirstHalf), none = drawAlone(DrawDoorSecondHalf);
    EXPECT_GT(coverage(shut, true), 0);
    EXPECT_GT(coverage(shut, false), 0);
    EXPECT_EQ(coverage(none, true) + coverage(none, false), 0);
}

TEST_F(WorldScene, AHouseWithoutDoorsShowsItsFloorAsClosed) {
    scene::LookAt(CellCentre(64, 13), 1.0);
    const Frame open = Render();
    std::vector<std::pair<int, int>> doors;
    for (Door* d : AllDoors) doors.push_back({d->Cell, d->Edge});
    for (auto [cell, edge] : doors) {
        RemoveDoor(cell, edge);
        if (edge == DoorOnRowEdge)
            CellRef(cell).RowWall = 1;
        else
            CellRef(cell).ColWall = 1;
    }
    UpdateReachability();
    ASSERT_FALSE(CellRef(CellIndex(64, 13)).Reachable);
    const Frame closed = Render();
    Save(closed, "closed_room");
    const WorldPoint c = CellCentre(64, 13);
    EXPECT_GT(ChangedPixels(open, closed, c.x - 8, c.y - 3, c.x + 8, c.y + 3), 50);
    // The grass outside looks the same.
    const WorldPoint g = CellCentre(64, 30);
    EXPECT_EQ(ChangedPixels(open, closed, g.x - 8, g.y - 3, g.x + 8, g.y + 3), 0);
}

TEST_F(WorldScene, TheGhostShowsThroughWallsInGhostModeOnly) {
    const int col = 62;
    const WorldPoint b = CellCentre(col, BackRow);
    const double x0 = b.x + 2.5, x1 = b.x + 7.0, y0 = b.y + 3.0, y1 = b.y + 10.0;
    auto renderIn = [&](int mode, bool withGhost) {
        ScreenMode = mode;
        Ghost->position = withGhost ? WorldPoint{b.x + 4.0, b.y} : WorldPoint{-1000.0, -1000.0};
        Ghost->stepTo = Ghost->stepFrom = Ghost->position;
        return Render();
    };
    const Frame ghostMode = renderIn(ModeGhost, true);
    Save(ghostMode, "ghost_through_wall");
    EXPECT_GT(ChangedPixels(renderIn(ModeGhost, false), ghostMode, x0, y0, x1, y1), 10);
    // In Prop mode the ghost stays behind the wall.
    EXPECT_EQ(ChangedPixels(renderIn(ModeProp, false), renderIn(ModeProp, true), x0, y0, x1, y1), 0);
}

TEST_F(WorldScene, AWallHidesWhatIsDrawnAfterItInTheNextColumn) {
    // The ghost standing behind the wall row in the column to the left is
    // drawn after that column's walls; only the wall stencil keeps its
    // right side from being painted over the wall of column 62.
    const WorldPoint b = CellCentre(62, BackRow);
    // As far right as the ghost can stand and still be in cell (61, 17).
    WorldPoint at{b.x - 10.0, b.y - 5.0};
    for (double x = at.x; x < b.x; x += 0.25) {
        const GridPos p = CellAt(x, at.y);
        if (p.col == 61 && p.row == BackRow) at.x = x;
    }
    ASSERT_EQ(CellAt(at.x, at.y).col, 61);
    ScreenMode = ModeProp;  // no see-through ghost in this mode
    const double x0 = b.x + 0.3, x1 = b.x + 2.0, y0 = b.y + 3.0, y1 = b.y + 10.0;
    auto changedOverWall = [&](const char* shot) {
        Ghost->position = Ghost->stepTo = Ghost->stepFrom = {-1000.0, -1000.0};
        const Frame without = Render();
        Ghost->position = Ghost->stepTo = Ghost->stepFrom = at;
        const Frame with = Render();
        Save(with, shot);
        return ChangedPixels(without, with, x0, y0, x1, y1);
    };
    EXPECT_EQ(changedOverWall("ghost_behind_wall_next_column"), 0);
    // With the wall of column 62 taken down the ghost does reach there.
    CellRef(CellIndex(62, BackRow)).RowWall = 0;
    EXPECT_GT(changedOverWall("ghost_without_that_wall"), 5);
    CellRef(CellIndex(62, BackRow)).RowWall = 1;
}

TEST_F(WorldScene, TheDeadFadeOut) {
    const WorldPoint c = CellCentre(63, 12);
    scene::LookAt(c, 1.0);
    const Frame empty = Render();
    Sprite* s = Visitor(63, 12);
    ASSERT_NE(s, nullptr);
    const Frame alive = Render();
    s->dieTimer = 0.35f;
    const Frame fading = Render();
    Save(fading, "dead_fading");
    auto distance = [&](const Frame& f) {
        int total = 0;
        for (int dy = -6; dy <= 6; dy += 2)
            for (int dx = -2; dx <= 2; ++dx)
                total += scene::Difference(f.At(scene::PixelOf(c.x + dx, c.y + 6 + dy)),
                                           empty.At(scene::PixelOf(c.x + dx, c.y + 6 + dy)));
        return total;
    };
    EXPECT_GT(distance(alive), 0);
    EXPECT_LT(distance(fading), distance(alive) / 2);
}

TEST_F(WorldScene, VictimsInTheTraitRangeAreTintedByHealth) {
    const WorldPoint c = CellCentre(64, 13);
    scene::LookAt(c, 1.0);
    Sprite* healthy = Visitor(62, 14);
    Sprite* dying = Visitor(66, 12, 1);
    ASSERT_NE(healthy, nullptr);
    ASSERT_NE(dying, nullptr);
    dying->health = dying->type->Health * 0.1;
    const Frame plain = Render();
    for (int col = 61; col <= 67; ++col)
        for (int row = 11; row <= 15; ++row) HighlightedCells.insert(CellIndex(col, row));
    const Frame tinted = Render();
    Save(tinted, "trait_range_by_health");
    HighlightedCells.clear();
    // Over each person, how much greener than red the picture became.
    auto greenShift = [&](const Sprite* s) {
        const scene::Pixel p0 = scene::PixelOf(s->screenRect[0] - 1, s->screenRect[1] - 1);
        const scene::Pixel p1 = scene::PixelOf(s->screenRect[2] + 1, s->screenRect[3] + 1);
        long shift = 0;
        for (int y = p0.y; y <= p1.y; ++y)
            for (int x = p0.x; x <= p1.x; ++x) {
                const auto a = tinted.At({x, y}), b = plain.At({x, y});
                shift += (a[1] - b[1]) - (a[0] - b[0]);
            }
        return shift;
    };
    EXPECT_GT(greenShift(healthy), 0);
    EXPECT_LT(greenShift(dying), 0);
}

TEST_F(WorldScene, TheDraggedRoomPreviewShowsWhetherItCanBeBuilt) {
    ScreenMode = ModeTile;
    SelectedTile = 5;
    DragStart = CellIndex(68, 11);
    DragEnd = CellIndex(72, 15);
    const WorldPoint c = CellCentre(70, 13);
    scene::LookAt(c, 1.0);
    PreviewInvalid = false;
    const Frame valid = Render();
    Save(valid, "room_preview_valid");
    PreviewInvalid = true;
    const Frame invalid = Render();
    Save(invalid, "room_preview_invalid");
    ResetTileDrag();
    const Frame none = Render();
    EXPECT_GT(ChangedPixels(none, valid, c.x - 8, c.y - 3, c.x + 8, c.y + 3), 50) << "the chosen floor is shown";
    EXPECT_GT(ChangedPixels(valid, invalid, c.x - 8, c.y - 3, c.x + 8, c.y + 3), 50) << "a refusal glows";
}

TEST_F(WorldScene, TheBackdropIsLeftOutOnlyWhereTheFloorsCoverTheView) {
    // Drawn over a magenta clear: wherever the backdrop is needed and left
    // out, magenta would show through.
    auto magentaPixels = [&]() {
        GlTestContext& c = SharedGlContext();
        SetViewScale(c.width, c.height);
        PrepareFrame();
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        RenderFrame();
        const std::vector<unsigned char> rgba = ReadWindowPixels(c.width, c.height);
        glClearColor(0, 0, 0, 0);
        int count = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] > 200 && rgba[i + 1] < 40 && rgba[i + 2] > 200) ++count;
        return count;
    };
    for (double zoom : {0.75, 1.0, 2.0}) {
        scene::LookAt(CellCentre(64, 40), zoom);
        EXPECT_EQ(magentaPixels(), 0) << zoom;
        EXPECT_TRUE(WorldCoversView()) << zoom;
    }
    // At the edge of the map the backdrop is drawn beyond the grid.
    scene::LookAt(CellCentre(2, 2), 1.0);
    EXPECT_EQ(magentaPixels(), 0);
    EXPECT_FALSE(WorldCoversView());
}

// The floors kept from one frame to the next must be the pixels the floors
// drawn afresh would give, backdrop and all, and must be drawn again
// whenever what they show changes.
TEST_F(WorldScene, KeptFloorsAreTheSamePictureAsFloorsDrawnAfresh) {
    ASSERT_NE(Visitor(63, 8), nullptr);
    ASSERT_NE(Visitor(66, 12, 1), nullptr);
    auto fresh = [] {
        SetFloorLayerKept(false);
        const Frame f = Render();
        SetFloorLayerKept(true);
        return f;
    };
    struct View {
        WorldPoint at;
        double zoom;
        bool backdrop;
    };
    const View views[] = {
        {CellCentre(64, 15), 1.0, false}, {CellCentre(64, 40), 2.0, false},  {CellCentre(2, 2), 1.0, true},
        {CellCentre(64, 15), 2.0, true},  {CellCentre(64, 40), 0.75, false}, {CellCentre(64, 15), 1.0, false},
    };
    for (const View& v : views) {
        scene::LookAt(v.at, v.zoom);
        const Frame drawn = fresh();
        EXPECT_EQ(WorldCoversView(), !v.backdrop) << v.at.x << " " << v.at.y << " zoom " << v.zoom;
        const Frame first = Render();
        EXPECT_EQ(LastFloorLayerOutcome(), FloorLayerOutcome::Redrawn) << "a new view draws the floors";
        const Frame again = Render();
        EXPECT_EQ(LastFloorLayerOutcome(), FloorLayerOutcome::Copied) << "an unchanged view copies them";
        ExpectSamePicture(first, drawn, "the floors drawn into the kept picture");
        ExpectSamePicture(again, drawn, "the floors copied from it");
        EXPECT_TRUE(again.rgba == first.rgba) << "the copy is the kept picture";
    }
    // A new room in sight: the next frame draws the floors again, with it.
    const Frame before = Render();
    ASSERT_EQ(LastFloorLayerOutcome(), FloorLayerOutcome::Copied);
    Energy = 1e6;
    PlaceRoom(60, 18, 63, 21, 4);
    ASSERT_EQ(CellRef(CellIndex(61, 19)).Tile, 4);
    const Frame after = Render();
    EXPECT_EQ(LastFloorLayerOutcome(), FloorLayerOutcome::Redrawn);
    ExpectSamePicture(after, fresh(), "the floors with the new room");
    const WorldPoint c = CellCentre(61, 19);
    EXPECT_GT(ChangedPixels(before, after, c.x - 8, c.y - 3, c.x + 8, c.y + 3), 50);
}

// The walls are cut to the part of their rectangles that their pictures can
// show: the picture must be the one the whole rectangles give, in a house
// of every wall picture, with people behind and in front of walls, at both
// zooms and with the half see-through walls of Tile mode.
//
// The software renderer sets up each triangle with its own rounding: the
// same rectangle split along its other diagonal already moves a few pixels
// on the soft edges of the wall pictures by up to 9 steps (measured). A cut
// that hid something would take whole runs of edge pixels.
TEST_F(WorldScene, CutWallsAreTheSamePictureAsWholeWalls) {
    Energy = 1e6;
    int tile = 3;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j, ++tile) PlaceRoom(54 + 5 * i, 20 + 5 * j, 58 + 5 * i, 24 + 5 * j, 3 + tile % 7);
    for (int k = 0; k < 12; ++k) ASSERT_NE(Visitor(55 + (k * 7) % 20, 21 + (k * 5) % 15, k % 3), nullptr);
    Render();
    const WorldDrawState& w = WorldDrawing;
    ASSERT_TRUE(w.wallArrayBuilt);
    // The stock pictures are slanted slabs: both kinds of wall are cut.
    auto area = [](const WallBand& band) {
        const std::vector<OutlinePoint> o = BandOutline(band);
        double twice = 0;
        for (size_t i = 0; i < o.size(); ++i)
            twice += o[i].u * o[(i + 1) % o.size()].v - o[(i + 1) % o.size()].u * o[i].v;
        return std::abs(twice) / 2;
    };
    for (const WallBand* band : {&w.rowWallBand, &w.colWallBand}) {
        EXPECT_LT(area(*band), 0.9);
        EXPECT_GT(area(*band), 0.6);
    }

    const std::vector<float> whole = BuildWallVertices(w.gridWidth, w.gridHeight);
    auto withWholeWalls = [&] {
        UploadTexturedVertices(WorldDrawing.wallArray, WorldDrawing.wallBuffer, whole.data(), whole.size());
        ForgetDrawBindings();
        const Frame f = Render();  // the set of pictures is unchanged: the buffer stays
        WorldDrawing.wallArrayBuilt = false;  // cut again on the next frame
        return f;
    };
    for (int mode : {int(ModeGhost), int(ModeTile)})
        for (double zoom : {1.0, 2.0}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", zoom " + std::to_string(zoom));
            ScreenMode = mode;
            scene::LookAt(CellCentre(64, 27), zoom);
            const Frame cut = Render();
            const Frame drawn = withWholeWalls();
            const Apart d = Compare(cut, drawn);
            EXPECT_LT(d.pixels, cut.width * cut.height / 1000);
            EXPECT_LE(d.beyondTwo, 12);
            if (zoom == 2.0 && mode == int(ModeGhost)) Save(cut, "cut_walls_zoom2");
        }
}
