// What the mouse and the keys do in a game: the right-button click and
// drag, the left-button tools by mode, the keys that centre, zoom and sell.
#include <gtest/gtest.h>

#include "../draw/ContentWorld.h"
#include "app/Camera.h"
#include "app/Commands.h"
#include "app/KeyCodes.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "app/ScrollingPage.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "haunting/Ghost.h"
#include "tutorial/TutorialState.h"
#include "world/Props.h"
#include "world/TilePlacement.h"

namespace {
// Gives each test a freshly loaded content world and sets the globals the handlers work on, since
// the commands take only the event itself as arguments. Tests start in Tile mode, outside any
// lesson, at zoom 1 and with plenty of energy.
class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        LoadContentWorld();
        PrepareGhost();
        ApplyViewExtents(1280, 720);
        CameraZoom = 1.0;
        CameraX = StartCameraX;
        CameraY = StartCameraY;
        ScreenMode = ModeTile;
        TutorialStep = 0;
        FramePrepared = true;
        Energy = 10000;
        // Edge flags or a held right button left by an earlier test would otherwise change how the
        // camera reacts.
        CameraScroll = CameraScrollState{};
    }
    void TearDown() override {
        ScreenMode = ModeIntroVideo;
        FramePrepared = false;
        TutorialStep = 0;
        CameraZoom = 1.0;
        Ghost.reset();
    }

    // The interface point over the centre of cell (column, row).
    static InterfacePoint Over(int column, int row) {
        // The camera holds the negated world point of the view centre, so adding it gives the
        // offset from that centre, and dividing by the zoom turns it into interface units: 16
        // world units at zoom 1.6 are 10. The result holds only until the camera or zoom changes.
        const WorldPoint c = CellCentre(column, row);
        return {(c.x + CameraX) / CameraZoom, (c.y + CameraY) / CameraZoom};
    }

    // A piece of furniture for one cell, with its price.
    static SpriteType* Chair() {
        // Returns the first match in catalogue order. A price above zero is required so that a
        // sale visibly changes the energy; without a match the result is null, which callers must
        // check.
        for (const auto& entry : Catalogue.SpriteTypes)
            if (entry.second->Prop && !entry.second->Animates && !entry.second->IsTree &&
                entry.second->PlacementType == 1 && entry.second->Cost > 0)
                return entry.second.get();
        return nullptr;
    }
};
}  // namespace

TEST_F(Commands, ARightClickSellsButARightDragOnlyMovesTheCamera) {
    SpriteType* chair = Chair();
    ASSERT_NE(chair, nullptr);
    // Cell indices are row-major: row times grid width plus column.
    const int cell = 13 * GameWorld.Width + 63;
    ASSERT_NE(PlaceProp(cell, chair), nullptr);
    InterfacePoint p = Over(63, 13);

    // Released 0.07 away: a drag, the camera moved and nothing was sold.
    const double x = CameraX, energy = Energy;
    MouseCommand(MousePress, MouseRight, p.x, p.y);
    MouseCommand(MouseDrag, MouseRight, p.x + 0.07, p.y);
    MouseCommand(MouseRelease, MouseRight, p.x + 0.07, p.y);
    EXPECT_NEAR(CameraX, x + 0.07, 1e-9);
    EXPECT_NE(CellRef(cell).PropSprite, nullptr);
    EXPECT_EQ(Energy, energy);

    // Released 0.05 away: a click, the chair is sold for half its price.
    p = Over(63, 13);
    // The drag moved the camera by 0.07, so the old point no longer lay over the cell's centre and
    // had to be computed again.
    MouseCommand(MousePress, MouseRight, p.x, p.y);
    MouseCommand(MouseRelease, MouseRight, p.x + 0.05, p.y);
    EXPECT_EQ(CellRef(cell).PropSprite, nullptr);
    EXPECT_EQ(Energy, energy + chair->Cost * 0.5);
    // The limit of 0.0625 lies between the 0.05 and 0.07 used above and is itself excluded: just
    // below it is a click, exactly on it is a drag.
    EXPECT_TRUE(IsRightClick(0, 0, 0.0625 - 1e-9, 0));
    EXPECT_FALSE(IsRightClick(0, 0, 0.0, 0.0625));
}

TEST_F(Commands, DraggingWithTheLeftButtonInTileModeBuildsARoom) {
    SelectedTile = 4;
    const InterfacePoint from = Over(68, 11), to = Over(70, 14);
    MouseCommand(MousePress, MouseLeft, from.x, from.y);
    MouseCommand(MouseDrag, MouseLeft, to.x, to.y);
    // The press fixes one corner and the drag moves the other; both are kept as cell indices.
    EXPECT_EQ(DragStart, 11 * GameWorld.Width + 68);
    EXPECT_EQ(DragEnd, 14 * GameWorld.Width + 70);
    MouseCommand(MouseRelease, MouseLeft, to.x, to.y);
    // Both corners are included, so 3 columns by 4 rows, 12 cells, must carry the tile.
    for (int row = 11; row <= 14; ++row)
        for (int col = 68; col <= 70; ++col)
            EXPECT_EQ(CellRef(row * GameWorld.Width + col).Tile, 4) << col << "," << row;
    EXPECT_LT(Energy, 10000);
}

TEST_F(Commands, TheToolsActOnTheCellUnderThePointerAtAnyZoom) {
    CameraZoom = 1.6;
    ScreenMode = ModeGhost;
    const InterfacePoint p = Over(70, 20);
    // The release alone gives the order; no press is needed. At zoom 1.6 a handler that skipped
    // the zoom would pick another cell.
    MouseCommand(MouseRelease, MouseLeft, p.x, p.y);
    const WorldPoint target = CellCentre(70, 20);
    EXPECT_NEAR(Ghost->stepTo.x, target.x, 1e-6);
    EXPECT_NEAR(Ghost->stepTo.y, target.y, 1e-6);
    EXPECT_NEAR(Pointer.worldX, target.x, 1e-6);
}

TEST_F(Commands, SpaceCentresOnTheHouseAndSendsTheGhostThere) {
    // Far from the house, so that the jump shows.
    CameraX = CameraY = -100;
    KeyCommand(KeyReleased, Keys::Space);
    // The starting house spans columns 61-67 and rows 10-16.
    const HouseBoundsRect& b = GameWorld.HouseBounds;
    const int a = (b.minCol + b.maxCol) / 2, c = (b.minRow + b.maxRow) / 2;
    EXPECT_EQ(a, 64);
    EXPECT_EQ(c, 13);
    // The world x of a cell grows with column minus row and its y with column plus row; the camera
    // takes both negated, here -510 for x.
    EXPECT_DOUBLE_EQ(CameraX, -10.0 * (64 - 13));
    EXPECT_DOUBLE_EQ(CameraY, -CellStepY * (64 + 13));
    // The ghost's target is a world point, hence the camera with its sign turned back.
    EXPECT_NEAR(Ghost->stepTo.x, -CameraX, 1e-6);
    EXPECT_NEAR(Ghost->stepTo.y, -CameraY, 1e-6);
}

TEST_F(Commands, DeleteSellsThePropUnderThePointer) {
    SpriteType* chair = Chair();
    ASSERT_NE(chair, nullptr);
    const int cell = 12 * GameWorld.Width + 62;
    ASSERT_NE(PlaceProp(cell, chair), nullptr);
    const InterfacePoint p = Over(62, 12);
    // A key event carries no position, so the pointer has to be placed by a mouse event first.
    MouseCommand(MouseMotion, MouseLeft, p.x, p.y);
    const double energy = Energy;
    KeyCommand(KeyReleased, Keys::Delete);
    EXPECT_EQ(CellRef(cell).PropSprite, nullptr);
    EXPECT_EQ(Energy, energy + chair->Cost * 0.5);
}

TEST_F(Commands, KeysActWhereThePointerIsAfterTheViewMovedUnderIt) {
    SpriteType* chair = Chair();
    ASSERT_NE(chair, nullptr);
    const int cell = 12 * GameWorld.Width + 62;
    ASSERT_NE(PlaceProp(cell, chair), nullptr);
    // The pointer rests over another cell; then the view moves (as the
    // arrow keys or Space move it) until the chair lies under the pointer.
    const InterfacePoint p = Over(70, 20);
    MouseCommand(MouseMotion, MouseLeft, p.x, p.y);
    const WorldPoint from = CellCentre(70, 20), to = CellCentre(62, 12);
    // Moving the camera by the difference puts the chair where the other cell was. Both cells have
    // column minus row = 50, so only y changes, by 16 steps of CellStepY.
    CameraX += from.x - to.x;
    CameraY += from.y - to.y;
    // The cell must be worked out from the camera as it is now; the world point stored at the last
    // motion still names cell (70, 20).
    KeyCommand(KeyReleased, Keys::Delete);
    EXPECT_EQ(CellRef(cell).PropSprite, nullptr);
}

TEST_F(Commands, ZoomKeysOnlyDuringALessonAndWithinTheirRange) {
    TutorialStep = 5;
    CameraZoom = 1.95;
    KeyCommand(KeyReleased, Keys::Equals);
    // From 1.95 the step of 0.1 is taken whole and ends above 2.0; the next press brings the zoom
    // to 2.0.
    EXPECT_DOUBLE_EQ(CameraZoom, 2.05);
    KeyCommand(KeyReleased, Keys::Equals);
    EXPECT_DOUBLE_EQ(CameraZoom, 2.0);
    CameraZoom = 0.8;
    KeyCommand(KeyReleased, Keys::Minus);
    EXPECT_DOUBLE_EQ(CameraZoom, 0.75);
    // Lesson steps other than 4-7 swallow the keys.
    TutorialStep = 9;
    KeyCommand(KeyReleased, Keys::Equals);
    EXPECT_DOUBLE_EQ(CameraZoom, 0.75);
    // Step 0 means no lesson is running, and then the zoom keys do nothing.
    TutorialStep = 0;
    KeyCommand(KeyReleased, Keys::Equals);
    EXPECT_DOUBLE_EQ(CameraZoom, 0.75);
}

TEST_F(Commands, AKeyOnTheHelpPageOnlyReturns) {
    ScreenMode = ModeGhost;
    KeyCommand(KeyReleased, Keys::F1);
    EXPECT_EQ(ScreenMode, ModeHelp);
    KeyCommand(KeyReleased, '4');  // Tile mode's key, but it only leaves the page
    EXPECT_EQ(ScreenMode, ModeGhost);
    EXPECT_EQ(Pointer.modeBeforeHelp, ModeHelp);
}

// The help page scrolls with the wheel and the up and down keys, never
// above its top or past its bottom, and only another key leaves it.
TEST_F(Commands, TheWheelAndTheArrowKeysScrollTheHelpPage) {
    ScreenMode = ModeGhost;
    KeyCommand(KeyReleased, Keys::F1);
    ASSERT_EQ(ScreenMode, ModeHelp);
    const double limit = PageScrollLimit(ViewHalfWidth, ViewHalfHeight, HelpPageHeight, HelpPageScrollFactor);
    ASSERT_GT(limit, 0.0) << "the page is taller than a 16:9 view";

    const double zoom = CameraZoom;
    WheelZoom(false, true);
    EXPECT_GT(Pointer.pageScroll, 0.0) << "a notch down moves down the page";
    EXPECT_EQ(CameraZoom, zoom) << "and does not zoom";
    WheelZoom(true, false);
    EXPECT_DOUBLE_EQ(Pointer.pageScroll, 0.0);
    WheelZoom(true, false);
    EXPECT_DOUBLE_EQ(Pointer.pageScroll, 0.0) << "not above the top";

    KeyCommand(KeyPressed, Keys::Down);
    KeyCommand(KeyReleased, Keys::Down);
    EXPECT_GT(Pointer.pageScroll, 0.0);
    for (int i = 0; i < 100; ++i) KeyCommand(KeyPressed, Keys::Down);  // held: the key repeats
    EXPECT_DOUBLE_EQ(Pointer.pageScroll, limit) << "not past the bottom";
    KeyCommand(KeyPressed, Keys::Up);
    KeyCommand(KeyReleased, Keys::Up);
    EXPECT_LT(Pointer.pageScroll, limit);
    EXPECT_EQ(ScreenMode, ModeHelp) << "the arrows do not leave the page";

    // The scroll bar's thumb is as long as the share in view and goes from
    // the track's top to its bottom.
    const PageScrollBar top = HelpScrollBar(ViewHalfWidth, ViewHalfHeight, 0.0);
    const PageScrollBar bottom = HelpScrollBar(ViewHalfWidth, ViewHalfHeight, limit);
    EXPECT_DOUBLE_EQ(top.thumb.top, top.track.top);
    EXPECT_NEAR(bottom.thumb.bottom, bottom.track.bottom, 1e-9);
    EXPECT_NEAR(top.thumb.Height() / top.track.Height(), ViewHalfHeight / (ViewHalfWidth * HelpPageHeight), 1e-9);

    KeyCommand(KeyReleased, Keys::Space);
    EXPECT_EQ(ScreenMode, ModeGhost);
    WheelZoom(true, false);
    EXPECT_GT(CameraZoom, zoom) << "back in the game the wheel zooms again";
}

TEST_F(Commands, DeveloperKeysOnlyWithDebug) {
    ScreenMode = ModeGhost;
    Energy = 500;
    KeyCommand(KeyReleased, 'c');
    EXPECT_EQ(Energy, 500) << "without Debug the key does nothing";
    Debug = true;
    KeyCommand(KeyReleased, 'c');
    // The key adds 100000 to the 500 and also lifts the reputation requirement from the sprite and
    // tile types.
    EXPECT_EQ(Energy, 100500);
    for (const auto& entry : Catalogue.SpriteTypes) EXPECT_EQ(entry.second->RepRequired, 0);
    for (const auto& entry : Catalogue.TileTypes) EXPECT_EQ(entry.second->RepRequired, 0);
    KeyCommand(KeyReleased, 'x');
    EXPECT_EQ(Energy, 0);
    // 0 opens Sprite mode only for the developer.
    KeyCommand(KeyReleased, '0');
    EXPECT_EQ(ScreenMode, ModeSprite);
    // TearDown does not reset Debug. The checks above are EXPECTs, which do not end the test, so
    // this line is reached even after a failure.
    Debug = false;
}

TEST_F(Commands, ThePointerAtTheEdgeScrollsTheViewThatWay) {
    const double x = CameraX;
    // 96 percent of the way to the left side, inside the outer 5 percent that starts a scroll.
    MouseCommand(MouseMotion, MouseLeft, -0.96 * ViewHalfWidth, 0);
    EXPECT_TRUE(CameraScroll.edgeLeft);
    ScrollCameraForTick();
    // Scrolling left raises CameraX because the camera is the negated view centre.
    EXPECT_DOUBLE_EQ(CameraX, x + CameraScroll.scrollSpeed);
    // A release keeps the flags as they were.
    MouseCommand(MouseRelease, MouseLeft, 0, 0);
    EXPECT_TRUE(CameraScroll.edgeLeft);
    // Only motion away from the edge clears the flag; the release at the same point did not.
    MouseCommand(MouseMotion, MouseLeft, 0, 0);
    EXPECT_FALSE(CameraScroll.edgeLeft);
}
