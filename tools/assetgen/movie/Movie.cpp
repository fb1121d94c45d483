// The intro movie: the house on its hill at night, a lightning flash, the
// ghost drifting past an upper window, then swooping out to present the
// title. Eight seconds at 30 frames a second, 1920 x 1080.
#include <cmath>
#include <thread>

#include "core/Registry.h"
#include "interface/Scenery.h"
#include "movie/Encoder.h"

namespace assetgen::movie {
namespace {
using namespace tk;

// Every frame is composed on a 1280 x 720 board and drawn at 1920 x 1080.
constexpr int kW = 1280, kH = 720, kFps = 30;
constexpr int kOutW = 1920, kOutH = 1080;
constexpr double kOut = double(kOutW) / kW;
constexpr int kFrames = 8 * kFps;
// The scene is laid out on a 1536 x 864 board and painted once, at twice
// that, so the camera can push in close to the house and stay sharp at
// full HD.
constexpr int kSceneW = 1536, kSceneH = 864;
constexpr double kDetail = 2.0;
constexpr int kLayerW = 3072, kLayerH = 1728;
// where the house stands in the scene
constexpr double kHouseX = 900, kHouseBase = 640, kHouseScale = 0.95;

double EaseInOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
double EaseOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}
// 0 before a, rising to 1 at b
double Ramp(double x, double a, double b) { return std::clamp((x - a) / (b - a), 0.0, 1.0); }

struct Layers {
    Canvas sky{kLayerW, kLayerH};
    Canvas land{kLayerW, kLayerH};
    Canvas cloudA{700, 260};
    Canvas cloudB{560, 220};
    Canvas title{1100, 600};
};

void PaintLayers(Layers& l) {
    cairo_scale(l.sky.cr(), kDetail, kDetail);
    cairo_scale(l.land.cr(), kDetail, kDetail);
    cairo_t* cr = l.sky.cr();
    ui::DrawNightSky(cr, 0, 0, kSceneW, kSceneH, 1234, 1.3);
    ui::DrawMoon(cr, 1180, 190, 95);

    cr = l.land.cr();
    ui::DrawHill(cr, 260, 560, 1400, 1100, Hex(0x29304a), Hex(0x151424));
    ui::DrawDeadTree(cr, 170, 640, 330, 21, Hex(0x150e22));
    ui::DrawDeadTree(cr, 1420, 700, 300, 22, Hex(0x150e22));
    ui::DrawHill(cr, 880, 610, 1900, 1300, Hex(0x35543f), Hex(0x121d17));
    ui::HouseLook look;
    ui::DrawHouse(cr, kHouseX, kHouseBase, kHouseScale, look);
    ui::DrawTombstone(cr, 520, 760, 64, 96, -0.12);
    ui::DrawTombstone(cr, 610, 790, 50, 74, 0.1);
    ui::DrawTombstone(cr, 1270, 770, 56, 84, 0.08);
    // fence posts down the path
    for (int i = 0; i < 6; ++i) {
        double x = 1090 + i * 62, y = 700 + i * 14;
        cairo_new_path(cr);
        Polygon(cr, {{x - 6, y + 60}, {x - 6, y}, {x, y - 14}, {x + 6, y}, {x + 6, y + 60}});
        FillOutlined(cr, VGradient(pal::StoneLight, pal::StoneDark, y - 14, y + 60), pal::Outline, 4);
    }
    for (int i = 0; i < 5; ++i)
        ui::DrawCloud(cr, 200 + i * 300, 820 + (i % 2) * 20, 520, pal::Lavender.WithAlpha(0.14), 60 + i);

    ui::DrawCloud(l.cloudA.cr(), 350, 130, 620, pal::NightMid.WithAlpha(0.9), 71);
    ui::DrawCloud(l.cloudB.cr(), 280, 110, 500, pal::Plum.WithAlpha(0.55), 72);

    cr = l.title.cr();
    cairo_save(cr);
    cairo_translate(cr, 550, 300);
    cairo_scale(cr, 1.0, 0.45);
    Glow(cr, 0, 0, 540, pal::EctoGlow.WithAlpha(0.3));
    cairo_restore(cr);
    DrawTextCentered(cr, "Wraithly", 550, 300, Font::SerifBold, 200, pal::MoonGlow, pal::Outline, 14);
}

void Lightning(cairo_t* cr, double x, double y, double len, double alpha) {
    Rng rng(5);
    std::vector<Pt> bolt{{x, y}};
    for (int i = 0; i < 9; ++i) bolt.push_back({bolt.back().x + rng.Uniform(-40, 40), bolt.back().y + len / 9});
    OutlinedLine(cr, bolt, pal::GhostWhite.WithAlpha(alpha), 6, pal::EctoGlow.WithAlpha(alpha * 0.6), 10);
}

struct Camera {
    double zoom, x, y;  // frame pixels per board unit, board point at the frame's centre
};

// The ghost's window on the board.
Pt WindowCentre() {
    ui::WindowRect r = ui::GhostWindow();
    return {kHouseX + (r.x + r.w / 2) * kHouseScale, kHouseBase + (r.y + r.h / 2) * kHouseScale};
}

Camera CameraAt(double t) {
    const Camera wide{kW / static_cast<double>(kSceneW), kSceneW / 2.0, kSceneH / 2.0};
    const Pt win = WindowCentre();
    const Camera close{1.7, win.x + 40, win.y + 40};
    const Camera medium{1.05, kHouseX - 120, kHouseBase - 230};
    auto mix = [](const Camera& a, const Camera& b, double k) {
        return Camera{Lerp(a.zoom, b.zoom, k), Lerp(a.x, b.x, k), Lerp(a.y, b.y, k)};
    };
    if (t < 1.3) return mix(wide, wide, 0);
    if (t < 2.5) return mix(wide, close, EaseInOut(Ramp(t, 1.3, 2.5)));
    if (t < 4.3) return Camera{close.zoom + (t - 2.5) * 0.03, close.x, close.y};
    const Camera held{close.zoom + 1.8 * 0.03, close.x, close.y};
    return mix(held, medium, EaseInOut(Ramp(t, 4.3, 5.6)));
}

void DrawFrame(Canvas& frame, const Layers& l, int index) {
    cairo_t* cr = frame.cr();
    const double t = index / static_cast<double>(kFps);
    const Camera cam = CameraAt(t);
    auto toFrame = [&](Pt p) { return Pt{kW / 2.0 + (p.x - cam.x) * cam.zoom, kH / 2.0 + (p.y - cam.y) * cam.zoom}; };

    cairo_save(cr);
    cairo_scale(cr, kOut, kOut);  // the board to the frame's pixels
    cairo_save(cr);
    cairo_translate(cr, kW / 2.0, kH / 2.0);
    cairo_scale(cr, cam.zoom, cam.zoom);
    cairo_translate(cr, -cam.x, -cam.y);
    auto paintLayer = [&](const Canvas& layer) {
        cairo_save(cr);
        cairo_scale(cr, 1 / kDetail, 1 / kDetail);
        cairo_set_source_surface(cr, layer.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    paintLayer(l.sky);
    // lightning behind the house
    const double flash = std::exp(-std::pow((t - 1.55) / 0.12, 2)) + 0.6 * std::exp(-std::pow((t - 1.85) / 0.07, 2));
    if (flash > 0.05) Lightning(cr, 420, 0, 420, std::min(1.0, flash));
    // drifting clouds
    Paste(cr, l.cloudA, -500 + t * 60, 60);
    Paste(cr, l.cloudB, 700 + t * 35, 200);
    paintLayer(l.land);
    // the ghost crosses the upper window
    const double pass = Ramp(t, 2.4, 4.3);
    ui::DrawGhostInWindow(cr, kHouseX, kHouseBase, kHouseScale, EaseInOut(pass), 0.9 + 0.1 * std::sin(t * 7));
    // bats cross the moon
    for (int b = 0; b < 2; ++b) {
        double bt = t - 0.4 - b * 0.7;
        if (bt < 0 || bt > 4) continue;
        double bx = 1500 - bt * 330 - b * 80, by = 170 + std::sin(bt * 3 + b) * 30 + b * 60;
        ui::DrawBat(cr, bx, by, 90 - b * 25, std::fmod(t * 4 + b * 0.3, 1.0));
    }
    cairo_restore(cr);

    // the lightning lights the whole sky for a moment
    if (flash > 0.01) {
        cairo_rectangle(cr, 0, 0, kW, kH);
        SetColor(cr, pal::Lavender.Lighter(0.4).WithAlpha(0.45 * std::min(1.0, flash)));
        cairo_fill(cr);
    }

    // the ghost swoops out of the house towards us
    const double swoop = Ramp(t, 4.3, 5.6);
    if (swoop > 0) {
        // he leaves through the window he just crossed
        const double e = EaseOut(swoop);
        const Pt from = toFrame(WindowCentre());
        const double startSize = ui::GhostWindow().h * 0.95 * kHouseScale * cam.zoom;
        const double size = Lerp(startSize, 330, e);
        const double gx = Lerp(from.x + startSize * 0.6, kW * 0.2, e) + std::sin(t * 2.2) * 12 * e;
        const double gy = Lerp(from.y - startSize * 0.4, kH * 0.3, e) + std::sin(t * 3.1) * 14 * e;
        GhostLook look;
        look.sway = std::sin(t * 3) * 0.5;
        look.eyeShift = 0.6;
        look.glow = 1.0;
        DrawGhost(cr, gx, gy, size, look);
    }

    // title
    const double titleIn = EaseOut(Ramp(t, 5.3, 6.4));
    if (titleIn > 0) {
        const double s = Lerp(0.8, 1.0, titleIn);
        cairo_save(cr);
        cairo_translate(cr, kW * 0.64, kH * 0.32);
        cairo_scale(cr, s * 0.82, s * 0.82);
        Paste(cr, l.title, -550, -300, 1.0, titleIn);
        cairo_restore(cr);
    }
    const double subIn = Ramp(t, 6.2, 6.9);
    if (subIn > 0) {
        DrawText(cr, "a haunted house management game", kW * 0.64, kH * 0.32 + 130, Font::SerifItalic, 36,
                 pal::Lavender.WithAlpha(subIn), Align::Center, pal::Outline.WithAlpha(subIn), 3);
    }

    // fade in from and out to the night
    const double dark = std::max(1 - Ramp(t, 0, 0.6), Ramp(t, 7.5, 8.0 - 1.0 / kFps));
    if (dark > 0) {
        cairo_rectangle(cr, 0, 0, kW, kH);
        SetColor(cr, pal::NightDeep.WithAlpha(dark));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Generate(const Output& out) {
    Layers layers;
    PaintLayers(layers);
    Mp4Writer writer(out.assets / "OpenVideo.mp4", kOutW, kOutH, kFps);
    // Each frame is drawn on a second thread while the encoder takes the one
    // before it; the frames themselves depend only on their index.
    Canvas frames[2] = {Canvas(kOutW, kOutH), Canvas(kOutW, kOutH)};
    auto draw = [&](int i) {
        Canvas& f = frames[i % 2];
        f.Clear(pal::NightDeep);
        DrawFrame(f, layers, i);
    };
    draw(0);
    for (int i = 0; i < kFrames; ++i) {
        std::thread next;
        if (i + 1 < kFrames) next = std::thread(draw, i + 1);
        try {
            writer.AddFrame(frames[i % 2]);
        } catch (...) {
            if (next.joinable()) next.join();
            throw;
        }
        if (next.joinable()) next.join();
    }
    writer.Finish();
}

REGISTER_ASSET_GENERATOR("movie", Generate);

}  // namespace
}  // namespace assetgen::movie
