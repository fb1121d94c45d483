/*
 * Paints buttons and knobs onto a canvas the caller has already made, taking every measure from
 * its size so one recipe serves any resolution. The four style functions only choose colours; the
 * drawing functions take such a style, or a plain face colour for the knob, together with an icon
 * callback. Each draws back to front: plate, then dark glow or shading, then icon, and last any
 * text. Nothing is saved or kept between calls.
 */
#include "interface/Widgets.h"

#include <algorithm>
#include <cmath>

namespace assetgen::ui {
using namespace tk;

ButtonStyle PurpleButton() { return {}; }

ButtonStyle GreenButton() {
    ButtonStyle s;
    s.face = Hex(0x2f9a72);
    s.faceBottom = Hex(0x15523e);
    s.rim = pal::EctoGlow;
    return s;
}

ButtonStyle RedButton() {
    ButtonStyle s;
    s.face = Hex(0xa8324a);
    s.faceBottom = Hex(0x561428);
    s.rim = Hex(0xff9aa8);
    return s;
}

ButtonStyle StoneButton() {
    ButtonStyle s;
    s.face = pal::Stone;
    s.faceBottom = pal::StoneDark.Darker(0.25);
    s.rim = pal::StoneLight.Lighter(0.3);
    return s;
}

void DrawLabelButton(Canvas& c, const std::string& label, const IconFn& icon, const ButtonStyle& style) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    ButtonFrame(cr, 0, 0, w, h, style);
    // At h = 100 and w = 400 the icon spans x 23 to 89 and the label gets 98 to 378. The plate
    // must be wider than 1.2 h, or no room is left for text.
    const double iconSize = h * 0.66;
    const double iconCx = h * 0.56;
    // a dark socket behind the icon
    Glow(cr, iconCx, h * 0.5, iconSize * 0.62, pal::NightDeep.WithAlpha(0.55));
    icon(cr, iconCx, h * 0.5, iconSize);
    const double left = h * 0.98, right = w - h * 0.22;
    double size = FitSize(cr, label, Font::SerifBold, h * 0.44, right - left);
    DrawTextCentered(cr, label, (left + right) / 2, h * 0.5, Font::SerifBold, size, pal::Moon, pal::Outline,
                     std::max(2.0, h * 0.028));
}

void DrawIconButton(Canvas& c, const IconFn& icon, const ButtonStyle& style, const std::string& keyHint,
                    double iconScale) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    ButtonFrame(cr, 0, 0, w, h, style);
    const double s = std::min(w, h);
    Glow(cr, w / 2, h / 2, s * 0.42, pal::NightDeep.WithAlpha(0.45));
    icon(cr, w / 2, h * 0.5, s * iconScale);
    if (!keyHint.empty()) {
        // With s = 100 on a square plate the badge is centred at 80 with radius 13, so it ends 7
        // px short of the edges.
        const double r = s * 0.13;
        const double kx = w - s * 0.2, ky = h - s * 0.2;
        cairo_new_path(cr);
        Ellipse(cr, kx, ky, r, r);
        FillOutlined(cr, VGradient(pal::Moon, pal::PaperDark, ky - r, ky + r), pal::Outline, s * 0.022);
        DrawTextCentered(cr, keyHint, kx, ky, Font::SansBold, r * 1.3, pal::Ink);
    }
}

void DrawKnob(Canvas& c, const IconFn& icon, const Color& face) {
    cairo_t* cr = c.cr();
    const double s = std::min(c.width(), c.height());
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    const double ow = OutlineWidth(s);
    // A stroke lies half outside its path, so the radius gives up ow / 2 plus 1 px to keep the
    // outline on the canvas.
    const double r = s / 2 - ow / 2 - 1;
    cairo_new_path(cr);
    Ellipse(cr, cx, cy, r, r);
    SetFill(cr, RadialGradient(face.Lighter(0.35), face.Darker(0.45), cx - r * 0.3, cy - r * 0.35, r * 1.3));
    cairo_fill_preserve(cr);
    ShadeInside(cr, ow, 0.35, 0.3);
    StrokePath(cr, pal::Outline, ow);
    cairo_new_path(cr);
    Ellipse(cr, cx, cy, r * 0.8, r * 0.8);
    StrokePath(cr, face.Lighter(0.5).WithAlpha(0.4), ow * 0.4);
    icon(cr, cx, cy, s * 0.56);
}

}  // namespace assetgen::ui
