/*
 * Exercises the in-game display from both sides: the draw list made by BuildHud shows what the
 * player sees, and clicks sent through InterfaceClick show what the bars and buttons do. Clicks
 * are aimed at rectangles of a HudLayout, so the layout has to be taken after the window size is
 * set. Globals such as ScreenMode, FirstItemKey, TutorialStep and DragStart carry the state
 * between calls; the tests set them directly and read them back. InterfaceClick returns true when
 * the display has used the click up and false when it has not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "app/Commands.h"
#include "ui/HudLayout.h"
#include "ui/Interface.h"
#include "world/Reachability.h"

namespace {

using HudTest = UiTest;

// A left release at the middle of a rectangle.
bool ReleaseOn(const UiRect& r, int button = MouseLeft) {
    return InterfaceClick(MouseRelease, button, r.CentreX(), r.CentreY());
}

// Lists the keys of the page that starts at the current FirstItemKey, so a call after paging shows
// where the page has moved. A capacity larger than the catalogue, such as 100, gives all entries
// from there on.
std::vector<int> PageKeys(int mode, int capacity) {
    std::vector<int> keys;
    for (const ItemEntry& e : ItemPage(mode, capacity)) keys.push_back(e.key);
    return keys;
}

}  // namespace

TEST_F(HudTest, LayoutScalesWithTheWindow) {
    // The bar is P square slots of side S, centred: 11 x 16.8 = 184.8 of the 200 units of width,
    // which leaves a margin of 7.6 at each side. The two end slots are the arrows, so 9 of the 11
    // hold items.
    const HudLayout l = ComputeHudLayout(100.0, 75.0);  // 800 x 600
    EXPECT_DOUBLE_EQ(l.S, 16.8);
    EXPECT_EQ(l.P, 11);
    EXPECT_EQ(l.ItemSlots(), 9);
    EXPECT_NEAR(l.m, 7.6, 1e-9);
    EXPECT_NEAR(l.Slot(0).left, -92.4, 1e-9);
    EXPECT_NEAR(l.Slot(10).right, 92.4, 1e-9);
    EXPECT_NEAR(l.ModeButton(0).bottom, -75.0 + 24.0 - 3.0 + 9.0, 1e-9);

    // Every window keeps the bar and the mode buttons inside the screen.
    const int sizes[][2] = {{800, 600}, {1280, 720}, {1920, 1080}, {600, 800}, {640, 480}};
    // Wide and tall windows are both tried, since the extents change with the shape of the window;
    // the 1e-9 only forgives rounding.
    for (const auto& size : sizes) {
        const ViewExtents e = ComputeViewExtents(size[0], size[1]);
        const HudLayout h = ComputeHudLayout(e.halfWidth, e.halfHeight);
        EXPECT_GE(h.ItemSlots(), 3) << size[0] << "x" << size[1];
        EXPECT_GE(h.Slot(0).left, -e.halfWidth - 1e-9) << size[0];
        EXPECT_LE(h.Slot(h.P - 1).right, e.halfWidth + 1e-9) << size[0];
        EXPECT_LE(h.ModeButton(5).top, e.halfHeight) << size[0];
    }
}

TEST_F(HudTest, CountersShowTheNumbersInTheirColours) {
    const Rgba red{1.0f, 0.42f, 0.71f, 1.0f}, yellow{1.0f, 0.84f, 0.25f, 1.0f}, white{1, 1, 1, 1};
    struct Case {
        double energy;
        Rgba colour;
    };
    // The cases sit on the edges of the bands: 100 is already yellow and 250 already white, so
    // both limits belong to the calmer colour.
    for (const Case& c : {Case{99.9, red}, Case{100.0, yellow}, Case{249.0, yellow}, Case{250.0, white}}) {
        Energy = c.energy;
        EXPECT_EQ(CounterColour(0), c.colour) << c.energy;
    }
    // The text drops the fraction instead of rounding, so 99.9 reads 99 and agrees with its red
    // colour; rounded, it would show 100.
    Energy = 99.9;
    EXPECT_EQ(CounterText(0), "99");

    // Awareness is coloured by its ratio to PropValue, not by its size: with 100 to absorb, 100 is
    // still white, 150 is yellow and 200.5 is red.
    GameWorld.PropValue = 100.0;
    for (const auto& [awareness, colour] : {std::pair{100.0, white}, {150.0, yellow}, {200.5, red}}) {
        Awareness = awareness;
        EXPECT_EQ(CounterColour(1), colour) << awareness;
    }
    EXPECT_EQ(CounterText(1), "200/100");

    CurrentTraps = 2;
    NextTraps = NoNextLevel;
    EXPECT_EQ(CounterText(2), "2/999999");
}

TEST_F(HudTest, TheLessonRevealsTheDisplayStepByStep) {
    struct Case {
        int step;
        bool energy, awareness, traps, tiles, modeBar;
    };
    // Step 0 shows the whole display. During the lesson the counters appear one by one and stay,
    // but the mode bar comes and goes: it is there at step 10, gone at 12 and back at 17.
    const Case cases[] = {
        {0, true, true, true, true, true},      {3, false, false, false, false, false},
        {8, true, false, false, false, false},  {10, true, false, true, false, true},
        {12, true, false, true, false, false},  {16, true, false, true, true, false},
        {17, true, false, true, true, true},    {20, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        TutorialStep = c.step;
        EXPECT_EQ(CounterVisible(0), c.energy) << c.step;
        EXPECT_EQ(CounterVisible(1), c.awareness) << c.step;
        EXPECT_EQ(CounterVisible(2), c.traps) << c.step;
        EXPECT_EQ(CounterVisible(3), c.tiles) << c.step;
        EXPECT_EQ(ModeBarVisible(), c.modeBar) << c.step;
    }
    // A hidden mode bar is neither drawn nor answers.
    TutorialStep = 3;
    UiDrawList list;
    BuildHud(list);
    EXPECT_EQ(list.Find("GhostButton.png"), nullptr);
    // The layout still gives the hidden button a rectangle, so the click lands where the button
    // would be and has to be refused there.
    EXPECT_FALSE(ReleaseOn(CurrentHudLayout().ModeButton(3)));
    EXPECT_EQ(ScreenMode, ModeGhost);
}

TEST_F(HudTest, ModeBarSwitchesModesAndSlotFiveNeedsDebug) {
    const HudLayout l = CurrentHudLayout();
    EXPECT_TRUE(ReleaseOn(l.ModeButton(3)));
    EXPECT_EQ(ScreenMode, ModeTile);
    EXPECT_TRUE(ReleaseOn(l.ModeButton(4)));
    EXPECT_EQ(ScreenMode, ModeDoor);

    EXPECT_FALSE(ReleaseOn(l.ModeButton(5)));
    EXPECT_EQ(ScreenMode, ModeDoor);
    UiDrawList list;
    BuildHud(list);
    EXPECT_EQ(list.Find("SpriteButton.png"), nullptr);

    // Only Debug changes between the two halves of the test, so the same rectangle goes from dead
    // to working and the button's picture appears in the list.
    Debug = true;
    EXPECT_TRUE(ReleaseOn(l.ModeButton(5)));
    EXPECT_EQ(ScreenMode, ModeSprite);
    list.Clear();
    BuildHud(list);
    ASSERT_NE(list.Find("SpriteButton.png"), nullptr);

    // Presses and right releases on the bar are not mode switches.
    EXPECT_FALSE(InterfaceClick(MousePress, MouseLeft, l.ModeButton(0).CentreX(), l.ModeButton(0).CentreY()));
    // The result is left unchecked here; what counts is that the mode stays ModeSprite.
    ReleaseOn(l.ModeButton(0), MouseRight);
    EXPECT_EQ(ScreenMode, ModeSprite);
    // In the main menu the bar's corner is only menu.
    ScreenMode = ModeMainMenu;
    ReleaseOn(l.ModeButton(0));
    EXPECT_EQ(ScreenMode, ModeMainMenu);
}

TEST_F(HudTest, TilePagesGoForwardAndBackAndWrap) {
    // Needing no level makes all ten tiles available, so the pages depend on nothing but the
    // capacity of 4.
    for (auto& entry : Catalogue.TileTypes) entry.second->RepRequired = 0;
    const std::vector<int> all = PageKeys(ModeTile, 100);
    ASSERT_EQ(all.size(), 10u);

    EXPECT_EQ(PageKeys(ModeTile, 4), (std::vector<int>{0, 1, 2, 3}));
    ItemPageForward(ModeTile, 4);
    EXPECT_EQ(PageKeys(ModeTile, 4), (std::vector<int>{4, 5, 6, 7}));
    ItemPageForward(ModeTile, 4);
    EXPECT_EQ(PageKeys(ModeTile, 4), (std::vector<int>{8, 9}));
    ItemPageBack(ModeTile, 4);
    EXPECT_EQ(PageKeys(ModeTile, 4), (std::vector<int>{4, 5, 6, 7}));
    ItemPageBack(ModeTile, 4);
    EXPECT_EQ(PageKeys(ModeTile, 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(FirstItemKey, 0);
    // Back from the first page wraps to the last entries; forward from the
    // last page starts over.
    ItemPageBack(ModeTile, 4);
    // The wrapped page holds three entries although four would fit, unlike the prop page, which
    // wraps to a full one.
    EXPECT_EQ(PageKeys(ModeTile, 4), (std::vector<int>{7, 8, 9}));
    ItemPageForward(ModeTile, 4);
    EXPECT_EQ(PageKeys(ModeTile, 4), (std::vector<int>{0, 1, 2, 3}));

    // Levels hide what the house has not earned: the page that follows
    // the last offered tile may be empty, and forward from it starts over.
    for (auto& entry : Catalogue.TileTypes) entry.second->RepRequired = entry.first >= 5 ? 3 : 0;
    // Keys 0 to 4 remain on offer, so the pages run 0 to 3, then 4 alone, then an empty one, and
    // the next step forward returns to key 0.
    EXPECT_EQ(PageKeys(ModeTile, 4), (std::vector<int>{0, 1, 2, 3}));
    ItemPageForward(ModeTile, 4);
    EXPECT_EQ(PageKeys(ModeTile, 4), (std::vector<int>{4}));
    ItemPageForward(ModeTile, 4);
    EXPECT_TRUE(PageKeys(ModeTile, 4).empty());
    ItemPageForward(ModeTile, 4);
    EXPECT_EQ(FirstItemKey, 0);
}

TEST_F(HudTest, ThePropPageBeforeRepeatsOneEntry) {
    for (auto& entry : Catalogue.SpriteTypes) entry.second->RepRequired = 0;
    const std::vector<int> props = PageKeys(ModeProp, 100);
    ASSERT_GE(props.size(), 9u);
    EXPECT_EQ(std::count(props.begin(), props.end(), 201), 1) << "trees are props too";
    ItemPageForward(ModeProp, 4);
    // Forward moves by the full capacity, from entry 0 to entry 4, but back moves by one less: 4 -
    // 3 = 1. The page then shows entries 1 to 4, and entry 4 is the one seen twice.
    EXPECT_EQ(PageKeys(ModeProp, 4).front(), props[4]);
    ItemPageBack(ModeProp, 4);
    EXPECT_EQ(PageKeys(ModeProp, 4).front(), props[1]);
    // Puts the page at the start again, so that the next step back has to wrap; it lands on the
    // last four props.
    FirstItemKey = 0;
    ItemPageBack(ModeProp, 4);
    EXPECT_EQ(PageKeys(ModeProp, 4), std::vector<int>(props.end() - 4, props.end()));
}

TEST_F(HudTest, ArrowsAndSlotsOfTheItemBar) {
    for (auto& entry : Catalogue.TileTypes) entry.second->RepRequired = 0;
    ScreenMode = ModeTile;
    Window(600, 800);  // four item slots
    const HudLayout l = CurrentHudLayout();
    ASSERT_EQ(l.ItemSlots(), 4);
    ShowMessageAtTop("Pick a floor", 2147483647.0);
    // Stands for a drag in progress; turning the page must cancel it, which shows as -1 below.
    DragStart = 5;

    EXPECT_TRUE(ReleaseOn(l.Slot(l.P - 1)));
    EXPECT_EQ(FirstItemKey, 4);
    EXPECT_EQ(DragStart, -1);
    ASSERT_NE(CurrentMessage(), nullptr);
    EXPECT_EQ(CurrentMessage()->text, "") << "the long-lived message is blanked";

    EXPECT_TRUE(ReleaseOn(l.Slot(2)));
    // The page now starts at key 4. Slot 0 is the back arrow, so slot 2 is the second item, key 5.
    EXPECT_EQ(SelectedTile, 5);
    // Item slots are counted from 0 without the arrow, so bar slot 2 answers 1. A press answers -1
    // because tiles are chosen on release.
    EXPECT_EQ(ItemSlotAt(MouseRelease, l.Slot(2).CentreX(), l.Slot(2).CentreY()), 1);
    EXPECT_EQ(ItemSlotAt(MousePress, l.Slot(2).CentreX(), l.Slot(2).CentreY()), -1);

    // The chosen tile is drawn highlighted, the others half see-through.
    UiDrawList list;
    BuildHud(list);
    int highlighted = 0, faded = 0;
    for (const UiItem& item : list.items) {
        // Tile quads carry no file name, which keeps icons loaded from pictures out of the count.
        // Of the four tiles shown, 4 to 7, number 5 is the chosen one.
        if (item.kind != UiKind::Quad || !item.file.empty()) continue;
        highlighted += item.shade == UiShade::Highlight;
        faded += item.shade == UiShade::HalfAlpha;
    }
    EXPECT_EQ(highlighted, 1);
    EXPECT_EQ(faded, 3);

    EXPECT_TRUE(ReleaseOn(l.Slot(0)));
    EXPECT_EQ(FirstItemKey, 0);

    // The bar swallows releases on its empty slots too; above it the world
    // gets them.
    ReleaseOn(l.Slot(l.P - 1));
    // Two steps forward from key 0 reach key 8, where only tiles 8 and 9 are left, so bar slots 3
    // and 4 are empty.
    ReleaseOn(l.Slot(l.P - 1));
    ASSERT_EQ(PageKeys(ModeTile, 4), (std::vector<int>{8, 9}));
    EXPECT_TRUE(ReleaseOn(l.Slot(4)));
    EXPECT_EQ(SelectedTile, 5);
    EXPECT_FALSE(InterfaceClick(MouseRelease, MouseLeft, 0.0, 0.0));
}

TEST_F(HudTest, ScareTrapsAnswerOneForTheLessonAndExplainOnRightClick) {
    ScreenMode = ModeScareTrap;
    const HudLayout l = CurrentHudLayout();
    int explained = -1;
    // The lambda captures nothing, so it reaches the local variable through a static pointer,
    // which needs no capture.
    static int* seen;
    seen = &explained;
    GuideExplainSpriteType = [](int index) { *seen = index; };
    const std::vector<int> traps = PageKeys(ModeScareTrap, l.ItemSlots());
    ASSERT_GE(traps.size(), 1u);
    // The first trap answers 1 here, although the first item of a page would count as 0 among the
    // tiles.
    EXPECT_EQ(ItemSlotAt(MouseMotion, l.Slot(1).CentreX(), l.Slot(1).CentreY()), 1);
    EXPECT_EQ(ItemSlotAt(MouseMotion, l.Slot(l.P - 2).CentreX(), l.Slot(l.P - 2).CentreY()), -1);

    // A right release only explains the trap; choosing it takes the left release that follows.
    EXPECT_TRUE(ReleaseOn(l.Slot(1), MouseRight));
    EXPECT_EQ(explained, traps[0]);
    EXPECT_TRUE(ReleaseOn(l.Slot(1)));
    EXPECT_EQ(SelectedSpriteType, traps[0]);
}

TEST_F(HudTest, HoveringATraitShowsItsReach) {
    const HudLayout l = CurrentHudLayout();
    InterfaceClick(MouseMotion, MouseLeft, l.Slot(1).CentreX(), l.Slot(1).CentreY());
    EXPECT_EQ(HoveredTrait, 0);
    InterfaceClick(MouseMotion, MouseLeft, 0.0, 0.0);
    EXPECT_EQ(HoveredTrait, -1);
    // Stale cells are planted by hand; with no trait hovered, the update has to empty them.
    HighlightedCells = {1, 2, 3};
    UpdateTraitRange();
    EXPECT_TRUE(HighlightedCells.empty());
}

TEST_F(HudTest, ReloadBarsFillAsTheTraitReloads) {
    // The trait was used at 1000 and needs 100 to reload, so at 1025 it is 25 / 100 done and its
    // bar covers a quarter of the slot's width.
    Catalogue.PlayerTraits[0].Reload = 100;
    Catalogue.PlayerTraits[0].LastUse = 1000;
    SimClock = 1025;
    UiDrawList list;
    BuildHud(list);
    const HudLayout l = CurrentHudLayout();
    const Rgba reload{0.8f, 0.514f, 0.502f, 1.0f};
    const UiItem* bar = nullptr;
    // Keeps the first match, because other traits may have a bar in the same colour later in the
    // list.
    for (const UiItem& item : list.items)
        if (item.shade == UiShade::Colour && item.colour == reload) bar = bar ? bar : &item;
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(list.Bounds(*bar).left, l.Slot(1).left, 1e-4);
    EXPECT_NEAR(list.Bounds(*bar).Width(), 0.25 * l.S, 1e-4);
}

TEST_F(HudTest, AReleaseEndingALongDragBelongsToTheWorld) {
    ScreenMode = ModeTile;
    const HudLayout l = CurrentHudLayout();
    // A cell index is one coordinate times 128 plus the other, and the drag's length is the sum of
    // both differences: 5 + 6 = 11 here, 4 + 5 = 9 further down. The two lengths lie on either
    // side of the limit.
    DragStart = 10 * 128 + 10;
    DragEnd = 15 * 128 + 16;  // 11 cells away
    EXPECT_FALSE(ReleaseOn(l.Slot(1)));
    // The slot was not used: the selected tile is the same as before the release.
    EXPECT_EQ(SelectedTile, 1);
    DragEnd = 14 * 128 + 15;  // 9 cells away: a click on the bar
    EXPECT_TRUE(ReleaseOn(l.Slot(1)));
}

TEST_F(HudTest, ALostGameIgnoresClicksThenReturnsToTheMenu) {
    GameLost = true;
    ScreenTicks = 0;
    const HudLayout l = CurrentHudLayout();
    // For the first 90 ticks clicks are used up without effect, so a player still clicking when
    // the game is lost does not leave the screen by accident. Tick 89 is the last one covered.
    for (int tick : {0, 45, 89}) {
        ScreenTicks = tick;
        EXPECT_TRUE(ReleaseOn(l.ModeButton(3))) << tick;
        EXPECT_TRUE(ReleaseOn(l.OptionsButton())) << tick;
    }
    EXPECT_EQ(ScreenMode, ModeGhost);
    EXPECT_EQ(MenuPanel, PanelRoot);
    EXPECT_TRUE(GameLost);

    ScreenTicks = 90;
    // Once the wait is over, moving the pointer still changes nothing; it takes a release to clear
    // GameLost and open the menu.
    EXPECT_FALSE(InterfaceClick(MouseMotion, MouseLeft, 0.0, 0.0));
    EXPECT_TRUE(GameLost);
    EXPECT_TRUE(InterfaceClick(MouseRelease, MouseLeft, 0.0, 0.0));
    EXPECT_FALSE(GameLost);
    EXPECT_EQ(ScreenMode, ModeMainMenu);
}

TEST_F(HudTest, OptionsButtonOpensAndClosesTheOverlay) {
    const HudLayout l = CurrentHudLayout();
    // A high count makes the restart visible: opening the overlay sets ScreenTicks back to 1.
    ScreenTicks = 500;
    EXPECT_TRUE(ReleaseOn(l.OptionsButton()));
    EXPECT_EQ(MenuPanel, PanelOptions);
    EXPECT_EQ(ScreenTicks, 1);
    EXPECT_TRUE(ReleaseOn(l.OptionsButton()));
    EXPECT_EQ(MenuPanel, PanelRoot);
}

TEST_F(HudTest, MoveAndDeleteButtonsOverTheSelectedProp) {
    ScreenMode = ModeProp;
    // Brings PropValue up to date before it is read, so that the value kept is that of the house
    // without the new prop.
    UpdateReachability();
    const double emptyHouse = GameWorld.PropValue;
    // A spot inside the house, where furniture counts for what it can hide.
    int inside = -1;
    // Testing inside < 0 first keeps the first cell that fits and spares PropFits the remaining
    // cells.
    for (int cell : GameWorld.HouseCells)
        if (inside < 0 && PropFits(cell, FindSpriteType(101))) inside = cell;
    ASSERT_GE(inside, 0);
    Sprite* prop = PlaceProp(inside, FindSpriteType(101));
    ASSERT_NE(prop, nullptr);
    UpdateReachability();
    ASSERT_GT(GameWorld.PropValue, emptyHouse);
    // The rectangle is filled in by hand as left, bottom, right and top, since nothing is drawn in
    // this test that could set it.
    prop->screenRect[0] = 10.0;
    prop->screenRect[1] = -20.0;
    prop->screenRect[2] = 30.0;
    prop->screenRect[3] = 40.0;
    SelectedProp = prop;
    CameraX = 5.0;
    UiRect move, remove;
    ASSERT_TRUE(SelectedObjectButtons(move, remove));
    // The buttons follow the camera: left is 10 + 5 = 15 and right is 30 + 5 = 35. Move starts at
    // the prop's left edge and delete ends at its right edge, both 4 units wide at the top.
    EXPECT_DOUBLE_EQ(move.left, 15.0);
    EXPECT_DOUBLE_EQ(remove.right, 35.0);
    EXPECT_DOUBLE_EQ(move.top, 40.0);
    EXPECT_DOUBLE_EQ(move.Width(), 4.0);

    EXPECT_TRUE(ReleaseOn(move, MouseRight));
    EXPECT_TRUE(CarryingProp);
    // Copied before the deletion, so that the check afterwards looks the prop up by its id and
    // does not touch the old pointer.
    const int id = prop->id;
    EXPECT_TRUE(ReleaseOn(remove));
    EXPECT_EQ(AllSprites.count(id), 0u);
    EXPECT_EQ(SelectedProp, nullptr);
    // What the house can absorb falls back at once.
    EXPECT_DOUBLE_EQ(GameWorld.PropValue, emptyHouse);
}
