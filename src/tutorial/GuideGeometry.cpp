/*
 * Turns the guide's state, a slide value, tick counts and the view's half sizes W and H into
 * vertex arrays and small display decisions, without touching GL. The figure starts in a fixed
 * design space: pieces are turned about their joints there, then one shared scale and offset
 * carries them to the screen. Apart from the swinging and blinking state, which one function
 * advances and the quad builder only reads, results depend on the arguments alone. GuidePrepare
 * therefore advances the figure first and builds its quads afterwards, passing the same lowering L
 * to the box, arrow, figure and subject so that they slide as one.
 */
#include "tutorial/GuideGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

GuideFigureState GuideFigure;

// The order must match GuidePiece: the drawing code loads entry k as the texture of piece k, and
// the pieces are drawn in that same order, later ones on top.
const char* const GuidePiecePictures[GuidePieceCount] = {
    "BobLeftArm.png", "BobBody.png", "BobLeftHand.png", "BobRightArm.png", "BobHead.png", "BobPupil.png", "BobWink.png",
};

namespace {

constexpr double Pi = 3.14159265358979323846;

// A rectangle of a picture in the figure's design space (y up).
struct DesignRect {
    double x0, x1, y0, y1;
};
constexpr DesignRect BodyRect{425, 1094, 20, 1300};
constexpr DesignRect LeftArmRect{456, 668, 836, 1162};
constexpr DesignRect LeftHandRect{369, 551, 948, 1160};
constexpr DesignRect RightArmRect{918, 1126, 1017, 1379};
constexpr DesignRect HeadRect{611, 901, 1147, 1542};
// Wide enough for the pupils at both resting places: their left edge runs from 702 to 742, so with
// their width of 17 they stay within 702 to 759.
constexpr DesignRect EyelidRect{693, 769, 1305, 1386};
constexpr double PupilBottom = 1334, PupilTop = 1351, PupilWidth = 17;

// Joints use the same design units as the rectangles, so every turn has to happen before
// Placement::Put scales and shifts the point.
constexpr DesignPoint LeftShoulder{586, 1114};
constexpr DesignPoint LeftElbow{480, 1105};
constexpr DesignPoint RightShoulder{971, 1061};

// The point in design space that lands at the screen's horizontal centre
// minus half its width, and at the slide's height.
constexpr double OriginX = 746, OriginY = 815;

// Swings a value down by step to below low, then up by step to above high.
void Swing(double& value, bool& falling, double step, double low, double high) {
    if (falling) {
        value -= step;
        if (value < low) falling = false;
    } else {
        value += step;
        if (value > high) falling = true;
    }
}

struct Placement {
    double s, W, L;
    // Texture v runs downward while y runs upward, which is why PlaceRect gives the top corners v
    // = 0.
    void Put(GuideQuad& q, int corner, DesignPoint p, float u, float v) const {
        q.v[4 * corner] = float(s * (p.x - OriginX) - 0.5 * W);
        q.v[4 * corner + 1] = float(s * (p.y - OriginY) - L);
        q.v[4 * corner + 2] = u;
        q.v[4 * corner + 3] = v;
    }
};

// The four corners of a design rectangle, left-top first, each passed
// through turn.
template <typename Turn>
GuideQuad PlaceRect(const Placement& at, const DesignRect& r, Turn turn) {
    GuideQuad q{};
    at.Put(q, 0, turn(DesignPoint{r.x0, r.y1}), 0.0f, 0.0f);
    at.Put(q, 1, turn(DesignPoint{r.x0, r.y0}), 0.0f, 1.0f);
    at.Put(q, 2, turn(DesignPoint{r.x1, r.y1}), 1.0f, 0.0f);
    at.Put(q, 3, turn(DesignPoint{r.x1, r.y0}), 1.0f, 1.0f);
    return q;
}

GuideQuad PlaceRect(const Placement& at, const DesignRect& r) {
    return PlaceRect(at, r, [](DesignPoint p) { return p; });
}

// Appends a quarter of an ellipse around (cx, cy) from angle a0, in steps
// of a 128th of a turn.
void QuarterArc(std::vector<float>& out, double cx, double cy, double rx, double ry, double a0, double lower) {
    // Both ends are included, giving 33 points; i = 32 lands exactly a quarter turn past a0.
    for (int i = 0; i <= 32; ++i) {
        const double a = a0 + i * Pi / 64.0;
        out.push_back(float(cx + rx * std::cos(a)));
        out.push_back(float(cy + ry * std::sin(a) - lower));
    }
}

}  // namespace

void AdvanceGuideFigure(GuideFigureState& f) {
    Swing(f.armAngle, f.armFalling, 1.0 / 480.0, -0.75, 0.0);
    Swing(f.handAngle, f.handFalling, 1.0 / 360.0, -0.502, -0.063888967);
    Swing(f.rightArmAngle, f.rightArmFalling, 1.0 / 360.0, -0.44, -0.05);
    // The offset runs on past the visible range to time the rest. Rising from 25 to 35 takes 40
    // frames during which PupilLeft stays at 742; the offset then jumps back to 25, where falling
    // also gives 717 + 25 = 742, so the eyes don't jump. The left side does the same between -15
    // and -25, at 702.
    if (f.pupilRising) {
        f.pupilOffset += 0.25;
        if (f.pupilOffset > 35.0) {
            f.pupilOffset = 25.0;
            f.pupilRising = false;
        }
    } else {
        f.pupilOffset -= 0.25;
        if (f.pupilOffset < -25.0) {
            f.pupilOffset = -15.0;
            f.pupilRising = true;
        }
    }
    // The wait starts at 0, so the first call blinks at once; later blinks follow 150 to 449 calls
    // apart. The counter is already 14 when this call returns, so EyelidsShown is false for ten
    // frames (14 down to 5). After that it runs below zero until the next blink.
    if (f.blinkWait == 0) {
        f.blinkCounter = 15;
        f.blinkWait = std::rand() % 300 + 150;
    }
    f.blinkWait -= 1;
    f.blinkCounter -= 1;
}

double PupilLeft(const GuideFigureState& f) {
    if (f.pupilRising && f.pupilOffset >= 25.0) return 742.0;
    if (!f.pupilRising && f.pupilOffset <= -15.0) return 702.0;
    return 717.0 + f.pupilOffset;
}

// When the width decides, 746 design units span 0.5 W, so design x = 0 falls on the left screen
// edge, -W. With W = 1600 and H = 900 the height decides instead: 0.969 against 1.072.
double GuideFigureScale(double W, double H) { return std::min(0.5 * W / 746.0, 1.4 * H / 1300.0); }

double GuideSlideOffset(double slide, double H) {
    const double c = slide * 0.5 - 1.0;
    // The cubic passes 2 H at slide 0, 0.25 H at 1 and 0 at 2. Beyond 2 it would turn negative and
    // lift him above his resting place, hence the clamp.
    const double offset = 2.0 * H * (1.0 - (c * c * c + 1.0));
    return offset < 0.0 ? 0.0 : offset;
}

double GuideDimAlpha(double slide) {
    // Holds the final darkness, since the cubic would keep growing past slide 2.
    if (slide > 2.0) return 0.33;
    const double c = slide * 0.5 - 1.0;
    return 0.33 * (c * c * c + 1.0);
}

DesignPoint TurnAbout(DesignPoint p, double a, DesignPoint centre) {
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    return {centre.x + dx * std::cos(a) - dy * std::sin(a), centre.y + dx * std::sin(a) + dy * std::cos(a)};
}

std::array<GuideQuad, GuidePieceCount> GuideFigureQuads(const GuideFigureState& f, double W, double H, double L) {
    const Placement at{GuideFigureScale(W, H), W, L};
    std::array<GuideQuad, GuidePieceCount> q{};
    q[PieceLeftArm] = PlaceRect(at, LeftArmRect, [&](DesignPoint p) { return TurnAbout(p, f.armAngle, LeftShoulder); });
    q[PieceBody] = PlaceRect(at, BodyRect);
    // The hand rides on the arm: turned with it, then about the elbow where
    // the arm's turn has carried it.
    const DesignPoint elbow = TurnAbout(LeftElbow, f.armAngle, LeftShoulder);
    // The arm's turn comes first and the elbow is carried by it too; turning about the unmoved
    // elbow would pull the hand off the arm as soon as the arm swings.
    q[PieceLeftHand] = PlaceRect(at, LeftHandRect, [&](DesignPoint p) {
        return TurnAbout(TurnAbout(p, f.armAngle, LeftShoulder), f.handAngle, elbow);
    });
    q[PieceRightArm] =
        PlaceRect(at, RightArmRect, [&](DesignPoint p) { return TurnAbout(p, f.rightArmAngle, RightShoulder); });
    q[PieceHead] = PlaceRect(at, HeadRect);
    const double p = PupilLeft(f);
    q[PiecePupils] = PlaceRect(at, DesignRect{p, p + PupilWidth, PupilBottom, PupilTop});
    q[PieceEyelids] = PlaceRect(at, EyelidRect);
    return q;
}

GuideQuad GuideSubjectQuad(const FrameQuadResult& frame, double W, double L) {
    const double D = 0.125 * W;
    double P = 0.0;
    // P is the corner coordinate farthest from the frame's origin, so scaling by D / P keeps
    // proportions and fits the picture in the square. With W = 800, D is 100, and a frame reaching
    // 40 is enlarged 2.5 times. A frame with all corners at 0 collapses to a point instead of
    // dividing by zero.
    for (const QuadCorner& c : frame.corners) P = std::max({P, std::fabs(double(c.x)), std::fabs(double(c.y))});
    const double scale = P > 0.0 ? D / P : 0.0;
    GuideQuad q{};
    for (int i = 0; i < 4; ++i) {
        q.v[4 * i] = float(0.5 * D + frame.corners[i].x * scale);
        q.v[4 * i + 1] = float(1.4 * D + frame.corners[i].y * scale - L);
        q.v[4 * i + 2] = frame.corners[i].u;
        q.v[4 * i + 3] = frame.corners[i].v;
    }
    return q;
}

std::vector<float> RoundedRectFan(double x0, double x1, double y0, double y1, double rx, double ry) {
    // Without this limit, opposite corner arcs would overlap in a narrow rectangle. At zero width
    // rx becomes 0 and the triangles have no area.
    rx = std::min(rx, 0.5 * (x1 - x0));
    ry = std::min(ry, 0.5 * (y1 - y0));
    const double cx = 0.5 * (x0 + x1), cy = 0.5 * (y0 + y1);
    std::vector<float> out{float(cx), float(cy)};
    out.reserve(2 * (4 * 33 + 2));
    // The arcs run counter-clockwise from the upper right corner; the fan joins the end of each to
    // the start of the next, which forms the straight edges. Centre, 4 x 33 rim points and the
    // closing point make 134 points.
    QuarterArc(out, x1 - rx, y1 - ry, rx, ry, 0.0, 0.0);
    QuarterArc(out, x0 + rx, y1 - ry, rx, ry, 0.5 * Pi, 0.0);
    QuarterArc(out, x0 + rx, y0 + ry, rx, ry, Pi, 0.0);
    QuarterArc(out, x1 - rx, y0 + ry, rx, ry, 1.5 * Pi, 0.0);
    out.push_back(out[2]);  // back to the first rim point closes the fan
    out.push_back(out[3]);
    return out;
}

std::vector<float> SpeechBoxFan(double W, double H, double L) {
    const double r = 0.1 * H;
    std::vector<float> fan = RoundedRectFan(-0.9 * W, 0.9 * W, -0.9 * H, 0.9 * H, r, r);
    // Odd entries are the y values, so this lowers the centre and the whole rim together.
    for (size_t i = 1; i < fan.size(); i += 2) fan[i] -= float(L);
    return fan;
}

int BobPhase(uint32_t ticks) {
    // Tick 15 gives 15, tick 30 the peak of 30, and tick 45 is back at 15.
    const int t = int(ticks % 60u);
    return t < 30 ? t : 60 - t;
}

GuideQuad PageArrowQuad(double W, double H, double L, uint32_t ticks) {
    const double r = 0.1 * H;
    // Travel is half the arrow's size, upward from a rest one arrow size above the box's bottom
    // edge. The 0.9 factors repeat those in SpeechBoxFan and must change with them.
    const double b = r / 2.0 * BobPhase(ticks) / 30.0;
    const double left = 0.9 * W - r, right = 0.9 * W;
    const double bottom = -0.9 * H + r + b - L, top = bottom + r;
    // The picture points right; its texture is turned a quarter so the
    // arrow points down the page.
    return GuideQuad{{float(left), float(top), 0.0f, 0.0f, float(left), float(bottom), 1.0f, 0.0f, float(right),
                      float(top), 0.0f, 1.0f, float(right), float(bottom), 1.0f, 1.0f}};
}

int PointerSlotForStep(int step) {
    switch (step) {
        case 13:
            return 3;
        case 17:
            return 4;
        case 20:
            return 2;
        case 22:
            return 0;
        default:
            return -1;
    }
}

int PointerSlotShown(int step, int screenMode) {
    const int slot = PointerSlotForStep(step);
    // Ghost, -, Prop, Tile and Door mode by slot (the mode numbers of the
    // game's screens).
    static const int modeOfSlot[5] = {6, -1, 2, 0, 4};
    if (slot < 0 || slot > 4 || modeOfSlot[slot] == screenMode) return -1;
    return slot;
}

bool EscHintShown(int step) { return step >= 1 && step <= 33; }

const char* PointerLabelText(int slot) {
    switch (slot) {
        case 3:
            return "Tile Mode";
        case 4:
            return "Door Mode";
        case 2:
            return "Prop Mode";
        case 0:
            return "Ghost Mode";
        default:
            return "";
    }
}

std::array<float, 24> ModePointerTriangles(double W, double m, uint32_t ticks) {
    const double t = 0.09 * W;
    // At phase 0 the arrow's right edge is at W - t; at the peak it has moved left by a third of
    // the arrow's size.
    const double g = t / 3.0 * BobPhase(ticks) / 30.0;
    const float left = float(W - 2.0 * t - g), right = float(W - t - g);
    const float top = float(m + t / 2.0), bottom = float(m - t / 2.0);
    return {left, top,    0.0f, 0.0f, left,  bottom, 0.0f, 1.0f, right, top,    1.0f, 0.0f,
            left, bottom, 0.0f, 1.0f, right, top,    1.0f, 0.0f, right, bottom, 1.0f, 1.0f};
}

LoadingBarShapes LoadingBar(double W, double q) {
    q = std::clamp(q, 0.0, 1.0);
    const double R = 0.9 * W, k = 0.012 * R, ry = 1.7;
    LoadingBarShapes bar;
    bar.frame = RoundedRectFan(0.0, R, 1.7, 8.3, k, ry);
    bar.mask = RoundedRectFan(1.0, R - 1.0, 2.7, 7.3, k, ry);
    // The fill grows both ways from the middle of the bar, 0.45 W, and at q = 1 stops 2 units
    // inside each end of the frame. With W = 100 and q = 0.5, R is 90 and half is 21.5, so it
    // spans 23.5 to 66.5.
    const double half = (R - 4.0) / 2.0 * q;
    bar.fill = RoundedRectFan(0.45 * W - half, 0.45 * W + half, 3.7, 6.3, k, ry);
    return bar;
}
