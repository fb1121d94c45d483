/*
 * Draws a set of vector icons onto a caller's cairo context. Each icon function opens a Box, which
 * moves the origin to (cx, cy) and scales 100 design units to `size`, and then lays shapes down
 * from back to front, since later paint covers earlier paint. A shape is usually built as a path
 * and handed to Paint, which fills, shades and outlines it in that order. The Box undoes the
 * transform and other cairo state when the function returns, so icons can be drawn one after
 * another or nested, as IconExit does with IconArrow.
 */
#include "interface/Icons.h"

#include <cmath>

namespace assetgen::ui {
using namespace tk;

namespace {

// Icons are designed in a box from -50 to 50; this line weight reads well
// from 40 px up to full-size buttons.
constexpr double kLine = 4.5;

// Scope guard for one icon's coordinate system. Keep it as a named local: an unnamed temporary
// would be destroyed at once and the icon would be drawn in the caller's coordinates.
struct Box {
    cairo_t* cr;
    // Translate comes before scale so that cx and cy are read in the caller's units. With size 40
    // the scale is 0.4, and the point (50, 50) lands 20 units right of and below the centre. A
    // size of 0 makes a matrix that cairo rejects, and that error sticks to the context.
    // cairo_save does not cover the current path, so any path the caller had begun is dropped
    // here.
    Box(cairo_t* c, double cx, double cy, double size) : cr(c) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, size / 100.0, size / 100.0);
        cairo_new_path(cr);
    }
    // Brings back the transform, source, clip and fill rule saved by the constructor, on any way
    // out of the function. The path is not part of that state.
    ~Box() { cairo_restore(cr); }
};

// Needs a finished path in place. The fill preserves it because the shading and the outline use
// the same path, and the outline comes last so that it stays crisp over both. y0 and y1 are where
// the gradient starts and ends, in the units in force at the call, and normally match the shape's
// top and bottom. Pass shade 0 to leave out the inner shading, as small or thin parts do.
void Paint(cairo_t* cr, const Color& top, const Color& bottom, double y0, double y1, double shade = 3) {
    SetFill(cr, VGradient(top, bottom, y0, y1));
    cairo_fill_preserve(cr);
    if (shade > 0) ShadeInside(cr, shade, 0.3, 0.3);
    StrokePath(cr, pal::Outline, kLine);
}

}  // namespace

void IconGhost(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    GhostLook look;
    look.sway = 0.35;
    look.glow = 0.7;
    DrawGhost(cr, 0, -44, 90, look);
}

void IconTrap(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    // a scare trap: a jack-in-the-box with a lantern head on its spring
    cairo_translate(cr, 0, 5);
    // The drawing below reaches up to y = -58, outside the box. Shrinking by 0.9 and shifting by 5
    // puts that point at -58 * 0.9 + 5 = -47.2, back inside, while the base at 44 ends up at 44.6.
    cairo_scale(cr, 0.9, 0.9);
    GroundShadow(cr, 0, 44, 40, 7);
    cairo_new_path(cr);
    // The open lid goes down first, so the front of the box, whose top edge is at y = 10, covers
    // the lid's lower corner.
    Polygon(cr, {{-30, 12}, {-44, -2}, {-20, -6}, {-6, 8}});
    Paint(cr, pal::Violet, pal::Plum, -6, 12, 0);
    cairo_new_path(cr);
    RoundedRect(cr, -30, 10, 60, 34, 4);
    Paint(cr, pal::Violet, pal::Plum.Darker(0.3), 10, 44);
    cairo_new_path(cr);
    Star(cr, 0, 27, 10, 4.5, 5);
    FillOutlined(cr, Solid(pal::Gold), pal::Outline, 2.5);
    // spring
    std::vector<Pt> coil;
    // Seven points zigzag between x = -9 and x = 9, climbing 5 units a step from (-9, 10) on the
    // box's top edge to (-9, -20). The upper end lies inside the lantern head, which is painted
    // afterwards and hides it.
    for (int i = 0; i <= 6; ++i) coil.push_back({(i % 2 ? 9.0 : -9.0), 10.0 - i * 5.0});
    OutlinedLine(cr, coil, pal::StoneLight, 4, pal::Outline, 4);
    // lantern head
    cairo_new_path(cr);
    Ellipse(cr, 0, -30, 27, 20);
    Paint(cr, Hex(0xffa640), pal::CandleDeep, -50, -10);
    // Multiplying by x mirrors the rib: for -9 the curve starts at -9, bends in to -5.4 and ends
    // at -7.2, and for 9 the signs flip.
    for (double x : {-9.0, 9.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, -48);
        cairo_curve_to(cr, x * 0.6, -44, x * 0.6, -40, x * 0.8, -38);
        StrokePath(cr, pal::CandleDeep.Darker(0.2), 2.5);
    }
    cairo_new_path(cr);
    Polygon(cr, {{-2, -50}, {4, -58}, {8, -55}, {3, -48}});
    FillOutlined(cr, Solid(pal::Grass), pal::Outline, 2.5);
    // carved face lit from inside
    cairo_new_path(cr);
    // Both eyes and the mouth are gathered into one path, so a single fill and a single outline
    // serve all three.
    Polygon(cr, {{-16, -34}, {-6, -34}, {-11, -42}});
    Polygon(cr, {{6, -34}, {16, -34}, {11, -42}});
    // The upper lip zigzags left to right to leave teeth, then one curve returns below it to the
    // starting corner.
    cairo_move_to(cr, -17, -26);
    cairo_line_to(cr, -10, -22);
    cairo_line_to(cr, -6, -25);
    cairo_line_to(cr, 0, -21);
    cairo_line_to(cr, 6, -25);
    cairo_line_to(cr, 10, -22);
    cairo_line_to(cr, 17, -26);
    cairo_curve_to(cr, 12, -14, -12, -14, -17, -26);
    cairo_close_path(cr);
    SetColor(cr, pal::MoonGlow);
    cairo_fill_preserve(cr);
    StrokePath(cr, pal::Outline, 2);
}

void IconChair(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    GroundShadow(cr, 0, 44, 34, 7);
    // back legs and spooky tall back
    cairo_new_path(cr);
    // One contour holds the left back leg, the scalloped top and the right post. It runs up the
    // outside, across the top and back along the inside, leaving the middle open below y = -26.
    // The right post stops at y = 6, where the seat, painted later from y = 4, covers its end.
    cairo_move_to(cr, -26, 44);
    cairo_line_to(cr, -26, -30);
    cairo_curve_to(cr, -26, -50, -10, -46, -6, -38);
    cairo_curve_to(cr, -2, -50, 8, -50, 10, -38);
    cairo_curve_to(cr, 14, -46, 26, -50, 26, -30);
    cairo_line_to(cr, 26, 6);
    cairo_line_to(cr, 18, 6);
    cairo_line_to(cr, 18, -26);
    cairo_line_to(cr, -18, -26);
    cairo_line_to(cr, -18, 44);
    cairo_close_path(cr);
    Paint(cr, pal::WoodLight, pal::WoodDark, -50, 44);
    // back splat: a heart-shaped cut-out
    cairo_new_path(cr);
    // Starts at the bottom tip, climbs the left lobe to the notch at (0, -18) and comes down the
    // right lobe, in the opening between the posts.
    cairo_move_to(cr, 0, -4);
    cairo_curve_to(cr, -16, -14, -8, -26, 0, -18);
    cairo_curve_to(cr, 8, -26, 16, -14, 0, -4);
    cairo_close_path(cr);
    SetColor(cr, pal::Blood);
    cairo_fill_preserve(cr);
    StrokePath(cr, pal::Outline, kLine * 0.7);
    // seat with a plum cushion
    cairo_new_path(cr);
    RoundedRect(cr, -34, 4, 68, 12, 4);
    Paint(cr, pal::Violet, pal::Plum, 4, 16, 0);
    // front legs
    for (double x : {-30.0, 24.0}) {
        cairo_new_path(cr);
        RoundedRect(cr, x, 15, 7, 30, 2);
        Paint(cr, pal::WoodLight, pal::WoodDark, 15, 45, 0);
    }
}

void IconFloorTile(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    // The top is a 2:1 diamond with corners at (0, -26), (46, -3), (0, 20) and (-46, -3). t is the
    // thickness hanging below its two front edges, so the lowest point is at y = 30.
    const double w = 92, h = 46, t = 10, top = -26;
    // side faces give the tile some thickness
    cairo_new_path(cr);
    // Left front face: the edge from (-46, -3) to (0, 20), repeated 10 units lower. The right face
    // mirrors it in a lighter stone, which makes the light seem to come from the right.
    Polygon(cr, {{-w / 2, top + h / 2}, {0, top + h}, {0, top + h + t}, {-w / 2, top + h / 2 + t}});
    Paint(cr, pal::StoneDark, pal::StoneDark.Darker(0.3), 0, 40, 0);
    cairo_new_path(cr);
    Polygon(cr, {{w / 2, top + h / 2}, {0, top + h}, {0, top + h + t}, {w / 2, top + h / 2 + t}});
    Paint(cr, pal::Stone, pal::StoneDark, 0, 40, 0);
    // checker top
    cairo_new_path(cr);
    Diamond(cr, -w / 2, top, w, h);
    SetColor(cr, pal::PaperDark);
    cairo_fill_preserve(cr);
    // The clip keeps the checker inside the diamond and can only be widened again by restoring, so
    // it gets its own save. Without the matching restore the outline's outer half and the sparkle
    // would be cut away.
    cairo_save(cr);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Paints the 8 cells whose i + j is even; the other 8 keep the paper colour laid down
            // beneath.
            if ((i + j) % 2) continue;
            // cell (i, j) of a 4x4 isometric checker
            auto P = [&](double u, double v) {
                // u runs down to the right and v down to the left, in cells. P(0, 0) is the top
                // corner (0, -26), P(4, 0) the right corner (46, -3) and P(4, 4) the bottom corner
                // (0, 20), so the grid fills the diamond exactly.
                return Pt{(u - v) * w / 8, top + (u + v) * h / 8};
            };
            cairo_new_path(cr);
            Polygon(cr, {P(i, j), P(i + 1, j), P(i + 1, j + 1), P(i, j + 1)});
            SetColor(cr, pal::Plum);
            cairo_fill(cr);
        }
    cairo_restore(cr);
    cairo_new_path(cr);
    // cairo_clip used up the earlier diamond path, so it is built again for the shading and the
    // outline, which must also lie over the checker.
    Diamond(cr, -w / 2, top, w, h);
    ShadeInside(cr, 2, 0.35, 0.2);
    StrokePath(cr, pal::Outline, kLine);
    // a sparkle to say "new floor"
    cairo_new_path(cr);
    Star(cr, 30, -36, 11, 3.5, 4);
    FillOutlined(cr, Solid(pal::MoonGlow), pal::Outline, 2.5);
}

void IconDoor(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    // stone frame
    cairo_new_path(cr);
    cairo_move_to(cr, -34, 46);
    cairo_line_to(cr, -34, -16);
    // With y pointing down, going from pi to 2 pi passes over the top. The arc starts at (-34,
    // -16), where the left side ended, peaks at y = -50 and meets the right side at (34, -16).
    cairo_arc(cr, 0, -16, 34, M_PI, 2 * M_PI);
    cairo_line_to(cr, 34, 46);
    cairo_close_path(cr);
    Paint(cr, pal::StoneLight, pal::StoneDark, -50, 46);
    // planked door
    cairo_new_path(cr);
    cairo_move_to(cr, -25, 46);
    cairo_line_to(cr, -25, -14);
    // The same construction with radius 25 leaves 9 units of stone showing on either side of the
    // door.
    cairo_arc(cr, 0, -14, 25, M_PI, 2 * M_PI);
    cairo_line_to(cr, 25, 46);
    cairo_close_path(cr);
    Paint(cr, pal::WoodLight, pal::WoodDark, -40, 46);
    // The seams start at y = -36 because the arch is at about -37.5 where x is 8.5. Moving them
    // outward needs a lower start, or they would poke through the frame.
    for (double x : {-8.5, 8.5}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, -36);
        cairo_line_to(cr, x, 44);
        StrokePath(cr, pal::WoodDark.Darker(0.3), 2.5);
    }
    // iron bands and the knob
    for (double y : {-4.0, 28.0}) {
        cairo_new_path(cr);
        RoundedRect(cr, -25, y, 50, 6, 2);
        FillOutlined(cr, Solid(pal::StoneDark), pal::Outline, 2.5);
    }
    cairo_new_path(cr);
    Ellipse(cr, 14, 14, 4.5, 4.5);
    // The gradient is centred at (12, 12), up and left of the knob's own centre at (14, 14), so
    // the highlight sits off centre and the knob looks round.
    FillOutlined(cr, RadialGradient(pal::MoonGlow, pal::GoldDeep, 12, 12, 6), pal::Outline, 2.5);
    // keyhole glow
    Glow(cr, -14, 14, 10, pal::Candle.WithAlpha(0.8));
}

void IconPerson(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    GroundShadow(cr, 0, 44, 30, 6);
    // body in a jacket
    cairo_new_path(cr);
    cairo_move_to(cr, -30, 44);
    cairo_curve_to(cr, -32, 14, -24, -4, 0, -4);
    cairo_curve_to(cr, 24, -4, 32, 14, 30, 44);
    cairo_close_path(cr);
    Paint(cr, pal::Pumpkin, pal::CandleDeep.Darker(0.2), -4, 44);
    // collar
    cairo_new_path(cr);
    Polygon(cr, {{-10, -4}, {0, 10}, {10, -4}});
    FillOutlined(cr, Solid(pal::Paper), pal::Outline, 3);
    // head with hair
    cairo_new_path(cr);
    // The chin is at -24 + 19 = -5, one unit above the collar. Half of the 4.5 outline reaches
    // past the edge and closes that gap.
    Ellipse(cr, 0, -24, 17, 19);
    Paint(cr, pal::SkinLight, pal::SkinMid, -43, -5, 2);
    cairo_new_path(cr);
    // The first curve is the crown and the second returns as the fringe, leaving the face below it
    // uncovered. It has to follow the head, which it overlaps.
    cairo_move_to(cr, -17, -26);
    cairo_curve_to(cr, -20, -46, 16, -50, 17, -28);
    cairo_curve_to(cr, 8, -36, -6, -34, -17, -26);
    cairo_close_path(cr);
    FillOutlined(cr, Solid(pal::WoodDark), pal::Outline, 3);
    // worried eyes: visitors are about to be scared
    for (double x : {-6.5, 6.5}) {
        cairo_new_path(cr);
        Ellipse(cr, x, -22, 2.6, 3.6);
        SetColor(cr, pal::Outline);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    Ellipse(cr, 0, -13, 3, 2.2);
    SetColor(cr, pal::Outline);
    cairo_fill(cr);
}

void IconGear(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    const int teeth = 8;
    const double rOut = 42, rIn = 32;
    cairo_new_path(cr);
    for (int i = 0; i < teeth; ++i) {
        // a is the middle of the tooth and half is half of its 45 degree share. The root corners
        // sit at 0.95 of half and the tip corners at 0.55, so the flanks slope inwards and a short
        // flat, about 2 degrees wide, separates neighbouring teeth.
        double a = i * 2 * M_PI / teeth;
        double half = M_PI / teeth;
        double pts[4][2] = {{rIn, a - half * 0.95}, {rOut, a - half * 0.55}, {rOut, a + half * 0.55},
                            {rIn, a + half * 0.95}};
        for (int k = 0; k < 4; ++k) {
            double x = pts[k][0] * std::cos(pts[k][1]), y = pts[k][0] * std::sin(pts[k][1]);
            // Only the very first corner starts a contour. A move for each tooth would split the
            // rim into separate pieces instead of one closed wheel.
            if (i == 0 && k == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    // Without a new sub-path cairo would join the rim to the start of the arc with a straight
    // line.
    cairo_new_sub_path(cr);
    // The hub circle runs against the direction of the teeth, so the two windings cancel inside it
    // and the hole stays open.
    cairo_arc_negative(cr, 0, 0, 13, 2 * M_PI, 0);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Paint(cr, pal::StoneLight.Lighter(0.25), pal::StoneDark, -45, 45);
    // The fill rule is context state and would otherwise go on applying to anything added later
    // inside this Box.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void IconBackArrow(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    // a U-turn arrow: "go back where you came from"
    cairo_new_path(cr);
    // Starts at the arrow's point, follows the outer edge of the bend to the tail, then returns
    // along the inner edge. The outer curves reach x = 42 and the inner ones x = 26, so the bend
    // is 16 units thick; change both sides together to keep that width.
    cairo_move_to(cr, -40, -12);
    cairo_line_to(cr, -10, -40);
    cairo_line_to(cr, -10, -24);
    cairo_line_to(cr, 8, -24);
    cairo_curve_to(cr, 32, -24, 42, -6, 42, 10);
    cairo_curve_to(cr, 42, 28, 30, 42, 8, 42);
    cairo_line_to(cr, -14, 42);
    cairo_line_to(cr, -14, 26);
    cairo_line_to(cr, 8, 26);
    cairo_curve_to(cr, 20, 26, 26, 18, 26, 10);
    cairo_curve_to(cr, 26, 0, 20, -6, 8, -6);
    cairo_line_to(cr, -10, -6);
    cairo_line_to(cr, -10, 14);
    cairo_close_path(cr);
    Paint(cr, pal::EctoGlow, pal::EctoDeep, -40, 42);
}

void IconPlay(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    cairo_new_path(cr);
    // A triangle with its corners softened by curves. The points above and below y = 0 mirror each
    // other, and the nose reaches x = 39.75, since a curve goes three quarters of the way to its
    // control points at 41.
    cairo_move_to(cr, -26, -38);
    cairo_curve_to(cr, -26, -44, -20, -46, -15, -43);
    cairo_line_to(cr, 36, -6);
    cairo_curve_to(cr, 41, -3, 41, 3, 36, 6);
    cairo_line_to(cr, -15, 43);
    cairo_curve_to(cr, -20, 46, -26, 44, -26, 38);
    cairo_close_path(cr);
    Paint(cr, pal::EctoGlow, pal::EctoDeep, -45, 45);
}

void IconBin(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    // can
    cairo_new_path(cr);
    cairo_move_to(cr, -28, -22);
    cairo_line_to(cr, 28, -22);
    cairo_line_to(cr, 22, 44);
    cairo_line_to(cr, -22, 44);
    cairo_close_path(cr);
    Paint(cr, Hex(0xe2485a), pal::BloodDeep, -22, 44);
    for (double x : {-11.0, 0.0, 11.0}) {
        cairo_new_path(cr);
        // The ribs lean in with the tapering sides: the outer pair goes from 11.55 at the top to
        // 9.35 at the bottom, and the middle one stays upright.
        cairo_move_to(cr, x * 1.05, -12);
        cairo_line_to(cr, x * 0.85, 36);
        StrokePath(cr, pal::BloodDeep.Darker(0.3), 4);
    }
    // lid, knocked a little askew
    cairo_save(cr);
    // About 7 degrees anticlockwise, turning around the icon's centre rather than the lid's. The
    // right end rises by about 4 units, the left end drops as much, and the whole lid slides
    // roughly 3 units left. The handle is drawn under the same rotation so that it stays attached.
    cairo_rotate(cr, -0.12);
    cairo_new_path(cr);
    RoundedRect(cr, -36, -34, 72, 11, 4);
    Paint(cr, Hex(0xf06a78), pal::Blood, -34, -23, 0);
    cairo_new_path(cr);
    RoundedRect(cr, -9, -43, 18, 10, 4);
    Paint(cr, Hex(0xf06a78), pal::Blood, -43, -33, 0);
    cairo_restore(cr);
}

void IconArrow(cairo_t* cr, double cx, double cy, double size, Dir dir, const Color& color) {
    Box b(cr, cx, cy, size);
    // Positive angles turn clockwise on screen because y points down, so Down is pi / 2. Up has no
    // test of its own and takes the last branch.
    double angle = dir == Dir::Right ? 0 : dir == Dir::Down ? M_PI / 2 : dir == Dir::Left ? M_PI : -M_PI / 2;
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    // The shape is drawn once, pointing right. For Down the tip at (42, 0) comes out at (0, 42).
    cairo_move_to(cr, 42, 0);
    cairo_line_to(cr, 2, -38);
    cairo_line_to(cr, 2, -16);
    cairo_line_to(cr, -38, -16);
    cairo_line_to(cr, -38, 16);
    cairo_line_to(cr, 2, 16);
    cairo_line_to(cr, 2, 38);
    cairo_close_path(cr);
    // the gradient runs down the screen whichever way the arrow points
    cairo_rotate(cr, -angle);
    SetFill(cr, VGradient(color.Lighter(0.35), color.Darker(0.3), -40, 40));
    cairo_fill_preserve(cr);
    ShadeInside(cr, 3, 0.3, 0.3);
    StrokePath(cr, pal::Outline, kLine);
}

void IconEnergy(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    Glow(cr, 0, 6, 52, pal::EctoGlow.WithAlpha(0.55));
    // an ectoplasm flame
    cairo_new_path(cr);
    // Runs from the tip down the right side, around the base and up the left to a second, smaller
    // tongue at (-18, -24), then dips to (-4, -4) before rejoining the tip.
    cairo_move_to(cr, 0, -46);
    cairo_curve_to(cr, 8, -26, 36, -14, 34, 14);
    cairo_curve_to(cr, 32, 36, 16, 46, 0, 46);
    cairo_curve_to(cr, -16, 46, -34, 36, -34, 14);
    cairo_curve_to(cr, -34, -2, -20, -8, -18, -24);
    cairo_curve_to(cr, -10, -14, -6, -10, -4, -4);
    cairo_curve_to(cr, -2, -20, -6, -32, 0, -46);
    cairo_close_path(cr);
    // Centred at (0, 24), low in the flame, so the colour deepens towards the tips.
    SetFill(cr, RadialGradient(pal::EctoGlow.Lighter(0.6), pal::EctoDeep, 0, 24, 60, 4));
    cairo_fill_preserve(cr);
    ShadeInside(cr, 3, 0.2, 0.25);
    StrokePath(cr, pal::Outline, kLine);
    // bright heart of the flame
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 2);
    cairo_curve_to(cr, 6, 12, 16, 18, 14, 28);
    cairo_curve_to(cr, 12, 38, -12, 38, -14, 28);
    cairo_curve_to(cr, -16, 18, -4, 14, 0, 2);
    cairo_close_path(cr);
    SetColor(cr, pal::GhostWhite.WithAlpha(0.85));
    cairo_fill(cr);
}

void IconEye(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    // the public's watchful eye
    cairo_new_path(cr);
    cairo_move_to(cr, -46, 0);
    cairo_curve_to(cr, -26, -34, 26, -34, 46, 0);
    cairo_curve_to(cr, 26, 34, -26, 34, -46, 0);
    cairo_close_path(cr);
    Paint(cr, pal::GhostWhite, pal::GhostShade, -30, 30, 2);
    cairo_new_path(cr);
    // Iris, pupil and highlight are stacked in this order; the highlight sits up and to the left
    // and overlaps both.
    Ellipse(cr, 0, 0, 19, 19);
    FillOutlined(cr, RadialGradient(Hex(0xff8a6a), pal::Blood, -4, -4, 22), pal::Outline, 3.5);
    cairo_new_path(cr);
    Ellipse(cr, 0, 0, 8.5, 8.5);
    SetColor(cr, pal::Outline);
    cairo_fill(cr);
    cairo_new_path(cr);
    Ellipse(cr, -6, -7, 4, 4);
    SetColor(cr, pal::GhostWhite);
    cairo_fill(cr);
    // lashes
    for (int i = -2; i <= 2; ++i) {
        // Five lashes fan out around straight up, 0.42 radians apart. The middle one goes from (0,
        // -21) to (0, -33). For i = 2, x0 is about 27.9 and y0 is -12, giving a shorter lash from
        // about (22.3, -11) to (29.3, -19) that leans outwards.
        double a = -M_PI / 2 + i * 0.42;
        double x0 = 30 * std::cos(a) * 1.25, y0 = -22 + 8 * std::sin(a) * 0 + std::abs(i) * 5;
        cairo_new_path(cr);
        cairo_move_to(cr, x0 * 0.8, y0 + 1);
        cairo_line_to(cr, x0 * 1.05, y0 - 11 + std::abs(i) * 2);
        StrokePath(cr, pal::Outline, 4);
    }
}

void IconHouse(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    GroundShadow(cr, 0, 44, 44, 7);
    // walls
    cairo_new_path(cr);
    Polygon(cr, {{-32, -6}, {32, -6}, {32, 44}, {-32, 44}});
    Paint(cr, pal::StoneLight, pal::StoneDark, -6, 44);
    // crooked roof
    cairo_new_path(cr);
    // The first four points are the outer edge and the last three return along the underside,
    // making a bent band that overhangs the walls on both sides.
    Polygon(cr, {{-44, 0}, {-4, -44}, {4, -44}, {46, 2}, {38, 6}, {0, -30}, {-36, 4}});
    Paint(cr, pal::Violet, pal::Plum.Darker(0.2), -44, 6, 0);
    // chimney
    cairo_new_path(cr);
    // The slanted base, from (18, -30) to (28, -20), follows the slope of the roof. Painting it
    // after the roof makes the chimney stand in front.
    Polygon(cr, {{18, -30}, {18, -44}, {28, -44}, {28, -20}});
    Paint(cr, pal::Blood, pal::BloodDeep, -44, -20, 0);
    // lit window and door
    cairo_new_path(cr);
    RoundedRect(cr, -24, 4, 18, 16, 3);
    FillOutlined(cr, RadialGradient(pal::MoonGlow, pal::Candle, -15, 12, 14), pal::Outline, 3.5);
    // Laid over the finished window so that the light spills across its frame and the wall.
    Glow(cr, -15, 12, 18, pal::Candle.WithAlpha(0.6));
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 44);
    cairo_line_to(cr, 6, 18);
    cairo_arc(cr, 15, 18, 9, M_PI, 2 * M_PI);
    cairo_line_to(cr, 24, 44);
    cairo_close_path(cr);
    Paint(cr, pal::WoodLight, pal::WoodDark, 10, 44, 0);
}

void IconMove(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    // a four-way cross of arrows, one shape so the outline stays clean
    const double s = 9, head = 18, tip = 46, neck = 26;
    cairo_new_path(cr);
    // Each pass adds one arm, turned a quarter further. The first arm ends at (26, 9) and the
    // second begins with (9, -9) turned to (9, 9), so the line between them is the edge of the arm
    // and the inner corner comes for free.
    for (int q = 0; q < 4; ++q) {
        double a = q * M_PI / 2;
        auto P = [&](double x, double y) {
            double X = x * std::cos(a) - y * std::sin(a), Y = x * std::sin(a) + y * std::cos(a);
            // Exact comparison works here because the arguments are the constants themselves, not
            // computed values. It picks out the very first point, and the other 23 extend the same
            // contour.
            if (q == 0 && x == s && y == -s) cairo_move_to(cr, X, Y);
            else cairo_line_to(cr, X, Y);
        };
        P(s, -s);
        P(neck, -s);
        P(neck, -head);
        P(tip, 0);
        P(neck, head);
        P(neck, s);
    }
    cairo_close_path(cr);
    Paint(cr, pal::MoonGlow, pal::Gold.Darker(0.15), -46, 46);
}

void IconMusic(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    // two beamed quavers
    cairo_new_path(cr);
    cairo_move_to(cr, -16, 26);
    cairo_line_to(cr, -16, -26);
    cairo_line_to(cr, 30, -38);
    cairo_line_to(cr, 30, 16);
    cairo_line_to(cr, 22, 16);
    cairo_line_to(cr, 22, -22);
    cairo_line_to(cr, -8, -14);
    cairo_line_to(cr, -8, 26);
    cairo_close_path(cr);
    Paint(cr, pal::MoonGlow, pal::Gold, -38, 26, 0);
    for (auto [x, y] : {std::pair{-22.0, 28.0}, std::pair{16.0, 18.0}}) {
        cairo_new_path(cr);
        // The tilt applies only while the ellipse is added. The path keeps its tilted shape after
        // the restore, while the gradient in Paint runs straight down from y - 10 to y + 10 in the
        // icon's own coordinates.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.35);
        Ellipse(cr, 0, 0, 14, 10);
        cairo_restore(cr);
        Paint(cr, pal::MoonGlow, pal::Gold, y - 10, y + 10, 0);
    }
}

void IconSpeaker(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    cairo_new_path(cr);
    Polygon(cr, {{-40, -13}, {-22, -13}, {2, -36}, {2, 36}, {-22, 13}, {-40, 13}});
    Paint(cr, pal::MoonGlow, pal::Gold, -36, 36);
    for (int i = 0; i < 3; ++i) {
        // The radii are 14, 26 and 38, each arc opening about 43 degrees above and below the axis.
        // Every wave is stroked 10 wide in the dark colour and then 4.5 wide in the light one,
        // which leaves a rim of 2.75 on each side; swapping the strokes would bury the light one.
        double r = 14 + i * 12;
        cairo_new_path(cr);
        cairo_arc(cr, 4, 0, r, -0.75, 0.75);
        StrokePath(cr, pal::Outline, 10);
        cairo_new_path(cr);
        cairo_arc(cr, 4, 0, r, -0.75, 0.75);
        StrokePath(cr, pal::MoonGlow, 4.5);
    }
}

void IconSave(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    // a spell book with a bookmark: the house's memory
    cairo_new_path(cr);
    RoundedRect(cr, -36, -40, 72, 82, 6);
    Paint(cr, pal::Violet, pal::Plum.Darker(0.25), -40, 42);
    cairo_new_path(cr);
    RoundedRect(cr, -30, 30, 64, 10, 2);
    FillOutlined(cr, Solid(pal::Paper), pal::Outline, 3);
    cairo_new_path(cr);
    // The point (21, 0), 6 units above the two lower corners, cuts the swallowtail in the ribbon.
    Polygon(cr, {{14, -40}, {28, -40}, {28, 6}, {21, 0}, {14, 6}});
    FillOutlined(cr, VGradient(Hex(0xf06a78), pal::Blood, -40, 6), pal::Outline, 3);
    // a small ghost on the cover
    GhostLook look;
    look.glow = 0.4;
    look.mouthOpen = false;
    DrawGhost(cr, -8, -24, 44, look);
}

void IconExit(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    // an open door with an arrow leading out
    cairo_new_path(cr);
    RoundedRect(cr, -40, -44, 50, 88, 4);
    Paint(cr, pal::StoneLight, pal::StoneDark, -44, 44);
    cairo_new_path(cr);
    RoundedRect(cr, -33, -37, 36, 74, 2);
    SetColor(cr, pal::NightDeep);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The leaf is hinged at x = -33 and its free edge is 7 units lower, which suggests it swinging
    // towards the viewer. It stops at x = -8, so the dark opening still shows from there to x = 3.
    Polygon(cr, {{-33, -37}, {-8, -30}, {-8, 44}, {-33, 37}});
    Paint(cr, pal::WoodLight, pal::WoodDark, -37, 44, 0);
    // The nested Box works in this icon's units, so the scales multiply. The arrow's tip lands at
    // 24 + 42 * 0.52, about 45.8, just inside the right edge.
    IconArrow(cr, 24, 0, 52, Dir::Right, pal::Ecto);
}

void IconShield(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    Glow(cr, 0, 0, 54, pal::Police.WithAlpha(0.5));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -46);
    // The right half runs from the top point down to the tip at (0, 46), and the left half returns
    // with the same numbers and x negated. Edit them in pairs to keep the shield even.
    cairo_curve_to(cr, 14, -36, 28, -36, 40, -36);
    cairo_curve_to(cr, 42, 0, 30, 30, 0, 46);
    cairo_curve_to(cr, -30, 30, -42, 0, -40, -36);
    cairo_curve_to(cr, -28, -36, -14, -36, 0, -46);
    cairo_close_path(cr);
    Paint(cr, Hex(0x6a98ff), pal::PoliceDeep, -46, 46);
    cairo_new_path(cr);
    Star(cr, 0, -2, 24, 11, 5);
    Paint(cr, pal::MoonGlow, pal::Gold, -26, 22, 0);
    cairo_new_path(cr);
    Ellipse(cr, 0, -1, 6, 6);
    SetColor(cr, pal::GoldDeep);
    cairo_fill(cr);
}

void IconCrosshair(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    // a small ghost caught in a hunter's sights
    GhostLook look;
    look.glow = 0.4;
    DrawGhost(cr, 0, -26, 52, look);
    for (double r : {38.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        // The wide dark stroke goes under the narrower red one, leaving 2.75 of outline on both
        // sides of the ring.
        StrokePath(cr, pal::Outline, 11);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        StrokePath(cr, pal::Blood, 5.5);
    }
    for (int q = 0; q < 4; ++q) {
        double a = q * M_PI / 2;
        // Ticks run from radius 26 to 49, crossing the ring at 38 and leaving the middle free for
        // the ghost.
        std::vector<Pt> line{{std::cos(a) * 26, std::sin(a) * 26}, {std::cos(a) * 49, std::sin(a) * 49}};
        OutlinedLine(cr, line, pal::Blood, 5.5, pal::Outline, 5.5);
    }
}

void IconMedic(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    Glow(cr, 0, 0, 54, pal::EctoGlow.WithAlpha(0.7));
    cairo_new_path(cr);
    // The ring comes before the cross, whose arms reach 36 and cover it where they meet, so only
    // the four arcs between the arms remain visible.
    cairo_arc(cr, 0, 0, 34, 0, 2 * M_PI);
    StrokePath(cr, pal::EctoGlow.WithAlpha(0.6), 4);
    cairo_new_path(cr);
    Polygon(cr, {{-11, -36}, {11, -36}, {11, -11}, {36, -11}, {36, 11}, {11, 11}, {11, 36}, {-11, 36},
                 {-11, 11}, {-36, 11}, {-36, -11}, {-11, -11}});
    Paint(cr, pal::GhostWhite, pal::Ecto, -36, 36);
}

void IconPlus(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    cairo_new_path(cr);
    Polygon(cr, {{-10, -40}, {10, -40}, {10, -10}, {40, -10}, {40, 10}, {10, 10}, {10, 40}, {-10, 40},
                 {-10, 10}, {-40, 10}, {-40, -10}, {-10, -10}});
    Paint(cr, pal::EctoGlow, pal::EctoDeep, -40, 40);
}

void IconPuzzle(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    // a jigsaw piece: mods are pieces you add to the house
    cairo_new_path(cr);
    cairo_move_to(cr, -34, -30);
    cairo_line_to(cr, -10, -30);
    // The control points lie wider apart than the ends of the curve, which gives the knob its
    // narrow neck. Its top reaches -30 - 0.75 * 16 = -42.
    cairo_curve_to(cr, -16, -46, 16, -46, 10, -30);
    cairo_line_to(cr, 34, -30);
    cairo_line_to(cr, 34, -6);
    cairo_curve_to(cr, 50, -12, 50, 20, 34, 14);
    cairo_line_to(cr, 34, 38);
    cairo_line_to(cr, -34, 38);
    cairo_line_to(cr, -34, 14);
    // The socket is the right-hand knob moved 68 units left, the width of the body, so pieces
    // placed side by side would interlock. Change both curves together.
    cairo_curve_to(cr, -18, 20, -18, -12, -34, -6);
    cairo_close_path(cr);
    Paint(cr, pal::Pumpkin, pal::CandleDeep.Darker(0.25), -46, 38);
}

void IconScroll(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    cairo_new_path(cr);
    RoundedRect(cr, -30, -38, 60, 76, 4);
    Paint(cr, pal::Paper, pal::PaperDark, -38, 38);
    for (double y : {-38.0, 38.0}) {
        cairo_new_path(cr);
        // The corner radius is half the height of 14, which makes the ends fully round. The
        // rollers follow the sheet so that they hide its top and bottom edges.
        RoundedRect(cr, -38, y - 7, 76, 14, 7);
        Paint(cr, pal::PaperDark, pal::WoodLight, y - 7, y + 7, 0);
    }
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, -18, -18 + i * 12);
        // Lines of writing sit at y = -18, -6, 6 and 18; the last stops at x = 4, like the end of
        // a paragraph.
        cairo_line_to(cr, i == 3 ? 4 : 18, -18 + i * 12);
        StrokePath(cr, pal::Ink.WithAlpha(0.7), 4);
    }
}

void IconMoon(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    Glow(cr, 0, 0, 50, pal::MoonGlow.WithAlpha(0.5));
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 36, 0, 2 * M_PI);
    // Keeps the second circle separate; otherwise a stray line would run from (36, 0) to its start
    // at (46, -10) and be stroked with the rest.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 16, -10, 30, 2 * M_PI, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Paint(cr, pal::MoonGlow, pal::Gold, -36, 36, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void IconPower(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    cairo_new_path(cr);
    // Leaves 0.6 radians open on either side of straight up, a gap of about 69 degrees for the bar
    // drawn last. The strokes of 20 and 11 leave a rim of 4.5, the same as kLine.
    cairo_arc(cr, 0, 4, 34, -M_PI / 2 + 0.6, 3 * M_PI / 2 - 0.6);
    StrokePath(cr, pal::Outline, 20);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 4, 34, -M_PI / 2 + 0.6, 3 * M_PI / 2 - 0.6);
    StrokePath(cr, Hex(0xf06a78), 11);
    OutlinedLine(cr, {{0, -40}, {0, 2}}, Hex(0xf06a78), 11, pal::Outline, 9);
}

void IconCheck(cairo_t* cr, double cx, double cy, double size) {
    Box b(cr, cx, cy, size);
    // One polyline through the low corner at (-10, 28), so the short and long arms share a single
    // outline with no seam at the bend.
    OutlinedLine(cr, {{-34, 2}, {-10, 28}, {36, -30}}, pal::EctoGlow, 16, pal::Outline, 10);
}

}  // namespace assetgen::ui
