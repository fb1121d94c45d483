// Doors. A door takes the place of a wall on its edge, so its picture is a
// whole stretch of wall with a doorway and the leaf in it. The leaf hangs on
// the hinge at the far end of the doorway and swings back into the cell that
// owns the edge, frame by frame from closed to open; that keeps the open
// leaf inside the door's picture and behind whoever walks through.
#include <algorithm>
#include <cmath>

#include "world/WorldArt.h"

namespace assetgen::world {

using namespace tk;

namespace {

struct DoorStyle {
    std::string wall;  // material of the wall piece round the doorway
    Color leaf, leafDark, trim;
    int kind = 0;  // 0 panelled wood, 1 iron bars, 2 stone slab
};

const std::map<std::string, DoorStyle>& DoorStyles() {
    static const std::map<std::string, DoorStyle> table = {
        {"Door_OakDoor", {"Panelled", Hex(0x8a5a36), Hex(0x5a3622), Hex(0x3a2418), 0}},
        {"Door_IronGate", {"Stone", Hex(0x3a3a48), Hex(0x22222c), Hex(0x5a5a68), 1}},
        {"Door_CryptDoor", {"Stone", Hex(0x7a7684), Hex(0x4a4656), Hex(0x3a3644), 2}},
    };
    return table;
}

constexpr double kOpen0 = 0.2, kOpen1 = 0.8;  // the doorway along the edge
constexpr double kDoorTop = 14.2;             // its height

// One frame of a door in its edge. `swing` 0 closed .. 1 wide open.
void DrawDoorFrame(Canvas& c, const IsoView& iso, WallSide side, const DoorStyle& st, double swing) {
    cairo_t* cr = c.cr();
    const double ow = WorldOutline(iso.scale);
    // The edge in cell coordinates: RowWall (Left) runs (0,0)->(1,0), ColWall
    // (Right) runs (0,1)->(0,0); `along(t)` is the point at t.
    auto along = [&](double t) -> V3 { return side == WallSide::Left ? V3{t, 0, 0} : V3{0, 1 - t, 0}; };
    // The hinge is at the doorway's upper end; the leaf swings into the cell.
    const double tHinge = side == WallSide::Left ? kOpen1 : kOpen0;
    const V3 hinge = along(tHinge);
    const double w = kOpen1 - kOpen0;
    const double a = swing * M_PI / 2;
    V3 closedDir = side == WallSide::Left ? V3{-1, 0, 0} : V3{0, -1, 0};  // along the wall to the far jamb
    V3 openDir = side == WallSide::Left ? V3{0, 1, 0} : V3{1, 0, 0};      // into the cell
    V3 dir = closedDir * std::cos(a) + openDir * std::sin(a);
    V3 far = hinge + dir * w;

    // The wall piece with its doorway left open.
    WallFrame wf = EdgeFrame(iso, side);
    WallHole hole{kOpen0, kOpen1, kDoorTop};
    PaintWall(c, wf, st.wall, -0.05, 1.05, &hole);
    // The casing round the doorway.
    auto P = [&](double t, double z) { return wf.At(t, z); };
    const double cw = 0.06, ch = 0.9;  // casing width (of the edge) and lintel height
    std::vector<Pt> casing = {
        P(kOpen0 - cw, 0), P(kOpen0 - cw, kDoorTop + ch), P(kOpen1 + cw, kDoorTop + ch), P(kOpen1 + cw, 0),
        P(kOpen1, 0),      P(kOpen1, kDoorTop),           P(kOpen0, kDoorTop),           P(kOpen0, 0)};
    cairo_new_path(cr);
    Polygon(cr, casing);
    Color trim = side == WallSide::Left ? st.trim.Darker(0.15) : st.trim;
    FillOutlined(cr, Solid(trim), pal::Outline, ow);
    if (st.kind == 2) {  // a keystone over the crypt door
        Pt k = P((kOpen0 + kOpen1) / 2, kDoorTop + ch * 0.5);
        cairo_new_path(cr);
        Polygon(cr, {{k.x - iso.scale * 0.9, k.y - iso.scale * 0.8},
                     {k.x + iso.scale * 0.9, k.y - iso.scale * 0.8},
                     {k.x + iso.scale * 0.6, k.y + iso.scale * 0.9},
                     {k.x - iso.scale * 0.6, k.y + iso.scale * 0.9}});
        FillOutlined(cr, Solid(st.leaf.Lighter(0.1)), pal::Outline, ow * 0.7);
    }
    // Darkness beyond the doorway is the other room's floor: left see-through.
    // The leaf: a slab from the hinge to its far edge.
    const double thick = 0.03;
    V3 normal = side == WallSide::Left ? V3{-dir.v, dir.u, 0} : V3{dir.v, -dir.u, 0};
    (void)normal;
    auto L = [&](double s, double z) { return iso.P(hinge + dir * (w * s) + V3{0, 0, z}); };
    // Facing us or turned edge-on: shade by how square it stands to the viewer.
    double facing = std::abs(std::cos(a));
    Color face = st.leaf.Mix(st.leafDark, side == WallSide::Left ? 0.35 : 0.0).Mix(st.leafDark, (1 - facing) * 0.5);
    // its visible edge first (thickness), then the face
    V3 edgeOff = openDir * (-thick);
    std::vector<V3> edge = {far, far + V3{0, 0, kDoorTop - 0.3}, far + edgeOff + V3{0, 0, kDoorTop - 0.3},
                            far + edgeOff};
    IsoFace(cr, iso, edge, st.leafDark, ow * 0.6);
    std::vector<Pt> leaf = {L(0, 0), L(0, kDoorTop - 0.3), L(1, kDoorTop - 0.3), L(1, 0)};
    if (st.kind == 1) {
        // the iron gate: bars with spear tips, see-through between them
        for (int k = 0; k <= 6; ++k) {
            double s = 0.04 + k * 0.92 / 6;
            Pt b = L(s, 0), t = L(s, kDoorTop - 0.3);
            OutlinedLine(cr, {b, t}, face, iso.scale * 0.32, pal::Outline, iso.scale * 0.32 + 2 * ow * 0.6);
            cairo_new_path(cr);
            Polygon(cr, {{t.x - iso.scale * 0.35, t.y + iso.scale * 0.2},
                         {t.x, t.y - iso.scale * 0.8},
                         {t.x + iso.scale * 0.35, t.y + iso.scale * 0.2}});
            FillOutlined(cr, Solid(pal::GoldDeep), pal::Outline, ow * 0.5);
        }
        for (double z : {1.2, 6.5, kDoorTop - 1.6})
            OutlinedLine(cr, {L(0, z), L(1, z)}, face, iso.scale * 0.4, pal::Outline, iso.scale * 0.4 + 2 * ow * 0.6);
        // a scroll of ironwork in the middle
        Pt m = L(0.5, 9.5);
        cairo_new_path(cr);
        cairo_arc(cr, m.x, m.y, iso.scale * 1.1 * (0.3 + 0.7 * facing), 0, 2 * M_PI);
        StrokePath(cr, pal::Outline, iso.scale * 0.5);
        cairo_new_path(cr);
        cairo_arc(cr, m.x, m.y, iso.scale * 1.1 * (0.3 + 0.7 * facing), 0, 2 * M_PI);
        StrokePath(cr, face.Lighter(0.2), iso.scale * 0.25);
        return;
    }
    cairo_new_path(cr);
    Polygon(cr, leaf);
    FillOutlined(cr, LinearGradient(face.Lighter(0.08), face.Darker(0.12), leaf[0].x, leaf[1].y, leaf[3].x, leaf[0].y),
                 pal::Outline, ow);
    if (facing < 0.12) return;  // edge-on: no room for detail
    if (st.kind == 0) {
        // two raised panels and a brass knob
        for (auto [z0, z1] : {std::pair{1.4, 6.2}, std::pair{7.4, 12.6}}) {
            cairo_new_path(cr);
            Polygon(cr, {L(0.18, z0), L(0.18, z1), L(0.82, z1), L(0.82, z0)});
            FillOutlined(cr, Solid(face.Darker(0.12)), pal::Outline.WithAlpha(0.7), ow * 0.5);
            cairo_new_path(cr);
            Polygon(cr, {L(0.26, z0 + 0.6), L(0.26, z1 - 0.6), L(0.74, z1 - 0.6), L(0.74, z0 + 0.6)});
            FillOutlined(cr, Solid(face.Lighter(0.06)), pal::Outline.WithAlpha(0.4), ow * 0.3);
        }
        Pt k = L(0.86, 6.8);
        cairo_new_path(cr);
        cairo_arc(cr, k.x, k.y, iso.scale * 0.45, 0, 2 * M_PI);
        FillOutlined(cr, Solid(pal::Gold), pal::Outline, ow * 0.6);
    } else {
        // the crypt slab: a carved skull and an iron ring
        for (double z : {3.5, 7.0, 10.5}) {
            cairo_new_path(cr);
            cairo_move_to(cr, L(0.05, z).x, L(0.05, z).y);
            cairo_line_to(cr, L(0.95, z).x, L(0.95, z).y);
            StrokePath(cr, face.Darker(0.3), ow * 0.5);
        }
        Pt sk = L(0.5, 9.0);
        double sx = iso.scale * 1.6 * facing, sy = iso.scale * 1.5;
        cairo_new_path(cr);
        Ellipse(cr, sk.x, sk.y, sx, sy);
        FillOutlined(cr, Solid(face.Lighter(0.18)), pal::Outline, ow * 0.6);
        for (int e = -1; e <= 1; e += 2) {
            cairo_new_path(cr);
            Ellipse(cr, sk.x + e * sx * 0.4, sk.y - sy * 0.1, sx * 0.25, sy * 0.28);
            SetColor(cr, pal::Outline);
            cairo_fill(cr);
        }
        Pt ring = L(0.82, 6.0);
        cairo_new_path(cr);
        cairo_arc(cr, ring.x, ring.y, iso.scale * 0.7 * std::max(0.3, facing), 0, 2 * M_PI);
        StrokePath(cr, pal::Outline, iso.scale * 0.45);
        cairo_new_path(cr);
        cairo_arc(cr, ring.x, ring.y, iso.scale * 0.7 * std::max(0.3, facing), 0, 2 * M_PI);
        StrokePath(cr, pal::StoneLight, iso.scale * 0.2);
    }
}

}  // namespace

bool HasDoor(const std::string& name) { return DoorStyles().count(name) > 0; }

std::unique_ptr<AtlasBuilder> BuildDoorAtlas(const DoorEntry& e, const std::string& name) {
    auto it = DoorStyles().find(name);
    if (it == DoorStyles().end() || e.frames.size() < 4) return nullptr;
    // The same pixel density as the wall pictures, so a door matches the
    // walls beside it.
    const double scale = kWallW / 10.0;
    const int W = std::max(8, int(std::lround(2 * e.width * scale)));
    const int H = std::max(8, int(std::lround(2 * e.height * scale)));
    auto atlas = std::make_unique<AtlasBuilder>(W, H);
    const int total = std::max(e.frames[1], e.frames[3]) + 1;
    for (int n = 0; n < total; ++n) {
        // Which edge and how far open: frames[0]..frames[1] swing a door in a
        // ColWall edge, frames[2]..frames[3] one in a RowWall edge.
        WallSide side = WallSide::Right;
        double swing = 0;
        if (n >= e.frames[2] && n <= e.frames[3]) {
            side = WallSide::Left;
            swing = e.frames[3] > e.frames[2] ? double(n - e.frames[2]) / (e.frames[3] - e.frames[2]) : 0;
        } else if (n >= e.frames[0] && n <= e.frames[1]) {
            swing = e.frames[1] > e.frames[0] ? double(n - e.frames[0]) / (e.frames[1] - e.frames[0]) : 0;
        }
        const double sx = side == WallSide::Left ? e.sludgeXR : e.sludgeXL;
        const double sy = side == WallSide::Left ? e.sludgeYR : e.sludgeYL;
        IsoView iso{scale, W / 2.0 - sx * scale, H / 2.0 + sy * scale};
        auto frame = atlas->NewFrame();
        DrawDoorFrame(*frame, iso, side, it->second, swing);
        atlas->Add(name + (side == WallSide::Left ? "_Row_" : "_Col_") + std::to_string(n), std::move(frame));
    }
    return atlas;
}

}  // namespace assetgen::world
