#pragma once
// Where the guide and his pieces go on screen, worked out without GL: his
// swinging arms, roaming pupils and blinks, the slide up from below, the
// dimming, the rounded speech box, the bobbing arrows and the loading bar.
// The drawing code only uploads what is built here.
#include <array>
#include <cstdint>
#include <vector>

#include "data/Atlas.h"

// The figure's moving parts. Each angle swings down to its low mark and
// back up; the pupils roam right and left, resting a moment at each side.
struct GuideFigureState {
    double armAngle = 0.0;
    double handAngle = 0.0;
    double rightArmAngle = 0.0;
    double pupilOffset = 0.0;
    bool armFalling = true;
    bool handFalling = true;
    bool rightArmFalling = true;
    bool pupilRising = true;
    int32_t blinkWait = 0;
    int32_t blinkCounter = 0;
};
extern GuideFigureState GuideFigure;

// One step of every moving part, once per frame in which he is drawn.
void AdvanceGuideFigure(GuideFigureState& f);

// The eyelid picture covers the open eyes except for the frames right after
// a blink starts.
inline bool EyelidsShown(const GuideFigureState& f) { return f.blinkCounter < 5; }

// The pupils' left edge in design space: it follows the offset but rests at
// the sides.
double PupilLeft(const GuideFigureState& f);

// Design space to screen: the figure keeps its proportions and fits the
// smaller of half the window's width and 1.4 times its height.
double GuideFigureScale(double W, double H);

// How far below his resting place he stands for a slide value: twice the
// screen's height at 0, easing in to nothing at 2.
double GuideSlideOffset(double slide, double H);
// The darkening laid over the game, easing in with the slide.
double GuideDimAlpha(double slide);

// Four (x, y, u, v) corners in the order left-top, left-bottom, right-top,
// right-bottom: a triangle strip.
struct GuideQuad {
    float v[16];
};

// The figure's seven pieces in drawing order.
enum GuidePiece : int {
    PieceLeftArm,
    PieceBody,
    PieceLeftHand,
    PieceRightArm,
    PieceHead,
    PiecePupils,
    PieceEyelids,
    GuidePieceCount,
};
extern const char* const GuidePiecePictures[GuidePieceCount];

// Design point (X, Y) turned by angle a about (cx, cy).
struct DesignPoint {
    double x, y;
};
DesignPoint TurnAbout(DesignPoint p, double a, DesignPoint centre);

// The seven pieces on screen for a W x H view, lowered by L.
std::array<GuideQuad, GuidePieceCount> GuideFigureQuads(const GuideFigureState& f, double W, double H, double L);

// The introduced visitor's picture: its resting frame fitted into a square
// of half-size 0.125 W centred at (0.0625 W, 0.175 W), lowered by L.
GuideQuad GuideSubjectQuad(const FrameQuadResult& frame, double W, double L);

// The speech box: a rectangle of 1.8 W x 1.8 H with rounded corners of
// radius 0.1 H, as (x, y) pairs of a triangle fan around the centre.
std::vector<float> SpeechBoxFan(double W, double H, double L);

// The rounded outline of the rectangle x0..x1, y0..y1 with corner radii rx
// and ry (made smaller when the rectangle is too narrow for them), as a
// triangle fan around its middle.
std::vector<float> RoundedRectFan(double x0, double x1, double y0, double y1, double rx, double ry);

// How far a bobbing arrow has moved for a tick count: up and back once a
// second, in thirtieths of the full travel (0 ... 30).
int BobPhase(uint32_t ticks);

// The "more to read" arrow in the speech box's lower right corner,
// bobbing up and down and turned to point downward.
GuideQuad PageArrowQuad(double W, double H, double L, uint32_t ticks);

// The lesson's pointer at a mode button: the mode-bar slot of the step
// (13 Tile, 17 Door, 20 Prop, 22 Ghost), or -1 for other steps.
int PointerSlotForStep(int step);
// The slot the pointer shows now: none once the player is already in the
// mode it points at (at the Prop and Ghost steps the lesson waits for
// something else, and an arrow at a chosen mode only confuses).
int PointerSlotShown(int step, int screenMode);
// Whether "Press Escape to skip" belongs on screen: while the lesson runs,
// not while Bob explains something after it.
bool EscHintShown(int step);
const char* PointerLabelText(int slot);
// The arrow for a slot whose vertical centre is m, bobbing toward the
// button; drawn as two triangles (six vertices).
std::array<float, 24> ModePointerTriangles(double W, double m, uint32_t ticks);

// The loading bar for a share q of the assets loaded (0 ... 1): frame,
// inner mask and fill, each a triangle fan of (x, y) pairs.
struct LoadingBarShapes {
    std::vector<float> frame;
    std::vector<float> mask;
    std::vector<float> fill;
};
LoadingBarShapes LoadingBar(double W, double q);
