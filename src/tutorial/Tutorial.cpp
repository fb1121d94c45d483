#include "tutorial/Tutorial.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "app/View.h"
#include "audio/Music.h"
#include "data/DataCatalogue.h"
#include "data/TileType.h"
#include "haunting/Economy.h"
#include "haunting/EconomyState.h"
#include "haunting/Ghost.h"
#include "haunting/Placement.h"
#include "save/IntroducedTraits.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "sprites/Walking.h"
#include "tutorial/Guide.h"
#include "tutorial/TutorialState.h"
#include "ui/Hud.h"
#include "ui/HudLayout.h"
#include "ui/InterfaceHooks.h"
#include "ui/ItemBar.h"
#include "ui/Messages.h"
#include "ui/Phrases.h"
#include "world/Doors.h"
#include "world/Props.h"
#include "world/Reachability.h"
#include "world/TilePlacement.h"
#include "world/World.h"

namespace {

// The largest 32-bit int as a duration, so that in practice an order does not run out while the
// player is still busy with it.
constexpr double LongOrder = 2147483647.0;

// Ticks between a thing done and Bob's next words: long enough to see it
// happen, short enough that nobody wonders what to do next.
constexpr int LessonPause = 90;

// Fifty pixels of a 1280-wide window at zoom 1.
constexpr double LessonViewLift = 7.8125;

// The spots where the three teenagers of the chase appear; whatever stands
// there is cleared away when the lesson begins.
constexpr int ChaseCells[3] = {1993, 3010, 1594};

// An order for the player in the message box, without a picture.
void Order(const char* key, double duration) { ShowMessageWithPicture(LookupPhrase(key), duration, nullptr); }

// Every button except the right one counts as left, the middle one included.
bool IsLeft(int button) { return button != MouseRight; }

// Without a ghost the answer is -1, which can't equal TutorialEndCell (2 x 128 + 65 = 321), so
// step 5 then refuses the click.
int GhostCell() { return Ghost ? CellIndexAt(Ghost->position) : -1; }

Sprite* PersonOfType(int typeIndex) {
    for (const auto& entry : People)
        if (entry.second->typeIndex == typeIndex) return entry.second;
    return nullptr;
}

void RemoveEveryPerson() {
    // The pointers are gathered first because removing a sprite may take its entry out of People,
    // which would upset a loop still walking that map.
    std::vector<Sprite*> persons;
    for (const auto& entry : People) persons.push_back(entry.second);
    for (Sprite* s : persons) RemoveSprite(s);
}

void PullCamera() {
    // A lesson ended some other way (a right click on a person, the
    // options' way back to the menu) lets go of the camera too.
    if (TutorialStep == 0) CameraPull = false;
    if (!CameraPull) return;
    const double dx = CameraPullTargetX - CameraX, dy = CameraPullTargetY - CameraY;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.25) {
        // There: the camera is the player's again.
        CameraPull = false;
        return;
    }
    CameraX += 0.25 * dx / (length + DBL_MIN);
    CameraY += 0.25 * dy / (length + DBL_MIN);
}

void PullCameraTo(double x, double y) {
    CameraPullTargetX = x;
    CameraPullTargetY = y;
    CameraPull = true;
}

// A teenager hides in the woods, but not behind a tree: the spot and the
// cells in front of it on the screen (lower in the view: smaller column and
// row, where a tree's picture would stand over the spot) are cleared.
void ClearHidingSpot(int cell) {
    if (!IsCellIndex(cell)) return;
    const int w = GameWorld.Width > 0 ? GameWorld.Width : GridSize;
    const int col = cell % w, row = cell / w;
    for (int dc = 0; dc <= 4; ++dc)
        for (int dr = 0; dr <= 4; ++dr) {
            if (dc - dr > 1 || dr - dc > 1 || col - dc < 0 || row - dr < 0) continue;
            const int front = (row - dr) * w + col - dc;
            Sprite* prop = CellRef(front).PropSprite;
            // The spot itself is cleared of anything; in front, only trees.
            if (prop != nullptr && (front == cell || (prop->type != nullptr && prop->type->IsTree))) RemoveSprite(prop);
        }
}

// The order of the teenager hunt with how many of the three are found,
// so the player sees each one count.
void ShowHuntProgress(int standing) {
    const int hidden = static_cast<int>(std::size(ChaseCells));
    const int found = std::max(0, std::min(hidden, hidden - standing));
    const std::string text =
        LookupPhrase("USE_THE_RIGHT_MOUSE_BUTTON") + " " + FormatPhrase("KIDS_FOUND", found, hidden);
    const OverlayMessage* shown = CurrentMessage();
    if (shown != nullptr && shown->text == text) return;
    ShowMessageWithPicture(text, 0.0, nullptr);
}

// The chase of step 8: while teenagers are left standing, the way from the
// ghost to the next of them is shown.
void WatchTheChase() {
    int running = 0;
    Sprite* standing = nullptr;
    for (const auto& entry : People) {
        if (entry.second->running)
            running += 1;
        else if (standing == nullptr)
            standing = entry.second;
    }
    if (running != RunningCount) {
        RunningCount = running;
        if (standing != nullptr && Ghost) RequestPath(*Ghost, standing->tile);
        ShowHuntProgress(static_cast<int>(People.size()) - running);
    }
    if (running == static_cast<int>(People.size())) {
        AdvanceTutorial();
        SelectedProp = nullptr;
        CarryingProp = false;
        RunningCount = RunningCountUnknown;
        ClearGhostPath();
    }
}

// The last chase is a lesson, not a marathon. A fright sends the exorcist
// only a few cells, and never out of the lane around the end of the path
// where Bob showed her (the middle of the view he pulled the camera to), so
// she stays in sight and the ghost catches her up in a moment.
constexpr int LessonFlight = 4;
constexpr int LaneReach = 7;

bool InExorcistLane(int cell) {
    if (!IsCellIndex(cell)) return false;
    const int w = GameWorld.Width > 0 ? GameWorld.Width : GridSize;
    const int col = cell % w, row = cell / w;
    const int homeCol = TutorialSpawnCell % w, homeRow = TutorialSpawnCell / w;
    // Across the screen and up and down it, as the isometric view shows.
    const int across = (col - row) - (homeCol - homeRow);
    const int down = (col + row) - (homeCol + homeRow);
    if (row < homeRow || across < -LaneReach || across > LaneReach || down < -LaneReach || down > LaneReach)
        return false;
    // Nor does she run behind a tree, where the player could not see her.
    for (int dc = 0; dc <= 2; ++dc)
        for (int dr = 0; dr <= 2; ++dr) {
            if (dc - dr > 1 || dr - dc > 1 || col - dc < 0 || row - dr < 0) continue;
            const Sprite* prop = CellRef((row - dr) * w + col - dc).PropSprite;
            if (prop != nullptr && prop->type != nullptr && prop->type->IsTree) return false;
        }
    return true;
}

void KeepExorcistClose(Sprite& exorcist) {
    if (!exorcist.running || exorcist.path.empty()) return;
    // The path runs from the goal (front) to the next cell (back).
    size_t keep = 0;
    for (auto it = exorcist.path.rbegin(); it != exorcist.path.rend() && keep < LessonFlight; ++it) {
        if (!InExorcistLane(it->cell)) break;
        keep += 1;
    }
    exorcist.path.erase(exorcist.path.begin(), exorcist.path.end() - static_cast<long>(keep));
}

void CheckStepCondition() {
    const TraitConstants& k = Catalogue.Constants;
    switch (TutorialStep) {
        case 5: {
            for (const auto& entry : People)
                if (!entry.second->running) return;
            ClearMessages();
            TutorialStep = 6;
            TutorialCountdown = LessonPause;
            ClearGhostPath();
            return;
        }
        case 8:
            WatchTheChase();
            return;
        case 13:
            if (ScreenMode == ModeTile) AdvanceTutorial();
            return;
        case 18:
            if (static_cast<int32_t>(DoorRegistry.size()) != DoorCountSnapshot) AdvanceTutorial();
            return;
        case 20:
            if (StaticProps.size() >= 3) AdvanceTutorial();
            return;
        case 22: {
            Sprite* exorcist = PersonOfType(k.TutExorcist);
            if (exorcist == nullptr)
                SpawnTutorialPerson(TutorialSpawnCell, k.TutExorcist);
            else if (exorcist->running)
                AdvanceTutorial();
            return;
        }
        case 24: {
            Sprite* exorcist = PersonOfType(k.TutExorcist);
            if (exorcist == nullptr) {
                SpawnTutorialPerson(GhostCell(), k.TutExorcist);
                ShowMessageAtTop(LookupPhrase("THEY_GOT_AWAY"), LongOrder);
            } else {
                KeepExorcistClose(*exorcist);
            }
            if (exorcist != nullptr && exorcist->type != nullptr &&
                static_cast<int64_t>(exorcist->frame) == exorcist->type->Frame(SpriteIdle) - 1) {
                // The last picture of her dying fall.
                AdvanceTutorial();
            }
            return;
        }
        case 25: {
            Sprite* police = PersonOfType(k.TutPolice);
            if (police != nullptr && police->running) AdvanceTutorial();
            return;
        }
        default:
            return;
    }
}

// Whether item k of the Tile mode's bar is a floor a room can be built of.
bool ItemIsHouseFloor(int k) {
    // The page is built with the slot count of the current layout, so k means the same item the
    // player sees. Slots past the end of the page and items without a tile are refused.
    const std::vector<ItemEntry> page = ItemPage(ModeTile, CurrentHudLayout().ItemSlots());
    return k >= 0 && size_t(k) < page.size() && page[size_t(k)].tile != nullptr &&
           IsHouseFloor(page[size_t(k)].tile->Index);
}

// Steps 13 and 17: the pointer rests on, or clicks, a mode button. Only
// the button the lesson points at moves it on.
void ModeButtonLesson(int action, double x, double y, int wantedSlot, int wantedMode, const char* rightKey,
                      const char* wrongKey) {
    // Callers pass only motions and left releases, so whatever is not a motion below is a click.
    // Points outside the five mode buttons leave the present order standing.
    const int slot = HudModeButtonAt(x, y);
    if (slot < 0 || slot > 4) return;
    if (slot != wantedSlot) {
        Order(wrongKey, LongOrder);
        return;
    }
    if (action == MouseMotion) {
        Order(rightKey, LongOrder);
        return;
    }
    // Step 13 also advances by itself when ScreenMode is ModeTile. Advancing right here means the
    // next tick already finds step 14, so the lesson doesn't move twice.
    SetScreenMode(wantedMode);
    AdvanceTutorial();
}

// Initialising this constant installs the hooks during static start-up; the comma expression only
// supplies a value to initialise it with.
[[maybe_unused]] const bool HooksInstalled = (InstallTutorialHooks(), true);

}  // namespace

// Marks are appended, so they add up until ClearGhostPath empties the path. Every step that marks
// a cell must therefore clear it when the player has done what was asked.
void MarkTutorialCell(int cell) {
    if (!Ghost) return;
    PathNode node;
    node.cell = cell;
    node.parent = 0;
    Ghost->path.push_back(node);
}

void ClearGhostPath() {
    if (Ghost) Ghost->path.clear();
}

// Passes on null when SpawnAtCell yields no sprite, so the settings below are skipped.
Sprite* SpawnTutorialPerson(int cell, int typeIndex) {
    Sprite* s = SpawnAtCell(cell, typeIndex);
    if (s == nullptr) return nullptr;
    SetAnimation(*s, SpriteIdle);
    s->idleLimit = NeverWander;
    s->highlighted = false;
    return s;
}

// Steps 1 to 12 forbid death; it has to be possible again by step 24, which waits for the
// exorcist's dying fall.
bool TutorialAllowsDeath() { return !(TutorialStep >= 1 && TutorialStep <= 12); }

void StartTutorial() {
    CameraX = StartCameraX;
    // A little lower than a plain new game's view, so that the glowing end
    // of the path stands clear above the item bar in a wide window too.
    CameraY = StartCameraY + LessonViewLift;
    CameraZoom = 1.0;
    if (Ghost) {
        Ghost->position = {GhostStartX, GhostStartY};
        Ghost->stepFrom = Ghost->stepTo = Ghost->position;
        GhostMoveState = GhostStanding;
    }
    // Leftovers of an earlier lesson or game must not reach this one.
    CameraPull = false;
    TutorialCountdown = -1;
    RunningCount = RunningCountUnknown;
    ClearGhostPath();
    ForgetWaitingLevel();
    // A new house meets its visitors afresh.
    IntroducedTraits.clear();
    // A lesson after a lost game must not start in the silence the lose
    // jingle left behind: the music holds still through the whole lesson.
    RestartMusic();

    GuideSubject = nullptr;
    SetText(GuideName, "");
    SetGuideText(LookupPhrase("OPENING_TUTORIAL_TEXT"));
    // With no lesson running the click toggles him: make sure it shows him.
    GuideVisible = false;
    if (GuideSlide > 0.0f) GuideSlide = 0.0f;
    GuideClick();
    TutorialStep = 1;
    ResetGuidePages();
}

void TutorialTick() {
    DiagStep = 2002;
    GuideTick();
    AnnounceWaitingLevel();
    // The pull comes before the condition, so a pull that the condition starts, as on leaving step
    // 20, first moves the camera on the next tick.
    PullCamera();
    DiagStep = 2003;
    CheckStepCondition();
}

void RunTutorialCountdown() {
    // A value of 180 is counted down by 180 calls and the 181st advances; -1 means idle. The -1 is
    // written after AdvanceTutorial and would wipe out a countdown set in there, so a step left by
    // countdown, such as 2 or 6, must not start another on its way out.
    if (TutorialStep == 0 || TutorialCountdown == -1) return;
    if (TutorialCountdown == 0) {
        AdvanceTutorial();
        TutorialCountdown = -1;
    } else {
        TutorialCountdown -= 1;
    }
}

void AdvanceTutorial() {
    DiagStep = 2004;
    const TraitConstants& k = Catalogue.Constants;
    switch (TutorialStep) {
        case 1:
            TutorialStep = 2;
            SpawnTutorialPerson(TutorialSpawnCell, k.TutTeenagerA);
            SpawnTutorialPerson(TutorialSecondSpawnCell, k.TutTeenagerB);
            TutorialCountdown = LessonPause;
            for (int cell : ChaseCells) ClearHidingSpot(cell);
            return;
        case 2:
            GuideSay("BOB_GAME_OPENING");
            TutorialStep = 3;
            return;
        case 3:
            Order("CLICK_ON_THE_END", 90000.0);
            MarkTutorialCell(TutorialEndCell);
            TutorialStep = 4;
            return;
        case 4:
            TutorialStep = 5;
            return;
        case 5:
            TutorialStep = 6;
            return;
        case 6:
            GuideSay("SCARED_THE_KIDS");
            TutorialStep = 7;
            return;
        case 7:
            SpawnTutorialPerson(ChaseCells[0], k.TutTeenagerB);
            SpawnTutorialPerson(ChaseCells[1], k.TutTeenagerA);
            SpawnTutorialPerson(ChaseCells[2], k.TutTeenagerB);
            Order("USE_THE_RIGHT_MOUSE_BUTTON", 90000.0);
            ShowHuntProgress(static_cast<int>(std::size(ChaseCells)));
            TutorialStep = 8;
            return;
        case 8:
            GuideSay("SEE_YOU_MEAT_BAGS");
            TutorialStep = 9;
            return;
        case 9:
            PullCameraTo(-516.257887, -386.912084);
            if (Energy < 500.0) {
                // Only a top-up that happens is announced; the gauge at the
                // top shows it.
                Energy += 500.0;
                ShowMessageWithPicture(
                    LookupPhrase("SELECT_A_SCARE_TRAP_FROM") + " " + FormatPhrase("ENERGY_TOPPED_UP", 500), 90000.0,
                    nullptr);
            } else {
                Order("SELECT_A_SCARE_TRAP_FROM", 90000.0);
            }
            SetScreenMode(ModeScareTrap);
            TutorialStep = 10;
            return;
        case 12:
            Order("TILE_MODE_FROM_THE_BAR", LongOrder);
            TutorialStep = 13;
            return;
        case 13:
            Order("SELECT_A_TILE_FROM_BELOW", LongOrder);
            TutorialStep = 14;
            return;
        case 14:
            Order("BY_CLICKING_AND_DRAGGING", LongOrder);
            TutorialStep = 15;
            return;
        case 15:
            GuideSay("YAY_YOU'VE_MADE_A_ROOM");
            TutorialStep = 16;
            return;
        case 16:
            TutorialStep = 17;
            return;
        case 17:
            Order("GREAT_NOW_JUST_CLICK_ON_A_WALL", LongOrder);
            DoorCountSnapshot = static_cast<int32_t>(DoorRegistry.size());
            TutorialStep = 18;
            return;
        case 18:
            GuideSay("NOW_DOOR'S_DON'T_COST_ANY_ENERGY");
            TutorialStep = 19;
            return;
        case 19:
            Order("PLACE_THREE_PROPS_AROUND", LongOrder);
            TutorialStep = 20;
            return;
        case 20:
            SpawnTutorialPerson(TutorialSpawnCell, k.TutExorcist);
            GuideSay("BLAST_IT'S_AN_EXORCIST");
            PullCameraTo(-617.438, -335.434);
            TutorialStep = 21;
            return;
        case 21:
            // The glide to her goes on until she is in view (or the player
            // clicks the grounds): his words may end before it does.
            Order("SCARE_THE_EXORCIST", LongOrder);
            TutorialStep = 22;
            return;
        case 22:
            GuideSay("THAT_WAS_ABSOLUTELY_HILARIOUS");
            SetScreenMode(ModeTile);
            TutorialStep = 23;
            return;
        case 23:
            // The Boo that sent her off was paid for, reload and all; the
            // chase starts with every scare ready, or the first tries only
            // earn "wait a moment".
            for (PlayerTrait& trait : Catalogue.PlayerTraits) trait.LastUse = SimClock - trait.Reload - 1;
            SetScreenMode(ModeGhost);
            Order("SCARE_THE_EXORCIST_AGAIN", LongOrder);
            TutorialStep = 24;
            return;
        case 24:
            SpawnTutorialPerson(TutorialSpawnCell, k.TutPolice);
            GuideSay("SHE_DIES_WELL_IT'S_SORT_OF_FUNNY");
            TutorialStep = 32;
            return;
        case 32:
            Order("THE_FUZZ", LongOrder);
            TutorialStep = 25;
            return;
        case 25:
            GuideSay("YOU_HAVE_TO_MUCH_AWARENESS");
            TutorialStep = 26;
            return;
        case 26:
            Awareness = 0.0;
            Energy = Catalogue.Constants.StartingEnergy;
            RemoveEveryPerson();
            TutorialStep = 0;
            return;
        case 34:
            ResetGuidePages();
            TutorialStep = 0;
            return;
        default:
            return;
    }
}

bool TutorialMouse(int action, int button, double x, double y) {
    DiagStep = 2000;
    if (GuideVisible) {
        // A click only counts once he has fully slid in.
        if (action == MouseRelease && GuideSlide > 2.0f) GuideClick();
        return true;
    }
    if (TutorialStep == 0) return false;
    // A click in the world while the camera glides would land somewhere
    // else than where the player aimed: the first one ends the glide. The
    // bar click that picks the trap lets it finish showing the spot.
    if (CameraPull && IsLeft(button) && (action == MousePress || action == MouseRelease) && TutorialStep != 10)
        CameraPull = false;

    const double zx = x * CameraZoom, zy = y * CameraZoom;
    const double wx = zx - CameraX, wy = zy - CameraY;
    const int cell = CellIndexAt(WorldPoint{wx, wy});
    const bool leftRelease = action == MouseRelease && IsLeft(button);

    switch (TutorialStep) {
        case 1:
        case 2:
        case 3:
            return true;
        case 4:
            if (leftRelease) {
                GhostMoveTo(wx, wy);
                if (cell == TutorialEndCell) {
                    Order("SELECT_YOUR_SCARE_TYPE_FROM", 900000.0);
                    TutorialStep = 5;
                }
            }
            return true;
        case 5:
            if (leftRelease && ItemSlotAt(action, x, y) == 0 && GhostCell() == TutorialEndCell) {
                HudClick(action, button, x, y);
                ClearMessages();
                TutorialStep = 6;
                TutorialCountdown = LessonPause;
                ClearGhostPath();
            }
            return true;
        case 6:
        case 7:
        case 8:
            return false;
        case 10:
            if (leftRelease) {
                const int k = ItemSlotAt(action, x, y);
                if (k >= 0 && k <= 2) {
                    HudClick(action, button, x, y);
                    Order("PLACE_THE_TRAP_INSIDE_YOUR_HOUSE", 900000.0);
                    MarkTutorialCell(TutorialTrapCell);
                    TutorialStep = 11;
                }
            }
            return true;
        case 11:
            if (button == MouseRight) return true;
            if (action == MouseMotion) {
                PlaceSelected(PointerMotion, wx, wy);
            } else if (leftRelease && cell == TutorialTrapCell) {
                // A refused placement (too little energy, the wrong room)
                // shows its own message and the lesson goes on all the same.
                PlaceSelected(PointerRelease, wx, wy);
                TutorialStep = 12;
                CameraPull = false;
                GuideSay("EXCELLENT_YOU'VE_PLACED_A_SCARE_TRAP");
                ClearGhostPath();
            }
            return true;
        case 13:
            if (leftRelease || action == MouseMotion)
                ModeButtonLesson(action, x, y, 3, ModeTile, "THIS_IS_THE_TILE_MODE", "THIS_IS_NO_TILE_MODE");
            return true;
        case 14:
            if (leftRelease) {
                const int k = ItemSlotAt(action, x, y);
                if (k == 0 || k == 1 || k == -1 || !ItemIsHouseFloor(k)) {
                    // Grass, path and rubble raise no walls: a room of them
                    // would take no door, and the lesson would wait for one
                    // for ever. It wants a house floor.
                    Order("NOT_INSIDE_HOUSE", LongOrder);
                } else {
                    HudClick(action, button, x, y);
                    AdvanceTutorial();
                    UpdateReachability();
                }
            }
            return true;
        case 15:
            if (button == MouseRight) return false;  // the camera can still be dragged
            if (action == MouseRelease) {
                if (PlaceTiles(TileRelease, zx, zy) == TilesLaid) {
                    AdvanceTutorial();
                    DragStart = -1;
                    DragEnd = -1;
                }
            } else {
                PlaceTiles(action, zx, zy);
            }
            return true;
        case 17:
            if (leftRelease || action == MouseMotion)
                ModeButtonLesson(action, x, y, 4, ModeDoor, "THIS_IS_DOOR_MODE", "NOT_DOOR_MODE");
            return true;
        case 18:
            DoorTool(action, zx, zy);
            return true;
        case 20:
        case 22:
        case 23:
        case 24:
        case 25:
            return false;
        default:
            // The speech steps: a click here falls between two pages.
            std::printf("%i", TutorialStep);
            std::fflush(stdout);
            return true;
    }
}

void SkipTutorial() {
    DiagStep = 2001;
    if (TutorialStep == 0) return;
    if (TutorialStep == 34) {
        // An explanation outside the lesson only closes; the running game
        // keeps its visitors and its energy.
        ResetGuidePages();
        TutorialStep = 0;
        GuideVisible = false;
        if (GuideSlide > 2.0f) GuideSlide = 2.0f;
        return;
    }
    // Unlike the normal ending, this can come at any step, so a running countdown, a camera pull,
    // messages and marked cells all have to be cleared as well.
    RemoveEveryPerson();
    ResetGuidePages();
    CameraPull = false;
    TutorialStep = 0;
    TutorialCountdown = -1;
    GuideVisible = false;
    if (GuideSlide > 2.0f) GuideSlide = 2.0f;
    Energy = 1000.0;
    Awareness = 0.0;
    ClearMessages();
    ClearGhostPath();
}

void InstallTutorialHooks() {
    // These pointers let the interface and the economy reach the lesson's functions without
    // calling them by name.
    StartTutorialHook = &StartTutorial;
    GuideExplainSpriteType = &ExplainSpriteType;
    GuideExplainTrait = &ExplainTrait;
    SetLevelAnnouncer(&AnnounceLevel);
}
