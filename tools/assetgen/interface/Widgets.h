#pragma once
// Button recipes shared by the menu, the HUD and the option panel.
#include <functional>
#include <string>

#include "interface/Icons.h"
#include "toolkit/Toolkit.h"

namespace assetgen::ui {

using IconFn = std::function<void(cairo_t*, double cx, double cy, double size)>;

tk::ButtonStyle PurpleButton();
tk::ButtonStyle GreenButton();
tk::ButtonStyle RedButton();
tk::ButtonStyle StoneButton();

// A wide plate with an icon on the left and a label filling the rest.
void DrawLabelButton(tk::Canvas& c, const std::string& label, const IconFn& icon, const tk::ButtonStyle& style);
// A square (or near-square) plate with a centred icon; an optional key hint
// sits in the lower right corner.
void DrawIconButton(tk::Canvas& c, const IconFn& icon, const tk::ButtonStyle& style, const std::string& keyHint = {},
                    double iconScale = 0.68);
// Round knob (slider handles) with an icon.
void DrawKnob(tk::Canvas& c, const IconFn& icon, const tk::Color& face);

}  // namespace assetgen::ui
