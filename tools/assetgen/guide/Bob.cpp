// Bob, the guide: a friendly, slightly shabby ghost-agent in a rumpled suit
// and a battered hat. He is drawn in seven pieces; each piece is drawn in
// his own design space (y up) and clipped to its rectangle, so the pieces
// meet at the joints when the game turns his arms.
#include <cmath>

#include "core/Registry.h"
#include "guide/BobLayout.h"
#include "toolkit/Toolkit.h"

namespace assetgen::guide {
namespace {
using namespace tk;

constexpr double kLine = 8;  // outline, design units (about 4 px on a 1080p screen)

const Color kSkin = pal::SkinPale;
const Color kSkinShade = Hex(0x7e9c8a);
const Color kJacket = Hex(0x6c5c90);
const Color kJacketDark = Hex(0x433864);
const Color kLapel = Hex(0x54477a);
const Color kShirt = pal::Paper;
const Color kTie = pal::Gold;
const Color kHat = Hex(0x3e3452);
const Color kHatDark = Hex(0x262033);

// One picture of Bob: design coordinates for building paths, pixel
// coordinates for painting (so gradients and shading keep "up" on screen).
class Piece {
public:
    explicit Piece(const DesignRect& r)
        : r_(r), canvas_(static_cast<int>(std::lround(r.x1 - r.x0)), static_cast<int>(std::lround(r.y1 - r.y0))) {
        Design();
    }
    cairo_t* cr() const { return canvas_.cr(); }
    Canvas& canvas() { return canvas_; }
    double PX(double x) const { return x - r_.x0; }
    double PY(double y) const { return r_.y1 - y; }
    void Design() {
        cairo_identity_matrix(cr());
        cairo_translate(cr(), -r_.x0, r_.y1);
        cairo_scale(cr(), 1, -1);
    }
    // Fills the path with a top-to-bottom gradient (design y values), shades
    // it and outlines it; clears the path.
    void Paint(const Color& top, const Color& bottom, double yTop, double yBottom, double shade = 14,
               double line = kLine) {
        cairo_identity_matrix(cr());
        SetFill(cr(), VGradient(top, bottom, PY(yTop), PY(yBottom)));
        cairo_fill_preserve(cr());
        if (shade > 0) ShadeInside(cr(), shade, 0.3, 0.35);
        if (line > 0) StrokePath(cr(), pal::Outline, line);
        else cairo_new_path(cr());
        Design();
    }
    void Fill(const Color& c) {
        SetColor(cr(), c);
        cairo_fill(cr());
    }
    void Stroke(const Color& c, double width) {
        cairo_identity_matrix(cr());
        StrokePath(cr(), c, width);
        Design();
    }

private:
    DesignRect r_;
    Canvas canvas_;
};

void Capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double r0, double r1) {
    // a tapered tube between two round ends
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    double a = std::atan2(dy, dx);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1, y1, r1, a - M_PI / 2, a + M_PI / 2);
    cairo_arc(cr, x0, y0, r0, a + M_PI / 2, a + 3 * M_PI / 2);
    cairo_close_path(cr);
    (void)len;
}

// ---------------------------------------------------------------- body

void Body(const Output& out) {
    Piece p(kBody);
    cairo_t* cr = p.cr();

    // ghostly tail below the coat, curling off to his left
    cairo_new_path(cr);
    cairo_move_to(cr, 500, 470);
    cairo_curve_to(cr, 520, 300, 640, 230, 700, 170);
    cairo_curve_to(cr, 750, 120, 780, 60, 880, 50);
    cairo_curve_to(cr, 960, 44, 1000, 110, 960, 150);
    cairo_curve_to(cr, 935, 175, 900, 150, 915, 125);
    cairo_curve_to(cr, 880, 140, 880, 200, 900, 260);
    cairo_curve_to(cr, 930, 340, 1010, 380, 1030, 470);
    cairo_close_path(cr);
    p.Paint(kSkin.Lighter(0.25), kSkin.WithAlpha(0.55), 470, 40, 18);
    // wisps
    cairo_new_path(cr);
    cairo_move_to(cr, 640, 420);
    cairo_curve_to(cr, 660, 320, 720, 280, 760, 250);
    cairo_move_to(cr, 850, 420);
    cairo_curve_to(cr, 850, 330, 820, 300, 800, 260);
    p.Stroke(kSkinShade.WithAlpha(0.6), 7);

    // neck (the head covers most of it)
    cairo_new_path(cr);
    cairo_rectangle(cr, 700, 1120, 110, 170);
    p.Paint(kSkin, kSkinShade, 1290, 1120, 10);

    // jacket
    cairo_new_path(cr);
    cairo_move_to(cr, 650, 1212);
    cairo_curve_to(cr, 580, 1190, 520, 1176, 492, 1148);
    cairo_curve_to(cr, 466, 1124, 460, 1100, 462, 1060);
    cairo_curve_to(cr, 466, 940, 492, 860, 488, 780);
    cairo_curve_to(cr, 484, 640, 452, 520, 446, 430);
    cairo_curve_to(cr, 600, 400, 920, 400, 1074, 430);
    cairo_curve_to(cr, 1068, 520, 1036, 640, 1032, 780);
    cairo_curve_to(cr, 1028, 860, 1054, 940, 1058, 1060);
    cairo_curve_to(cr, 1060, 1100, 1054, 1124, 1028, 1148);
    cairo_curve_to(cr, 1000, 1176, 940, 1190, 866, 1212);
    cairo_close_path(cr);
    p.Paint(kJacket, kJacketDark, 1205, 410, 26);
    // shirt front in the jacket's V
    cairo_new_path(cr);
    cairo_move_to(cr, 680, 1200);
    cairo_line_to(cr, 836, 1200);
    cairo_line_to(cr, 770, 800);
    cairo_line_to(cr, 750, 800);
    cairo_close_path(cr);
    p.Paint(kShirt, pal::PaperDark, 1200, 800, 8);
    // coffee stain, a souvenir of a long night
    cairo_new_path(cr);
    Ellipse(cr, 790, 1010, 16, 12);
    Ellipse(cr, 802, 994, 7, 6);
    p.Fill(Hex(0xa07850).WithAlpha(0.55));
    // lapels
    cairo_new_path(cr);
    Polygon(cr, {{680, 1205}, {640, 1180}, {610, 1060}, {660, 1080}, {752, 800}});
    p.Paint(kLapel.Lighter(0.1), kLapel.Darker(0.2), 1205, 800, 8);
    cairo_new_path(cr);
    Polygon(cr, {{836, 1205}, {876, 1180}, {908, 1060}, {858, 1080}, {768, 800}});
    p.Paint(kLapel.Lighter(0.1), kLapel.Darker(0.2), 1205, 800, 8);
    // shirt collar points
    cairo_new_path(cr);
    Polygon(cr, {{700, 1190}, {752, 1140}, {718, 1110}});
    Polygon(cr, {{816, 1190}, {764, 1140}, {800, 1104}});
    p.Paint(kShirt, pal::PaperDark, 1190, 1104, 4, kLine * 0.8);
    // loosened tie, knot pulled a little to one side
    cairo_new_path(cr);
    Polygon(cr, {{744, 1150}, {778, 1150}, {782, 1112}, {742, 1114}});
    p.Paint(kTie.Lighter(0.15), kTie.Darker(0.2), 1150, 1112, 4, kLine * 0.8);
    cairo_new_path(cr);
    Polygon(cr, {{744, 1112}, {780, 1112}, {800, 900}, {782, 856}, {760, 900}});
    p.Paint(kTie, pal::GoldDeep, 1112, 856, 6, kLine * 0.8);
    cairo_save(cr);
    cairo_new_path(cr);
    Polygon(cr, {{744, 1112}, {780, 1112}, {800, 900}, {782, 856}, {760, 900}});
    cairo_clip(cr);
    for (double y = 1090; y > 850; y -= 48) {
        cairo_new_path(cr);
        cairo_move_to(cr, 730, y);
        cairo_line_to(cr, 810, y + 30);
        p.Stroke(pal::BloodDeep.WithAlpha(0.8), 10);
    }
    cairo_restore(cr);
    p.Design();
    // buttons (one is hanging by a thread)
    cairo_new_path(cr);
    Ellipse(cr, 762, 740, 15, 15);
    p.Paint(kHat.Lighter(0.3), kHatDark, 755, 725, 0, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 762, 660);
    cairo_curve_to(cr, 768, 640, 756, 630, 770, 612);
    p.Stroke(pal::Outline, 3);
    cairo_new_path(cr);
    Ellipse(cr, 772, 604, 14, 14);
    p.Paint(kHat.Lighter(0.3), kHatDark, 618, 590, 0, 5);
    // flap pockets
    for (double x : {540.0, 880.0}) {
        cairo_new_path(cr);
        RoundedRect(cr, x, 600, 110, 36, 8);
        p.Paint(kLapel.Lighter(0.05), kLapel.Darker(0.25), 636, 600, 0, kLine * 0.8);
    }
    // a patch on the hem, stitched on crooked
    auto patch = [&](double inset) {
        cairo_save(cr);
        cairo_translate(cr, 560, 500);
        cairo_rotate(cr, 0.12);
        cairo_new_path(cr);
        cairo_rectangle(cr, -45 + inset, -40 + inset, 90 - 2 * inset, 80 - 2 * inset);
        cairo_restore(cr);
    };
    patch(0);
    p.Paint(Hex(0x8e7a5a), Hex(0x6a5a40), 540, 460, 0, kLine * 0.8);
    patch(11);
    double dashes[] = {10, 8};
    cairo_set_dash(cr, dashes, 2, 0);
    p.Stroke(kShirt.WithAlpha(0.8), 4);
    cairo_set_dash(cr, nullptr, 0, 0);
    // name badge on his chest
    cairo_new_path(cr);
    RoundedRect(cr, 880, 900, 120, 84, 10);
    p.Paint(pal::GhostWhite, pal::GhostShade, 984, 900, 0, 6);
    cairo_new_path(cr);
    RoundedRect(cr, 880, 950, 120, 34, 10);
    cairo_rectangle(cr, 880, 950, 120, 14);
    p.Fill(pal::Blood);
    cairo_identity_matrix(cr);
    DrawTextCentered(cr, "AGENT", p.PX(940), p.PY(967), Font::SansBold, 20, pal::GhostWhite);
    DrawTextCentered(cr, "BOB", p.PX(940), p.PY(924), Font::SerifBold, 36, pal::Ink);
    p.Design();
    cairo_new_path(cr);
    RoundedRect(cr, 880, 900, 120, 84, 10);
    p.Stroke(pal::Outline, 6);
    p.canvas().Save(out.assets / kBody.file);
}

// ---------------------------------------------------------------- arms

void SleeveCuffHand(Piece& p, double wx, double wy, double angle, bool open) {
    cairo_t* cr = p.cr();
    // shirt cuff
    cairo_save(cr);
    cairo_translate(cr, wx, wy);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    RoundedRect(cr, -36, -14, 72, 26, 8);
    cairo_restore(cr);
    p.Paint(kShirt, pal::PaperDark, wy + 20, wy - 20, 0, kLine * 0.8);
    // hand: a soft mitten with a thumb
    const double handScale = open ? 1.0 : 0.88;
    cairo_save(cr);
    cairo_translate(cr, wx, wy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, handScale, handScale);
    cairo_new_path(cr);
    if (open) {
        // open palm, fingers spread: "hello there!"
        cairo_move_to(cr, -30, 10);
        cairo_curve_to(cr, -34, 30, -40, 52, -34, 62);
        cairo_curve_to(cr, -28, 70, -20, 64, -18, 52);
        cairo_line_to(cr, -16, 70);
        cairo_curve_to(cr, -14, 84, 0, 84, 0, 70);
        cairo_line_to(cr, 2, 74);
        cairo_curve_to(cr, 4, 88, 20, 88, 18, 72);
        cairo_line_to(cr, 18, 66);
        cairo_curve_to(cr, 22, 78, 36, 76, 34, 62);
        cairo_curve_to(cr, 34, 50, 36, 40, 34, 30);
        cairo_curve_to(cr, 44, 34, 56, 30, 52, 20);
        cairo_curve_to(cr, 46, 10, 36, 8, 30, 10);
        cairo_close_path(cr);
    } else {
        // relaxed hand with the thumb tucked in front
        cairo_move_to(cr, -30, 10);
        cairo_curve_to(cr, -40, 40, -30, 74, 0, 76);
        cairo_curve_to(cr, 30, 74, 40, 40, 30, 10);
        cairo_close_path(cr);
    }
    cairo_restore(cr);
    p.Paint(kSkin.Lighter(0.1), kSkinShade, wy + 90, wy - 90, 10, kLine * 0.9);
    if (!open) {
        cairo_save(cr);
        cairo_translate(cr, wx, wy);
        cairo_rotate(cr, angle);
        cairo_scale(cr, handScale, handScale);
        cairo_new_path(cr);
        cairo_move_to(cr, 24, 18);
        cairo_curve_to(cr, 40, 24, 40, 48, 26, 52);
        cairo_curve_to(cr, 18, 46, 16, 30, 24, 18);
        cairo_close_path(cr);
        cairo_restore(cr);
        p.Paint(kSkin.Lighter(0.2), kSkinShade, wy + 60, wy - 60, 0, kLine * 0.7);
    }
}

void LeftArm(const Output& out) {
    // upper arm, from the shoulder out to the elbow; it hides behind the
    // body until he lifts it
    Piece p(kLeftArm);
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    Capsule(cr, kShoulderLeft.x + 20, kShoulderLeft.y, kElbowLeft.x, kElbowLeft.y, 40, 18);
    p.Paint(kJacket, kJacketDark, 1154, 1070, 10);
    // a worn elbow patch peeks out where the sleeve bends
    cairo_new_path(cr);
    Ellipse(cr, 500, 1106, 16, 14);
    p.Paint(Hex(0x8e7a5a), Hex(0x6a5a40), 1120, 1092, 0, 4);
    p.canvas().Save(out.assets / kLeftArm.file);
}

void LeftHand(const Output& out) {
    // forearm hanging from the elbow, with the hand
    Piece p(kLeftHand);
    cairo_t* cr = p.cr();
    const double ex = kElbowLeft.x, ey = kElbowLeft.y;
    const double wx = 468, wy = 1036;
    cairo_new_path(cr);
    Capsule(cr, ex, ey, wx, wy + 12, 34, 30);
    p.Paint(kJacket, kJacketDark, ey + 34, wy, 10);
    // the hand hangs below the cuff, pointing down
    SleeveCuffHand(p, wx, wy, M_PI, false);
    p.canvas().Save(out.assets / kLeftHand.file);
}

void RightArm(const Output& out) {
    // raised in a greeting; the game rocks it about the shoulder
    Piece p(kRightArm);
    cairo_t* cr = p.cr();
    const double sx = kShoulderRight.x, sy = kShoulderRight.y;
    const double elx = 1012, ely = 1198, wx = 1046, wy = 1284;
    cairo_new_path(cr);
    Capsule(cr, sx, sy, elx, ely, 40, 34);
    p.Paint(kJacket, kJacketDark, ely + 34, sy - 40, 12);
    cairo_new_path(cr);
    Capsule(cr, elx, ely, wx, wy, 34, 30);
    p.Paint(kJacket.Lighter(0.05), kJacketDark, wy + 30, ely - 34, 10);
    const double angle = std::atan2(wy - ely, wx - elx) - M_PI / 2;
    SleeveCuffHand(p, wx, wy, angle, true);
    p.canvas().Save(out.assets / kRightArm.file);
}

// ---------------------------------------------------------------- head

void Head(const Output& out) {
    Piece p(kHead);
    cairo_t* cr = p.cr();
    // ear
    cairo_new_path(cr);
    Ellipse(cr, 648, 1300, 28, 40);
    p.Paint(kSkin, kSkinShade, 1340, 1260, 8);
    // face: a soft pear, wider at the jowls
    cairo_new_path(cr);
    cairo_move_to(cr, 760, 1160);
    cairo_curve_to(cr, 680, 1160, 640, 1200, 644, 1270);
    cairo_curve_to(cr, 648, 1350, 670, 1420, 760, 1420);
    cairo_curve_to(cr, 850, 1420, 876, 1350, 878, 1270);
    cairo_curve_to(cr, 880, 1200, 840, 1160, 760, 1160);
    cairo_close_path(cr);
    p.Paint(kSkin.Lighter(0.15), kSkinShade, 1420, 1160, 22);
    // stubble
    Rng rng(2024);
    for (int i = 0; i < 70; ++i) {
        double a = rng.Uniform(0.15, M_PI - 0.15);
        double rr = rng.Uniform(0.55, 0.95);
        double x = 760 + std::cos(a) * 108 * rr, y = 1250 - std::sin(a) * 80 * rr;
        if (y > 1245) continue;
        cairo_new_path(cr);
        Ellipse(cr, x, y, 2.2, 2.2);
        p.Fill(kSkinShade.Darker(0.35).WithAlpha(0.6));
    }
    // the eye he shows: the pupil and lid are separate pictures on top
    cairo_new_path(cr);
    Ellipse(cr, 731, 1345, 36, 40);
    p.Paint(pal::GhostWhite, pal::GhostShade.Lighter(0.3), 1385, 1305, 6, 6);
    // the other eye squints in the shadow of the hat brim
    cairo_new_path(cr);
    cairo_move_to(cr, 800, 1342);
    cairo_curve_to(cr, 820, 1356, 846, 1356, 860, 1340);
    p.Stroke(pal::Outline, 7);
    cairo_new_path(cr);
    cairo_move_to(cr, 806, 1326);
    cairo_curve_to(cr, 826, 1320, 846, 1322, 856, 1330);
    p.Stroke(kSkinShade.Darker(0.2), 4);
    // nose, a little rosy
    cairo_new_path(cr);
    Ellipse(cr, 792, 1280, 38, 31);
    p.Paint(Hex(0xd6b0b4), Hex(0xa07a86), 1311, 1249, 8);
    cairo_new_path(cr);
    Ellipse(cr, 780, 1292, 10, 7);
    p.Fill(pal::GhostWhite.WithAlpha(0.55));
    // lopsided grin with a gold tooth
    cairo_new_path(cr);
    cairo_move_to(cr, 694, 1222);
    cairo_curve_to(cr, 730, 1190, 800, 1186, 842, 1232);
    cairo_curve_to(cr, 800, 1214, 740, 1214, 694, 1222);
    cairo_close_path(cr);
    p.Paint(Hex(0x5a2a3a), pal::Outline, 1230, 1190, 0, 6);
    cairo_new_path(cr);
    RoundedRect(cr, 760, 1200, 18, 16, 3);
    p.Paint(pal::MoonGlow, pal::Gold, 1216, 1200, 0, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 686, 1228);
    cairo_curve_to(cr, 690, 1222, 696, 1218, 702, 1216);
    p.Stroke(pal::Outline, 6);

    // battered fedora, tipped down over his left eye
    cairo_save(cr);
    cairo_translate(cr, 756, 1400);
    cairo_rotate(cr, -0.09);
    // brim
    cairo_new_path(cr);
    cairo_move_to(cr, -142, 8);
    cairo_curve_to(cr, -120, -14, 120, -22, 142, -6);
    cairo_curve_to(cr, 150, 6, 130, 20, 100, 22);
    cairo_curve_to(cr, 40, 30, -60, 32, -120, 30);
    cairo_curve_to(cr, -146, 28, -150, 16, -142, 8);
    cairo_close_path(cr);
    cairo_restore(cr);
    p.Paint(kHat.Lighter(0.15), kHatDark, 1432, 1380, 8);
    // shadow the brim throws on his face
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 760, 1160);
    cairo_curve_to(cr, 680, 1160, 640, 1200, 644, 1270);
    cairo_curve_to(cr, 648, 1350, 670, 1420, 760, 1420);
    cairo_curve_to(cr, 850, 1420, 876, 1350, 878, 1270);
    cairo_curve_to(cr, 880, 1200, 840, 1160, 760, 1160);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    Polygon(cr, {{780, 1392}, {900, 1374}, {900, 1320}, {790, 1364}});
    p.Fill(kHatDark.WithAlpha(0.25));
    cairo_restore(cr);
    p.Design();
    // crown with a dent and a band
    cairo_save(cr);
    cairo_translate(cr, 756, 1400);
    cairo_rotate(cr, -0.09);
    cairo_new_path(cr);
    cairo_move_to(cr, -96, 14);
    cairo_curve_to(cr, -104, 66, -96, 110, -70, 124);
    cairo_curve_to(cr, -40, 108, -10, 104, 6, 120);
    cairo_curve_to(cr, 30, 131, 70, 131, 84, 112);
    cairo_curve_to(cr, 100, 90, 100, 50, 96, 10);
    cairo_curve_to(cr, 40, 2, -40, 4, -96, 14);
    cairo_close_path(cr);
    cairo_restore(cr);
    p.Paint(kHat.Lighter(0.25), kHatDark, 1540, 1400, 16);
    cairo_save(cr);
    cairo_translate(cr, 756, 1400);
    cairo_rotate(cr, -0.09);
    cairo_new_path(cr);
    cairo_move_to(cr, -97, 18);
    cairo_curve_to(cr, -40, 10, 40, 8, 97, 14);
    cairo_line_to(cr, 98, 44);
    cairo_curve_to(cr, 40, 38, -40, 40, -99, 48);
    cairo_close_path(cr);
    cairo_restore(cr);
    p.Paint(pal::Gold, pal::GoldDeep, 1450, 1410, 0, 6);
    // a moth hole in the crown
    cairo_new_path(cr);
    Ellipse(cr, 700, 1480, 9, 7);
    p.Fill(pal::Outline);
    // a ticket stuck in the band
    cairo_save(cr);
    cairo_translate(cr, 830, 1450);
    cairo_rotate(cr, -0.35);
    cairo_new_path(cr);
    cairo_rectangle(cr, -16, -6, 32, 48);
    cairo_restore(cr);
    p.Paint(pal::Paper, pal::PaperDark, 1500, 1440, 0, 5);
    p.canvas().Save(out.assets / kHead.file);
}

void Pupil(const Output& out) {
    Canvas c(17, 17);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    Ellipse(cr, 8.5, 8.5, 8, 8);
    SetFill(cr, RadialGradient(Hex(0x3a2a50), pal::Outline, 7, 7, 8));
    cairo_fill(cr);
    cairo_new_path(cr);
    Ellipse(cr, 6, 6, 2.6, 2.6);
    SetColor(cr, pal::GhostWhite);
    cairo_fill(cr);
    c.Save(out.assets / kPupil.file);
}

void Wink(const Output& out) {
    // his usual heavy upper lid; it lifts for a moment when he "blinks",
    // which makes his eye pop wide open
    Piece p(kWink);
    cairo_t* cr = p.cr();
    const double cx = 731, cy = 1345, rx = 37.5, ry = 40.5;
    const double lidY = 1353;
    const double t = std::asin((lidY - cy) / ry);
    const double xs = rx * std::cos(t);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - xs, lidY);
    cairo_curve_to(cr, cx - xs * 0.5, lidY - 6, cx + xs * 0.5, lidY - 6, cx + xs, lidY);
    // along the top of the eye, right to left
    for (int i = 0; i <= 24; ++i) {
        double a = t + (M_PI - 2 * t) * i / 24.0;
        cairo_line_to(cr, cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    cairo_close_path(cr);
    p.Paint(kSkin.Lighter(0.1), kSkinShade, cy + ry, lidY, 6, 6);
    // lash line
    cairo_new_path(cr);
    cairo_move_to(cr, cx - xs, lidY);
    cairo_curve_to(cr, cx - xs * 0.5, lidY - 6, cx + xs * 0.5, lidY - 6, cx + xs, lidY);
    p.Stroke(pal::Outline, 7);
    p.canvas().Save(out.assets / kWink.file);
}

void Generate(const Output& out) {
    Body(out);
    LeftArm(out);
    LeftHand(out);
    RightArm(out);
    Head(out);
    Pupil(out);
    Wink(out);
}

REGISTER_ASSET_GENERATOR("guide", Generate);

}  // namespace
}  // namespace assetgen::guide
