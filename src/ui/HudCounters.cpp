/*
 * Lays out the counter plates with their warning signs, the explanation under them and the paused
 * banner. BuildCounters measures the numbers, builds plates of one common width, and records them
 * in CounterPlates and CounterArea. CounterAt and KeepOutOfCounters read those rectangles, so
 * their answers are those of the last build. PausedBanner is refreshed in the same way by
 * BuildPausedBanner.
 */
#include "ui/HudCounters.h"

#include <algorithm>
#include <cstdio>

#include "app/Commands.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "app/View.h"
#include "haunting/Economy.h"
#include "haunting/EconomyState.h"
#include "text/TextMesh.h"
#include "ui/Hud.h"
#include "ui/Menu.h"
#include "world/World.h"

const Rgba CounterPlateColour{0.05f, 0.04f, 0.09f, 0.82f};
const Rgba PlateRimColour{0.78f, 0.72f, 0.62f, 0.9f};
UiRect CounterPlates[4];
UiRect CounterArea;
UiRect PausedBanner;

namespace {

const char* const CounterIcons[4] = {"EnergyButtonIcon.png", "AwarenessButtonIcon.png", "TrapButtonIcon.png",
                                     "TileButtonIcon.png"};

const Rgba& PlateColour = CounterPlateColour;
const Rgba& RimColour = PlateRimColour;
const Rgba SignInk{0.05f, 0.04f, 0.09f, 1.0f};
const Rgba TipText{0.976f, 0.914f, 0.871f, 1.0f};

// Text meshes keep their GL objects, so they live for the run.
TextMesh CounterMeshes[4];
TextMesh SignMeshes[4];
TextMesh TipMesh;
TextMesh PausedMesh;
TextMesh PausedHowMesh;

// A rectangle without width or height is empty. That is how a hidden counter or an absent area is
// marked after its reset.
bool IsEmpty(const UiRect& r) { return r.right <= r.left || r.top <= r.bottom; }

UiRect Around(const TextBounds& b, double padX, double padY) {
    return {b.left - padX, b.bottom - padY, b.right + padX, b.top + padY};
}

}  // namespace

// The rim is a full rectangle with the plate filled over it, inset on all four sides, so the order
// of the two fills matters. A plate 10 wide with a rim of 1 keeps an inner field 8 wide.
void PutPlate(UiDrawList& list, const UiRect& r, const Rgba& rim, double rimWidth) {
    list.Fill(r, rim);
    list.Fill({r.left + rimWidth, r.bottom + rimWidth, r.right - rimWidth, r.top - rimWidth}, PlateColour);
}

// 0 is calm, 1 a warning, 2 an alarm. With PropValue 100, awareness 100 is still calm, 150 gives 1
// and 201 gives 2. CounterColour repeats these limits, so change both together.
int CounterAlarm(int row) {
    if (row == 0) return Energy < 100.0 ? 2 : Energy < 250.0 ? 1 : 0;
    if (row == 1) {
        const double props = GameWorld.PropValue;
        return Awareness > 2.0 * props ? 2 : Awareness > props ? 1 : 0;
    }
    return 0;
}

std::string CounterExplanation(int row) {
    char text[200];
    switch (row) {
        case 0:
            std::snprintf(text, sizeof text,
                          "Energy %i: it pays for floors, props and scares; below 0 the game is lost", int(Energy));
            break;
        case 1:
            std::snprintf(text, sizeof text, "Awareness %i of %i: above it, the authorities come", int(Awareness),
                          int(GameWorld.PropValue));
            break;
        case 2:
            // The highest level must be tested first: there NextTraps is no real goal, and the
            // last sentence would ask for an absurd number of traps. The house value below follows
            // the same order.
            if (NextTraps >= NoNextLevel)
                std::snprintf(text, sizeof text, "Traps %i: the highest level is reached", CurrentTraps);
            else if (CurrentTraps >= NextTraps)
                std::snprintf(text, sizeof text, "Traps %i of %i: enough for the next level", CurrentTraps, NextTraps);
            else
                std::snprintf(text, sizeof text, "Traps %i of %i: place %i more for the next level", CurrentTraps,
                              NextTraps, NextTraps - CurrentTraps);
            break;
        case 3:
            if (NextHouseValue >= NoNextLevel)
                std::snprintf(text, sizeof text, "House value %i: the highest level is reached", CurrentHouseValue);
            else if (CurrentHouseValue >= NextHouseValue)
                std::snprintf(text, sizeof text, "House value %i of %i: enough for the next level", CurrentHouseValue,
                              NextHouseValue);
            else
                std::snprintf(text, sizeof text, "House value %i of %i: add %i more in floors for the next level",
                              CurrentHouseValue, NextHouseValue, NextHouseValue - CurrentHouseValue);
            break;
        default:
            return "";
    }
    return text;
}

// Neighbouring plates meet edge to edge: one ends 2.25 s below its row's top, where the next
// begins. On a shared edge the upper row wins, as it is tested first.
int CounterAt(double x, double y) {
    for (int r = 0; r < 4; ++r)
        if (!IsEmpty(CounterPlates[r]) && CounterPlates[r].Contains(x, y)) return r;
    return -1;
}

// Pushes a square of half-size half, centred on (x, y), out of the rectangle by the shorter of two
// ways: down, or sideways away from the screen's edge. With a.left 80, a.bottom 40, half 5 and the
// centre at (78, 50), down costs 15 and aside 3, so x becomes 75. Touching edges don't count as
// overlap, so a moved square stays put on the next call.
void KeepOutOfCorner(double& x, double& y, double half, const UiRect& a, bool areaOnTheRight) {
    if (IsEmpty(a)) return;
    if (x + half <= a.left || x - half >= a.right || y + half <= a.bottom || y - half >= a.top) return;
    const double down = y - (a.bottom - half);
    const double aside = areaOnTheRight ? x - (a.left - half) : (a.right + half) - x;
    if (down <= aside)
        y = a.bottom - half;
    else
        x = areaOnTheRight ? a.left - half : a.right + half;
}

void KeepOutOfCounters(double& x, double& y, double half) { KeepOutOfCorner(x, y, half, CounterArea, true); }

double CountersFoot(double W, double H) {
    // As BuildCounters lays the fourth row out: its top 7.5 s below the
    // screen's, the plate 2 s tall and a pad of s / 4 under it.
    const double s = 0.04 * W;
    // In all 9.75 s under the screen's top, so 39 units for W = 100, where s is 4. It always
    // reckons with four rows, even while the lesson hides some. Change it together with the plate
    // sizes in BuildCounters.
    return H - 7.5 * s - 2.0 * s - 0.25 * s;
}

void BuildCounters(UiDrawList& list) {
    const double W = ViewHalfWidth, H = ViewHalfHeight, s = 0.04 * W, xr = W - s - s / 10.0;
    const double pad = 0.25 * s, signHalf = 0.55 * s;
    CounterArea = {};
    // The numbers first, so the plates can be as wide as the widest.
    double textLeft = xr - s - 0.16 * W;
    // Hidden rows keep an empty rectangle, which CounterAt skips. textLeft starts at a minimum
    // width for the number field, and a longer number pushes it further left for all plates.
    for (int r = 0; r < 4; ++r) {
        CounterPlates[r] = {};
        if (!CounterVisible(r)) continue;
        TextMesh& mesh = CounterMeshes[r];
        PlaceText(mesh, CounterText(r), 0.036 * W, xr - 1.4 * s, H - s - 2.5 * r * s);
        LayoutTextRightMiddle(mesh);
        if (!mesh.vertices.empty()) textLeft = std::min(textLeft, mesh.bounds.left);
    }
    // Room for a warning sign left of every number, so a plate keeps its
    // width when one appears.
    const double plateLeft = textLeft - 2.0 * signHalf - 2.0 * pad;
    for (int r = 0; r < 4; ++r) {
        if (!CounterVisible(r)) continue;
        const double top = H - 2.5 * r * s, middle = top - s;
        // The pad would carry the first row's plate past the top of the screen, hence the limit at
        // H.
        const UiRect plate{plateLeft, top - 2.0 * s - pad, W - 0.3 * pad, std::min(H, top + pad)};
        CounterPlates[r] = plate;
        // The area grows to enclose each visible plate. Its right edge needs no comparison, since
        // all plates end at the same x.
        CounterArea = IsEmpty(CounterArea)
                          ? plate
                          : UiRect{std::min(CounterArea.left, plate.left), std::min(CounterArea.bottom, plate.bottom),
                                   CounterArea.right, std::max(CounterArea.top, plate.top)};
        const int alarm = CounterAlarm(r);
        const Rgba colour = CounterColour(r);
        PutPlate(list, plate, alarm > 0 ? colour : RimColour, alarm > 0 ? 0.12 * s : 0.06 * s);
        list.Quad({xr - s, top - 2.0 * s, xr + s, top}, CounterIcons[r]);
        if (alarm > 0) {
            // A warning triangle with an exclamation mark: the alarm shows
            // by its shape as well as by its colour.
            const double cx = plateLeft + pad + signHalf, base = middle - 0.85 * signHalf;
            list.Fan({float(cx - signHalf), float(base), float(cx + signHalf), float(base), float(cx),
                      float(middle + 0.95 * signHalf)},
                     colour);
            TextMesh& sign = SignMeshes[r];
            PlaceText(sign, alarm > 1 ? "!!" : "!", 0.95 * signHalf, cx, base + 0.12 * signHalf);
            LayoutTextCentred(sign);
            list.Text(sign, SignInk);
        }
        TextMesh& mesh = CounterMeshes[r];
        if (colour == Rgba{1.0f, 1.0f, 1.0f, 1.0f})
            list.Text(mesh);
        else
            list.Text(mesh, colour);
    }

    // The explanation of the counter under the pointer, right under the
    // plates. Not while the options lie over the game.
    const int hovered = MenuPanel == PanelOptions ? -1 : CounterAt(Pointer.interfaceX, Pointer.interfaceY);
    // The pointer was tested against the plates laid out above in this same call, so the
    // explanation has to come after the loop.
    if (hovered < 0 || IsEmpty(CounterArea)) return;
    const double size = 0.03 * W;
    // It ends left of the mode bar, which would cover its end.
    const double right = W - 0.09 * W - 2.0 * pad;
    PlaceText(TipMesh, CounterExplanation(hovered), size, right, CounterArea.bottom - pad - 1.3 * size);
    LayoutTextRight(TipMesh);
    // Without vertices there are no useful bounds to build a plate around, so an empty text draws
    // no plate.
    if (TipMesh.vertices.empty()) return;
    PutPlate(list, Around(TipMesh.bounds, 2.0 * pad, pad), RimColour, 0.06 * s);
    list.Text(TipMesh, TipText);
}

void BuildPausedBanner(UiDrawList& list) {
    // Cleared before the early return, so the old rectangle doesn't outlive the pause.
    PausedBanner = {};
    if (!Paused || !IsInGameMode() || GameLost) return;
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    const double big = 0.07 * W, small = 0.028 * W, y = 0.55 * H;
    PlaceText(PausedMesh, "Paused", big, 0.0, y);
    LayoutTextCentred(PausedMesh);
    PlaceText(PausedHowMesh, "Press Tab to play on", small, 0.0, y - 0.5 * big);
    LayoutTextCentred(PausedHowMesh);
    if (PausedMesh.vertices.empty()) return;
    TextBounds b = PausedMesh.bounds;
    // The second line sits lower than the first, so it can widen the banner or deepen it, but the
    // top stays that of the big word.
    if (!PausedHowMesh.vertices.empty()) {
        b.left = std::min(b.left, PausedHowMesh.bounds.left);
        b.right = std::max(b.right, PausedHowMesh.bounds.right);
        b.bottom = std::min(b.bottom, PausedHowMesh.bounds.bottom);
    }
    PausedBanner = Around(b, 0.5 * big, 0.25 * big);
    PutPlate(list, PausedBanner, RimColour, 0.004 * W + 0.1);
    list.Text(PausedMesh, TipText);
    list.Text(PausedHowMesh, TipText);
}
