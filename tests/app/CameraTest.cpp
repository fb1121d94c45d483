#include <gtest/gtest.h>

#include <vector>

#include "app/Camera.h"
#include "app/Commands.h"
#include "app/KeyCodes.h"
#include "app/LoopState.h"
#include "app/View.h"

namespace {
// The camera that puts cell (column, row) at the view's centre.
void LookAtCell(int column, int row) {
    CameraX = -10.0 * (column - row);
    CameraY = -5.034013605442177 * (column + row);
}

// The grid position MoveCamera judges by: roughly the negated column and
// row of the cell at the view's centre.
int NegatedColumn() { return int((-2.0 * CameraX - 4.0 * CameraY - 20.0) / -40.12); }
}  // namespace

TEST(Camera, StepsThatLeaveTheGridAreDroppedWhole) {
    // In the middle of the grid every step is taken.
    LookAtCell(64, 64);
    double x = CameraX, y = CameraY;
    MoveCamera(-3, 2);
    EXPECT_DOUBLE_EQ(CameraX, x - 3);
    EXPECT_DOUBLE_EQ(CameraY, y + 2);

    // Scrolling up past cell (0, 0): steps are taken while the centre is
    // still over the grid, then dropped whole, not shortened.
    LookAtCell(0, 0);
    int taken = 0;
    for (int n = 0; n < 10; ++n) {
        y = CameraY;
        MoveCamera(0, 3);
        if (CameraY == y + 3)
            ++taken;
        else
            EXPECT_DOUBLE_EQ(CameraY, y) << "a dropped step leaves the camera where it was";
    }
    EXPECT_GE(taken, 1);
    EXPECT_LE(taken, 3) << "no more than about a cell beyond the first row";
    EXPECT_EQ(NegatedColumn(), 1);
    MoveCamera(0, -3);  // back toward the grid is always open
    EXPECT_EQ(NegatedColumn(), 0);

    // At the far corner, once the view has gone as far down as it may, a
    // diagonal scroll moves along the side that is still open only.
    LookAtCell(124, 124);
    for (int n = 0; n < 20; ++n) MoveCamera(0, -2);
    ASSERT_LT(NegatedColumn(), -123);
    x = CameraX;
    y = CameraY;
    MoveCamera(2, -2);
    EXPECT_DOUBLE_EQ(CameraX, x + 2);
    EXPECT_DOUBLE_EQ(CameraY, y);
}

TEST(Camera, SpeedKeysStepThroughTheReachableSpeeds) {
    GameSpeed = 0;
    std::vector<int> up;
    for (int i = 0; i < 4; ++i) {
        SpeedUp();
        up.push_back(GameSpeed);
    }
    EXPECT_EQ(up, (std::vector<int>{2, 4, 8, 8}));
    std::vector<int> down;
    for (int i = 0; i < 8; ++i) {
        SlowDown();
        down.push_back(GameSpeed);
    }
    EXPECT_EQ(down, (std::vector<int>{4, 2, 0, -1, -2, -3, -3, -3}));
    // Odd values (from a save or a developer) step by one.
    GameSpeed = 5;
    SpeedUp();
    EXPECT_EQ(GameSpeed, 6);
    GameSpeed = 3;
    SlowDown();
    EXPECT_EQ(GameSpeed, 2);
    SlowMotionCountdown = -2;
    SpeedUp();
    EXPECT_EQ(SlowMotionCountdown, 0);
    GameSpeed = 0;
}

TEST(Camera, EdgeFlagsWithinFivePercentOfASide) {
    ApplyViewExtents(800, 600);  // 100 x 75
    struct Case {
        double x, y;
        bool left, right, bottom, top;
    };
    const Case cases[] = {
        {0, 0, false, false, false, false},  {-96, 0, true, false, false, false}, {95.5, 0, false, true, false, false},
        {95, 0, false, false, false, false}, {0, -72, false, false, true, false}, {-99, 74, true, false, false, true},
    };
    for (const Case& c : cases) {
        UpdateEdgeFlags(c.x, c.y);
        EXPECT_EQ(CameraScroll.edgeLeft, c.left) << c.x << "," << c.y;
        EXPECT_EQ(CameraScroll.edgeRight, c.right) << c.x << "," << c.y;
        EXPECT_EQ(CameraScroll.edgeBottom, c.bottom) << c.x << "," << c.y;
        EXPECT_EQ(CameraScroll.edgeTop, c.top) << c.x << "," << c.y;
    }
}

TEST(Camera, RightDragMovesTheCameraAndHoldingItStopsEdgeScrolling) {
    CameraScroll = CameraScrollState{};
    ScreenMode = ModeGhost;
    ApplyViewExtents(800, 600);
    CameraZoom = 1.0;
    LookAtCell(64, 64);
    double x = CameraX, y = CameraY;
    MouseCommand(MousePress, MouseRight, -99, 0);  // at the left edge, but the right button is down
    MouseCommand(MouseDrag, MouseRight, -89, 5);
    EXPECT_DOUBLE_EQ(CameraX, x + 10);
    EXPECT_DOUBLE_EQ(CameraY, y + 5);
    EXPECT_FALSE(CameraScroll.edgeLeft);
    ScrollCameraForTick();  // edge scrolling is suspended while the button is held
    EXPECT_DOUBLE_EQ(CameraX, x + 10);
    MouseCommand(MouseRelease, MouseRight, -89, 5);
    EXPECT_FALSE(CameraScroll.rightHeld);
    ScreenMode = ModeIntroVideo;
}

TEST(Camera, KeysSwitchModesPauseAndOpenTheHelpPage) {
    FramePrepared = true;
    ScreenMode = ModeGhost;
    KeyCommand(KeyReleased, '4');
    EXPECT_EQ(ScreenMode, ModeTile);
    KeyCommand(KeyReleased, '0');  // Sprite mode only with Debug
    EXPECT_EQ(ScreenMode, ModeTile);
    KeyCommand(KeyReleased, Keys::F1);
    EXPECT_EQ(ScreenMode, ModeHelp);
    KeyCommand(KeyReleased, Keys::Tab);  // only returns from the help page
    EXPECT_EQ(ScreenMode, ModeTile);
    EXPECT_FALSE(Paused);
    KeyCommand(KeyReleased, Keys::Tab);
    EXPECT_TRUE(Paused);
    KeyCommand(KeyReleased, Keys::Tab);
    EXPECT_FALSE(Paused);
    // Any key on the intro movie leads to the main menu.
    ScreenMode = ModeIntroVideo;
    KeyCommand(KeyPressed, 'x');
    EXPECT_EQ(ScreenMode, ModeMainMenu);
    ScreenMode = ModeIntroVideo;
    FramePrepared = false;
}
