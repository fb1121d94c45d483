/*
 * Draws a ghost and a pair of glowing eyes straight onto a cairo context, layered from back to
 * front: glow, body, then details. Sizes derive from the height or size passed in, so the figures
 * scale as a whole. Each shape begins with a fresh path, so leftovers from an earlier one are not
 * filled again.
 */
#include <algorithm>
#include <cmath>

#include "toolkit/Toolkit.h"

namespace assetgen::tk {

void DrawGhost(cairo_t* cr, double cx, double top, double height, const GhostLook& look) {
    const double width = height * 0.72;
    const double ow = OutlineWidth(width) * 0.9;
    const double headR = width / 2;
    if (look.glow > 0) Glow(cr, cx, top + height * 0.45, height * 0.85, pal::EctoGlow.WithAlpha(0.35 * look.glow));
    cairo_new_path(cr);
    GhostPath(cr, cx, top, width, height, 4, look.sway);
    SetFill(cr, RadialGradient(look.body, look.shade, cx - headR * 0.35, top + headR * 0.7, height * 1.05,
                               headR * 0.1));
    // Keeps the path alive so that the shading and the outline can follow the same silhouette.
    cairo_fill_preserve(cr);
    ShadeInside(cr, ow * 1.4, 0.5, 0.3);
    StrokePath(cr, pal::Outline, ow);

    // face: big dark eye holes with a glint, following eyeShift
    const double eyeY = top + headR * 0.95;
    const double eyeDx = headR * 0.38;
    // Eyes, blush and mouth share this offset, so the whole face turns together; an eyeShift of 1
    // moves it by 0.12 of the head radius.
    const double shift = look.eyeShift * headR * 0.12;
    for (int side = -1; side <= 1; side += 2) {
        double ex = cx + side * eyeDx + shift;
        cairo_new_path(cr);
        Ellipse(cr, ex, eyeY, headR * 0.17, headR * 0.25);
        SetColor(cr, pal::Outline);
        cairo_fill(cr);
        cairo_new_path(cr);
        // The extra 0.3 makes the glint travel further than the eye, so it slides within the dark
        // hole.
        Ellipse(cr, ex - headR * 0.05 + shift * 0.3, eyeY - headR * 0.09, headR * 0.06, headR * 0.07);
        SetColor(cr, pal::GhostWhite);
        cairo_fill(cr);
    }
    // blush
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        Ellipse(cr, cx + side * headR * 0.66 + shift, eyeY + headR * 0.32, headR * 0.14, headR * 0.07);
        SetColor(cr, pal::Dusk.WithAlpha(0.35));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    if (look.mouthOpen) {
        Ellipse(cr, cx + shift, eyeY + headR * 0.55, headR * 0.16, headR * 0.2);
        SetColor(cr, pal::Outline);
        cairo_fill(cr);
    } else {
        // Cairo's angles run clockwise on screen with y pointing down, so this arc passes through
        // the bottom and forms a smile.
        cairo_arc(cr, cx + shift, eyeY + headR * 0.35, headR * 0.2, M_PI * 0.15, M_PI * 0.85);
        StrokePath(cr, pal::Outline, ow * 0.7);
    }
}

void DrawEyePair(cairo_t* cr, double cx, double cy, double size, const Color& iris, double open, double slant,
                 double glowScale) {
    // Even a closed eye stays a thin slit: at size 100 the half-height is 1.3 rather than 0.
    open = std::clamp(open, 0.05, 1.0);
    const double gap = size * 0.62;
    const double rx = size * 0.4, ry = size * 0.26 * open;
    Glow(cr, cx, cy, size * 1.6 * glowScale, iris.WithAlpha(0.35));
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * gap;
        Glow(cr, ex, cy, size * 0.75 * glowScale, iris.WithAlpha(0.55));
        cairo_save(cr);
        cairo_translate(cr, ex, cy);
        // The sign flips per side, so the eyes tilt as mirror images; a positive slant lowers the
        // outer corners.
        cairo_rotate(cr, side * slant);
        // almond: two arcs meeting in points
        cairo_new_path(cr);
        cairo_move_to(cr, -rx, 0);
        // A cubic reaches three quarters of its control height, so 1.35 brings the lid to roughly
        // ry.
        cairo_curve_to(cr, -rx * 0.5, -ry * 1.35, rx * 0.5, -ry * 1.35, rx, 0);
        cairo_curve_to(cr, rx * 0.5, ry * 1.35, -rx * 0.5, ry * 1.35, -rx, 0);
        cairo_close_path(cr);
        SetFill(cr, RadialGradient(iris.Lighter(0.75), iris, 0, 0, rx, 0));
        cairo_fill(cr);
        // slit pupil
        cairo_new_path(cr);
        // Shifts each pupil slightly toward the other eye. Its height follows ry, so it narrows
        // with the lids.
        Ellipse(cr, side * -rx * 0.08, 0, rx * 0.13, ry * 0.85);
        SetColor(cr, pal::NightDeep.WithAlpha(0.9));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

}  // namespace assetgen::tk
