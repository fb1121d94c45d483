#include <gtest/gtest.h>

#include "app/Commands.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "haunting/Placement.h"
#include "sprites/PlacementPreview.h"
#include "ui/Hud.h"
#include "ui/ItemBar.h"
#include "ui/Messages.h"
#include "world/Doors.h"
#include "world/TilePlacement.h"

// A screen switch forgets every half-finished pointer gesture of the
// screen it leaves: nothing hangs under the pointer, nothing stays lit,
// no page is left scrolled.
TEST(ScreenMode, SwitchingForgetsThePointersGestures) {
    PlacementPreview = std::make_unique<Sprite>();
    HighlightedCells = {12, 13};
    Pointer.pageScroll = 42.0;
    FirstItemKey = 3;
    HoveredTrait = 2;
    DoorHoverKind = 1;

    SetScreenMode(ModeScareTrap);
    EXPECT_EQ(ScreenMode, ModeScareTrap);
    EXPECT_EQ(PlacementPreview, nullptr);
    EXPECT_TRUE(HighlightedCells.empty());
    EXPECT_EQ(Pointer.pageScroll, 0.0);
    EXPECT_EQ(FirstItemKey, 0);
    EXPECT_EQ(HoveredTrait, -1);
    EXPECT_EQ(DoorHoverKind, HoverNothing);
    SetScreenMode(ModeGhost);
}

// The game's last word does not outlive the game: going back to the menu
// clears it, switching tools within the game does not.
TEST(ScreenMode, TheMenuClearsTheLastGamesMessage) {
    ShowMessageAtTop("A zombie is scaring away your visitors!", 900000);
    SetScreenMode(ModeTile);
    ASSERT_NE(CurrentMessage(), nullptr);
    SetScreenMode(ModeMainMenu);
    EXPECT_EQ(CurrentMessage(), nullptr);
    SetScreenMode(ModeGhost);
}
