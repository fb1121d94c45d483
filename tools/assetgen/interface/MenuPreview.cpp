// The main menu as the game lays it out in a 1920 x 1080 window, put
// together from the generated pictures for reviewing the art before the
// menu code draws it. Written beside the assets (build/previews).
#include <stdexcept>
#include <string>

#include "core/Registry.h"
#include "toolkit/Toolkit.h"

namespace assetgen::ui {
namespace {
using namespace tk;

constexpr int kPxW = 1920, kPxH = 1080;
constexpr double kScale = kPxW / 200.0;  // the window's longer side spans 200 units
constexpr double W = 100.0, H = 100.0 * kPxH / kPxW;
// (W, H) are the view's half extents in units: 100 by 56.25 for 16:9.

struct Picture {
    cairo_surface_t* s;
    explicit Picture(const std::filesystem::path& file)
        : s(cairo_image_surface_create_from_png(file.string().c_str())) {
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            throw std::runtime_error("menu preview needs " + file.filename().string());
        }
    }
    ~Picture() { cairo_surface_destroy(s); }
    int w() const { return cairo_image_surface_get_width(s); }
    int h() const { return cairo_image_surface_get_height(s); }
};

double Px(double x) { return (x + W) * kScale; }
double Py(double y) { return (H - y) * kScale; }

// Stretches a picture over the unit rectangle [x0, x1] x [y0, y1].
void Quad(cairo_t* cr, const Picture& p, double x0, double x1, double y0, double y1) {
    cairo_save(cr);
    cairo_translate(cr, Px(x0), Py(y1));
    cairo_scale(cr, (x1 - x0) * kScale / p.w(), (y1 - y0) * kScale / p.h());
    cairo_set_source_surface(cr, p.s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A band repeated once every 16 units across, as the menu's borders are.
void Band(cairo_t* cr, const Picture& p, double y0, double y1) {
    for (double x = -W; x < W; x += 16) Quad(cr, p, x, x + 16, y0, y1);
}

void Generate(const Output& out) {
    const auto& a = out.assets;
    Picture pattern(a / "BackgroundPattern.png"), picture(a / "GHOSTLoadScreen.png");
    Picture top(a / "WindowBorder.png"), bottom(a / "BottomBorder.png");
    Picture eyes[4] = {Picture(a / "EYES-01.png"), Picture(a / "EYES-02.png"), Picture(a / "EYES-03.png"),
                       Picture(a / "EYES-04.png")};
    Picture play(a / "FreePlay.png"), quit(a / "Scenerio.png"), mods(a / "Mods.png"), credits(a / "Credits.png");
    Picture options(a / "OptionButton.png");

    Canvas c(kPxW, kPxH);
    cairo_t* cr = c.cr();
    // wallpaper: texture coordinates x/16, y/16 with y upwards, so the
    // picture's first row is at the bottom of each repeat
    cairo_pattern_t* wall = cairo_pattern_create_for_surface(pattern.s);
    cairo_pattern_set_extend(wall, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(wall, CAIRO_FILTER_GOOD);
    cairo_matrix_t m;
    cairo_matrix_init(&m, pattern.w() / (16 * kScale), 0, 0, -pattern.h() / (16 * kScale), -pattern.w() * W / 16,
                      pattern.h() * H / 16);
    cairo_pattern_set_matrix(wall, &m);
    cairo_set_source(cr, wall);
    cairo_paint(cr);
    cairo_pattern_destroy(wall);

    const double w = std::min(0.7 * W, 1.6 * H), h = w * 592.0 / 523.0;
    Quad(cr, picture, -W / 2 - w / 2, -W / 2 + w / 2, -h / 2, h / 2);
    const double ex[4] = {0.188, 0.772, 1.138, 1.692}, ey[4] = {0.4, 0.48, 0.36, 0.38};
    const double side = 0.08 * W;
    for (int i = 0; i < 4; ++i) {
        double x = -W + ex[i] * W, y = H - ey[i] * H;
        Quad(cr, eyes[i], x - side / 2, x + side / 2, y - side / 2, y + side / 2);
    }
    Band(cr, top, 0.9 * H, H);
    Band(cr, bottom, -H, -0.9 * H);

    const double bw = W / 2, bh = bw / 2.884;
    Quad(cr, play, 0.25 * W, 0.75 * W, 0.5 * bh, 1.5 * bh);
    Quad(cr, quit, 0.25 * W, 0.75 * W, -0.5 * bh, 0.5 * bh);
    Quad(cr, mods, 0.25 * W, 0.75 * W, -1.5 * bh, -0.5 * bh);
    const double k = 0.63265306;
    Quad(cr, credits, 0.9 * W - k * bw, 0.9 * W, -0.85 * H, -0.85 * H + k * bh);
    Quad(cr, options, -W, -W + 0.18 * W, H - 0.03 * W - 0.18 * W, H - 0.03 * W);
    c.Save(out.assets.parent_path() / "previews" / "MainMenu.png");
}

REGISTER_ASSET_GENERATOR("preview-menu", Generate);

}  // namespace
}  // namespace assetgen::ui
