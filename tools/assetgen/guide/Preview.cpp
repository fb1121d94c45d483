// A look at Bob put together the way the game does it: each picture placed
// at its design rectangle and turned about its joint. Written beside the
// assets (build/previews), never into them, for reviewing the art.
#include <cmath>

#include "core/Registry.h"
#include "guide/BobLayout.h"
#include "toolkit/Toolkit.h"

namespace assetgen::guide {
namespace {
using namespace tk;

struct Pose {
    const char* label;
    double arm, hand, rightArm, pupil;
    bool lid;
};

cairo_surface_t* Load(const Output& out, const char* file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png((out.assets / file).string().c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error(std::string("preview needs ") + file + "; run the guide generator first");
    }
    return s;
}

// Places a picture at its design rectangle; the caller has set design space.
void Place(cairo_t* cr, cairo_surface_t* pic, double x0, double y1) {
    cairo_save(cr);
    cairo_translate(cr, x0, y1);
    cairo_scale(cr, 1, -1);
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Turn(cairo_t* cr, double cx, double cy, double a) {
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_translate(cr, -cx, -cy);
}

void Generate(const Output& out) {
    const Pose poses[] = {
        {"arms at rest", 0.0, -0.063888967, -0.05, kPupilMin, true},
        {"half way", -0.375, -0.283, -0.245, kPupilRest, true},
        {"full swing, eye wide", -0.75, -0.502, -0.44, kPupilMax, false},
    };
    cairo_surface_t* body = Load(out, kBody.file);
    cairo_surface_t* leftArm = Load(out, kLeftArm.file);
    cairo_surface_t* leftHand = Load(out, kLeftHand.file);
    cairo_surface_t* rightArm = Load(out, kRightArm.file);
    cairo_surface_t* head = Load(out, kHead.file);
    cairo_surface_t* pupil = Load(out, kPupil.file);
    cairo_surface_t* wink = Load(out, kWink.file);

    const double s = 0.5;                       // preview pixels per design unit
    const double ox = 250, oy = 1620;           // design point at the panel's top-left
    const double panelW = 1000 * s, panelH = 1660 * s;
    Canvas c(static_cast<int>(panelW * 3), static_cast<int>(panelH + 50));
    cairo_t* cr = c.cr();
    c.Clear(Hex(0x303030));
    for (int i = 0; i < 3; ++i) {
        const Pose& p = poses[i];
        const double left = i * panelW;
        // the grey speech box he stands in
        cairo_new_path(cr);
        RoundedRect(cr, left + 12, 12, panelW - 24, panelH - 24, 30);
        SetColor(cr, Color{0.5, 0.5, 0.5, 1});
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, left - ox * s, oy * s);
        cairo_scale(cr, s, -s);
        // draw order as in the game: left arm, body, left hand, right arm,
        // head, pupil, lid
        cairo_save(cr);
        Turn(cr, kShoulderLeft.x, kShoulderLeft.y, p.arm);
        Place(cr, leftArm, kLeftArm.x0, kLeftArm.y1);
        cairo_restore(cr);
        Place(cr, body, kBody.x0, kBody.y1);
        cairo_save(cr);
        const double dx = kElbowLeft.x - kShoulderLeft.x, dy = kElbowLeft.y - kShoulderLeft.y;
        const double ex = kShoulderLeft.x + dx * std::cos(p.arm) - dy * std::sin(p.arm);
        const double ey = kShoulderLeft.y + dx * std::sin(p.arm) + dy * std::cos(p.arm);
        Turn(cr, ex, ey, p.hand);
        Turn(cr, kShoulderLeft.x, kShoulderLeft.y, p.arm);
        Place(cr, leftHand, kLeftHand.x0, kLeftHand.y1);
        cairo_restore(cr);
        cairo_save(cr);
        Turn(cr, kShoulderRight.x, kShoulderRight.y, p.rightArm);
        Place(cr, rightArm, kRightArm.x0, kRightArm.y1);
        cairo_restore(cr);
        Place(cr, head, kHead.x0, kHead.y1);
        Place(cr, pupil, p.pupil, kPupil.y1);
        if (p.lid) Place(cr, wink, kWink.x0, kWink.y1);
        // joints, so a reviewer can check the pieces meet there
        for (auto [jx, jy] : {std::pair{kShoulderLeft.x, kShoulderLeft.y}, std::pair{ex, ey},
                              std::pair{kShoulderRight.x, kShoulderRight.y}}) {
            cairo_new_path(cr);
            cairo_arc(cr, jx, jy, 7, 0, 2 * M_PI);
            SetColor(cr, Color{1, 0.1, 0.3, 0.8});
            cairo_fill(cr);
        }
        cairo_restore(cr);
        DrawText(cr, p.label, left + panelW / 2, panelH + 34, Font::SansBold, 24, pal::Moon, Align::Center);
    }
    for (cairo_surface_t* s2 : {body, leftArm, leftHand, rightArm, head, pupil, wink}) cairo_surface_destroy(s2);
    c.Save(out.assets.parent_path() / "previews" / "GuideArms.png");
}

REGISTER_ASSET_GENERATOR("preview-guide", Generate);

}  // namespace
}  // namespace assetgen::guide
