// What building shows under the pointer before a click, drawn by the game
// itself over its real pictures: the cell cursor, the dragged rectangle in
// the colour of its verdict with its text, the wall face a door would go
// into, a footprint tinted by the placement rules, a trap room's reason.
// Each scene is saved under <build>/draw-shots as the player would see it.
#include "WorldScene.h"
#include "app/Commands.h"
#include "haunting/EconomyState.h"
#include "haunting/Placement.h"
#include "haunting/Traps.h"
#include "sprites/SpriteLife.h"
#include "tutorial/Guide.h"
#include "ui/HintLine.h"
#include "ui/HudLayout.h"
#include "ui/ItemTooltips.h"
#include "ui/Messages.h"
#include "ui/Phrases.h"
#include "world/BuildCues.h"
#include "world/Props.h"
#include "world/Rooms.h"

using scene::CellIndex;
using scene::Frame;
using scene::Render;
using scene::Save;

namespace {

constexpr int ClockType = 102;  // "1X1LW": stands with its back to a wall
constexpr int TrapType = 301;

bool Near(const std::array<int, 4>& px, const Rgba& c, int slack = 70) {
    return std::abs(px[0] - int(c.r * 255)) + std::abs(px[1] - int(c.g * 255)) + std::abs(px[2] - int(c.b * 255)) <
           slack;
}

// Pixels of the colour in a square of pixels around a world point.
int ColourAround(const Frame& f, WorldPoint p, const Rgba& c, int radius = 4) {
    const scene::Pixel at = scene::PixelOf(p.x, p.y);
    int n = 0;
    for (int y = at.y - radius; y <= at.y + radius; ++y)
        for (int x = at.x - radius; x <= at.x + radius; ++x)
            if (x >= 0 && y >= 0 && x < f.width && y < f.height && Near(f.At({x, y}), c)) ++n;
    return n;
}

// The world point of a grid corner (cell centres at whole numbers).
WorldPoint GridCorner(double col, double row) { return {10.0 * (col - row), CellStepY * (col + row)}; }

// A zoomed pointer point as the commands hand it on, for a world point.
void PointerAt(WorldPoint p) {
    Pointer.worldX = p.x;
    Pointer.worldY = p.y;
    Pointer.interfaceX = (p.x + CameraX) / CameraZoom;
    Pointer.interfaceY = (p.y + CameraY) / CameraZoom;
}
double Zx(WorldPoint p) { return p.x + CameraX; }
double Zy(WorldPoint p) { return p.y + CameraY; }

void Drag(int col0, int row0, int col1, int row1) {
    const WorldPoint a = CellCentre(col0, row0), b = CellCentre(col1, row1);
    PlaceTiles(TilePress, Zx(a), Zy(a));
    PlaceTiles(TileDrag, Zx(b), Zy(b));
}

class BuildCues : public WorldScene {
protected:
    void SetUp() override {
        WorldScene::SetUp();
        if (IsSkipped()) return;
        Energy = 5000;
        ClearMessages();
        scene::LookAt(CellCentre(66, 16), 1.0);
    }
    void TearDown() override {
        ChoosePlacement(-1);
        HoverCell = -1;
        DoorHoverKind = HoverNothing;
        WorldScene::TearDown();
    }
};

TEST_F(BuildCues, ADragShowsItsPriceOrItsRefusalInTheRectangle) {
    ScreenMode = ModeTile;
    SelectedTile = 4;
    // Beside the starting house (columns 61-67): the release would lay it.
    Drag(68, 11, 72, 14);
    const Frame valid = Render();
    Save(valid, "drag_valid");
    EXPECT_EQ(CurrentBuildCueLabel().text, TileDragLabel(DragStart, DragEnd, TileAccepted));
    EXPECT_EQ(CurrentBuildCueLabel().text.rfind("5 by 4 room: ", 0), 0u) << CurrentBuildCueLabel().text;
    // The rectangle's far edge, drawn in the colour of a floor that fits.
    EXPECT_GT(ColourAround(valid, GridCorner(72.5, 12.5), CueFits), 3);
    EXPECT_EQ(ColourAround(valid, GridCorner(72.5, 12.5), CueRefused), 0);
    PlaceTiles(TileRelease, Zx(CellCentre(72, 14)), Zy(CellCentre(72, 14)));

    // Out in the woods the press is refused, and the drag still shows, red,
    // with the reason the release will give.
    ResetTileDrag();
    scene::LookAt(CellCentre(80, 30), 1.0);
    Drag(78, 28, 82, 31);
    EXPECT_EQ(DragStart, -1) << "the refusal itself is unchanged";
    const Frame invalid = Render();
    Save(invalid, "drag_invalid");
    EXPECT_EQ(CurrentBuildCueLabel().text, TileRefusalText(TileNotNextToHouse));
    EXPECT_GT(ColourAround(invalid, GridCorner(82.5, 29.5), CueRefused), 3);
    // Filled with the warning colour inside, not only outlined.
    const auto inside = invalid.At(scene::PixelOf(CellCentre(80, 29).x, CellCentre(80, 29).y));
    const auto before = Render();
    PlaceTiles(TileRelease, Zx(CellCentre(82, 31)), Zy(CellCentre(82, 31)));
    const Frame after = Render();
    const auto plain = after.At(scene::PixelOf(CellCentre(80, 29).x, CellCentre(80, 29).y));
    EXPECT_GT(inside[0] - plain[0], 25) << "the refused rectangle is tinted red";
    EXPECT_EQ(CurrentBuildCueLabel().text, "") << "the release ends it";

    // Road out to the map's edge: laid, but the outer ring stays bare, and
    // the rectangle says so in the warning colour.
    SelectedTile = 1;
    scene::LookAt(CellCentre(3, 40), 1.0);
    Drag(4, 38, 0, 41);
    const Frame edge = Render();
    Save(edge, "drag_to_the_edge");
    EXPECT_EQ(CurrentBuildCueLabel().text,
              LookupPhrase("GRASS_AND_PATH_ARE_FREE") + " " + LookupPhrase("YOU_CAN'T_PLACE_TILES_HERE"));
    EXPECT_EQ(
        Near(std::array<int, 4>{int(CurrentBuildCueLabel().colour.r * 255), int(CurrentBuildCueLabel().colour.g * 255),
                                int(CurrentBuildCueLabel().colour.b * 255), 255},
             CueWarning, 3),
        true);
    EXPECT_GT(ColourAround(edge, GridCorner(0.5, 39.5), CueWarning), 3) << "the corner kept in column 1";
}

TEST_F(BuildCues, TheCellCursorShowsInEveryBuildingModeOverTheWalls) {
    // A cell at the foot of the house's south-west wall, which the wall's
    // picture covers: the cursor is drawn over the wall.
    const int col = 63, row = 18;
    for (int mode : {ModeTile, ModeDoor, ModeProp, ModeScareTrap, ModeSprite}) {
        ScreenMode = mode;
        HoverCell = CellIndex(col, row);
        DoorHoverKind = HoverNothing;
        const Frame f = Render();
        if (mode == ModeTile) Save(f, "cursor_tile_behind_wall");
        const WorldPoint corner = GridCorner(col - 0.5, row - 0.5);  // the cell's bottom corner, under the wall
        EXPECT_GT(ColourAround(f, corner, CueCursor, 3), 2) << "mode " << mode;
    }
    ScreenMode = ModeGhost;
    const Frame ghost = Render();
    EXPECT_EQ(ColourAround(ghost, GridCorner(col - 0.5, row - 0.5), CueCursor, 3), 0) << "not in Ghost mode";
}

TEST_F(BuildCues, ADoorIsPickedByTheWallFaceUnderThePointer) {
    ScreenMode = ModeDoor;
    SelectDoorType(1);
    // High on the face of the back wall's RowWall at (62, 17): the cell
    // under the pointer is well behind the wall.
    const WorldPoint foot = CellCentre(62, 17);
    const WorldPoint onFace{foot.x + 5.0, foot.y - CellStepY / 2.0 + 14.0};
    const GridPos under = CellAt(onFace.x, onFace.y);
    ASSERT_NE(under.row * GameWorld.Width + under.col, CellIndex(62, 17));
    DoorTool(TileDrag, Zx(onFace), Zy(onFace));
    EXPECT_EQ(HoverCell, CellIndex(62, 17));
    EXPECT_EQ(DoorHoverKind, HoverRowWall);
    // The house's back wall already has its door: the edge says so in red.
    const Frame refused = Render();
    Save(refused, "door_face_one_a_wall");
    EXPECT_EQ(CurrentBuildCueLabel().text, LookupPhrase("YOU_MAY_ONLY_PLACE_ONE_DOOR"));
    const WorldPoint footMiddle = GridCorner(62.0, 16.5);
    EXPECT_GT(ColourAround(refused, footMiddle, CueRefused), 3);
    EXPECT_EQ(DoorTool(TileRelease, Zx(onFace), Zy(onFace)), DoorWallHasDoor);

    // A new room beside the house has walls with no door yet: green.
    PlaceRoom(70, 12, 74, 16, 4);
    UpdateReachability();
    const WorldPoint foot2 = CellCentre(72, 17);
    const WorldPoint onFace2{foot2.x + 5.0, foot2.y - CellStepY / 2.0 + 14.0};
    DoorTool(TileDrag, Zx(onFace2), Zy(onFace2));
    ASSERT_EQ(HoverCell, CellIndex(72, 17));
    scene::LookAt(CellCentre(72, 16), 1.0);
    const Frame fits = Render();
    Save(fits, "door_face_fits");
    EXPECT_EQ(CurrentBuildCueLabel().text, LookupPhrase("DOOR_FITS_HERE"));
    EXPECT_GT(ColourAround(fits, GridCorner(72.0, 16.5), CueFits), 3);
    EXPECT_EQ(DoorTool(TileRelease, Zx(onFace2), Zy(onFace2)), DoorPlaced);
    EXPECT_NE(CellRef(CellIndex(72, 17)).RowDoor, nullptr);
}

TEST_F(BuildCues, AClockOnOpenFloorSaysItNeedsAWall) {
    ScreenMode = ModeProp;
    ChoosePlacement(ClockType);
    ASSERT_NE(FindSpriteType(ClockType), nullptr);
    const WorldPoint open = CellCentre(64, 13);  // the middle of the house
    PointerAt(open);
    PlaceSelected(PointerMotion, open.x, open.y);
    const Frame f = Render();
    Save(f, "clock_needs_wall");
    EXPECT_EQ(CurrentBuildCueLabel().text, LookupPhrase("PROP_NEEDS_WALL_BEHIND"));
    EXPECT_GT(ColourAround(f, GridCorner(64.5, 13.0), CueRefused), 3) << "the footprint is tinted as refused";
    EXPECT_EQ(PlaceSelected(PointerRelease, open.x, open.y), MsgSpaceOccupied) << "the rule is unchanged";
    ASSERT_NE(CurrentMessage(), nullptr);
    EXPECT_EQ(CurrentMessage()->text, LookupPhrase("PROP_NEEDS_WALL_BEHIND")) << "and the refusal says why";
}

TEST_F(BuildCues, ATrapInASixByEightRoomSaysWhyItWillNotWork) {
    // A room of 48 cells beside the house, with a door onto the road.
    PlaceRoom(70, 10, 75, 17, 4);
    UpdateReachability();
    scene::LookAt(CellCentre(73, 14), 1.0);
    ScreenMode = ModeScareTrap;
    ChoosePlacement(TrapType);
    const WorldPoint spot = CellCentre(72, 13);
    PointerAt(spot);
    PlaceSelected(PointerMotion, spot.x, spot.y);
    const std::string why = "This room is 6 by 8: traps need 7 by 7 or 49 cells";
    EXPECT_EQ(TrapRoomProblemText(RoomInfo(CellIndex(72, 13))), why);
    const Frame hover = Render();
    Save(hover, "trap_6x8_room");
    EXPECT_EQ(CurrentBuildCueLabel().text, why);
    EXPECT_GT(ColourAround(hover, GridCorner(72.5, 13.0), CueWarning), 3) << "tinted as a warning";

    // It goes in, and says so at once.
    EXPECT_EQ(PlaceSelected(PointerRelease, spot.x, spot.y), PlacePlaced);
    ASSERT_NE(CurrentMessage(), nullptr);
    EXPECT_EQ(CurrentMessage()->text, why);

    // Out of action later, the pointer resting on it gives the reason.
    ASSERT_EQ(AnimatedProps.size(), 1u);
    RecordEvent(*AnimatedProps.begin()->second, EventDisabled);
    ScreenMode = ModeGhost;
    PointerAt(spot);
    const Frame down = Render();
    Save(down, "trap_out_of_action");
    EXPECT_EQ(CurrentBuildCueLabel().text, LookupPhrase("MESSAGE_TRAP_DOWN") + " " + why);
}

TEST_F(BuildCues, AFloorThatCutsARoomOffSaysSoBeforeAndAfter) {
    ScreenMode = ModeTile;
    SelectedTile = 5;
    // Over the east half of the house: the door in its east wall goes.
    scene::LookAt(CellCentre(66, 13), 1.0);
    Drag(64, 11, 68, 15);
    const Frame before = Render();
    Save(before, "drag_takes_out_a_door");
    EXPECT_NE(CurrentBuildCueLabel().text.find(FormatPhrase("FLOOR_REMOVES_DOORS", 1)), std::string::npos)
        << CurrentBuildCueLabel().text;
    const int valueBefore = GameWorld.HouseValue;
    PlaceTiles(TileRelease, Zx(CellCentre(68, 15)), Zy(CellCentre(68, 15)));
    ASSERT_EQ(LastFloorOutcome.houseValueChange, GameWorld.HouseValue - valueBefore);
    ASSERT_LT(LastFloorOutcome.houseValueChange, 0);
    // The change rises over the floor, in the colour of a loss, and is gone
    // once it has risen.
    const WorldPoint c = CellCentre(68, 15);
    const Frame after = Render();
    Save(after, "house_value_falls");
    const Frame withoutRise = [] {
        const int saved = TickIndex;
        TickIndex += HouseValueRiseTicks;
        const Frame f = Render();
        TickIndex = saved;
        return f;
    }();
    EXPECT_GT(scene::ChangedPixels(after, withoutRise, c.x - 20.0, c.y + 5.0, c.x + 20.0, c.y + 12.0), 30);
    int red = 0;
    for (double dx = -20.0; dx <= 20.0; dx += 1.0) red += ColourAround(after, {c.x + dx, c.y + 8.0}, CueRefused, 1);
    EXPECT_GT(red, 5);
}

TEST_F(BuildCues, RestingOnAnItemShowsItsTooltip) {
    ScreenMode = ModeProp;
    Render();  // the view's size, which the layout is made for
    const HudLayout l = CurrentHudLayout();
    const std::vector<ItemEntry> page = ItemPage(ModeProp, l.ItemSlots());
    ASSERT_GE(page.size(), 2u);
    const UiRect slot = l.Slot(2);  // the second prop
    Pointer.interfaceX = slot.CentreX();
    Pointer.interfaceY = slot.CentreY();
    const Frame first = Render();
    EXPECT_TRUE(CurrentTooltipLines().empty()) << "not before the pointer has rested";
    TickIndex += TooltipRestTicks;
    const Frame rested = Render();
    Save(rested, "tooltip_item_bar");
    const std::vector<std::string> lines = ItemTooltipLines(page[1]);
    EXPECT_EQ(CurrentTooltipLines(), lines);
    EXPECT_EQ(lines.front(), page[1].spriteType->Name);
    // The box stands above the slot, over the hint line, which it leaves
    // whole.
    ASSERT_TRUE(HintLineShown());
    const double floor = HintLine.bounds.top;
    const auto toPixel = [&](double x, double y) {
        return scene::Pixel{int((x / ViewHalfWidth) * (rested.width / 2) + rested.width / 2),
                            int((y / ViewHalfHeight) * (rested.height / 2) + rested.height / 2)};
    };
    int changed = 0;
    const scene::Pixel p0 = toPixel(slot.left, floor + 0.03 * l.W), p1 = toPixel(slot.right, floor + 0.1 * l.W);
    for (int y = p0.y; y <= p1.y; ++y)
        for (int x = p0.x; x <= p1.x; ++x)
            if (scene::Difference(first.At({x, y}), rested.At({x, y})) > 40) ++changed;
    EXPECT_GT(changed, (p1.x - p0.x) * (p1.y - p0.y) / 2);
    int cut = 0;
    const scene::Pixel h0 = toPixel(slot.left, HintLine.bounds.bottom), h1 = toPixel(slot.right, floor);
    for (int y = h0.y; y <= h1.y; ++y)
        for (int x = h0.x; x <= h1.x; ++x)
            if (scene::Difference(first.At({x, y}), rested.At({x, y})) > 40) ++cut;
    EXPECT_LT(cut, 20) << "the box covers the hint line";

    // The mode bar explains its buttons too.
    const UiRect door = l.ModeButton(4);
    Pointer.interfaceX = door.CentreX();
    Pointer.interfaceY = door.CentreY();
    Render();
    TickIndex += TooltipRestTicks;
    Save(Render(), "tooltip_mode_bar");
    EXPECT_EQ(CurrentTooltipLines(), ModeTooltipLines(4));

    // Bob rising over the bars hides the box, and once he has gone the
    // pointer has to rest again before it comes back.
    UiDrawList list;
    GuideVisible = true;
    GuideSlide = 1.0f;
    BuildHudTooltip(list);
    EXPECT_TRUE(CurrentTooltipLines().empty()) << "a tooltip under Bob's box";
    GuideVisible = false;
    GuideSlide = -2.0f;
    BuildHudTooltip(list);
    EXPECT_TRUE(CurrentTooltipLines().empty()) << "back at once after Bob";
    TickIndex += TooltipRestTicks;
    BuildHudTooltip(list);
    EXPECT_EQ(CurrentTooltipLines(), ModeTooltipLines(4));
}

}  // namespace
