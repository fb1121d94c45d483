// The lesson's steps: what each one lets the player do, what moves it on,
// and how it ends.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "LessonFixture.h"
#include "app/KeyCodes.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "data/TileType.h"
#include "haunting/Ghost.h"
#include "haunting/Placement.h"
#include "world/Props.h"
#include "world/Reachability.h"
#include "world/Rooms.h"
#include "world/TilePlacement.h"

namespace {

// The lesson at a step, with Bob out of the way.
void AtStep(int step) {
    // The step is set directly, so nothing that normally comes with reaching it has happened: no
    // speech, visitors or message. With Bob hidden, clicks reach the world and the simulation may
    // run.
    TutorialStep = step;
    GuideVisible = false;
    GuideSlide = -100.0f;
}

Sprite* Teenager(int cell) { return SpawnTutorialPerson(cell, Catalogue.Constants.TutTeenagerA); }

// Trees are left out because they don't count as props in the lesson, and the one-cell size lets a
// test put several side by side. The result is -1 if the catalogue has no such type.
int FirstStaticPropType() {
    for (const auto& [index, type] : Catalogue.SpriteTypes)
        if (type->Prop && !type->Animates && !type->IsTree && type->PlacementType == Place1X1) return index;
    return -1;
}

}  // namespace

TEST_F(Lesson, StartingPutsTheCameraAndGhostInPlaceAndBobSpeaks) {
    MarkTraitIntroduced(int(TraitKind::Police));  // met in an earlier game
    CameraX = 12.0;
    CameraZoom = 1.5;
    Ghost->position = CellCentreOf(At(10, 10));
    StartTutorial();
    EXPECT_EQ(TutorialStep, 1);
    EXPECT_DOUBLE_EQ(CameraX, -567.776442);
    // A little lower than a plain new game, so the end of the path stands
    // clear of the item bar.
    EXPECT_DOUBLE_EQ(CameraY, -370.506811 + 7.8125);
    EXPECT_DOUBLE_EQ(CameraZoom, 1.0);
    EXPECT_EQ(CellIndexAt(Ghost->position), At(64, 13));
    EXPECT_TRUE(GuideVisible);
    EXPECT_EQ(GuideSlide, 0.0f);
    EXPECT_EQ(GuideText.text, LookupPhrase("OPENING_TUTORIAL_TEXT"));
    // The game waits while he speaks.
    EXPECT_FALSE(SimulationRuns());
    // The new house has met nobody yet.
    EXPECT_FALSE(MarkTraitIntroduced(int(TraitKind::Police)));
}

// A lost game leaves the music stopped under the lose jingle; the next
// lesson holds the music still, so it has to bring the calm track back itself.
TEST_F(Lesson, ALessonAfterALostGameBringsTheCalmTrackBack) {
    MusicState = 2;
    PlayLoseMusic();
    BusyTimer = 120.0;
    StartTutorial();
    EXPECT_EQ(MusicState, 1);
    EXPECT_EQ(BusyTimer, 300.0);
    const FadeEntry* in = FindFade("Music1.wav");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->direction, FadeDirection::In);
    ResetSound();
    MusicState = 0;
}

TEST_F(Lesson, ClicksAtTheFirstStepsDoNothingWhileBobIsAway) {
    for (int step : {1, 2, 3}) {
        AtStep(step);
        const WorldPoint before = Ghost->stepTo;
        ClickCell(At(60, 8));
        EXPECT_EQ(TutorialStep, step);
        EXPECT_DOUBLE_EQ(Ghost->stepTo.x, before.x);
        EXPECT_DOUBLE_EQ(Ghost->stepTo.y, before.y);
        EXPECT_EQ(Message(), "");
    }
}

// Between two pages of a speech a click does nothing but print the step's
// number, with nothing after it.
TEST_F(Lesson, ClicksBetweenSpeechPagesPrintTheStep) {
    for (int step : {9, 26}) {
        AtStep(step);
        testing::internal::CaptureStdout();
        ClickCell(At(60, 8));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::to_string(step) + std::to_string(step));
        EXPECT_EQ(TutorialStep, step);
    }
}

// Movement and progress are separate here: every click sends the ghost off, but just the one on
// the end cell raises the step.
TEST_F(Lesson, AtStepFourOnlyAClickOnTheEndMovesTheLessonOn) {
    AtStep(4);
    ClickCell(At(60, 8));
    EXPECT_EQ(TutorialStep, 4);
    EXPECT_EQ(Ghost->stepTo.x, CellCentreOf(At(60, 8)).x);  // the ghost goes there all the same
    EXPECT_EQ(GhostMoveState, GhostMoving);

    ClickCell(TutorialEndCell);
    EXPECT_EQ(TutorialStep, 5);
    EXPECT_EQ(Ghost->stepTo.x, CellCentreOf(TutorialEndCell).x);
    EXPECT_EQ(Message(), LookupPhrase("SELECT_YOUR_SCARE_TYPE_FROM"));
}

TEST_F(Lesson, AtStepFiveTheTraitOnlyWorksFromTheEnd) {
    AtStep(5);
    Sprite* a = Teenager(TutorialSpawnCell);
    Sprite* b = Teenager(TutorialSecondSpawnCell);
    RefreshAllSprites();
    ClickItem(0);  // the ghost still waits at the house
    EXPECT_EQ(TutorialStep, 5);
    EXPECT_FALSE(a->running || b->running);

    PutGhostAt(TutorialEndCell);
    MarkTutorialCell(TutorialEndCell);
    RefreshAllSprites();
    ClickItem(0);
    EXPECT_EQ(TutorialStep, 6);
    EXPECT_EQ(TutorialCountdown, 90);
    EXPECT_TRUE(a->running && b->running);
    EXPECT_TRUE(Ghost->path.empty());

    // A second and a half later Bob has something to say.
    Ticks(90);
    EXPECT_EQ(TutorialStep, 6);
    Ticks(1);
    EXPECT_EQ(TutorialStep, 7);
    EXPECT_TRUE(GuideVisible);
    EXPECT_EQ(GuideText.text, LookupPhrase("SCARED_THE_KIDS"));
}

TEST_F(Lesson, AtStepFiveRunningTeenagersMoveTheLessonOnHoweverTheyWereScared) {
    AtStep(5);
    Teenager(TutorialSpawnCell);
    Teenager(TutorialSecondSpawnCell);
    Ticks(1);
    EXPECT_EQ(TutorialStep, 5);
    for (const auto& entry : People) entry.second->running = true;
    Ticks(1);
    EXPECT_EQ(TutorialStep, 6);
    EXPECT_EQ(TutorialCountdown, 89);  // the countdown of the same tick has begun
}

TEST_F(Lesson, TheChaseShowsTheWayToTheNextTeenagerUntilAllRun) {
    AtStep(7);
    AdvanceTutorial();
    ASSERT_EQ(TutorialStep, 8);
    EXPECT_EQ(People.size(), 3u);
    const std::string order = LookupPhrase("USE_THE_RIGHT_MOUSE_BUTTON");
    EXPECT_EQ(Message(), order + " 0 of 3 found.");
    ScreenMode = ModeProp;  // keeps the world still while we look
    Ticks(1);
    ASSERT_FALSE(Ghost->path.empty());
    const Sprite* first = People.begin()->second;
    EXPECT_EQ(Ghost->path.front().cell, first->tile);
    EXPECT_EQ(RunningCount, 0);

    // Each one found counts on the order; the way leads to the next.
    People.begin()->second->running = true;
    Ticks(1);
    EXPECT_EQ(Message(), order + " 1 of 3 found.");
    EXPECT_EQ(Ghost->path.front().cell, std::next(People.begin())->second->tile);
    std::next(People.begin())->second->running = true;
    Ticks(1);
    EXPECT_EQ(Message(), order + " 2 of 3 found.");

    for (const auto& entry : People) entry.second->running = true;
    Ticks(1);
    EXPECT_EQ(TutorialStep, 9);
    EXPECT_TRUE(Ghost->path.empty());
    EXPECT_EQ(RunningCount, RunningCountUnknown);
    EXPECT_EQ(GuideText.text, LookupPhrase("SEE_YOU_MEAT_BAGS"));
}

TEST_F(Lesson, AtStepThirteenOnlyTheTileButtonSwitchesModes) {
    AtStep(13);
    ScreenMode = ModeGhost;
    const HudLayout l = CurrentHudLayout();
    const UiRect prop = l.ModeButton(2), tile = l.ModeButton(3);
    // Pointing at a button is enough for the message; the click that follows is what the lesson
    // refuses or accepts.
    MouseCommand(MouseMotion, MouseLeft, prop.CentreX(), prop.CentreY());
    EXPECT_EQ(Message(), LookupPhrase("THIS_IS_NO_TILE_MODE"));
    Click(prop.CentreX(), prop.CentreY());
    EXPECT_EQ(ScreenMode, ModeGhost);
    MouseCommand(MouseMotion, MouseLeft, tile.CentreX(), tile.CentreY());
    EXPECT_EQ(Message(), LookupPhrase("THIS_IS_THE_TILE_MODE"));
    Click(tile.CentreX(), tile.CentreY());
    EXPECT_EQ(ScreenMode, ModeTile);
    EXPECT_EQ(TutorialStep, 14);
    EXPECT_EQ(Message(), LookupPhrase("SELECT_A_TILE_FROM_BELOW"));
}

// Rubble raises no walls: a lesson room of it would take no door, and the
// lesson would wait for one for ever. Only a house floor moves it on.
TEST_F(Lesson, AtStepFourteenGrassPathAndRubbleAreRefused) {
    SetScreenMode(ModeTile);
    AtStep(14);
    const int before = SelectedTile;
    // Grass, path, rubble (no house floor) and a click beside the bar.
    for (int k : {0, 1, 2, 50}) {
        ClearMessages();
        ClickItem(k);
        EXPECT_EQ(TutorialStep, 14) << k;
        EXPECT_EQ(Message(), LookupPhrase("NOT_INSIDE_HOUSE")) << k;
        EXPECT_EQ(SelectedTile, before) << k;
    }
    ASSERT_FALSE(IsHouseFloor(2));
    ASSERT_TRUE(IsHouseFloor(3));

    ClickItem(3);
    EXPECT_EQ(TutorialStep, 15);
    EXPECT_NE(SelectedTile, before);
    EXPECT_EQ(Message(), LookupPhrase("BY_CLICKING_AND_DRAGGING"));
}

TEST_F(Lesson, AtStepFifteenADraggedRoomMovesTheLessonOn) {
    SetScreenMode(ModeTile);
    SelectedTile = 4;
    AtStep(15);
    const int houseBefore = int(GameWorld.HouseCells.size());
    // Beside the starting house, where a new room may go.
    const InterfacePoint a = OverCell(At(68, 10)), b = OverCell(At(72, 14));
    // Press and release lie in opposite corners, columns 68 to 72 and rows 10 to 14. Nothing is
    // decided until the release, so the step is still 15 during the drag.
    MouseCommand(MousePress, MouseLeft, a.x, a.y);
    MouseCommand(MouseDrag, MouseLeft, b.x, b.y);
    EXPECT_EQ(TutorialStep, 15);
    MouseCommand(MouseRelease, MouseLeft, b.x, b.y);
    EXPECT_EQ(TutorialStep, 16);
    EXPECT_GT(int(GameWorld.HouseCells.size()), houseBefore);
    // Both ends go back to -1, which means no drag, or the next press could pick up the old
    // rectangle.
    EXPECT_EQ(DragStart, -1);
    EXPECT_EQ(DragEnd, -1);
    EXPECT_EQ(GuideText.text, LookupPhrase("YAY_YOU'VE_MADE_A_ROOM"));
}

TEST_F(Lesson, AtStepTwentyTreesDoNotCountButThreePropsDo) {
    AtStep(20);
    ScreenMode = ModeProp;
    const int tree = *Catalogue.TreeIndexes.begin();
    // Three trees would already reach the number the step asks for if they were counted.
    for (int i = 0; i < 3; ++i) SpawnAtCell(At(50 + i, 30), tree);
    Ticks(2);
    EXPECT_EQ(TutorialStep, 20);

    const int lamp = FirstStaticPropType();
    ASSERT_GE(lamp, 0);
    // Two props on top of the three trees are still too few; the next one is the third that
    // counts.
    for (int i = 0; i < 2; ++i) SpawnAtCell(At(62 + i, 12), lamp);
    Ticks(1);
    EXPECT_EQ(TutorialStep, 20);
    SpawnAtCell(At(64, 12), lamp);
    Ticks(1);
    EXPECT_EQ(TutorialStep, 21);
    EXPECT_EQ(CountOfType(Catalogue.Constants.TutExorcist), 1);
    EXPECT_TRUE(CameraPull);
    EXPECT_EQ(GuideText.text, LookupPhrase("BLAST_IT'S_AN_EXORCIST"));
}

TEST_F(Lesson, TheExorcistWhoGetsAwayComesBackAndHerDeathMovesTheLessonOn) {
    AtStep(24);
    ScreenMode = ModeProp;
    // No exorcist exists yet, which the step treats as her having got away: the tick brings her
    // back in the ghost's cell.
    PutGhostAt(At(62, 12));
    Ticks(1);
    ASSERT_EQ(CountOfType(Catalogue.Constants.TutExorcist), 1);
    Sprite* her = People.begin()->second;
    EXPECT_EQ(CellIndexAt(her->position), At(62, 12));
    EXPECT_EQ(Message(), LookupPhrase("THEY_GOT_AWAY"));

    // The pictures of her fall end just before the idle ones. If idle began at 40, frame 38 would
    // not count yet and 39 would be the last of the fall. The prop mode keeps the simulation from
    // moving the frame meanwhile.
    her->frame = uint32_t(her->type->Frame(SpriteIdle) - 2);
    Ticks(1);
    EXPECT_EQ(TutorialStep, 24);
    her->frame += 1;  // the last picture of her fall
    Ticks(1);
    EXPECT_EQ(TutorialStep, 32);
    EXPECT_EQ(CountOfType(Catalogue.Constants.TutPolice), 1);
    EXPECT_EQ(GuideText.text, LookupPhrase("SHE_DIES_WELL_IT'S_SORT_OF_FUNNY"));
}

TEST_F(Lesson, NobodyDiesOfFrightInTheFirstTwelveSteps) {
    // The list brackets the limit with 12 and 13, and includes 0, no lesson at all, where death is
    // allowed.
    for (int step : {0, 1, 8, 12, 13, 24, 34}) {
        TutorialStep = step;
        EXPECT_EQ(TutorialAllowsDeath(), step == 0 || step > 12) << step;
    }
}

TEST_F(Lesson, EscapeEndsTheLessonAndKeepsWhatWasBuilt) {
    StartTutorial();
    AtStep(8);
    Teenager(At(73, 15));
    Teenager(At(66, 23));
    // Purse, awareness, camera pull, path and message all get values the escape has to undo, while
    // the house cells are counted to show they stay.
    Energy = 37.0;
    Awareness = 50.0;
    CameraPull = true;
    MarkTutorialCell(TutorialTrapCell);
    ShowMessageAtTop("an order", 90000.0);
    const int houseCells = int(GameWorld.HouseCells.size());

    KeyCommand(KeyReleased, Keys::Escape);
    EXPECT_EQ(TutorialStep, 0);
    EXPECT_TRUE(People.empty());
    // Breaking off gives a fixed 1000, not the catalogue's starting energy that finishing the
    // lesson gives.
    EXPECT_EQ(Energy, 1000.0);
    EXPECT_EQ(Awareness, 0.0);
    EXPECT_FALSE(CameraPull);
    EXPECT_FALSE(GuideVisible);
    EXPECT_TRUE(Ghost->path.empty());
    EXPECT_EQ(CurrentMessage(), nullptr);
    EXPECT_EQ(int(GameWorld.HouseCells.size()), houseCells);
}

TEST_F(Lesson, FinishingTheLessonStartsTheGameWithTheStartingPurse) {
    // If both amounts were equal, this test could not tell finishing from breaking off.
    ASSERT_NE(Catalogue.Constants.StartingEnergy, 1000);
    AtStep(26);
    Teenager(At(73, 15));
    Energy = 37.0;
    Awareness = 50.0;
    AdvanceTutorial();
    EXPECT_EQ(TutorialStep, 0);
    EXPECT_EQ(Energy, double(Catalogue.Constants.StartingEnergy));
    EXPECT_EQ(Awareness, 0.0);
    EXPECT_TRUE(People.empty());
}

TEST_F(Lesson, TheCameraIsPulledAQuarterUnitATickAndStopsAtItsTarget) {
    AtStep(10);
    ScreenMode = ModeScareTrap;
    CameraX = -500.0;
    CameraY = -400.0;
    CameraPull = true;
    CameraPullTargetX = -503.0;
    CameraPullTargetY = -396.0;  // five units away
    Ticks(1);
    EXPECT_NEAR(CameraX, -500.15, 1e-9);
    EXPECT_NEAR(CameraY, -399.8, 1e-9);
    Ticks(40);
    EXPECT_LE(std::hypot(CameraX + 503.0, CameraY + 396.0), 0.25);
    const double x = CameraX;
    Ticks(5);
    EXPECT_EQ(CameraX, x);
    // Once there, the camera is the player's again.
    EXPECT_FALSE(CameraPull);

    // A lesson that ends some other way lets go of the camera.
    CameraPull = true;
    CameraPullTargetX = -400.0;
    TutorialStep = 0;
    Ticks(1);
    EXPECT_FALSE(CameraPull);
    EXPECT_EQ(CameraX, x);
}

TEST_F(Lesson, TheLastChaseEndsInAHandfulOfBoosWithHerNeverOutOfTheLane) {
    // The view Bob pulled to when she came; she comes back to the ghost.
    CameraX = -617.438;
    CameraY = -335.434;
    PutGhostAt(TutorialSpawnCell);
    AtStep(23);
    AdvanceTutorial();  // Ghost mode, every scare ready
    ASSERT_EQ(TutorialStep, 24);
    ASSERT_EQ(ScreenMode, ModeGhost);
    Ticks(1);
    Sprite* her = nullptr;
    for (const auto& entry : People) her = entry.second;
    ASSERT_NE(her, nullptr);
    ASSERT_EQ(CellIndexAt(her->position), TutorialSpawnCell);
    ClearMessages();

    const int home = TutorialSpawnCell;
    int boos = 0, farthest = 0;
    while (TutorialStep == 24 && boos < 20) {
        // The ghost just below her on the screen, as a player would float.
        const int cell = CellIndexAt(her->position);
        PutGhostAt(cell + GridSize + 1);
        if (UseTrait(0) == TraitUsed) boos += 1;
        for (int t = 0; t < 90 && TutorialStep == 24; ++t) {
            Ticks(1);
            const int now = CellIndexAt(her->position);
            farthest = std::max(
                {farthest, std::abs(now % GridSize - home % GridSize), std::abs(now / GridSize - home / GridSize)});
        }
        ASSERT_EQ(CountOfType(Catalogue.Constants.TutExorcist), 1) << "she got away";
        EXPECT_NE(Message(), LookupPhrase("THEY_GOT_AWAY"));
    }
    EXPECT_EQ(TutorialStep, 32);
    EXPECT_GE(boos, 6);
    EXPECT_LE(boos, 10);
    EXPECT_LE(farthest, 8) << "a fright sends her only a few cells";
}

TEST_F(Lesson, TheEnergyTopUpIsAnnouncedOnlyWhenItHappens) {
    const std::string order = LookupPhrase("SELECT_A_SCARE_TRAP_FROM");
    AtStep(9);
    Energy = 120.0;
    AdvanceTutorial();
    EXPECT_EQ(Energy, 620.0);
    EXPECT_EQ(Message(), order + " I've topped up your energy: +500.");

    ClearMessages();
    AtStep(9);
    Energy = 900.0;
    AdvanceTutorial();
    EXPECT_EQ(Energy, 900.0);
    EXPECT_EQ(Message(), order);
}

TEST_F(Lesson, AClickInTheWorldEndsTheCameraPullButPickingTheTrapDoesNot) {
    AtStep(9);
    AdvanceTutorial();
    ASSERT_TRUE(CameraPull);
    ClickItem(0);  // the trap, from the bar
    ASSERT_EQ(TutorialStep, 11);
    EXPECT_TRUE(CameraPull);
    const double x = CameraX, y = CameraY;
    MouseCommand(MousePress, MouseLeft, 0.0, 0.0);
    EXPECT_FALSE(CameraPull);
    Ticks(3);
    EXPECT_EQ(CameraX, x);
    EXPECT_EQ(CameraY, y);
}

TEST_F(Lesson, TheZoomKeysWorkDuringTheTeenagerHuntButNotWhileBobSpeaks) {
    AtStep(8);
    KeyCommand(KeyReleased, Keys::Equals);
    EXPECT_NEAR(CameraZoom, 1.1, 1e-9);
    KeyCommand(KeyReleased, Keys::Minus);
    KeyCommand(KeyReleased, Keys::Minus);
    EXPECT_NEAR(CameraZoom, 0.9, 1e-9);
    // Other keys stay held back at the hunt.
    KeyCommand(KeyReleased, 'e');
    EXPECT_EQ(ScreenMode, ModeGhost);
    AtStep(9);
    KeyCommand(KeyReleased, Keys::Equals);
    EXPECT_NEAR(CameraZoom, 0.9, 1e-9);
}

TEST_F(Lesson, NoTeenagerHidesBehindATree) {
    SpriteType* tree = FindSpriteType(*Catalogue.TreeIndexes.begin());
    ASSERT_NE(tree, nullptr);
    // A tree just in front of each hiding spot (lower in the view), and
    // one well aside.
    for (int cell : {1993 - 2 * GridSize - 2, 3010 - 2 * GridSize - 2, 1594 - 2 * GridSize - 2, At(40, 40)}) {
        if (CellRef(cell).PropSprite == nullptr) ASSERT_NE(PlaceProp(cell, tree), nullptr) << cell;
        ASSERT_TRUE(CellRef(cell).PropSprite->IsTree()) << cell;
    }
    AtStep(1);
    AdvanceTutorial();
    for (int cell : {1993, 3010, 1594}) EXPECT_EQ(CellRef(cell - 2 * GridSize - 2).PropSprite, nullptr) << cell;
    EXPECT_NE(CellRef(At(40, 40)).PropSprite, nullptr);
}
