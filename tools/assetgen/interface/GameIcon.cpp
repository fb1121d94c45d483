// The game's face on a desktop: the icon the launcher and the application
// menus show, in the sizes a desktop's icon theme asks for. It lives outside
// Assets/ (the game itself only reads the window icon, Icon.png), under
// icons/hicolor/<size>/apps/wraithly.png beside the asset folder, laid out
// the way it is installed.
#include <string>

#include "core/Registry.h"
#include "interface/Scenery.h"

namespace assetgen::ui {
namespace {
using namespace tk;

// Every size is drawn from the same 256-unit design, so the small icons are
// true reductions of the large one and not rescaled pixels.
constexpr double kDesign = 256;

void FramePath(cairo_t* cr) {
    cairo_new_path(cr);
    RoundedRect(cr, 10, 10, kDesign - 20, kDesign - 20, 46);
}

// The full scene: the ghost floating in front of the house on its hill under
// the moon. Reads from 64 px up.
void DrawScene(cairo_t* cr) {
    cairo_save(cr);
    FramePath(cr);
    cairo_clip(cr);
    DrawNightSky(cr, 0, 0, kDesign, kDesign, 31, 0.5);
    DrawMoon(cr, 192, 66, 26);
    DrawHill(cr, 150, 186, 360, 270, Hex(0x35543f), Hex(0x18261e));
    HouseLook look;
    look.windowGlow = 1.0;
    DrawHouse(cr, 168, 200, 0.24, look);
    GhostLook ghost;
    ghost.glow = 0.9;
    ghost.sway = 0.35;
    ghost.eyeShift = 0.4;
    DrawGhost(cr, 84, 78, 138, ghost);
    cairo_restore(cr);
}

// Below 64 px the house turns to mush: the ghost alone on a violet glow,
// like the window icon, with a sliver of moon to keep the night.
void DrawSimple(cairo_t* cr) {
    FramePath(cr);
    SetFill(cr, RadialGradient(pal::Violet, pal::Night, 104, 84, 210));
    cairo_fill(cr);
    cairo_save(cr);
    FramePath(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    Ellipse(cr, 200, 58, 24, 24);
    SetColor(cr, pal::Moon);
    cairo_fill(cr);
    GhostLook ghost;
    ghost.glow = 0.8;
    ghost.sway = 0.3;
    DrawGhost(cr, 128, 34, 190, ghost);
    cairo_restore(cr);
}

void DrawIcon(const Output& out, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_scale(cr, size / kDesign, size / kDesign);
    if (size >= 64) DrawScene(cr);
    else DrawSimple(cr);
    // The rim is drawn in picture pixels, so the small icons keep a firm edge.
    FramePath(cr);
    StrokePath(cr, pal::Outline, size >= 64 ? 9 : 16);
    const std::string side = std::to_string(size);
    c.Save(out.assets.parent_path() / "icons" / "hicolor" / (side + "x" + side) / "apps" / "wraithly.png");
}

void Generate(const Output& out) {
    for (int size : {32, 48, 64, 128, 256}) DrawIcon(out, size);
}

}  // namespace

REGISTER_ASSET_GENERATOR("desktop-icons", Generate);

}  // namespace assetgen::ui
