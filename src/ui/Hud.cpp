/*
 * Draws the in-game display and answers the mouse over it, both from the layout CurrentHudLayout
 * gives at that moment. BuildHud adds the parts to the draw list from back to front, while
 * HudClick offers an event to the options button, then the selected prop's squares, then the item
 * bar. The item bar's drawing and clicking share CurrentPage, so a click lands on the entry that
 * is shown. Pointer motion leaves its result in HoveredTrait, which UpdateTraitRange turns into
 * highlighted cells on the grid. The tutorial step decides which counters and whether the mode bar
 * appear.
 */
#include "ui/Hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

#include "app/Commands.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "app/View.h"
#include "audio/Sound.h"
#include "data/DataCatalogue.h"
#include "haunting/Economy.h"
#include "haunting/EconomyState.h"
#include "haunting/Ghost.h"
#include "haunting/Placement.h"
#include "sprites/PlacementPreview.h"
#include "sprites/Registries.h"
#include "sprites/SpriteCells.h"
#include "text/TextMesh.h"
#include "tutorial/TutorialState.h"
#include "ui/HintLine.h"
#include "ui/HudCounters.h"
#include "ui/HudLayout.h"
#include "ui/InterfaceHooks.h"
#include "ui/ItemBar.h"
#include "ui/Menu.h"
#include "ui/Messages.h"
#include "ui/Options.h"
#include "world/Doors.h"
#include "world/Props.h"
#include "world/Reachability.h"
#include "world/TilePlacement.h"
#include "world/World.h"

int HoveredTrait = -1;

namespace {

const Rgba White{1.0f, 1.0f, 1.0f, 1.0f};
// Alarm and warning hues that stay apart for players who tell red from
// green poorly: a bright pink against an amber, both light enough to read
// on the counters' dark plates.
const Rgba Red{1.0f, 0.42f, 0.71f, 1.0f};
const Rgba Yellow{1.0f, 0.84f, 0.25f, 1.0f};
const Rgba ReloadColour{0.8f, 0.514f, 0.502f, 1.0f};

// Indexed by mode-bar slot, so the order must match the table in ModeOfModeBarSlot; otherwise a
// button would show one mode and select another.
const char* const ModeButtonPictures[6] = {"GhostButton.png", "TrapButton.png",        "PropButton.png",
                                           "TileChangeButton.png", "DoorButton.png", "SpriteButton.png"};

// Text meshes keep their GL objects, so they live for the run; the labels
// grow with the widest bar seen and never shrink.
std::deque<TextMesh> ItemLabels;
TextMesh SpeedLabel;

// The meaning of the key depends on the mode: a tile, a sprite type, a door type's Index or a
// trait. Ghost mode has no lasting choice, so the hovered trait counts as chosen there.
bool IsChosen(int mode, const ItemEntry& e) {
    switch (mode) {
        case ModeTile: return e.key == SelectedTile;
        case ModeSprite:
        case ModeProp:
        case ModeScareTrap: return e.key == SelectedSpriteType;
        case ModeDoor: return SelectedDoorType != nullptr && SelectedDoorType->Index == e.key;
        case ModeGhost: return e.key == HoveredTrait;
        default: return false;
    }
}

// A frame quad grown or shrunk evenly: its farthest corner coordinate
// becomes the horizontal half-size when it is an x, the vertical one
// otherwise.
void PutScaledFrame(UiDrawList& list, const FrameQuadResult& q, unsigned texture, double cx, double cy, double hx,
                    double hy, UiShade shade, float pictureWidth) {
    // Finds the corner coordinate farthest from the centre and remembers its axis. The strict
    // comparison lets x win a tie, because it is tested first.
    double largest = 0.0;
    bool isX = true;
    for (const QuadCorner& c : q.corners) {
        if (std::fabs(c.x) > largest) {
            largest = std::fabs(c.x);
            isX = true;
        }
        if (std::fabs(c.y) > largest) {
            largest = std::fabs(c.y);
            isX = false;
        }
    }
    // One scale for both axes keeps the picture's proportions. With corners at 40 across and 80
    // up, hx 30 and hy 20, the farthest is a y, so the scale is 20 / 80 = 0.25 and the half-size
    // becomes 10 by 20. A frame whose corners are all zero gets scale 0 instead of a division by
    // zero.
    const double scale = largest > 0.0 ? (isX ? hx : hy) / largest : 0.0;
    float v[16];
    for (int i = 0; i < 4; ++i) {
        v[4 * i] = float(cx + q.corners[i].x * scale);
        v[4 * i + 1] = float(cy + q.corners[i].y * scale);
        v[4 * i + 2] = q.corners[i].u;
        v[4 * i + 3] = q.corners[i].v;
    }
    list.Corners(v, texture, shade).param = pictureWidth;
}

// An entry is drawn from the first of its pointers that is set: tile, sprite type, door, then
// trait. An entry with none of them draws nothing. The position k counts from 0 on the page.
void PutItemPicture(UiDrawList& list, int mode, const ItemEntry& e, const HudLayout& l, int k) {
    const double cx = l.ItemX(k), cy = l.ItemY(), S = l.S, H = l.H;
    const UiShade shade = IsChosen(mode, e) ? UiShade::Highlight : UiShade::HalfAlpha;
    if (e.tile != nullptr) {
        const double hw = S / 2.2;
        list.QuadTexture(RectAround(cx, cy, hw, hw * 0.5034013605442177), e.tile->FloorTexture, shade).param = 256.0f;
        return;
    }
    const bool small = mode == ModeProp || mode == ModeScareTrap;
    const double hx = small ? S / 3.5 : S / 2.2, hy = small ? 0.32 * H / 3.5 : 0.32 * H / 2.2;
    if (e.spriteType != nullptr) {
        const SpriteType& t = *e.spriteType;
        // Sprite types that don't animate, or whose atlas has no width, fall back to a picture
        // width of 256. They are also drawn with frame -1 instead of their first frame.
        const float width = t.Animates && t.Atlas.AtlasWidth > 0 ? t.Atlas.AtlasWidth : 256.0f;
        PutScaledFrame(list, SpriteFrameQuad(t, t.Animates ? t.Frame(0) : -1), t.Texture, cx, cy, hx, hy, shade, width);
    } else if (e.door != nullptr) {
        const float width = e.door->Atlas.AtlasWidth > 0 ? e.door->Atlas.AtlasWidth : 256.0f;
        PutScaledFrame(list, FrameQuad(*e.door, -1), e.door->Texture, cx, cy, hx, hy, shade, width);
    } else if (e.trait != nullptr) {
        const SpriteType* ghost = FindSpriteType(GhostTypeIndex);
        if (ghost == nullptr) return;
        // A trait's icon is a frame of the ghost's own sheet: the frame for 4 plus the trait's
        // key, moved on by the trait's IconOffset. Without the ghost's sprite type there is no
        // sheet to draw from, hence the return above.
        const int frame = ghost->Frame(4 + e.key) + e.trait->IconOffset;
        const float width = ghost->Atlas.AtlasWidth > 0 ? ghost->Atlas.AtlasWidth : 256.0f;
        PutScaledFrame(list, SpriteFrameQuad(*ghost, frame), ghost->Texture, cx, cy, hx, hy, shade, width);
    }
}

// The page the bar shows in the current mode and view.
std::vector<ItemEntry> CurrentPage(const HudLayout& l) {
    // The empty page lets the callers' loops run zero times, so modes without items need no test
    // of their own there.
    if (!ModeHasItems(ScreenMode)) return {};
    return ItemPage(ScreenMode, l.ItemSlots());
}

// The item in the slot under the point: its position on the page, or -1.
int PagePositionAt(const HudLayout& l, const std::vector<ItemEntry>& page, double x, double y) {
    // Slot 0 holds the back arrow, so page position k sits in slot k + 1. The drawing code uses
    // the same shift, and the two must change together.
    for (int k = 0; k < int(page.size()); ++k)
        if (l.Slot(k + 1).Contains(x, y)) return k;
    return -1;
}

// Tile mode's extra steps when the bar is used: the long-lived top message
// is blanked and a half-dragged rectangle forgotten.
void TileBarReset() {
    ShowMessageAtTop("", 20);
    DragStart = -1;
}

// Acts on the current ScreenMode, because the entry's key has a meaning only within the mode whose
// page it came from.
void ChooseEntry(const ItemEntry& e) {
    switch (ScreenMode) {
        case ModeTile:
            SelectedTile = e.key;
            TileBarReset();
            PlayEffect("Interface_Select.wav");
            break;
        case ModeSprite:
        case ModeProp:
        case ModeScareTrap:
            PlayEffect("Interface_Select.wav");
            ChoosePlacement(e.key);
            break;
        case ModeDoor:
            SelectDoorType(e.key);
            PlayEffect("Interface_Select.wav");
            break;
        case ModeGhost:
            UseTrait(e.key);
            PlayEffect("Interface_Select.wav");
            break;
        default:
            break;
    }
}

// Motion updates the hovered trait but is never reported as taken, so others can still use it.
// Otherwise only releases count: a right one asks for an explanation and chooses nothing, another
// one tries the two arrows and then the entries. A release on the bar that hits nothing still
// returns true, so the caller knows the display took it.
bool ItemBarClick(int kind, int button, double x, double y) {
    if (!ModeHasItems(ScreenMode)) return false;
    const HudLayout l = CurrentHudLayout();
    const std::vector<ItemEntry> page = CurrentPage(l);

    if (kind == MouseMotion) {
        if (ScreenMode == ModeGhost) {
            const int k = PagePositionAt(l, page, x, y);
            // Leaving the slots sets -1, which makes the next UpdateTraitRange clear the
            // highlighted cells.
            HoveredTrait = k >= 0 ? page[size_t(k)].key : -1;
        }
        return false;
    }
    if (kind != MouseRelease) return false;
    const bool inBar = l.Bar().Contains(x, y);

    if (button == MouseRight) {
        const int k = PagePositionAt(l, page, x, y);
        // The guide hooks may be unset, so each is tested before it is called.
        if (k >= 0 && ScreenMode == ModeScareTrap && GuideExplainSpriteType) GuideExplainSpriteType(page[size_t(k)].key);
        if (k >= 0 && ScreenMode == ModeGhost && GuideExplainTrait) GuideExplainTrait(page[size_t(k)].key);
        return inBar;
    }
    if (l.Slot(0).Contains(x, y)) {
        ItemPageBack();
        PlayEffect("Interface_Select.wav");
        if (ScreenMode == ModeTile) TileBarReset();
        return true;
    }
    // The last slot, P - 1, is the forward arrow, as slot 0 is the back one; the entries lie
    // between them.
    if (l.Slot(l.P - 1).Contains(x, y)) {
        ItemPageForward();
        PlayEffect("Interface_Select.wav");
        if (ScreenMode == ModeTile) TileBarReset();
        return true;
    }
    const int k = PagePositionAt(l, page, x, y);
    if (k >= 0) {
        ChooseEntry(page[size_t(k)]);
        return true;
    }
    return inBar;
}

// The order is the stacking: slot frames, prices, arrows, the top strip, the item pictures and, in
// Ghost mode, the reload bars over everything else.
void BuildItemBar(UiDrawList& list, const HudLayout& l) {
    const int mode = ScreenMode;
    const std::vector<ItemEntry> page = CurrentPage(l);
    const int N = l.ItemSlots();
    // The frames are raised by this much; the reload bars below start at the same 0.03 W above the
    // screen's bottom.
    const double up = 0.03 * l.W;
    for (int k = 0; k < l.P; ++k) {
        UiRect r = l.Slot(k);
        r.bottom += up;
        r.top += up;
        list.Quad(r, k == 0 || k == l.P - 1 ? "OptionEND.png" : "IconPlace.png");
    }
    // Labels: prices in every mode but Door mode; in Ghost mode only under
    // the slots that hold a trait.
    while (int(ItemLabels.size()) < N) ItemLabels.emplace_back();
    if (mode != ModeDoor) {
        // The page may be shorter than the bar, so both limits are needed: N guards the label
        // meshes, the page size guards the entries.
        for (int j = 0; j < N && j < int(page.size()); ++j) {
            if (!page[size_t(j)].hasLabel) continue;
            TextMesh& mesh = ItemLabels[size_t(j)];
            PlaceText(mesh, std::to_string(page[size_t(j)].label), l.S / 4.5, l.Slot(j + 1).CentreX(),
                      l.barTop - l.S / 4.5);
            LayoutTextCentred(mesh);
            list.Text(mesh);
        }
    }
    list.Quad(l.ArrowLeft(), "ArrowL.png");
    list.Quad(l.ArrowRight(), "ArrowR.png");
    list.Quad(l.TopStrip(), "HeaderUIBar.png");
    for (int k = 0; k < int(page.size()); ++k) PutItemPicture(list, mode, page[size_t(k)], l, k);

    if (mode == ModeGhost) {
        const double bottom = -l.H + 0.03 * l.W, height = 0.32 * l.H / 20.0;
        for (int k = 0; k < int(page.size()); ++k) {
            const PlayerTrait* t = page[size_t(k)].trait;
            if (t == nullptr) continue;
            // The share of the reload time that has passed. With Reload 200 and a last use 150
            // ticks of SimClock ago, it is 0.75 and the bar covers three quarters of the slot. A
            // trait without a reload time counts as ready, and the clamp below holds the bar at
            // full width once the time is over.
            double fraction = t->Reload > 0 ? double(SimClock - t->LastUse) / double(t->Reload) : 1.0;
            fraction = std::clamp(fraction, 0.0, 1.0);
            const double left = l.Slot(k + 1).left;
            if (fraction > 0.0) list.Fill({left, bottom, left + fraction * l.S, bottom + height}, ReloadColour);
        }
    }
}

void BuildSpeedLabel(UiDrawList& list, const HudLayout& l) {
    if (GameSpeed == 0) return;
    // It ends left of the mode bar, so the Ghost button stays in sight.
    PlaceText(SpeedLabel, std::to_string(GameSpeed) + "X", 0.09 * l.W, l.W - l.B - 0.064 * l.H,
              -l.H + 0.32 * l.H + 0.064 * l.H);
    LayoutTextRight(SpeedLabel);
    list.Text(SpeedLabel);
}

}  // namespace

// Reads the HoveredTrait that pointer motion left behind. With no trait hovered the whole shared
// cell list is emptied, not just cells shown for a trait.
void UpdateTraitRange() {
    if (HoveredTrait == -1) HighlightedCells.clear();
    else ShowTraitRange(HoveredTrait);
}

// Any slot outside 0 to 5 gives -1, so the -1 of HudModeButtonAt can be passed straight in.
int ModeOfModeBarSlot(int slot) {
    static const int modes[6] = {ModeGhost, ModeScareTrap, ModeProp, ModeTile, ModeDoor, ModeSprite};
    return slot >= 0 && slot < 6 ? modes[slot] : -1;
}

bool ModeBarVisible() {
    if (!IsPlayMode()) return false;
    const int t = TutorialStep;
    // Of the first sixteen lesson steps, the bar shows in 10, 13, 14 and 15. Step 0, meaning no
    // lesson, and steps from 17 on show it too.
    return !((t >= 1 && t <= 9) || t == 11 || t == 12 || t == 16);
}

// The casts cut the fraction off, so energy 99.9 reads as 99.
std::string CounterText(int row) {
    char text[64];
    switch (row) {
        case 0: std::snprintf(text, sizeof text, "%i", int(Energy)); break;
        case 1: std::snprintf(text, sizeof text, "%i/%i", int(Awareness), int(GameWorld.PropValue)); break;
        case 2: std::snprintf(text, sizeof text, "%i/%i", CurrentTraps, NextTraps); break;
        case 3: std::snprintf(text, sizeof text, "%i/%i", CurrentHouseValue, NextHouseValue); break;
        default: return "";
    }
    return text;
}

// These limits are the same as in CounterAlarm and must stay so: the alarm level decides whether a
// plate's rim and warning sign appear, and this colour paints them. Values are compared uncut, so
// energy 249.5 is already yellow. Traps and tile value have no alarm.
Rgba CounterColour(int row) {
    if (row == 0) return Energy < 100.0 ? Red : Energy < 250.0 ? Yellow : White;
    if (row == 1) {
        const double props = GameWorld.PropValue;
        return Awareness > 2.0 * props ? Red : Awareness > props ? Yellow : White;
    }
    return White;
}

// The lesson brings the rows in by step: none up to 7, energy at 8, energy and traps from 9 to 15,
// everything but awareness from 16 to 19, and all four from 20 on.
bool CounterVisible(int row) {
    const int t = TutorialStep;
    if (t == 0 || t >= 20) return true;
    if (t <= 7) return false;
    if (t == 8) return row == 0;
    if (t <= 15) return row == 0 || row == 2;
    return row != 1;
}

// When this returns false the two rectangles are left untouched, so callers must not read them.
// The zoom test also guards the divisions below.
bool SelectedObjectButtons(UiRect& move, UiRect& remove) {
    if (SelectedProp == nullptr || CameraZoom <= 0.0) return false;
    const Sprite& s = *SelectedProp;
    // The prop's world rectangle as the player sees it on screen.
    const double left = (s.screenRect[0] + CameraX) / CameraZoom, right = (s.screenRect[2] + CameraX) / CameraZoom;
    // World to screen units: add the camera offset, then divide by the zoom. A world edge at 100
    // with an offset of -40 and zoom 2 lands at 30.
    const double top = (s.screenRect[3] + CameraY) / CameraZoom;
    const double side = ViewHalfWidth / 25.0;
    // Both squares hang from the top edge inside the prop's rectangle, move at the left corner and
    // remove at the right. HudClick tests move first, which settles a click where a narrow prop
    // makes them overlap.
    move = {left, top - side, left + side, top};
    remove = {right - side, top - side, right, top};
    return true;
}

// Tests geometry alone, for all six slots. Whether the bar is visible, or the sixth button drawn,
// is for the caller to check.
int HudModeButtonAt(double x, double y) {
    const HudLayout l = CurrentHudLayout();
    for (int slot = 0; slot < 6; ++slot)
        if (l.ModeButton(slot).Contains(x, y)) return slot;
    return -1;
}

// Returns the position on the page, counted from 0 without the arrow slots. Door and Sprite modes
// give -1 even over an entry.
int ItemSlotAt(int kind, double x, double y) {
    if (kind != MouseRelease && kind != MouseMotion) return -1;
    const int mode = ScreenMode;
    if (mode != ModeTile && mode != ModeProp && mode != ModeScareTrap && mode != ModeGhost) return -1;
    const HudLayout l = CurrentHudLayout();
    const int k = PagePositionAt(l, CurrentPage(l), x, y);
    if (k >= 0 && mode == ModeScareTrap) return 1;
    return k;
}

// The first part that takes the event ends the search, so a prop's squares win over the item bar
// where they overlap it.
bool HudClick(int kind, int button, double x, double y) {
    if (!IsPlayMode()) return false;
    const HudLayout l = CurrentHudLayout();
    if (kind == MouseRelease && button == MouseLeft && l.OptionsButton().Contains(x, y)) {
        ToggleOptionsOverlay();
        return true;
    }
    UiRect move, remove;
    if (kind == MouseRelease && (ScreenMode == ModeProp || ScreenMode == ModeScareTrap) &&
        SelectedObjectButtons(move, remove)) {
        // Animated props can't be carried. BuildHud leaves out their move square by the same test,
        // so the click and the picture must keep the same condition.
        const bool movable = SelectedProp->type != nullptr && !SelectedProp->type->Animates;
        if (movable && move.Contains(x, y)) {
            CarryingProp = true;
            return true;
        }
        if (remove.Contains(x, y)) {
            RemoveSprite(SelectedProp);
            // The furniture no longer hides anything from the public.
            UpdateReachability();
            return true;
        }
    }
    return ItemBarClick(kind, button, x, y);
}

void BuildHud(UiDrawList& list) {
    const HudLayout l = CurrentHudLayout();
    BuildCounters(list);
    // While the options are open they show the line themselves.
    if (HintLineShown() && MenuPanel != PanelOptions) {
        // A soft dark band behind the words keeps them readable over bright
        // floors and birch bark alike.
        if (!HintLine.vertices.empty() && !HintLine.text.empty()) {
            // The bounds belong to the mesh's last layout, so the band fits the words as they
            // stand now. It is added before the text in order to lie behind it.
            const TextBounds& b = HintLine.bounds;
            const double pad = 0.01 * l.W;
            list.Fill({b.left - 2.0 * pad, b.bottom - pad, b.right + 2.0 * pad, b.top + pad},
                      Rgba{0.05f, 0.04f, 0.09f, 0.55f});
        }
        list.Text(HintLine);
    }

    UiRect move, remove;
    if (SelectedObjectButtons(move, remove)) {
        if (SelectedProp->type != nullptr && !SelectedProp->type->Animates) list.Quad(move, "MoveSpriteIcon.png");
        list.Quad(remove, "DeleteButton.png");
    }
    BuildPausedBanner(list);
    // The counters, hint line, prop squares and paused banner come before this test and can appear
    // outside play mode; the mode bar, options button, item bar and speed label can't.
    if (!IsPlayMode()) return;
    if (ModeBarVisible()) {
        for (int slot = 0; slot < 5; ++slot) list.Quad(l.ModeButton(slot), ModeButtonPictures[slot]);
        // The sixth button, for Sprite mode, is drawn only with Debug on.
        if (Debug) list.Quad(l.ModeButton(5), ModeButtonPictures[5]);
    }
    list.Quad(l.OptionsButton(), "OptionButton.png");
    BuildItemBar(list, l);
    BuildSpeedLabel(list, l);
}
